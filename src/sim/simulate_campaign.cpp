// `simulate --campaign`: levels 1 to 45 in order at easy, as a new player
// who spends the gems he earns, with up to four more tries for a lost level;
// once a level is won at easy its harder difficulties are open, and each is
// tried with the gear of that moment (those first tries change nothing) to
// state their win rates.
//
// A lost battle pays nothing, so a player who loses goes back for gems, as
// players do: after every lost try he visits the armory and replays, at easy,
// the level he has won that paid him best (the most of the line kept at his
// last win there; of equal ones the highest level). The replay pays what a
// win pays and its gems and purchases count in the economy, but it is not a
// try of the level he is stuck on, and its win or loss changes no win rate.
//
// Every purchase goes through the wallet at the armory's prices: gun levels
// from the gun's price list, ammunition packs at the pack price (a part pack
// at its share, as the armory sells it), defence levels at the price unit
// times the points shown (star upgrades included), supports at their price
// up to their stock limit, gem unlocks at their unlock price; star upgrades
// are equipped from the stars won, as the upgrade screen allows. Guns and
// defences unlock by progress as their rows would.
//
// Buying policy, at the armory before each try and after each won level:
//   1. star upgrades, while the unreserved stars last:
//        expert: weapon_damage5, weapon_damage_10, the 15 % and 25 % upgrades
//          of the defence in use, zombie_damage20, zombie_infantry_speed20,
//          zombie_all_speed10, then the rest in screen order (the cheapest
//          that fits first);
//        casual: in the order the upgrade screen shows them, the first that
//          fits, again and again (a newcomer reads top to bottom);
//      a better defence taken into use moves the reservation: the old
//      defence's upgrades are removed first;
//   2. gear: the two strongest unlocked guns (damage at their level over the
//      fire interval) go with the default gun, and every unlocked defence
//      stands in its own slot (the line adds them all up);
//   3. gems, repeatedly, first purchase that fits:
//      a. ammunition for a carried gun holding less than two packs
//         (casual: less than one pack, topped up to one);
//      b. the cheapest of: the next level of the carried gun that can grow
//         strongest (damage at its top level over the fire interval, the
//         armory's bars) and is not at its top, the next level of the
//         unlocked defence that can grow strongest, the next gun of the
//         catalog that can be unlocked with gems (when it can grow stronger
//         than every carried one), the next defence that can be unlocked with
//         gems (likewise);
//      c. supports up to a stock: expert big bomb 2, grenade 3, freeze 1,
//         poison 1 (what its crowd and boss throws use); casual one of each
//         (what a newcomer keeps in the bag);
//      then stop. The last gear (a, b) counts as "something worth buying".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "content/managers.h"
#include "data/defense_data.h"
#include "data/game_catalog.h"
#include "data/gun_data.h"
#include "data/player_data_xml.h"
#include "data/support_data.h"
#include "data/upgrade_data.h"
#include "data/wallet.h"
#include "engine/resources/file_util.h"
#include "engine/resources/json_fields.h"
#include "screens/main_panel_weapon.h"
#include "sim/simulate.h"

namespace barricade {
namespace {

using E = TheEnumManager;
using sim::BotProfile;

int Level(E::ITEM_LEVEL l) { return static_cast<int>(l); }

double GunPowerAt(const GunData& g, int level) {
    const int lv = std::min(level, static_cast<int>(g.LIST_DAMAGE.size()) - 1);
    return g.LIST_DAMAGE.empty() ? 0.0 : g.LIST_DAMAGE[static_cast<size_t>(lv)] / std::max(0.05f, g.fTimeloadOrBullet);
}
double GunPower(const GunData& g, const WeData& w) { return GunPowerAt(g, Level(w.eLevel)); }
// What the armory's bar shows a gun can grow to.
double TopPower(const GunData& g) { return GunPowerAt(g, static_cast<int>(g.LIST_DAMAGE.size()) - 1); }

struct Armory {
    const GameCatalog& cat;
    ThePlayerData& r;
    BotProfile bot;
    // The record is a copy the campaign carries between battles: nothing to save, no counters to redraw.
    Wallet wallet{r};
    int spent = 0;
    int gear = 0;  // gun and defence unlocks and levels bought

