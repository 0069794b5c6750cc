// `simulate --campaign`: levels 1 to 45 in order at easy, as a new player
// who spends the gems he earns, with two more tries for a lost level; each
// level is also tried at normal and nightmare with the same gear (those
// trials change nothing) to state their win rates.
//
// Buying policy, at the armory before each level (prices and rules of the
// armory; guns and defences unlock by progress as their rows would):
//   1. star upgrades: the stars won buy, in this order while they last,
//      weapon_damage5, weapon_damage_10, then the 15 % and 25 % upgrades of
//      the defence in use;
//   2. gear: the two strongest unlocked guns (damage at their level over
//      the fire interval) go with the default gun, the strongest unlocked
//      defence is used;
//   3. gems, repeatedly, first purchase that fits:
//      a. ammunition for a carried gun holding less than two purchases;
//      b. the cheapest of: the next level of the strongest carried gun
//         that is not at its top level (a player whose best gun is maxed
//         goes on with the next one rather than hoarding gems),
//         the next level of the defence, the next gun of the catalog that
//         can be unlocked with gems (when it beats the strongest one);
//      c. grenades up to 3;
//      then stop.
#include <cstdio>
#include <string>

#include "sim/simulate.h"
#include "content/managers.h"
#include "data/defense_data.h"
#include "data/game_catalog.h"
#include "data/gun_data.h"
#include "data/player_data_xml.h"
#include "data/support_data.h"
#include "data/upgrade_data.h"
#include "data/wallet.h"

namespace barricade {
namespace {

using E = TheEnumManager;

int Level(E::ITEM_LEVEL l) { return static_cast<int>(l); }

double GunPower(const GunData& g, const WeData& w) {
    const int lv = std::min(Level(w.eLevel), static_cast<int>(g.LIST_DAMAGE.size()) - 1);
    return g.LIST_DAMAGE.empty() ? 0.0 : g.LIST_DAMAGE[static_cast<size_t>(lv)] / std::max(0.05f, g.fTimeloadOrBullet);
}

// The catalog's formula on the plain points: the buying policy ranks and prices defences without their star
// upgrades (the armory's price counts them), so its figures stay comparable from run to run.
int DefensePoints(const DefenseData& d, const DeData& e) {
    return DefenseData::GetDefense(e.eDefense, d.iBaseDefense, e.eLevel, false, false);
}

struct Armory {
    const GameCatalog& cat;
    ThePlayerData& r;
    // The record is a copy the campaign carries between battles: nothing to save, no counters to redraw.
    Wallet wallet{r};
    int spent = 0;

    // A free step is no purchase.
    bool Pay(int price) {
        if (price <= 0 || !wallet.Spend(price)) return false;
        spent += price;
        return true;
    }

    void StarUpgrades() {
        int budget = r.GetTotalStar();
        for (const auto& u : cat.upgrades)
            if (Updata* e = r.GetUpgarde(u->ORIGINAL_DATA.eUpgrade); e && e->bEquiped) budget -= u->iStar;
        const DeData* def = nullptr;
        for (const auto& d : r.LIST_DEFENSE)
            if (d->bEquiped) def = d.get();
        std::vector<std::string> wish = {"weapon_damage5", "weapon_damage_10"};
        if (def) {
            const std::string kind(NameOf(def->eDefense));
            wish.push_back(kind + "_defense15");
            wish.push_back(kind + "_defense25");
        }
        for (const std::string& name : wish) {
            const auto kind = EnumFromName<E::KIND_OF_UPGRADE>(name);
            Updata* e = kind ? r.GetUpgarde(*kind) : nullptr;
            if (!e || e->bEquiped) continue;
            for (const auto& u : cat.upgrades)
                if (u->ORIGINAL_DATA.eUpgrade == *kind && u->iStar <= budget) {
                    e->bEquiped = true;
                    budget -= u->iStar;
                }
        }
    }

