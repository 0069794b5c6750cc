/*
 * Turns the eight JSON texts of the game data into one GameCatalog, or into a single error line.
 * LoadGameCatalog reads the texts from the assets and hands them to ParseGameCatalog, which runs
 * one reader per file on a fresh catalog. Most readers walk a list through ForEachRecord, check
 * each field while reading it and append the finished record, so file order becomes catalog order.
 * A failed check throws, which abandons the whole catalog, so a caller sees either a complete one
 * or nullptr. The lookups of ItemsForZombie then search the lists filled here.
 */
#include "data/game_catalog.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/resources/json_fields.h"
#include "engine/resources/resources.h"

namespace barricade {
namespace {

using json = nlohmann::json;
using E = TheEnumManager;
using eng::FloatRange;
using eng::JsonFields;

// The label that error messages carry for a file. It opens nothing; LoadGameCatalog builds the
// path it reads from separately, with the same prefix.
std::string Source(const std::string& file) { return "data/" + file; }

// Each file holds a list of records (or an object of lists); `each` reads one.
// "//" holds notes; any other key nothing read is a typo or a stale field.
template <class Fn>
void ForEachRecord(const eng::JsonValue& list, Fn each) {
    for (const eng::JsonValue& v : list.AsList()) {
        JsonFields o = v.AsObject();
        each(o);
        // Has to follow `each`, since only the keys read by then count as known. A reader must
        // therefore read every key it accepts on every path, or a valid record would be refused.
        o.RejectUnknown("//");
    }
}

// Passing `count` as both the lower and the upper bound makes the length exact: a list one entry
// short or long fails the load. Code that indexes by level can rely on that length. Entries below
// 0 are refused.
std::vector<int> IntList(JsonFields& o, const char* key, size_t count) {
    std::vector<int> out;
    for (const eng::JsonValue& v : o.List(key, count, count)) out.push_back(v.AsInt(0));
    return out;
}

eng::Vector2 Vec2(JsonFields& o, const char* key) {
    // Asking for exactly two numbers is what makes the indexing below valid.
    const std::vector<float> v = o.Get(key).AsFloats(2);
    return {v[0], v[1]};
}

// Enum values are written in the JSON by name, not by number, so reordering an enum does not
// change what a data file means. A name EnumFromName does not know fails at this field.
template <class Enum>
Enum Name(JsonFields& o, const char* key) {
    return o.Named(key, EnumFromName<Enum>);
}

// `seen` has to live as long as the walk over the whole file, because insert reports false only
// for a key met in an earlier record. With ak47 already in the set, a second ak47 record fails at
// `field` of that second record.
template <class Key>
void CheckUnique(std::set<Key>& seen, Key k, const JsonFields& o, const char* field) {
    if (!seen.insert(k).second) o.Fail(field, "'" + std::string(NameOf(k)) + "' appears twice");
}

void ReadGuns(GameCatalog& c, const std::string& file, const std::string& text) {
    std::set<E::WEAPON> seen;
    // Counted across all records and judged after the loop, because no single record can tell
    // whether another default exists.
    int defaults = 0;
    const json doc = eng::ParseJson(text, Source(file));
    ForEachRecord(eng::JsonValue(doc, Source(file), ""), [&](JsonFields& o) {
        // Held by pointer because GunData cannot be copied, and so that its address stays the same
        // when the vector grows or the gun moves into it.
        auto g = std::make_unique<GunData>();
        {
            // The nested object keeps its own account of keys read, so it needs its own
            // RejectUnknown; the one in ForEachRecord covers the outer record only.
            JsonFields d = o.Object("ORIGINAL_DATA");
            g->ORIGINAL_DATA.eWeapon = Name<E::WEAPON>(d, "eWeapon");
            g->ORIGINAL_DATA.eLevel = Name<E::ITEM_LEVEL>(d, "eLevel");
            g->ORIGINAL_DATA.bUnlocked = d.Bool("bUnlocked");
            g->ORIGINAL_DATA.bEquiped = d.Bool("bEquiped");
            g->ORIGINAL_DATA.iCurrentAmmo = d.Int("iCurrentAmmo", 0);
            g->ORIGINAL_DATA.bIsDefaultGun = d.Bool("bIsDefaultGun");
            d.RejectUnknown("//");
            CheckUnique(seen, g->ORIGINAL_DATA.eWeapon, d, "eWeapon");
            // Equipped implies unlocked. The reverse is allowed: a gun may start unlocked and not
            // equipped.
            if (g->ORIGINAL_DATA.bEquiped && !g->ORIGINAL_DATA.bUnlocked)
                d.Fail("bEquiped", "a locked gun cannot start equipped");
            // Together with the count after the loop, this guarantees that the starting state
            // holds at least one gun that is both unlocked and equipped.
            if (g->ORIGINAL_DATA.bIsDefaultGun) {
                ++defaults;
                if (!g->ORIGINAL_DATA.bUnlocked || !g->ORIGINAL_DATA.bEquiped)
                    d.Fail("bIsDefaultGun", "the default gun must start unlocked and equipped");
            }
        }
        g->strNAME = o.NonEmptyString("strNAME");
        g->sprIcon = o.NonEmptyString("sprIcon");
        g->sprIcon_gray = o.NonEmptyString("sprIcon_gray");
        g->spriteOfWeaponShell = o.NonEmptyString("spriteOfWeaponShell");
        g->sprBullet = o.NonEmptyString("sprBullet");
        g->vScaleOfBullet = Vec2(o, "vScaleOfBullet");
        g->fRangeOfBullet = o.Float("fRangeOfBullet", FloatRange::AtLeast(0.f));
        // The floor of 0.001 keeps this time above zero, while the range above may be exactly 0.
        g->fTimeloadOrBullet = o.Float("fTimeloadOrBullet", FloatRange::AtLeast(0.001f));
        // One damage value per ITEM_LEVEL, in level order, because GunData::GetDamage uses the
        // level as the index.
        g->LIST_DAMAGE = IntList(o, "LIST_DAMAGE", static_cast<size_t>(EnumCount<E::ITEM_LEVEL>()));
        g->iMaxAmmo = o.Int("iMaxAmmo", 0);
        g->iAmmoToBuy = o.Int("iAmmoToBuy", 0);
        // At least 1, unlike the other ammunition numbers, which may be 0.
        g->iAmmoInMagazine = o.Int("iAmmoInMagazine", 1);
        g->iPriceToBuyAmmo = o.Int("iPriceToBuyAmmo", 0);
        g->bIsOnlyCoinUnlock = o.Bool("bIsOnlyCoinUnlock");
        g->iLevelToUnlock = o.Int("iLevelToUnlock", 0);
        g->iPriceToUnlock = o.Int("iPriceToUnlock", 0);
        // One entry fewer than LIST_DAMAGE: a price belongs to the step up from a level, and the
        // last level has no step. With seven levels that means 7 damages and 6 prices.
        g->LIST_UPGRADE_PRICE = IntList(o, "LIST_UPGRADE_PRICE", static_cast<size_t>(EnumCount<E::ITEM_LEVEL>() - 1));
        // The live entry is a separate copy, so play that changes it through DATA() leaves
        // ORIGINAL_DATA as authored. GunData::Init later replaces this entry with the player
        // record's.
        g->DATA(std::make_shared<WeData>(g->ORIGINAL_DATA));
        c.guns.push_back(std::move(g));
    });
    // Zero and two defaults both fail here, and so does an empty list, which leaves the count at
    // 0.
    if (defaults != 1)
        eng::ThrowJsonError(Source(file), "ORIGINAL_DATA.bIsDefaultGun",
                            "exactly one gun must be the default, found " + std::to_string(defaults));
}

// Follows the same steps as ReadGuns, with the kind of defence as the unique key. Defences carry
// no per-level lists, because their strength and price are computed from iBaseDefense.
void ReadDefenses(GameCatalog& c, const std::string& file, const std::string& text) {
    std::set<E::DEFENSE> seen;
    int defaults = 0;
    const json doc = eng::ParseJson(text, Source(file));
    ForEachRecord(eng::JsonValue(doc, Source(file), ""), [&](JsonFields& o) {
        auto d = std::make_unique<DefenseData>();
        {
            JsonFields s = o.Object("ORIGINAL_DATA");
            d->ORIGINAL_DATA.eDefense = Name<E::DEFENSE>(s, "eDefense");
            d->ORIGINAL_DATA.eLevel = Name<E::ITEM_LEVEL>(s, "eLevel");
            d->ORIGINAL_DATA.bDefault = s.Bool("bDefault");
            d->ORIGINAL_DATA.bUnlocked = s.Bool("bUnlocked");
            d->ORIGINAL_DATA.bEquiped = s.Bool("bEquiped");
            s.RejectUnknown("//");
            CheckUnique(seen, d->ORIGINAL_DATA.eDefense, s, "eDefense");
            if (d->ORIGINAL_DATA.bEquiped && !d->ORIGINAL_DATA.bUnlocked)
                s.Fail("bEquiped", "a locked defence cannot start equipped");
            if (d->ORIGINAL_DATA.bDefault) {
                ++defaults;
                // Both flags are required, so a new player starts with one defence that can be
                // used at once.
                if (!d->ORIGINAL_DATA.bUnlocked || !d->ORIGINAL_DATA.bEquiped)
                    s.Fail("bDefault", "the default defence must start unlocked and equipped");
            }
        }
        d->strName = o.NonEmptyString("strName");
        d->sprIcon = o.NonEmptyString("sprIcon");
        d->iBaseDefense = o.Int("iBaseDefense", 0);
        d->bIsOnlyCoinUnlock = o.Bool("bIsOnlyCoinUnlock");
        d->iLevelToUnlock = o.Int("iLevelToUnlock", 0);
        d->iPriteToUnlock = o.Int("iPriteToUnlock", 0);
        // Copied for the same reason as a gun's entry: the authored state must survive changes to
        // the live one.
        d->DATA(std::make_shared<DeData>(d->ORIGINAL_DATA));
        c.defenses.push_back(std::move(d));
    });
    if (defaults != 1)
        eng::ThrowJsonError(Source(file), "ORIGINAL_DATA.bDefault",
                            "exactly one defence must be the default, found " + std::to_string(defaults));
}

// Supports have a stored amount instead of unlocked and equipped flags, so uniqueness is the only
// rule checked across records.
void ReadSupports(GameCatalog& c, const std::string& file, const std::string& text) {
    std::set<E::SUPPORT> seen;
    const json doc = eng::ParseJson(text, Source(file));
    ForEachRecord(eng::JsonValue(doc, Source(file), ""), [&](JsonFields& o) {
        auto s = std::make_unique<SupportData>();
        {
            JsonFields d = o.Object("ORIGINAL_DATA");
            s->ORIGINAL_DATA._support = Name<E::SUPPORT>(d, "_support");
            s->ORIGINAL_DATA.iCurrentValue = d.Int("iCurrentValue", 0);
            d.RejectUnknown("//");
            CheckUnique(seen, s->ORIGINAL_DATA._support, d, "_support");
        }
        s->name = o.NonEmptyString("name");
        s->strName = o.NonEmptyString("strName");
        // Read with String rather than NonEmptyString: the description may be empty, while names
        // and icons may not.
        s->strContent = o.String("strContent");
        s->iPrice = o.Int("iPrice", 0);
        s->sprIcon = o.NonEmptyString("sprIcon");
        s->iMaxValue = o.Int("iMaxValue", 0);
        s->fEffectTime = o.Float("fEffectTime", FloatRange::AtLeast(0.f));
        s->fRange = o.Float("fRange", FloatRange::AtLeast(0.f));
        s->iDamage = o.Int("iDamage", 0);
        s->DATA(std::make_shared<SuData>(s->ORIGINAL_DATA));
        c.supports.push_back(std::move(s));
    });
}

void ReadUpgrades(GameCatalog& c, const std::string& file, const std::string& text) {
    std::set<E::KIND_OF_UPGRADE> seen;
    const json doc = eng::ParseJson(text, Source(file));
    ForEachRecord(eng::JsonValue(doc, Source(file), ""), [&](JsonFields& o) {
        auto u = std::make_unique<UpgradeData>();
        {
            JsonFields d = o.Object("ORIGINAL_DATA");
            u->ORIGINAL_DATA.eUpgrade = Name<E::KIND_OF_UPGRADE>(d, "eUpgrade");
            u->ORIGINAL_DATA.bEquiped = d.Bool("bEquiped");
            d.RejectUnknown("//");
            CheckUnique(seen, u->ORIGINAL_DATA.eUpgrade, d, "eUpgrade");
        }
        u->iStar = o.Int("iStar", 0);
        u->strName = o.NonEmptyString("strName");
        u->strContent = o.String("strContent");
        u->sprIcon = o.NonEmptyString("sprIcon");
        u->sprIcon_gray = o.NonEmptyString("sprIcon_gray");
        // Here the starting state is written through the reference DATA() returns, where the other
        // readers bind a new shared entry.
        u->DATA() = u->ORIGINAL_DATA;
        c.upgrades.push_back(std::move(u));
    });
}

void ReadPriceConfig(GameCatalog& c, const std::string& file, const std::string& text) {
    const json doc = eng::ParseJson(text, Source(file));
    // This file is a single object, not a list, so it bypasses ForEachRecord and has to reject
    // unknown keys itself.
    JsonFields o(doc, Source(file));
    c.priceConfig.fUnitPriceGem_Defense = o.Float("fUnitPriceGem_Defense", FloatRange::AtLeast(0.f));
    o.RejectUnknown("//");
}

// Rewards have no live entry and are stored by value. Uniqueness in the loop and the completeness
// check after it together give exactly one record for each kind.
void ReadRewards(GameCatalog& c, const std::string& file, const std::string& text) {
    std::set<E::REWARD> seen;
    const json doc = eng::ParseJson(text, Source(file));
    ForEachRecord(eng::JsonValue(doc, Source(file), ""), [&](JsonFields& o) {
        RewardData r;
        r.eReward = Name<E::REWARD>(o, "eReward");
        CheckUnique(seen, r.eReward, o, "eReward");
        r.sprIcon = o.NonEmptyString("sprIcon");
        r.iValue = o.Int("iValue", 0);
        r.strContent = o.String("strContent");
        c.rewards.push_back(std::move(r));
    });
    // The screens expect one record per kind.
    for (int i = 0; i < EnumCount<E::REWARD>(); ++i)
        if (!seen.count(static_cast<E::REWARD>(i)))
            eng::ThrowJsonError(Source(file), "eReward",
                                "no record for '" + std::string(NameOf(static_cast<E::REWARD>(i))) + "'");
}

void ReadGameInfo(GameCatalog& c, const std::string& file, const std::string& text) {
    const json doc = eng::ParseJson(text, Source(file));
    JsonFields top(doc, Source(file));
    c.totalLevelInGame = top.Int("TOTAL_LEVEL_IN_GAME", 1);
    std::set<E::PLATFROM> seen;
    // The list sits under a key of the top object. ForEachRecord checks the keys inside each
    // record, and the top object is checked separately once both of its keys have been read.
    ForEachRecord(top.Get("LIST_INFO_GAME"), [&](JsonFields& o) {
        InfoGame g;
        g.ePlatform = Name<E::PLATFROM>(o, "ePlatform");
        CheckUnique(seen, g.ePlatform, o, "ePlatform");
        g.NAME_GAME = o.NonEmptyString("NAME_GAME");
        g.strLinkMoreGame = o.String("strLinkMoreGame");
        g.strLinkLike = o.String("strLinkLike");
        g.strFacebook = o.String("strFacebook");
        g.sprLogoPNG = o.NonEmptyString("sprLogoPNG");
        g.strAddress = o.String("strAddress");
        g.strEmailReport = o.String("strEmailReport");
        g.strEmailUser = o.String("strEmailUser");
        g.strAdsPublisherId = o.String("strAdsPublisherId");
        g.strAdsBannerId = o.String("strAdsBannerId");
        g.strAdsInterstitialId = o.String("strAdsInterstitialId");
        g.strAdsRewardedVideoId = o.String("strAdsRewardedVideoId");
        g.strAdsTestDeviceId = o.String("strAdsTestDeviceId");
        g.strAdsSecondServiceId = o.String("strAdsSecondServiceId");
        c.infoGames.push_back(std::move(g));
    });
    top.RejectUnknown("//");
    // Only android is required; a platform without a record is accepted as long as this one is
    // present.
    if (!seen.count(E::PLATFROM::android))
        eng::ThrowJsonError(Source(file), "LIST_INFO_GAME", "no record for 'android' (the game's own platform)");
}

// Fills the three zombie item lists and the support sprites. Kinds are not checked for repeats
// here, so a list may hold several pairs of one kind; the Get lookups answer with the earliest.
void ReadSprites(GameCatalog& c, const std::string& file, const std::string& text) {
    const json doc = eng::ParseJson(text, Source(file));
    JsonFields top(doc, Source(file));
    auto& items = c.itemsForZombie;
    ForEachRecord(top.Get("LIST_HAT_FOR_ZOMBIE"), [&](JsonFields& o) {
        items.LIST_HAT_FOR_ZOMBIE.push_back({Name<E::HAT_OF_ZOMBIE>(o, "eHat"), o.NonEmptyString("sprSprite")});
    });
    ForEachRecord(top.Get("LIST_WEAPON_FOR_ZOMBIE"), [&](JsonFields& o) {
        items.LIST_WEAPON_FOR_ZOMBIE.push_back(
            {Name<E::WEAPON_OF_ZOMBIE>(o, "eWeapon"), o.NonEmptyString("sprSprite")});
    });
    ForEachRecord(top.Get("LIST_SHIELD_FOR_ZOMBIE"), [&](JsonFields& o) {
        items.LIST_SHIELD_FOR_ZOMBIE.push_back(
            {Name<E::SHIELD_OF_ZOMBIE>(o, "eShield"), o.NonEmptyString("sprSprite")});
    });
    ForEachRecord(top.Get("SPRITE_OF_SUPPORT"), [&](JsonFields& o) {
        c.spritesOfSupport.push_back({Name<E::SUPPORT>(o, "eSupport"), o.NonEmptyString("spriSprite")});
    });
    top.RejectUnknown("//");
}

// Linear search in file order. The result points into the vector, so it is valid only while that
// list is neither changed nor destroyed.
template <class Pair, class Key, class KeyOf>
const Pair* FirstOf(const std::vector<Pair>& list, Key k, KeyOf keyOf) {
    for (const auto& p : list)
        if (keyOf(p) == k) return &p;
    return nullptr;
}

}  // namespace

// Like the two lookups below, gives nullptr when the data has no pair for the kind, so the result
// needs a test before use.
const HatItemForZombie* ItemsForZombie::GetHat(E::HAT_OF_ZOMBIE kind) const {
    return FirstOf(LIST_HAT_FOR_ZOMBIE, kind, [](const auto& p) { return p.eHat; });
}
const WeaponItemForZombie* ItemsForZombie::GetWeapon(E::WEAPON_OF_ZOMBIE kind) const {
    return FirstOf(LIST_WEAPON_FOR_ZOMBIE, kind, [](const auto& p) { return p.eWeapon; });
}
const ShieldItemForZombie* ItemsForZombie::GetShield(E::SHIELD_OF_ZOMBIE kind) const {
    return FirstOf(LIST_SHIELD_FOR_ZOMBIE, kind, [](const auto& p) { return p.eShield; });
}

// The readers fill a local catalog in a fixed order and the first problem ends the run: with
// faults in both guns.json and rewards.json, only the guns one is reported. `error` is written on
// failure only, so success is told by the returned pointer.
std::shared_ptr<GameCatalog> ParseGameCatalog(const CatalogTexts& t, std::string& error) {
    auto c = std::make_shared<GameCatalog>();
    try {
        ReadGuns(*c, "guns.json", t.guns);
        ReadDefenses(*c, "defenses.json", t.defenses);
        ReadSupports(*c, "supports.json", t.supports);
        ReadUpgrades(*c, "upgrades.json", t.upgrades);
        ReadPriceConfig(*c, "price_config.json", t.priceConfig);
        ReadRewards(*c, "rewards.json", t.rewards);
        ReadGameInfo(*c, "game_info.json", t.gameInfo);
        ReadSprites(*c, "sprites.json", t.sprites);
    } catch (const eng::JsonError& e) {
        // A JsonError already names its file and field, so its text is passed on unchanged.
        error = e.what();
        return nullptr;
    } catch (const std::exception& e) {
        // Other exceptions do not know which file was being read, so they get only a general
        // prefix.
        error = std::string("data: ") + e.what();
        return nullptr;
    }
    return c;
}

std::shared_ptr<GameCatalog> LoadGameCatalog(std::string& error) {
    CatalogTexts t;
    // Pairs each file name with the member of `t` it fills. The pointers refer to the local `t`,
    // which outlives the loop.
    const std::pair<const char*, std::string*> files[] = {
        {"guns.json", &t.guns},          {"defenses.json", &t.defenses},        {"supports.json", &t.supports},
        {"upgrades.json", &t.upgrades},  {"price_config.json", &t.priceConfig}, {"rewards.json", &t.rewards},
        {"game_info.json", &t.gameInfo}, {"sprites.json", &t.sprites}};
    for (const auto& [name, out] : files) {
        // All files are read before any is parsed, so an unreadable sprites.json is reported even
        // when guns.json is malformed.
        if (!eng::Resources::ReadAssetText(std::string("data/") + name, *out)) {
            error = std::string("data/") + name + ": cannot be read from " + eng::Resources::AssetPath("data");
            return nullptr;
        }
    }
    return ParseGameCatalog(t, error);
}

}  // namespace barricade