    bool Equipped(const std::string& upgrade) const {
        const auto kind = EnumFromName<E::KIND_OF_UPGRADE>(upgrade);
        const Updata* e = kind ? r.GetUpgarde(*kind) : nullptr;
        return e && e->bEquiped;
    }

    // The points the armory shows for a defence: the catalog's formula with the kind's star upgrades.
    int DefensePoints(const DefenseData& d, const DeData& e) const {
        const std::string kind(NameOf(e.eDefense));
        return DefenseData::GetDefense(e.eDefense, d.iBaseDefense, e.eLevel, Equipped(kind + "_defense15"),
                                       Equipped(kind + "_defense25"));
    }

    int TopPoints(const DefenseData& d, const DeData& e) const {
        DeData top = e;
        top.eLevel = E::ITEM_LEVEL::level_7;
        return DefensePoints(d, top);
    }

    // A free step is no purchase.
    bool Pay(int price) {
        if (price <= 0 || !wallet.Spend(price)) return false;
        spent += price;
        return true;
    }

    const DeData* DefenceInUse() const {
        for (const auto& d : r.LIST_DEFENSE)
            if (d->bEquiped) return d.get();
        return nullptr;
    }

    void StarUpgrades() {
        int budget = r.GetTotalStar();
        // The upgrades of a defence no longer in use give their stars back.
        const DeData* def = DefenceInUse();
        for (const auto& u : cat.upgrades) {
            Updata* e = r.GetUpgarde(u->ORIGINAL_DATA.eUpgrade);
            if (!e || !e->bEquiped) continue;
            const std::string name(NameOf(u->ORIGINAL_DATA.eUpgrade));
            const bool defenceUpgrade = name.find("_defense") != std::string::npos;
            if (defenceUpgrade && def && name.rfind(std::string(NameOf(def->eDefense)) + "_", 0) != 0) {
                e->bEquiped = false;
                continue;
            }
            budget -= u->iStar;
        }
        auto equip = [&](const UpgradeData& u) {
            Updata* e = r.GetUpgarde(u.ORIGINAL_DATA.eUpgrade);
            if (!e || e->bEquiped || u.iStar > budget) return false;
            // Another defence's upgrades are no use on this line.
            const std::string name(NameOf(u.ORIGINAL_DATA.eUpgrade));
            if (name.find("_defense") != std::string::npos &&
                (!def || name.rfind(std::string(NameOf(def->eDefense)) + "_", 0) != 0))
                return false;
            e->bEquiped = true;
            budget -= u.iStar;
            return true;
        };
        if (bot == BotProfile::casual) {
            for (bool any = true; any;) {
                any = false;
                for (const auto& u : cat.upgrades)
                    if (equip(*u)) {
                        any = true;
                        break;
                    }
            }
            return;
        }
        std::vector<std::string> wish = {"weapon_damage5", "weapon_damage_10"};
        if (def) {
            const std::string kind(NameOf(def->eDefense));
            wish.push_back(kind + "_defense15");
            wish.push_back(kind + "_defense25");
        }
        for (const char* z : {"zombie_damage20", "zombie_infantry_speed20", "zombie_all_speed10"}) wish.push_back(z);
        for (const std::string& name : wish)
            for (const auto& u : cat.upgrades)
                if (NameOf(u->ORIGINAL_DATA.eUpgrade) == name) equip(*u);
        std::vector<const UpgradeData*> rest;
        for (const auto& u : cat.upgrades) rest.push_back(u.get());
        std::stable_sort(rest.begin(), rest.end(), [](auto* a, auto* b) { return a->iStar < b->iStar; });
        for (const UpgradeData* u : rest) equip(*u);
    }

    void UnlockByProgress() {
        const int lv = r.GetTotalPlayerLevel();
        for (const auto& g : cat.guns)
            if (WeData* w = r.GetWeapon(g->ORIGINAL_DATA.eWeapon);
                w && !w->bUnlocked && !g->bIsOnlyCoinUnlock && lv >= g->iLevelToUnlock && g->iLevelToUnlock > 0)
                wallet.Unlock(*w, 0);
        for (const auto& d : cat.defenses)
            if (DeData* e = r.GetDefense(d->ORIGINAL_DATA.eDefense);
                e && !e->bUnlocked && !d->bIsOnlyCoinUnlock && lv >= d->iLevelToUnlock && d->iLevelToUnlock > 0)
                wallet.Unlock(*e, 0);
    }

