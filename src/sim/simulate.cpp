/*
 * Plays single battles without sound or pixels and reports how they went. A battle puts the
 * starting record into an in-memory save file, enters the level in a fresh world and steps it
 * frame by frame, with input from a recording, a driver callback or the bot. Event counters gather
 * the kills, shots and outcome, while gems, rounds and supports come from comparing the record
 * before and after. The save file hook, settings, random generator and frame tap are shared by the
 * whole process, so battles must run one after another, and UseSimulatorData must come before them
 * to keep settings and caches out of the player's directory.
 */
#include "sim/simulate.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "battle/defense_systems.h"
#include "battle/main_code_gameplay.h"
#include "battle/soldier.h"
#include "content/battle/gameplay_content.h"
#include "content/game_assets.h"
#include "content/game_setup.h"
#include "content/managers.h"
#include "data/defense_data.h"
#include "data/game_catalog.h"
#include "data/gun_data.h"
#include "data/player_data_xml.h"
#include "data/save_file.h"
#include "data/support_data.h"
#include "data/the_data_manager.h"
#include "data/upgrade_data.h"
#include "engine/diag/log.h"
#include "engine/math/random.h"
#include "engine/resources/file_util.h"
#include "engine/resources/json_fields.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/settings.h"
#include "events/the_event_manager.h"
#include "screens/the_ui_manager.h"
#include "sim/sim_bot.h"
#include "sound/music_manager.h"
#include "sound/the_sound_manager.h"

