/*
 * Plays one battle without a window, as fast as the machine can step it, and measures how it went.
 * A JSON loadout becomes player-record XML, which RunSimBattle places in an in-memory save before
 * it boots a world and steps it, with input from a bot or a recording. Events feed the counts
 * while the frame tap collects state hashes into the result's replay, ready for comparison with a
 * recording. The save map, settings, event lists and tap are shared by the whole process, so
 * battles must run one after another.
 */
#include "app/simulate.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "battle/defense_systems.h"
#include "battle/main_code_gameplay.h"
#include "battle/sim/sim_bot.h"
#include "battle/soldier.h"
#include "content/battle/gameplay_content.h"
#include "content/game_assets.h"
#include "content/game_setup.h"
#include "content/managers.h"
#include "data/game_catalog.h"
#include "data/gun_data.h"
#include "data/defense_data.h"
#include "data/player_data_xml.h"
#include "data/save_file.h"
#include "data/support_data.h"
#include "data/the_data_manager.h"
#include "data/upgrade_data.h"
#include "engine/diag/log.h"
#include "engine/math/random.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/settings.h"
#include "events/the_event_manager.h"
#include "screens/the_ui_manager.h"
#include "sound/music_manager.h"
#include "sound/the_sound_manager.h"

namespace barricade {
namespace {

using E = TheEnumManager;
// One step of game time. RunSimBattle turns seconds into frames with the same 60, so the two must
// change together.
constexpr float kFrame = 1.f / 60.f;

// The save file kept in memory: simulated battles never touch the player's.
class MemoryFiles final : public SaveFileSystem {
public:
    std::map<std::string, std::string> files;
    bool Exists(const std::string& p) override { return files.count(p) != 0; }
    bool ReadAll(const std::string& p, std::string& out) override {
        auto it = files.find(p);
        if (it == files.end()) return false;
        out = it->second;
        return true;
    }
    bool WriteDurably(const std::string& p, std::string_view b) override {
        files[p] = std::string(b);
        return true;
    }
    bool Link(const std::string&, const std::string&) override { return false; }
    // Replaces an existing target, as a POSIX rename does. Inserting into a std::map leaves `it`
    // valid, so the target may be created before the source is erased.
    bool Rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return false;
        files[to] = std::move(it->second);
        files.erase(from);
        return true;
    }
    bool Remove(const std::string& p) override { return files.erase(p) != 0; }
    bool SyncDirectory(const std::string&) override { return true; }
};

// Counts what the battle reports through its events.
struct Tally {
    int kills = 0, shots = 0, landed = 0;
    bool won = false, lost = false;
    void Die(Zombie*) { ++kills; }
    void Landed(E::SUPPORT, eng::Vector2) { ++landed; }
    void Shot(GunData*) { ++shots; }
    void Win() { won = true; }
    void Lose() { lost = true; }
    // The events keep a pointer to this object, so a Tally must not be copied or moved. Each
    // subscription here needs its match in the destructor, or a later battle would call into a
    // dead object.
    Tally() {
        TheEventManager::OnZombieDie.Subscribe<&Tally::Die>(this);
        TheEventManager::OnWeaponShot.Subscribe<&Tally::Shot>(this);
        TheEventManager::OnSupportCompleted.Subscribe<&Tally::Landed>(this);
        TheEventManager::OnGameWin.Subscribe<&Tally::Win>(this);
        TheEventManager::OnGameover.Subscribe<&Tally::Lose>(this);
    }
    ~Tally() {
        TheEventManager::OnZombieDie.Unsubscribe<&Tally::Die>(this);
        TheEventManager::OnWeaponShot.Unsubscribe<&Tally::Shot>(this);
        TheEventManager::OnSupportCompleted.Unsubscribe<&Tally::Landed>(this);
        TheEventManager::OnGameWin.Unsubscribe<&Tally::Win>(this);
        TheEventManager::OnGameover.Unsubscribe<&Tally::Lose>(this);
    }
};

struct Stock {
    int gems = 0, ammo = 0, supports = 0;
};

// Ammunition is summed over all guns in the record, equipped or not, so the difference between two
// stocks does not depend on which gun fired.
Stock TakeStock(const ThePlayerData& r) {
    Stock s;
    s.gems = r.iGem;
    for (const auto& g : r.LIST_WEAPON) s.ammo += g->iCurrentAmmo;
    for (const auto& su : r.LIST_SUPPORT) s.supports += su->iCurrentValue;
    return s;
}

std::string SavePath() { return eng::PlatformInfo::DataPath(TheDataManager::kSaveFileName); }

// A missing key is fine and leaves `out` at its default; a bad one leaves it unchanged too. With
// `where` as LIST_WEAPON[0], an eLevel of 7 gives "LIST_WEAPON[0].eLevel: unknown value 7", since
// only names are accepted.
template <class T>
bool ReadEnum(const nlohmann::json& j, const char* key, T& out, const std::string& where, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string() || !EnumFromName<T>(j[key].get<std::string>())) {
        error = where + "." + key + ": unknown value " + j[key].dump();
        return false;
    }
    out = *EnumFromName<T>(j[key].get<std::string>());
    return true;
}