    void UnlockByProgress() {
        const int lv = r.GetTotalPlayerLevel();
        for (const auto& g : cat.guns)
            if (WeData* w = r.GetWeapon(g->ORIGINAL_DATA.eWeapon); w && !w->bUnlocked && !g->bIsOnlyCoinUnlock &&
                                                                  lv >= g->iLevelToUnlock && g->iLevelToUnlock > 0)
                wallet.Unlock(*w, 0);
        for (const auto& d : cat.defenses)
            if (DeData* e = r.GetDefense(d->ORIGINAL_DATA.eDefense); e && !e->bUnlocked && !d->bIsOnlyCoinUnlock &&
                                                                    lv >= d->iLevelToUnlock && d->iLevelToUnlock > 0)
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
        std::sort(guns.begin(), guns.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (size_t i = 0; i < guns.size() && i < 2; ++i) guns[i].second->bEquiped = true;
        DeData* best = nullptr;
        int bestPoints = -1;
        for (const auto& d : cat.defenses) {
            DeData* e = r.GetDefense(d->ORIGINAL_DATA.eDefense);
            if (!e || !e->bUnlocked) continue;
            e->bEquiped = false;
            if (DefensePoints(*d, *e) > bestPoints) bestPoints = DefensePoints(*d, *e), best = e;
        }
        if (best) best->bEquiped = true;
    }

    bool BuyOnce() {
        // a. ammunition
        for (const auto& g : cat.guns) {
            WeData* w = r.GetWeapon(g->ORIGINAL_DATA.eWeapon);
            if (!w || !w->bEquiped || w->bIsDefaultGun || g->iAmmoToBuy <= 0) continue;
            if (w->iCurrentAmmo < 2 * g->iAmmoToBuy && w->iCurrentAmmo + g->iAmmoToBuy <= g->iMaxAmmo &&
                Pay(g->iPriceToBuyAmmo)) {
                w->iCurrentAmmo += g->iAmmoToBuy;
                return true;
            }
        }
        // b. the cheapest step up
        const GunData* strongest = nullptr;
        WeData* strongestEntry = nullptr;
        const GunData* upgradable = nullptr;
        WeData* upgradableEntry = nullptr;
        for (const auto& g : cat.guns)
            if (WeData* w = r.GetWeapon(g->ORIGINAL_DATA.eWeapon); w && w->bEquiped) {
                if (!strongest || GunPower(*g, *w) > GunPower(*strongest, *strongestEntry)) strongest = g.get(), strongestEntry = w;
                const bool canRise = Level(w->eLevel) < 6 && Level(w->eLevel) < static_cast<int>(g->LIST_UPGRADE_PRICE.size());
                if (canRise && (!upgradable || GunPower(*g, *w) > GunPower(*upgradable, *upgradableEntry)))
                    upgradable = g.get(), upgradableEntry = w;
            }
        int bestPrice = 1 << 30;
        // Each step pays for itself and says whether it was bought.
        std::function<bool()> buy;
        if (upgradable) {
            const int price = upgradable->LIST_UPGRADE_PRICE[static_cast<size_t>(Level(upgradableEntry->eLevel))];
            if (price < bestPrice) {
                bestPrice = price;
                buy = [this, price, upgradableEntry] {
                    if (!Pay(price)) return false;
                    upgradableEntry->eLevel = static_cast<E::ITEM_LEVEL>(Level(upgradableEntry->eLevel) + 1);
                    return true;
                };
            }
        }
        for (const auto& d : cat.defenses) {
            DeData* e = r.GetDefense(d->ORIGINAL_DATA.eDefense);
            if (!e || !e->bEquiped || Level(e->eLevel) >= 6) continue;
            const int price =
                DefenseData::GetPriceToUpgrade(e->eLevel, cat.priceConfig.fUnitPriceGem_Defense, DefensePoints(*d, *e));
            if (price < bestPrice) {
                bestPrice = price;
                buy = [this, price, e] {
                    if (!Pay(price)) return false;
                    e->eLevel = static_cast<E::ITEM_LEVEL>(Level(e->eLevel) + 1);
                    return true;
                };
            }
        }
        for (const auto& g : cat.guns) {
            WeData* w = r.GetWeapon(g->ORIGINAL_DATA.eWeapon);
            if (!w || w->bUnlocked || g->iPriceToUnlock <= 0) continue;
            if (strongest && GunPower(*g, *w) <= GunPower(*strongest, *strongestEntry)) continue;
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
        if (buy && buy()) return true;
        // c. grenades
        if (SuData* s = r.GetSupport(E::SUPPORT::grenade); s && s->iCurrentValue < 3)
            for (const auto& su : cat.supports)
                if (su->ORIGINAL_DATA._support == E::SUPPORT::grenade && su->iPrice > 0 &&
                    wallet.BuySupport(E::SUPPORT::grenade, su->iPrice)) {
                    spent += su->iPrice;
                    return true;
                }
        return false;
    }

    void Visit() {
        UnlockByProgress();
        ChooseGear();
        StarUpgrades();
        for (int guard = 0; guard < 200 && BuyOnce(); ++guard) {
        }
        ChooseGear();
    }
};

}  // namespace

int RunCampaign(const std::string& loadout, uint64_t seed) {
    std::string error;
    auto cat = SharedGameCatalog(&error);
    if (!cat) {
        std::fprintf(stderr, "barricade: game data: %s\n", error.c_str());
        return 1;
    }
    std::string recordXml;
    if (loadout != "default" && !LoadoutRecord(loadout, recordXml, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return 2;
    }
    // A new player's record: one battle's start binds the catalog into it.
    constexpr int kTrials = 3;
    int passedEasy = 0, winsN = 0, winsNM = 0, triesN = 0, triesNM = 0;
    double simTotal = 0.0, wallTotal = 0.0;
    std::printf("| level | difficulty | wins/tries | time (s) | defence left | gems earned | gems spent |\n");
    std::printf("|---:|---|---:|---:|---:|---:|---:|\n");
    for (int level = 1; level <= 45; ++level) {
        int spent = 0;
        if (!recordXml.empty()) {
            std::string why;
            auto r = DeserializePlayerData(recordXml, why);
            if (r) {
                Armory a{*cat, *r};
                a.Visit();
                spent = a.spent;
                recordXml = SerializePlayerData(*r);
            }
        }
        // Easy: the campaign itself.
        int wins = 0, tries = 0;
        SimResult last;
        for (; tries < 3 && wins == 0; ++tries) {
            SimBattle b;
            b.level = level;
            b.seed = seed + static_cast<uint64_t>(level * 100 + tries);
            b.recordXml = recordXml;
            if (!RunSimBattle(b, last, error)) {
                std::fprintf(stderr, "barricade: %s\n", error.c_str());
                return 1;
            }
            simTotal += last.simSeconds;
            wallTotal += last.wallSeconds;
            // What the battle spent and earned stays with the player.
            recordXml = last.recordAfterXml;
            wins += last.outcome == "victory";
        }
        passedEasy += wins > 0;
        std::printf("| %d | easy | %d/%d | %.0f | %.0f%% | %d | %d |\n", level, wins, tries, last.simSeconds,
                    last.defenceLeft * 100.0, last.gems, spent);
        std::fflush(stdout);
        // The harder difficulties with the same gear, changing nothing.
        for (const char* diff : {"normal", "nightmare"}) {
            int w = 0;
            double time = 0.0, defence = 0.0;
            int gems = 0;
            for (int t = 0; t < kTrials; ++t) {
                SimBattle b;
                b.level = level;
                b.difficulty = diff;
                b.seed = seed + static_cast<uint64_t>(level * 100 + 50 + t);
                b.recordXml = recordXml;
                SimResult r;
                if (!RunSimBattle(b, r, error)) {
                    std::fprintf(stderr, "barricade: %s\n", error.c_str());
                    return 1;
                }
                simTotal += r.simSeconds;
                wallTotal += r.wallSeconds;
                w += r.outcome == "victory";
                time += r.simSeconds / kTrials;
                defence += r.defenceLeft / kTrials;
                gems += r.gems;
            }
            (std::string(diff) == "normal" ? winsN : winsNM) += w;
            (std::string(diff) == "normal" ? triesN : triesNM) += kTrials;
            std::printf("| %d | %s | %d/%d | %.0f | %.0f%% | %d | - |\n", level, diff, w, kTrials, time,
                        defence * 100.0, gems / kTrials);
            std::fflush(stdout);
        }
    }
    std::printf("\nPassed at easy: %d of 45 levels. Win rate with the campaign's gear: normal %d/%d (%.0f%%), "
                "nightmare %d/%d (%.0f%%). %.0f s simulated in %.1f s.\n",
                passedEasy, winsN, triesN, 100.0 * winsN / std::max(1, triesN), winsNM, triesNM,
                100.0 * winsNM / std::max(1, triesNM), simTotal, wallTotal);
    return passedEasy == 45 ? 0 : 1;
}

}  // namespace barricade