namespace barricade {
namespace {

using E = TheEnumManager;
// A fixed step, so a battle's course does not depend on how fast the machine runs it.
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
    // Replaces the whole entry in one assignment; there is no disk behind it, so nothing is left
    // to flush here or in SyncDirectory.
    bool WriteDurably(const std::string& p, std::string_view b) override {
        files[p] = std::string(b);
        return true;
    }
    // Links are refused, so a store working on these files has to get by with writes, renames and
    // removals.
    bool Link(const std::string&, const std::string&) override { return false; }
    // An existing target is replaced, as a POSIX rename does; a missing source fails and leaves
    // the target as it was.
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
    // `landed` counts supports that completed, not throws: one still in flight when the battle
    // stops is missing here although its unit has already left the stock.
    int kills = 0, shots = 0, landed = 0;
    bool won = false, lost = false;
    void Die(Zombie*) { ++kills; }
    void Landed(E::SUPPORT, eng::Vector2) { ++landed; }
    void Shot(GunData*) { ++shots; }
    void Win() { won = true; }
    void Lose() { lost = true; }
    // The events are static and keep this object's address, so a Tally must stay where it was
    // built, and its destructor must undo each subscription made here.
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

// Sums over the whole record, carried or not, so the difference of two stocks is a net figure:
// rounds gained during a battle offset rounds fired.
Stock TakeStock(const ThePlayerData& r) {
    Stock s;
    s.gems = r.iGem;
    for (const auto& g : r.LIST_WEAPON) s.ammo += g->iCurrentAmmo;
    for (const auto& su : r.LIST_SUPPORT) s.supports += su->iCurrentValue;
    return s;
}

// Worked out at each call because UseSimulatorData moves the data directory; a path kept from
// before would name another file.
std::string SavePath() { return eng::PlatformInfo::DataPath(TheDataManager::kSaveFileName); }

// A loadout sets only what it names; the rest keeps the new player's value.
void ReadCount(eng::JsonFields& o, const char* key, int& out) { out = o.IntOr(key, out, 0, 100000000); }

void ReadFlag(eng::JsonFields& o, const char* key, bool& out) { out = o.BoolOr(key, out); }

template <class T>
void ReadName(eng::JsonFields& o, const char* key, T& out) {
    // An absent key leaves `out` as it was, which is what lets a loadout name only its changes.
    if (const auto v = o.Find(key)) out = v->AsNamed(EnumFromName<T>);
}

// The record of the kind the entry names; an entry must name one the catalog has.
template <class T, class Lookup>
auto* EntryFor(eng::JsonFields& e, const char* key, Lookup lookup, const char* what) {
    const eng::JsonValue kind = e.Get(key);
    auto* found = lookup(kind.AsNamed(EnumFromName<T>));
    // Callers use the returned pointer unchecked, so this relies on Fail throwing; LoadoutRecord
    // turns the JsonError into its message.
    if (!found) kind.Fail(std::string("the catalog has no such ") + what);
    return found;
}

// What a loadout file says, on top of a new player's record `r`.
void ApplyLoadout(const nlohmann::json& doc, const std::string& path, ThePlayerData& r) {
    eng::JsonFields j(doc, path);
    ReadCount(j, "iGem", r.iGem);
    if (const auto stars = j.Find("LIST_STAR"))
        for (const eng::JsonValue& s : stars->AsList(0, save_bounds::kLevels)) r.LIST_STAR.push_back(s.AsInt(1, 3));
    // Applies the entries in file order to the records already in the list. If two entries name
    // the same gun, one with iCurrentAmmo 50 and a later one with 80, the gun ends with 80.
    // RejectUnknown runs after `fn` because a field counts as known only once it has been asked
    // for.
    auto each = [&](const char* list, auto fn) {
        if (const auto v = j.Find(list)) {
            for (const eng::JsonValue& entry : v->AsList()) {
                eng::JsonFields e = entry.AsObject();
                fn(e);
                e.RejectUnknown();
            }
        }
    };
    each("LIST_WEAPON", [&](eng::JsonFields& e) {
        WeData* w = EntryFor<E::WEAPON>(
            e, "eWeapon", [&](E::WEAPON k) { return r.GetWeapon(k); }, "gun");
        ReadName(e, "eLevel", w->eLevel);
        ReadFlag(e, "bUnlocked", w->bUnlocked);
        ReadFlag(e, "bEquiped", w->bEquiped);
        ReadCount(e, "iCurrentAmmo", w->iCurrentAmmo);
        // Equipped implies unlocked, whatever the file says: bEquiped true with bUnlocked false
        // ends up unlocked. It must follow both reads, or the flag from the file would overwrite
        // it. Defences keep the same rule.
        if (w->bEquiped) w->bUnlocked = true;
    });
    each("LIST_DEFENSE", [&](eng::JsonFields& e) {
        DeData* d = EntryFor<E::DEFENSE>(
            e, "eDefense", [&](E::DEFENSE k) { return r.GetDefense(k); }, "defence");
        ReadName(e, "eLevel", d->eLevel);
        ReadFlag(e, "bUnlocked", d->bUnlocked);
        ReadFlag(e, "bEquiped", d->bEquiped);
        if (d->bEquiped) d->bUnlocked = true;
    });
    each("LIST_SUPPORT", [&](eng::JsonFields& e) {
        SuData* s = EntryFor<E::SUPPORT>(
            e, "_support", [&](E::SUPPORT k) { return r.GetSupport(k); }, "support");
        ReadCount(e, "iCurrentValue", s->iCurrentValue);
    });
    each("LIST_UPGRADE", [&](eng::JsonFields& e) {
        Updata* u = EntryFor<E::KIND_OF_UPGRADE>(
            e, "eUpgrade", [&](E::KIND_OF_UPGRADE k) { return r.GetUpgarde(k); }, "upgrade");
        ReadFlag(e, "bEquiped", u->bEquiped);
    });
    j.RejectUnknown();
    // Looks at the merged record, not at the file: a loadout that names no gun passes when the
    // catalog's starting data equips one, and a file that unequips the last gun fails.
    bool anyGun = false;
    for (const auto& w : r.LIST_WEAPON) anyGun = anyGun || w->bEquiped;
    if (!anyGun) j.Fail("LIST_WEAPON", "no gun is equipped");
}

}  // namespace

// ---- loadout --------------------------------------------------------------------

bool LoadoutRecord(const std::string& path, std::string& recordXml, std::string& error) {
    std::string text;
    if (!eng::ReadWholeFile(path, text)) {
        error = "cannot read the loadout file '" + path + "'";
        return false;
    }
    nlohmann::json doc;
    try {
        doc = eng::ParseJson(text, path);
    } catch (const eng::JsonError& e) {
        error = e.what();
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
    // Each entry is a copy, so the loadout changes this record and not the catalog that others
    // share. The lists must be filled before ApplyLoadout, which finds its entries by looking them
    // up in the record.
    for (const auto& g : catalog->guns) r.LIST_WEAPON.push_back(std::make_shared<WeData>(g->ORIGINAL_DATA));
    for (const auto& d : catalog->defenses) r.LIST_DEFENSE.push_back(std::make_shared<DeData>(d->ORIGINAL_DATA));
    for (const auto& s : catalog->supports) r.LIST_SUPPORT.push_back(std::make_shared<SuData>(s->ORIGINAL_DATA));
    for (const auto& u : catalog->upgrades) r.LIST_UPGRADE.push_back(std::make_shared<Updata>(u->ORIGINAL_DATA));

    try {
        ApplyLoadout(doc, path, r);
    } catch (const eng::JsonError& e) {
        error = e.what();
        return false;
    }
    recordXml = SerializePlayerData(r);
    return true;
}

// ---- one battle -------------------------------------------------------------------

void UseSimulatorData(const std::string& dataDir) {
    // The default hangs off the current data directory, which is changed below, so call this once:
    // a second call with an empty `dataDir` would look for sim/ inside the first one.
    std::string dir = dataDir.empty() ? eng::PlatformInfo::DataDir() + "/sim" : dataDir;
    ::mkdir(eng::PlatformInfo::DataDir().c_str(), 0755);
    ::mkdir(dir.c_str(), 0755);
    // Order matters: the reload must see the new directory, and only then are settings held in
    // memory, so that the values battles set later do not reach the disk.
    eng::PlatformInfo::SetDataDir(dir);
    eng::Settings::Reload();
    eng::Settings::KeepInMemory(true);
    eng::Debug::SetLogFile("");
}

bool UseRecordInMemory(const std::string& recordXml, std::string& error) {
    // Static because the data manager keeps the pointer after this function returns. Clearing it
    // on each call stops one battle's save from leaking into the next.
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
    // Written through the save store rather than put into the map directly, so the game finds the
    // record in the form and place its own loading expects.
    SaveStore(files).Write(SavePath(), *record);
    return true;
}

// True means the battle was played, even if it was lost or never decided; false is kept for a bad
// record, an unknown difficulty or game data that did not load. The campaign stops on false, so a
// defeat must not be reported that way.
bool RunSimBattle(const SimBattle& battle, SimResult& out, std::string& error) {
    if (!UseRecordInMemory(battle.recordXml, error)) return false;
    eng::Settings::SetString(TheSoundManager::kKey, "off");
    eng::Settings::SetString(MusicManager::kKey, "off");
    const auto difficulty = EnumFromName<E::DIFFICUFT>(battle.difficulty);
    if (!difficulty) {
        error = "unknown difficulty '" + battle.difficulty + "'";
        return false;
    }

    out = SimResult{};
    out.level = battle.level;
    out.difficulty = battle.difficulty;
    out.seed = battle.seed;
    // A reference into `out`: the recorder and the hash callback write through it during the
    // battle, so `out` must be reset before this and not reassigned until they are detached.
    sim::Replay& rep = out.replay;
    rep.seed = battle.seed;
    rep.level = battle.level;
    rep.difficulty = battle.difficulty;
    rep.recordXml = battle.recordXml;
    // Recorded input is tied to frame numbers, so a playback has to run at the speed it was
    // recorded at or the battle would drift away from it.
    rep.speed = battle.playback ? battle.playback->speed : battle.speed;
    eng::Settings::SetFloat(MainCode_Gameplay::kSpeedKey, rep.speed);

    // The wall time includes preparing the assets and tearing down the world, not just the frames.
    const auto wall0 = std::chrono::steady_clock::now();
    PrepareGameAssets(AssetOptions{.sounds = false, .pixels = false});
    Stock before;
    {
        eng::World world;
        world.input().SetScreenSize(rep.screen);
        RegisterGame(world);
        sim::PrepareRandomFor(battle.playback);
        // Seeded just before the scene is entered, so the draws made while the battle sets itself
        // up follow the seed too.
        eng::Random::InitState(battle.seed);
        // Levels are 1-based here and 0-based in StartBattle: level 1 passes 0. A level of 0 or
        // less opens the game's first scene instead.
        if (battle.level > 0)
            content::StartBattle(world, battle.level - 1, *difficulty);
        else
            world.LoadScene(kFirstScene);
        // The scene change is only pending until now; the check below needs the new scene's
        // objects to exist.
        world.ApplyPendingSceneChange();
        if (!TheDataManager::Instance) {
            error = "the game data did not load";
            return false;
        }

        sim::FrameTap& tap = sim::FrameTap::Get();
        tap.Install(world);
        // Either a recorder or a playback is set, never both: a playback run still collects
        // hashes, but does not record its input again.
        tap.recorder = battle.playback ? nullptr : std::make_unique<sim::InputRecorder>(rep);
        tap.playback = battle.playback ? std::make_unique<sim::InputPlayback>(*battle.playback) : nullptr;
        tap.playbackScreen = {};
        tap.hashing = true;
        tap.onHash = [&rep](long second, uint64_t h) { rep.hashes.emplace_back(second, h); };

        // Declared after the world, so it is destroyed first and events raised while the world is
        // torn down no longer reach it.
        Tally tally;
        sim::SimBot bot(battle.bot, battle.seed);
        bot.iSpeedPresses = battle.speedPresses;
        double endAt = -1.0;
        // Counts frames of kFrame, so the 60 here must match it: the default 1800 s gives 108000
        // frames.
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
            // A playback runs exactly its recorded number of frames, past a decision if the
            // recording did, and neither the time limit nor the bot applies.
            if (playbackEnd >= 0) {
                if (frame >= playbackEnd) break;
            } else {
                // A decided battle runs on until its reward is taken (or its popup shows).
                if ((tally.won || tally.lost) && endAt < 0.0) endAt = world.realtime() + (tally.won ? 12.0 : 1.2);
                // A win seen at realtime 100 ends at 112 at the latest, or sooner once the bot has
                // taken the reward and its popup has closed; a loss seen then ends at 101.2. With
                // a driver the bot is never fed, so its reward flag stays false and a win waits
                // the full 12 s.
                if (endAt >= 0.0 &&
                    (world.realtime() >= endAt || (tally.won && bot.bReceivedReward && TheUiManager::Instance &&
                                                   !TheUiManager::Instance->isShowing(TheUiManager::POP_UP::reward))))
                    break;
                if (frame >= maxFrames) break;
                if (battle.driver)
                    battle.driver(world);
                else
                    bot.Feed(world);
            }
            world.Step(kFrame);
            ++frame;
            // Taken after the increment, so it includes the deciding frame: a battle decided in
            // its first step gives 1. The test for a negative value keeps the first decision.
            if ((tally.won || tally.lost) && out.decidedFrame < 0) out.decidedFrame = frame;
        }
        rep.frames = frame;
        rep.outcome = tally.won ? "victory" : tally.lost ? "defeat" : "none";

        // An undecided battle counts as a defeat here but stays "none" in the replay.
        out.outcome = tally.won ? "victory" : "defeat";
        out.simSeconds = world.time();
        out.kills = tally.kills;
        out.shots = tally.shots;
        out.supportsUsed = tally.landed;
        // Must be read while the world still stands. Without a soldier or a defence the value
        // stays 0, and a line driven below zero also reports 0.
        if (Soldier::Instance && Soldier::Instance->DEFENSE_MANAGER &&
            Soldier::Instance->DEFENSE_MANAGER->fTotalDefense > 0.f)
            out.defenceLeft = std::max(0.f, Soldier::Instance->DEFENSE_MANAGER->GetFactorDefense());
        // Without `stocked` the first stock would still be all zeros, and a record holding 500
        // gems would look like 500 gems earned.
        if (TheDataManager::Instance && stocked) {
            const ThePlayerData& r = TheDataManager::Instance->THE_DATA_PLAYER();
            const Stock after = TakeStock(r);
            out.gems = after.gems - before.gems;
            // Spending is before minus after, the reverse of the gems: 300 rounds falling to 240
            // gives 60.
            out.ammoSpent = before.ammo - after.ammo;
            out.supportsSpent = before.supports - after.supports;
            // The stars of a win at this difficulty, as the victory popup shows them.
            out.stars = tally.won ? static_cast<int>(*difficulty) + 1 : 0;
            out.recordAfterXml = SerializePlayerData(r);
        }
        // The tap outlives this battle, while the recorder and callback point into `out` and the
        // playback comes from the caller, so all are dropped before returning.
        tap.recorder.reset();
        tap.playback.reset();
        tap.onHash = nullptr;
        tap.hashing = false;
    }
    out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    // Comes after the world is gone, so anything it saves while closing still lands in memory.
    TheDataManager::SetFileSystem(nullptr);
    return true;
}

void ReadResultFields(eng::JsonFields& o, SimResult& r, int maxLevel) {
    // Without a limit any level is accepted, including the 0 of a run that began in the first
    // scene; with one, such as 45, it must lie in 1 to 45.
    r.level = o.Int("level", maxLevel == INT_MAX ? INT_MIN : 1, maxLevel);
    r.difficulty = o.String("difficulty");
    r.seed = o.Get("seed").AsUint64();
    r.outcome = o.String("outcome");
    r.simSeconds = o.Get("sim_seconds").AsDouble();
    r.wallSeconds = o.Get("wall_seconds").AsDouble();
    r.kills = o.Int("kills");
    r.shots = o.Int("shots");
    r.ammoSpent = o.Int("ammo_spent");
    r.supportsUsed = o.Int("supports_used");
    r.defenceLeft = o.Get("defence_left").AsDouble();
    r.stars = o.Int("stars");
    r.gems = o.Int("gems");
}

std::string FormatResult(const SimResult& r, bool json) {
    char buf[512];
    if (json) {
        // Keys keep this order in the output. ReadResultFields reads them back by name and
        // CampaignBattleJson builds its rows on this object, so a renamed key must change there as
        // well.
        nlohmann::ordered_json j;
        j["level"] = r.level;
        j["difficulty"] = r.difficulty;
        j["seed"] = r.seed;
        j["outcome"] = r.outcome;
        // Rounded to milliseconds to keep the lines short: 12.34567 is written as 12.346, so a
        // result read back is not bit for bit the one played.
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
    std::snprintf(buf, sizeof buf,
                  "level %d %s seed %llu: %s in %.1f s (%.3f s wall), kills %d, shots %d, ammo spent %d, "
                  "supports used %d, defence left %.0f%%, stars %d, gems %d",
                  r.level, r.difficulty.c_str(), static_cast<unsigned long long>(r.seed), r.outcome.c_str(),
                  r.simSeconds, r.wallSeconds, r.kills, r.shots, r.ammoSpent, r.supportsUsed, r.defenceLeft * 100.0,
                  r.stars, r.gems);
    return buf;
}

}  // namespace barricade