// A missing key keeps the value already in `out`. Numbers must be written as integers: 5 passes,
// 5.0 is refused because JSON parsing makes it a float. The upper limit of 100000000 fits a 32-bit
// int, so the final conversion loses nothing.
template <class T>
bool ReadField(const nlohmann::json& j, const char* key, T& out, const std::string& where, std::string& error) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) {
            error = where + "." + key + ": needs true or false";
            return false;
        }
    } else {
        // An unsigned value past a long long reads back negative, so it is refused too.
        if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<unsigned long long>() > 100000000ull) ||
            v.get<long long>() < 0 || v.get<long long>() > 100000000) {
            error = where + "." + key + ": needs a whole number from 0 to 100000000";
            return false;
        }
    }
    out = v.get<T>();
    return true;
}

// Has to come before the field readers, as it makes sure `j` is an object. Unknown names are
// errors, so a misspelt field is reported and not silently left at its default.
bool CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, const std::string& where,
               std::string& error) {
    if (!j.is_object()) {
        error = where + ": needs an object";
        return false;
    }
    for (const auto& [k, v] : j.items()) {
        bool known = false;
        for (const char* key : keys) known = known || k == key;
        if (!known) {
            error = where + ": unknown field '" + k + "'";
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- loadout --------------------------------------------------------------------

bool LoadoutRecord(const std::string& path, std::string& recordXml, std::string& error) {
    std::string text;
    if (!eng::ReadWholeFile(path, text)) {
        error = "cannot read the loadout file '" + path + "'";
        return false;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = path + ": not valid JSON";
        return false;
    }
    std::string why;
    auto catalog = SharedGameCatalog(&why);
    if (!catalog) {
        error = "game data: " + why;
        return false;
    }
    // A new player's record, then what the file says on top.
    ThePlayerData r;
    // The record gets new objects built from the catalog's original data, so the edits below
    // change this record and not the shared catalog.
    for (const auto& g : catalog->guns) r.LIST_WEAPON.push_back(std::make_shared<WeData>(g->ORIGINAL_DATA));
    for (const auto& d : catalog->defenses) r.LIST_DEFENSE.push_back(std::make_shared<DeData>(d->ORIGINAL_DATA));
    for (const auto& s : catalog->supports) r.LIST_SUPPORT.push_back(std::make_shared<SuData>(s->ORIGINAL_DATA));
    for (const auto& u : catalog->upgrades) r.LIST_UPGRADE.push_back(std::make_shared<Updata>(u->ORIGINAL_DATA));

    auto fail = [&](const std::string& why2) {
        error = path + ": " + why2;
        return false;
    };
    if (!CheckKeys(j, {"iGem", "LIST_STAR", "LIST_WEAPON", "LIST_DEFENSE", "LIST_SUPPORT", "LIST_UPGRADE"}, "loadout",
                   why))
        return fail(why);
    if (!ReadField(j, "iGem", r.iGem, "loadout", why)) return fail(why);
    if (j.contains("LIST_STAR")) {
        if (!j["LIST_STAR"].is_array()) return fail("LIST_STAR: needs a list of star counts");
        // Read as wide integers: 4294967297 must not pass as the int 1.
        if (j["LIST_STAR"].size() > static_cast<size_t>(save_bounds::kLevels))
            return fail("LIST_STAR: at most one entry per level (" + std::to_string(save_bounds::kLevels) + ")");
        for (const auto& s : j["LIST_STAR"]) {
            if (!s.is_number_integer() || (s.is_number_unsigned() && s.get<unsigned long long>() > 3) ||
                s.get<long long>() < 1 || s.get<long long>() > 3)
                return fail("LIST_STAR: each entry is 1, 2 or 3");
            r.LIST_STAR.push_back(static_cast<int>(s.get<long long>()));
        }
    }
    // Runs `fn` on the entries of one list and stops at the first failure, with the reason in
    // `why`. A missing list keeps the new player's values. The third gun is passed on as
    // "LIST_WEAPON[2]", which puts its position into the message.
    auto each = [&](const char* list, auto fn) {
        if (!j.contains(list)) return true;
        if (!j[list].is_array()) {
            why = std::string(list) + ": needs a list";
            return false;
        }
        for (size_t i = 0; i < j[list].size(); ++i)
            if (!fn(j[list][i], std::string(list) + "[" + std::to_string(i) + "]")) return false;
        return true;
    };
    const bool ok =
        each("LIST_WEAPON",
             [&](const nlohmann::json& e, const std::string& at) {
                 if (!CheckKeys(e, {"eWeapon", "eLevel", "bUnlocked", "bEquiped", "iCurrentAmmo"}, at, why)) return false;
                 // The comma expression sets the message first and then returns false.
                 if (!e.contains("eWeapon")) return why = at + ": needs eWeapon", false;
                 E::WEAPON kind{};
                 if (!ReadEnum(e, "eWeapon", kind, at, why)) return false;
                 // Points into `r`, so the fields are changed in place. Two entries for one gun
                 // add up, and where both name a field the later one wins.
                 WeData* w = r.GetWeapon(kind);
                 if (!w) return why = at + ": the catalog has no such gun", false;
                 if (!ReadEnum(e, "eLevel", w->eLevel, at, why) || !ReadField(e, "bUnlocked", w->bUnlocked, at, why) ||
                     !ReadField(e, "bEquiped", w->bEquiped, at, why) ||
                     !ReadField(e, "iCurrentAmmo", w->iCurrentAmmo, at, why))
                     return false;
                 // Equipping implies owning, even if the file says bUnlocked is false.
                 if (w->bEquiped) w->bUnlocked = true;
                 return true;
             }) &&
        each("LIST_DEFENSE",
             [&](const nlohmann::json& e, const std::string& at) {
                 if (!CheckKeys(e, {"eDefense", "eLevel", "bUnlocked", "bEquiped"}, at, why)) return false;
                 if (!e.contains("eDefense")) return why = at + ": needs eDefense", false;
                 E::DEFENSE kind{};
                 if (!ReadEnum(e, "eDefense", kind, at, why)) return false;
                 DeData* d = r.GetDefense(kind);
                 if (!d) return why = at + ": the catalog has no such defence", false;
                 if (!ReadEnum(e, "eLevel", d->eLevel, at, why) || !ReadField(e, "bUnlocked", d->bUnlocked, at, why) ||
                     !ReadField(e, "bEquiped", d->bEquiped, at, why))
                     return false;
                 if (d->bEquiped) d->bUnlocked = true;
                 return true;
             }) &&
        each("LIST_SUPPORT",
             [&](const nlohmann::json& e, const std::string& at) {
                 if (!CheckKeys(e, {"_support", "iCurrentValue"}, at, why)) return false;
                 if (!e.contains("_support")) return why = at + ": needs _support", false;
                 E::SUPPORT kind{};
                 if (!ReadEnum(e, "_support", kind, at, why)) return false;
                 SuData* s = r.GetSupport(kind);
                 if (!s) return why = at + ": the catalog has no such support", false;
                 return ReadField(e, "iCurrentValue", s->iCurrentValue, at, why);
             }) &&
        each("LIST_UPGRADE", [&](const nlohmann::json& e, const std::string& at) {
            if (!CheckKeys(e, {"eUpgrade", "bEquiped"}, at, why)) return false;
            if (!e.contains("eUpgrade")) return why = at + ": needs eUpgrade", false;
            E::KIND_OF_UPGRADE kind{};
            if (!ReadEnum(e, "eUpgrade", kind, at, why)) return false;
            Updata* u = r.GetUpgarde(kind);
            if (!u) return why = at + ": the catalog has no such upgrade", false;
            return ReadField(e, "bEquiped", u->bEquiped, at, why);
        });
    if (!ok) return fail(why);
    bool anyGun = false;
    // Checked on the merged record, so a gun the new player already has equipped counts, unless
    // the file takes it off.
    for (const auto& w : r.LIST_WEAPON) anyGun = anyGun || w->bEquiped;
    if (!anyGun) return fail("LIST_WEAPON: no gun is equipped");
    recordXml = SerializePlayerData(r);
    return true;
}

// ---- one battle -------------------------------------------------------------------

void UseSimulatorData(const AppOptions& opts) {
    // The default directory is worked out before SetDataDir changes what DataDir returns. The
    // settings are then reloaded, as those in memory came from the old place. mkdir makes one
    // level at a time, and its result is ignored because the directories may already exist.
    std::string dir = opts.dataDir.empty() ? eng::PlatformInfo::DataDir() + "/sim" : opts.dataDir;
    ::mkdir(eng::PlatformInfo::DataDir().c_str(), 0755);
    ::mkdir(dir.c_str(), 0755);
    eng::PlatformInfo::SetDataDir(dir);
    eng::Settings::Reload();
    eng::Debug::SetLogFile("");
}

// Switches the data manager to files in memory and, unless `recordXml` is empty, puts that record
// there as the save. The map is static because the data manager keeps using it after the return,
// and it is cleared so no earlier battle's save leaks in. The first-time flag is set because a
// first start would delete the save.
bool UseRecordInMemory(const std::string& recordXml, std::string& error) {
    static MemoryFiles files;
    files.files.clear();
    TheDataManager::SetFileSystem(&files);
    // Settings stay in memory: a run never saves them.
    eng::Settings::SetInt(TheDataManager::kFirstTimeKey, 1);
    if (recordXml.empty()) return true;
    std::string why;
    auto record = DeserializePlayerData(recordXml, why);
    if (!record) {
        error = "bad player record: " + why;
        return false;
    }
    SaveStore(files).Write(SavePath(), *record);
    return true;
}

bool RunSimBattle(const SimBattle& battle, SimResult& out, std::string& error) {
    if (!UseRecordInMemory(battle.recordXml, error)) return false;
    eng::Settings::SetString(TheSoundManager::kKey, "off");
    eng::Settings::SetString(MusicManager::kKey, "off");
    // Looked up before `out` is reset, so a bad record or an unknown difficulty leaves the
    // caller's result as it was.
    const auto difficulty = EnumFromName<E::DIFFICUFT>(battle.difficulty);
    if (!difficulty) {
        error = "unknown difficulty '" + battle.difficulty + "'";
        return false;
    }

    out = SimResult{};
    out.level = battle.level;
    out.difficulty = battle.difficulty;
    out.seed = battle.seed;
    // A reference into `out`: recorded input and hashes land directly in the result, which must
    // stay in place until the tap is cleared.
    sim::Replay& rep = out.replay;
    rep.seed = battle.seed;
    rep.level = battle.level;
    rep.difficulty = battle.difficulty;
    rep.recordXml = battle.recordXml;

    const auto wall0 = std::chrono::steady_clock::now();
    PrepareGameAssets(AssetOptions{.sounds = false});
    Stock before;
    {
        // The enclosing block destroys the world before the in-memory files are taken out of use,
        // so a save made during teardown cannot reach the player's file.
        eng::World world;
        world.input().SetScreenSize(rep.screen);
        RegisterGame(world);
        // Seeded after registration and before the first scene loads, so whatever the scene draws
        // depends on the seed alone.
        eng::Random::InitState(battle.seed);
        // Levels count from 1 outside and from 0 inside: level 3 starts index 2, and 0 opens the
        // first scene instead.
        if (battle.level > 0) content::StartBattle(world, battle.level - 1, *difficulty);
        else world.LoadScene(kFirstScene);
        world.ApplyPendingSceneChange();
        if (!TheDataManager::Instance) {
            error = "the game data did not load";
            return false;
        }

        sim::FrameTap& tap = sim::FrameTap::Get();
        tap.Install(world);
        // Exactly one of recorder and playback is set, and the other is cleared in case an earlier
        // run left it behind.
        tap.recorder = battle.playback ? nullptr : std::make_unique<sim::InputRecorder>(rep);
        tap.playback = battle.playback ? std::make_unique<sim::InputPlayback>(*battle.playback) : nullptr;
        tap.playbackScreen = {};
        tap.hashing = true;
        tap.onHash = [&rep](long second, uint64_t h) { rep.hashes.emplace_back(second, h); };

        // Declared after the world, so it is destroyed first and has unsubscribed before the
        // world's objects go.
        Tally tally;
        sim::SimBot bot;
        double endAt = -1.0;
        // A limit of 600 seconds gives 36000 frames.
        const long maxFrames = static_cast<long>(battle.maxSeconds * 60.0);
        const long playbackEnd = battle.playback ? battle.playback->frames : -1;
        long frame = 0;
        bool stocked = false;
        for (;;) {
            // What the player owns once the battle screen has bound the catalog.
            if (!stocked && BattleController::IsPlaying() && TheDataManager::Instance) {
                before = TakeStock(TheDataManager::Instance->THE_DATA_PLAYER());
                stocked = true;
            }
            if (playbackEnd >= 0) {
                // A replay stops at its recorded frame count and not at a win or loss, so it
                // covers the same frames as the recording.
                if (frame >= playbackEnd) break;
            } else {
                // A decided battle runs on until its reward is taken (or its popup shows).
                if ((tally.won || tally.lost) && endAt < 0.0) endAt = world.realtime() + (tally.won ? 12.0 : 1.2);
                // `endAt` is set once, when the battle is decided. A win at 90.0 s runs until
                // 102.0 at the latest, and stops sooner once the bot has the reward and its popup
                // has closed. A loss at 90.0 s ends at 91.2.
                if (endAt >= 0.0 && (world.realtime() >= endAt ||
                                     (tally.won && bot.bReceivedReward && TheUiManager::Instance &&
                                      !TheUiManager::Instance->isShowing(TheUiManager::POP_UP::reward))))
                    break;
                if (frame >= maxFrames) break;
                // Input goes in before the step, so this very frame can react to it.
                bot.Feed(world);
            }
            world.Step(kFrame);
            ++frame;
        }
        rep.frames = frame;
        rep.outcome = tally.won ? "victory" : tally.lost ? "defeat" : "none";

        // Here a battle that ran out of time counts as a defeat, while the replay above keeps it
        // as "none".
        out.outcome = tally.won ? "victory" : "defeat";
        out.simSeconds = world.time();
        out.kills = tally.kills;
        out.shots = tally.shots;
        out.supportsUsed = tally.landed;
        // Without a soldier, a defence manager or a positive total, defenceLeft keeps its default.
        // The clamp keeps a factor below zero from showing as negative defence.
        if (Soldier::Instance && Soldier::Instance->DEFENSE_MANAGER && Soldier::Instance->DEFENSE_MANAGER->fTotalDefense > 0.f)
            out.defenceLeft = std::max(0.f, Soldier::Instance->DEFENSE_MANAGER->GetFactorDefense());
        // Differences need a first stock, so a run that never reached the battle screen keeps the
        // defaults. With 300 rounds before and 180 after, ammoSpent is 120; gems are counted the
        // other way round, as a gain.
        if (TheDataManager::Instance && stocked) {
            const ThePlayerData& r = TheDataManager::Instance->THE_DATA_PLAYER();
            const Stock after = TakeStock(r);
            out.gems = after.gems - before.gems;
            out.ammoSpent = before.ammo - after.ammo;
            out.supportsSpent = before.supports - after.supports;
            // The stars of a win at this difficulty, as the victory popup shows them.
            out.stars = tally.won ? static_cast<int>(*difficulty) + 1 : 0;
            out.recordAfterXml = SerializePlayerData(r);
        }
        // The tap outlives this call, so it must let go of `rep` and of the caller's playback
        // here.
        tap.recorder.reset();
        tap.playback.reset();
        tap.onHash = nullptr;
        tap.hashing = false;
    }
    // Measured after the block, so the time includes loading assets and tearing down the world.
    out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    TheDataManager::SetFileSystem(nullptr);
    return true;
}

std::string FormatResult(const SimResult& r, bool json) {
    char buf[512];
    if (json) {
        // Keeps the fields in the order they are added. Rounding scales up and back: 12.34567
        // seconds become 12345.67, then 12346, then 12.346.
        nlohmann::ordered_json j;
        j["level"] = r.level;
        j["difficulty"] = r.difficulty;
        j["seed"] = r.seed;
        j["outcome"] = r.outcome;
        j["sim_seconds"] = std::round(r.simSeconds * 1000.0) / 1000.0;
        j["wall_seconds"] = std::round(r.wallSeconds * 10000.0) / 10000.0;
        j["kills"] = r.kills;
        j["shots"] = r.shots;
        j["ammo_spent"] = r.ammoSpent;
        j["supports_used"] = r.supportsUsed;
        j["defence_left"] = std::round(r.defenceLeft * 1000.0) / 1000.0;
        j["stars"] = r.stars;
        j["gems"] = r.gems;
        return j.dump();
    }
    // snprintf cuts an overlong line at the buffer's size and does not write past it. defenceLeft
    // is a fraction, so 0.756 prints as 76%, while the JSON form keeps 0.756.
    std::snprintf(buf, sizeof buf,
                  "level %d %s seed %llu: %s in %.1f s (%.3f s wall), kills %d, shots %d, ammo spent %d, "
                  "supports used %d, defence left %.0f%%, stars %d, gems %d",
                  r.level, r.difficulty.c_str(), static_cast<unsigned long long>(r.seed), r.outcome.c_str(),
                  r.simSeconds, r.wallSeconds, r.kills, r.shots, r.ammoSpent, r.supportsUsed, r.defenceLeft * 100.0,
                  r.stars, r.gems);
    return buf;
}

}  // namespace barricade
