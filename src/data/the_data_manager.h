#pragma once
// The long-lived owner of the game's data: the live player record, its save
// file, the catalog binding at start-up, the reset, and the game information,
// price units and reward definitions other screens look up.
//
// Lives on one scene-surviving object with TheWeaponManager,
// TheUpgradeManager and TheSpriteManager (content/managers.h builds it); a
// copy built by a later scene removes itself. Init runs on first activation
// (Start) and again from ResetGame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/catalog_records.h"
#include "data/the_player_data.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_slot.h"
#include "engine/core/world.h"

namespace barricade {

class SaveFileSystem;
struct GameCatalog;

class TheDataManager : public eng::Component {
public:
    enum class MODE : int32_t { Release = 0, Debug = 1 };

    static inline eng::InstanceSlot<TheDataManager> Instance;
    static constexpr const char* kSaveFileName = "PlayerData.xml";
    /// The settings key of the first-run rule (0 or missing: never started here).
    static constexpr const char* kFirstTimeKey = "firsttime";

    /// `Debug` when config `build.mode` says so (`--debug-mode`); read at creation.
    MODE eMode = MODE::Release;
    std::vector<InfoGame> LIST_INFO_GAME;
    PriceUnitConfig PRICE_CONFIG;
    /// The tutorial system, created at (0, 0, -2) for a player without stars;
    /// nothing is created while it is empty.
    eng::Template prefabTUTORIAL_SYSTEM;
    /// The tutorial system this manager created while it lives (it removes
    /// itself after its last tutorial), else nothing.
    eng::GameObject* TutorialSystem() const { return tutorialSystem_.get(); }
    int TOTAL_LEVEL_IN_GAME = 0;
    std::vector<RewardData> LIST_REWARD;

    /// Copies the game information, price units, level count and rewards
    /// from a loaded catalog (what the editor would hold).
    void Wire(const GameCatalog& catalog);

    /// The android record, chosen at creation; nullptr when there is none.
    const InfoGame* GAME_INFO() const;
    const InfoGame* GetInfoGame(TheEnumManager::PLATFROM platform) const;
    /// The live record. Init and ResetGame replace it: do not keep the reference.
    ThePlayerData& THE_DATA_PLAYER() const { return *thisPlayerData; }
    void THE_DATA_PLAYER(std::unique_ptr<ThePlayerData> record);
    RewardData* GetReward(TheEnumManager::REWARD kind);

    /// New record, save path, LoadDataPlayer, catalog binding (upgrades, then
    /// guns, defences and supports, which saves), tutorial system when the
    /// player has no star.
    void Init();
    /// First-run rule (delete a file left by an earlier installation), then
    /// load the save or write the new record.
    void LoadDataPlayer();
    /// The record in the save file (or its backup), or nullptr when there is
    /// no file or nothing readable.
    std::unique_ptr<ThePlayerData> DeserialzerPlayerData();
    /// Writes the save file crash-safely when the record differs from what
    /// the save holds; does nothing before Init set the path.
    void SaveDataPlayer();
    /// Removes the tutorial system, clears the settings store, deletes the
    /// save, runs Init and loads scene `Menu`.
    void ResetGame();
    /// Stars for a win at the current difficulty (1, 2, 3), -1 when unlisted.
    int CalculateStar() const;
    const std::string& SavePath() const { return savePath_; }

    /// Links to systems built later. Each does the plain thing until set.
    struct Hooks {
        /// Scene loading through the screen manager (none: the world's LoadScene).
        std::function<void(const std::string&)> loadScene;
    };
    static Hooks& hooks();

    /// The file layer of the save (tests inject failures); nullptr restores the real one.
    static void SetFileSystem(SaveFileSystem* fs);
    static SaveFileSystem& FileSystem();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<ThePlayerData> thisPlayerData = std::make_unique<ThePlayerData>();
    std::string savePath_;
    std::string savedText_;  // the record as the save holds it (empty: unknown or none)
    int gameInfoIndex_ = -1;
    eng::ObjectRef tutorialSystem_;
};

}  // namespace barricade