    void ChooseGear() {
        std::vector<std::pair<double, WeData*>> guns;
        for (const auto& g : cat.guns) {
            WeData* w = r.GetWeapon(g->ORIGINAL_DATA.eWeapon);
            if (!w) continue;
            if (w->bIsDefaultGun) {
                w->bEquiped = true;
                continue;
            }
            w->bEquiped = false;
            if (w->bUnlocked) guns.emplace_back(GunPower(*g, *w), w);
        }
        std::stable_sort(guns.begin(), guns.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (size_t i = 0; i < guns.size() && i < 2; ++i) guns[i].second->bEquiped = true;
        // Every owned defence goes into a slot: the armory has a slot for each and the line adds
        // them all up, so a player never leaves one empty.
        for (const auto& d : cat.defenses)
            if (DeData* e = r.GetDefense(d->ORIGINAL_DATA.eDefense)) e->bEquiped = e->bUnlocked;
    }

    bool BuyAmmo() {
        const int packs = bot == BotProfile::casual ? 1 : 2;
        for (const auto& g : cat.guns) {
            WeData* w = r.GetWeapon(g->ORIGINAL_DATA.eWeapon);
            if (!w || !w->bEquiped || w->bIsDefaultGun || g->iAmmoToBuy <= 0) continue;
            const int room = g->iMaxAmmo - w->iCurrentAmmo;
            if (w->iCurrentAmmo >= packs * g->iAmmoToBuy || room < 1) continue;
            if (Pay(MainPanelWeapon::AmmoPrice(g->iPriceToBuyAmmo, g->iAmmoToBuy, room))) {
                w->iCurrentAmmo += std::min(room, g->iAmmoToBuy);
                return true;
            }
        }
        return false;
    }

    bool BuyStepUp() {
        const GunData* strongest = nullptr;
        WeData* strongestEntry = nullptr;
        const GunData* upgradable = nullptr;
        WeData* upgradableEntry = nullptr;
        for (const auto& g : cat.guns)
            if (WeData* w = r.GetWeapon(g->ORIGINAL_DATA.eWeapon); w && w->bEquiped) {
                if (!strongest || GunPower(*g, *w) > GunPower(*strongest, *strongestEntry))
                    strongest = g.get(), strongestEntry = w;
                if (g->GetPriceToUpgrade(w->eLevel) > 0 && (!upgradable || TopPower(*g) > TopPower(*upgradable)))
                    upgradable = g.get(), upgradableEntry = w;
            }
        int bestPrice = 1 << 30;
        // Each step pays for itself and says whether it was bought.
        std::function<bool()> buy;
        if (upgradable) {
            const int price = upgradable->GetPriceToUpgrade(upgradableEntry->eLevel);
            bestPrice = price;
            buy = [this, price, upgradableEntry] {
                if (!Pay(price)) return false;
                upgradableEntry->eLevel = static_cast<E::ITEM_LEVEL>(Level(upgradableEntry->eLevel) + 1);
                return true;
            };
        }
        // The defence to raise: the unlocked one that can grow strongest, not yet at its top.
        const DefenseData* grow = nullptr;
        DeData* growEntry = nullptr;
        int bestTop = -1;
        for (const auto& d : cat.defenses)
            if (DeData* e = r.GetDefense(d->ORIGINAL_DATA.eDefense); e && e->bUnlocked) {
                const int top = TopPoints(*d, *e);
                bestTop = std::max(bestTop, top);
                if (e->eLevel != E::ITEM_LEVEL::level_7 && (!grow || top > TopPoints(*grow, *growEntry)))
                    grow = d.get(), growEntry = e;
            }
        if (grow) {
            const int price = DefenseData::GetPriceToUpgrade(growEntry->eLevel, cat.priceConfig.fUnitPriceGem_Defense,
                                                             DefensePoints(*grow, *growEntry));
            if (price > 0 && price < bestPrice) {
                bestPrice = price;
                buy = [this, price, growEntry] {
                    if (!Pay(price)) return false;
                    growEntry->eLevel = static_cast<E::ITEM_LEVEL>(Level(growEntry->eLevel) + 1);
                    ChooseGear();
                    StarUpgrades();
                    return true;
                };
            }
        }
        for (const auto& g : cat.guns) {
            WeData* w = r.GetWeapon(g->ORIGINAL_DATA.eWeapon);
            if (!w || w->bUnlocked || g->iPriceToUnlock <= 0) continue;
            if (strongest && TopPower(*g) <= TopPower(*strongest)) continue;
            if (g->iPriceToUnlock < bestPrice) {
                bestPrice = g->iPriceToUnlock;
                buy = [this, price = g->iPriceToUnlock, w] {
                    if (!wallet.Unlock(*w, price)) return false;
                    spent += price;
                    ChooseGear();
                    return true;
                };
            }
            break;  // only the next one in catalog order
        }
        for (const auto& d : cat.defenses) {
            DeData* e = r.GetDefense(d->ORIGINAL_DATA.eDefense);
            if (!e || e->bUnlocked || d->iPriteToUnlock <= 0) continue;
            if (TopPoints(*d, *e) <= bestTop) continue;
            if (d->iPriteToUnlock < bestPrice) {
                bestPrice = d->iPriteToUnlock;
                buy = [this, price = d->iPriteToUnlock, e] {
                    if (!wallet.Unlock(*e, price)) return false;
                    spent += price;
                    ChooseGear();
                    StarUpgrades();
                    return true;
                };
            }
            break;
        }
        return buy && buy();
    }

    bool BuySupport() {
        static constexpr int kExpert[4] = {3, 1, 1, 2};  // grenade, freeze, poison, big bomb
        for (const auto& su : cat.supports) {
            const E::SUPPORT kind = su->ORIGINAL_DATA._support;
            const int want =
                std::min(su->iMaxValue, bot == BotProfile::casual ? 1 : kExpert[static_cast<int>(kind) & 3]);
            if (su->iPrice > 0 && wallet.Supports(kind) < want && wallet.BuySupport(kind, su->iPrice)) {
                spent += su->iPrice;
                return true;
            }
        }
        return false;
    }

    bool BuyOnce() {
        if (BuyAmmo()) return true;
        if (BuyStepUp()) {
            ++gear;
            return true;
        }
        return BuySupport();
    }

    void Visit() {
        UnlockByProgress();
        ChooseGear();
        StarUpgrades();
        ChooseGear();
        for (int guard = 0; guard < 400 && BuyOnce(); ++guard) {
        }
        ChooseGear();
    }
};

// The armory on a serialized record; false when the record does not parse.
bool VisitArmory(const GameCatalog& cat, BotProfile bot, std::string& recordXml, int& spent, int& gear) {
    std::string why;
    auto r = DeserializePlayerData(recordXml, why);
    if (!r) return false;
    Armory a{cat, *r, bot};
    a.Visit();
    spent += a.spent;
    gear += a.gear;
    recordXml = SerializePlayerData(*r);
    return true;
}

int GemsOf(const std::string& recordXml) {
    std::string why;
    auto r = DeserializePlayerData(recordXml, why);
    return r ? r->iGem : 0;
}

// Campaigns of neighbouring seeds must not share battles: each seed gets its own block of battle seeds.
uint64_t BattleSeed(uint64_t campaignSeed, int level, int slot) {
    return campaignSeed * 100000u + static_cast<uint64_t>(level * 100 + slot);
}

}  // namespace

// ---- one campaign ---------------------------------------------------------------------

int ReplayLevel(const std::map<int, double>& kept) {
    int level = 0;
    double best = -1.0;
    for (const auto& [l, line] : kept)
        if (line >= best) level = l, best = line;
    return level;
}

int RunCampaign(const CampaignOptions& o) {
    std::string error;
    auto cat = SharedGameCatalog(&error);
    if (!cat) {
        std::fprintf(stderr, "barricade: game data: %s\n", error.c_str());
        return 1;
    }
    std::string recordXml;
    if (o.loadout != "default" && !LoadoutRecord(o.loadout, recordXml, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return 2;
    }
    const std::string bot = sim::NameOf(o.bot);
    std::vector<CampaignBattle> rows;
    auto emit = [&](const CampaignBattle& b) {
        if (o.json) {
            std::printf("%s\n", CampaignBattleJson(b).c_str());
            std::fflush(stdout);
        }
        rows.push_back(b);
    };
    auto play = [&](SimBattle& b, SimResult& r) {
        b.bot = o.bot;
        if (RunSimBattle(b, r, error)) return true;
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return false;
    };
    // A new player's record is made by the first battle, which binds the catalog into it.
    bool visited = false;
    int spent = 0, gear = 0;
    // The line kept at the last win at easy, by level: where a player goes back for gems.
    std::map<int, double> kept;
    // One battle at easy that the player's record goes through: what it spent and earned
    // stays with him, and its row carries what he bought before it. Null if it could not run.
    auto campaignBattle = [&](int level, uint64_t seed, int attempt, int replayFor) -> std::optional<CampaignBattle> {
        SimBattle b;
        b.level = level;
        b.seed = seed;
        b.recordXml = recordXml;
        CampaignBattle row;
        if (!play(b, row.result)) return std::nullopt;
        recordXml = row.result.recordAfterXml;
        row.result.recordAfterXml.clear();
        row.result.replay = {};
        row.bot = bot;
        row.campaignSeed = o.seed;
        row.attempt = attempt;
        row.replayFor = replayFor;
        row.gemsSpent = spent;
        row.gearBought = gear;
        spent = gear = 0;
        row.gemsHeld = GemsOf(recordXml);
        emit(row);
        return row;
    };
    auto replayFor = [&](int stuck, int attempt) {
        const int level = ReplayLevel(kept);
        if (level == 0) return true;
        VisitArmory(*cat, o.bot, recordXml, spent, gear);
        const auto row = campaignBattle(level, BattleSeed(o.seed, stuck, 10 + attempt - 1), attempt, stuck);
        if (!row) return false;
        // A level lost on a replay is no longer where he looks for gems.
        kept[level] = row->result.outcome == "victory" ? row->result.defenceLeft : 0.0;
        return true;
    };
    for (int level = 1; level <= kCampaignLevels; ++level) {
        // Easy: the campaign itself.
        bool won = false;
        for (int attempt = 1; attempt <= o.maxTries && !won; ++attempt) {
            if (!visited && !recordXml.empty()) VisitArmory(*cat, o.bot, recordXml, spent, gear);
            visited = false;
            const auto row = campaignBattle(level, BattleSeed(o.seed, level, attempt - 1), attempt, 0);
            if (!row) return 1;
            won = row->result.outcome == "victory";
            if (won)
                kept[level] = row->result.defenceLeft;
            else if (!replayFor(level, attempt))
                return 1;
        }
        // The armory before the next level; the first tries at the harder difficulties start from it.
        if (!recordXml.empty()) VisitArmory(*cat, o.bot, recordXml, spent, gear);
        visited = true;
        if (!won) continue;
        for (int d = 1; d <= 2; ++d)
            for (int t = 0; t < o.trials; ++t) {
                SimBattle b;
                b.level = level;
                b.difficulty = d == 1 ? "normal" : "nightmare";
                b.seed = BattleSeed(o.seed, level, 30 * d + t);
                b.recordXml = recordXml;
                CampaignBattle row;
                if (!play(b, row.result)) return 1;
                row.result.recordAfterXml.clear();
                row.result.replay = {};
                row.bot = bot;
                row.campaignSeed = o.seed;
                row.attempt = t + 1;
                row.campaign = false;
                emit(row);
            }
    }
    const CampaignSummary s = SummarizeCampaign(rows, bot);
    if (o.json)
        std::printf("%s\n", CampaignSummaryJson(s).c_str());
    else
        PrintCampaignReport(rows, stdout);
    if (!o.csvPath.empty() && !WriteCampaignCsv(o.csvPath, rows, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return 1;
    }
    return s.levelsPassed == kCampaignLevels ? 0 : 1;
}

// ---- rows and their summary ------------------------------------------------------------

std::string CampaignBattleJson(const CampaignBattle& b) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(FormatResult(b.result, true));
    j["bot"] = b.bot;
    j["campaign_seed"] = b.campaignSeed;
    j["campaign"] = b.campaign;
    j["attempt"] = b.attempt;
    j["gems_spent"] = b.gemsSpent;
    j["gear_bought"] = b.gearBought;
    j["gems_held"] = b.gemsHeld;
    j["replay_for"] = b.replayFor;
    return j.dump();
}

bool ParseCampaignBattle(const std::string& line, const std::string& source, CampaignBattle& b, std::string& error) {
    try {
        const nlohmann::json doc = eng::ParseJson(line, source);
        eng::JsonFields o(doc, source);
        SimResult& r = b.result;
        ReadResultFields(o, r, kCampaignLevels);
        b.bot = o.String("bot");
        b.campaignSeed = o.Get("campaign_seed").AsUint64();
        b.campaign = o.Bool("campaign");
        b.attempt = o.Int("attempt", 1, 1000);
        b.gemsSpent = o.Int("gems_spent");
        b.gearBought = o.Int("gear_bought");
        b.gemsHeld = o.Int("gems_held");
        b.replayFor = o.Int("replay_for", 0, kCampaignLevels);
    } catch (const eng::JsonError& e) {
        error = e.what();
        return false;
    }
    return true;
}

CampaignSummary SummarizeCampaign(const std::vector<CampaignBattle>& rows, const std::string& bot) {
    CampaignSummary s;
    s.bot = bot;
    int lastGear = 0;
    for (const CampaignBattle& b : rows) {
        if (b.bot != bot) continue;
        const bool won = b.result.outcome == "victory";
        s.simSeconds += b.result.simSeconds;
        s.wallSeconds += b.result.wallSeconds;
        if (!b.campaign) {
            auto& [wins, tries] = b.result.difficulty == "normal" ? s.normal : s.nightmare;
            wins += won;
            ++tries;
            continue;
        }
        s.gemsEarned += b.result.gems;
        s.gemsSpent += b.gemsSpent;
        if (b.gearBought > 0) {
            // Gear bought before this level's battle (or a replay while stuck on it) came from the
            // armory after the level before.
            const int at = (b.replayFor > 0 ? b.replayFor : b.result.level) - 1;
            s.longestWithoutGear = std::max(s.longestWithoutGear, at - lastGear);
            lastGear = at;
        }
        if (b.replayFor > 0) {
            ++s.replays;
            continue;
        }
        ++s.battles;
        if (b.attempt == 1) {
            ++s.easy.second;
            s.easy.first += won;
        }
        s.maxTries = std::max(s.maxTries, b.attempt);
        if (won) ++s.levelsPassed;
    }
    // Levels after the last gear purchase count too.
    int lastLevel = 0;
    for (const CampaignBattle& b : rows)
        if (b.bot == bot && b.campaign) lastLevel = std::max(lastLevel, b.result.level);
    s.longestWithoutGear = std::max(s.longestWithoutGear, lastLevel - lastGear);
    return s;
}

std::string CampaignSummaryJson(const CampaignSummary& s) {
    nlohmann::ordered_json j;
    j["summary"] = true;
    j["bot"] = s.bot;
    j["levels_passed"] = s.levelsPassed;
    j["easy_first_try"] = {s.easy.first, s.easy.second};
    j["most_tries"] = s.maxTries;
    j["normal_first_try"] = {s.normal.first, s.normal.second};
    j["nightmare_first_try"] = {s.nightmare.first, s.nightmare.second};
    j["gems_earned"] = s.gemsEarned;
    j["gems_spent"] = s.gemsSpent;
    j["longest_without_gear"] = s.longestWithoutGear;
    j["replays"] = s.replays;
    j["sim_seconds"] = std::round(s.simSeconds);
    j["wall_seconds"] = std::round(s.wallSeconds * 10.0) / 10.0;
    return j.dump();
}

bool WriteCampaignCsv(const std::string& path, const std::vector<CampaignBattle>& rows, std::string& error) {
    std::string out =
        "bot,campaign_seed,level,difficulty,campaign,attempt,outcome,sim_seconds,defence_left,gems_earned,gems_spent,"
        "gear_bought,gems_held,kills,shots,supports_used,replay_for\n";
    char buf[256];
    for (const CampaignBattle& b : rows) {
        const SimResult& r = b.result;
        std::snprintf(buf, sizeof buf, "%s,%llu,%d,%s,%d,%d,%s,%.1f,%.3f,%d,%d,%d,%d,%d,%d,%d,%d\n", b.bot.c_str(),
                      static_cast<unsigned long long>(b.campaignSeed), r.level, r.difficulty.c_str(),
                      b.campaign ? 1 : 0, b.attempt, r.outcome.c_str(), r.simSeconds, r.defenceLeft,
                      b.campaign ? r.gems : 0, b.gemsSpent, b.gearBought, b.gemsHeld, r.kills, r.shots, r.supportsUsed,
                      b.replayFor);
        out += buf;
    }
    return eng::WriteFileAtomic(path, out, &error);
}

}  // namespace barricade
