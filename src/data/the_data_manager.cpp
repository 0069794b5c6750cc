#include "data/the_data_manager.h"

#include "data/game_catalog.h"
#include "data/game_config.h"
#include "data/player_data_xml.h"
#include "data/save_file.h"
#include "data/the_upgrade_manager.h"
#include "data/the_weapon_manager.h"
#include "engine/core/single_instance.h"
#include "engine/diag/log.h"
#include "engine/resources/config.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/settings.h"

namespace barricade {
namespace {
SaveFileSystem* g_fileSystem = nullptr;
}  // namespace

TheDataManager::Hooks& TheDataManager::hooks() {
    static Hooks h;
    return h;
}

void TheDataManager::SetFileSystem(SaveFileSystem* fs) { g_fileSystem = fs; }
SaveFileSystem& TheDataManager::FileSystem() { return g_fileSystem ? *g_fileSystem : SaveFileSystem::Posix(); }

void TheDataManager::Wire(const GameCatalog& catalog) {
    LIST_INFO_GAME = catalog.infoGames;
    PRICE_CONFIG = catalog.priceConfig;
    TOTAL_LEVEL_IN_GAME = catalog.totalLevelInGame;
    LIST_REWARD = catalog.rewards;
}

void TheDataManager::Awake() {
    if (!eng::ClaimInstance(Instance, this, true)) return;
    const std::string mode = eng::Config::GetString(config::kBuildMode, config::kBuildModeDefault);
    eMode = (mode == "Debug" || mode == "debug") ? MODE::Debug : MODE::Release;
    gameInfoIndex_ = -1;
    for (size_t i = 0; i < LIST_INFO_GAME.size(); ++i)
        if (LIST_INFO_GAME[i].ePlatform == TheEnumManager::PLATFROM::android) {
            gameInfoIndex_ = static_cast<int>(i);
            break;
        }
}

void TheDataManager::Start() {
    // A duplicate lives until the end of its first frame; it must not touch the save.
    if (Instance == this) Init();
}

void TheDataManager::OnDestroy() {
    if (Instance != this) return;
    SaveDataPlayer();
    eng::ReleaseInstance(Instance, this);
}

const InfoGame* TheDataManager::GAME_INFO() const {
    return gameInfoIndex_ >= 0 && gameInfoIndex_ < static_cast<int>(LIST_INFO_GAME.size())
               ? &LIST_INFO_GAME[static_cast<size_t>(gameInfoIndex_)]
               : nullptr;
}

const InfoGame* TheDataManager::GetInfoGame(TheEnumManager::PLATFROM platform) const {
    for (const auto& g : LIST_INFO_GAME)
        if (g.ePlatform == platform) return &g;
    return nullptr;
}

void TheDataManager::THE_DATA_PLAYER(std::unique_ptr<ThePlayerData> record) {
    if (record) thisPlayerData = std::move(record);
}

RewardData* TheDataManager::GetReward(TheEnumManager::REWARD kind) {
    for (auto& r : LIST_REWARD)
        if (r.eReward == kind) return &r;
    return nullptr;
}

void TheDataManager::Init() {
    thisPlayerData = std::make_unique<ThePlayerData>();
    savedText_.clear();
    savePath_ = eng::PlatformInfo::DataDir() + "/" + kSaveFileName;
    LoadDataPlayer();
    // Upgrades bind first so that the one save at the end of the weapon
    // binding already holds every upgrade entry; neither binding reads the other.
    if (TheUpgradeManager::Instance) TheUpgradeManager::Instance->Init();
    if (TheWeaponManager::Instance) TheWeaponManager::Instance->Init();
    if (thisPlayerData->GetTotalStar() == 0 && prefabTUTORIAL_SYSTEM.valid())
        tutorialSystem_ = world().Instantiate(prefabTUTORIAL_SYSTEM, nullptr, eng::Vector3(0.f, 0.f, -2.f));
}

void TheDataManager::LoadDataPlayer() {
    if (eng::Settings::GetInt(kFirstTimeKey, 0) == 0) {
        // The mark says this installation never ran, but the mark lives in a
        // store that can be lost or damaged on its own. Only the save can prove
        // otherwise: one that reads (or whose backup reads) is kept and loaded
        // below, and an unreadable leftover is kept aside by the reader, so a
        // first run never deletes anything a player could still want.
        eng::Settings::SetInt(kFirstTimeKey, 1);
        eng::Settings::Save();
        if (FileSystem().Exists(savePath_) || FileSystem().Exists(SaveStore::BackupPath(savePath_)))
            eng::Debug::Log("SERIALZER: no first-run mark but a save is present; keeping it");
    }
    eng::Debug::Log(savePath_);
    if (auto record = DeserialzerPlayerData()) {
        thisPlayerData = std::move(record);
        return;
    }
    // No file, or nothing readable (the bad file was kept aside): the new record.
    SaveDataPlayer();
}

std::unique_ptr<ThePlayerData> TheDataManager::DeserialzerPlayerData() {
    SaveStore store(FileSystem());
    auto result = store.Read(savePath_);
    if (result.outcome == SaveStore::Outcome::NoFile) {
        eng::Debug::Log("SERIALZER: NO FILE EXITS");
        return nullptr;
    }
    if (!result.record) return nullptr;
    eng::Debug::Log("SERIALZER: GET PLAYER DATA DONE!");
    // What the save holds; a record read from the backup is not in the save yet.
    if (result.outcome == SaveStore::Outcome::Loaded) savedText_ = SerializePlayerData(*result.record);
    return std::move(result.record);
}

void TheDataManager::SaveDataPlayer() {
    if (savePath_.empty()) return;
    // A record the save already holds is not written again (a plain start
    // or quit writes nothing); what a failed write left out is tried again.
    std::string text = SerializePlayerData(*thisPlayerData);
    if (text == savedText_) return;
    if (SaveStore(FileSystem()).WriteText(savePath_, text)) savedText_ = std::move(text);
}

void TheDataManager::ResetGame() {
    if (eng::GameObject* tutorial = tutorialSystem_.get()) {
        // Switched off first, so it stops listening and gives up its slot
        // before the new record's tutorial system is created below.
        tutorial->SetActive(false);
        world().Destroy(tutorial);
    }
    tutorialSystem_ = {};
    eng::Settings::DeleteAll();
    const std::string path = savePath_.empty() ? eng::PlatformInfo::DataDir() + "/" + kSaveFileName : savePath_;
    SaveStore(FileSystem()).DeleteAll(path);
    savedText_.clear();
    Init();
    if (hooks().loadScene)
        hooks().loadScene("Menu");
    else
        world().LoadScene("Menu");
}

int TheDataManager::CalculateStar() const {
    const auto d = thisPlayerData->CURRENT_DIFFICUFT;
    return IsListed(d) ? static_cast<int>(d) + 1 : -1;
}

}  // namespace barricade
