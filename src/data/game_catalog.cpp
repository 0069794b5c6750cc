#include "data/game_catalog.h"

#include <climits>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/resources/resources.h"

namespace barricade {
namespace {

using json = nlohmann::json;
using E = TheEnumManager;

struct LoadError {
    std::string message;
};

/// One JSON object being read: typed fields with their path for messages,
/// and a final check that nothing unknown (a typo) was left over.
class Obj {
public:
    Obj(const std::string& file, const json& j, std::string path) : file_(file), j_(j), path_(std::move(path)) {
        if (!j_.is_object()) Fail("", "expected an object");
    }

    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
        std::string where = path_;
        if (!key.empty()) where += (where.empty() ? "" : ".") + key;
        throw LoadError{"data/" + file_ + ": " + (where.empty() ? "" : where + ": ") + problem};
    }

    const json& Field(const char* key) {
        used_.insert(key);
        auto it = j_.find(key);
        if (it == j_.end()) Fail(key, "missing");
        return *it;
    }

    int Int(const char* key, int min = 0, int max = INT_MAX) {
        const json& v = Field(key);
        if (!v.is_number_integer()) Fail(key, "expected an integer");
        const auto n = v.get<long long>();
        if (n < min || n > max) Fail(key, RangeText(min, max, std::to_string(n)));
        return static_cast<int>(n);
    }

    float Float(const char* key, float min = 0.f) {
        const json& v = Field(key);
        if (!v.is_number()) Fail(key, "expected a number");
        const float f = v.get<float>();
        if (!(f >= min)) Fail(key, "must be at least " + Num(min) + " (found " + Num(f) + ")");
        return f;
    }

    bool Bool(const char* key) {
        const json& v = Field(key);
        if (!v.is_boolean()) Fail(key, "expected true or false");
        return v.get<bool>();
    }

    std::string String(const char* key, bool allowEmpty = false) {
        const json& v = Field(key);
        if (!v.is_string()) Fail(key, "expected a string");
        std::string s = v.get<std::string>();
        if (s.empty() && !allowEmpty) Fail(key, "must not be empty");
        return s;
    }

    template <class Enum>
    Enum Name(const char* key) {
        const std::string s = String(key);
        if (auto e = EnumFromName<Enum>(s)) return *e;
        Fail(key, "unknown name '" + s + "'");
    }

    std::vector<int> IntList(const char* key, size_t count, int min = 0) {
        const json& v = Field(key);
        if (!v.is_array() || v.size() != count)
            Fail(key, "expected a list of " + std::to_string(count) + " integers" +
                          (v.is_array() ? " (found " + std::to_string(v.size()) + ")" : ""));
        std::vector<int> out;
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string at = std::string(key) + "[" + std::to_string(i) + "]";
            if (!v[i].is_number_integer()) Fail(at, "expected an integer");
            const auto n = v[i].get<long long>();
            if (n < min || n > INT_MAX) Fail(at, RangeText(min, INT_MAX, std::to_string(n)));
            out.push_back(static_cast<int>(n));
        }
        return out;
    }

    eng::Vector2 Vec2(const char* key) {
        const json& v = Field(key);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(key, "expected a list of 2 numbers");
        return {v[0].get<float>(), v[1].get<float>()};
    }

    Obj Child(const char* key) { return Obj(file_, Field(key), Join(key)); }

    const json& Array(const char* key) {
        const json& v = Field(key);
        if (!v.is_array()) Fail(key, "expected a list");
        return v;
    }

    std::string Join(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    /// Every field was read; anything else is a typo or a stale field. "//" holds notes.
    void Done() const {
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (it.key() != "//" && !used_.count(it.key())) Fail(it.key(), "unknown field");
    }

private:
    static std::string Num(float f) {
        std::string s = std::to_string(f);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    static std::string RangeText(int min, int max, const std::string& found) {
        if (max == INT_MAX) return "must be at least " + std::to_string(min) + " (found " + found + ")";
        return "must be between " + std::to_string(min) + " and " + std::to_string(max) + " (found " + found + ")";
    }

    const std::string& file_;
    const json& j_;
    std::string path_;
    std::set<std::string> used_;
};

json Parse(const std::string& file, const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        throw LoadError{"data/" + file + ": not valid JSON (" + what + ")"};
    }
}

// Each file holds a list of records (or an object of lists); `each` reads one.
template <class Fn>
void ForEachRecord(const std::string& file, const json& list, const std::string& path, Fn each) {
    if (!list.is_array()) throw LoadError{"data/" + file + ": " + (path.empty() ? "" : path + ": ") + "expected a list"};
    for (size_t i = 0; i < list.size(); ++i) {
        Obj o(file, list[i], path + "[" + std::to_string(i) + "]");
        each(o);
        o.Done();
    }
}

template <class Key>
void CheckUnique(std::set<Key>& seen, Key k, const Obj& o, const char* field) {
    if (!seen.insert(k).second) o.Fail(field, "'" + std::string(NameOf(k)) + "' appears twice");
}

void ReadGuns(GameCatalog& c, const std::string& file, const std::string& text) {
    std::set<E::WEAPON> seen;
    int defaults = 0;
    ForEachRecord(file, Parse(file, text), "", [&](Obj& o) {
        auto g = std::make_unique<GunData>();
        {
            Obj d = o.Child("ORIGINAL_DATA");
            g->ORIGINAL_DATA.eWeapon = d.Name<E::WEAPON>("eWeapon");
            g->ORIGINAL_DATA.eLevel = d.Name<E::ITEM_LEVEL>("eLevel");
            g->ORIGINAL_DATA.bUnlocked = d.Bool("bUnlocked");
            g->ORIGINAL_DATA.bEquiped = d.Bool("bEquiped");
            g->ORIGINAL_DATA.iCurrentAmmo = d.Int("iCurrentAmmo");
            g->ORIGINAL_DATA.bIsDefaultGun = d.Bool("bIsDefaultGun");
            d.Done();
            CheckUnique(seen, g->ORIGINAL_DATA.eWeapon, d, "eWeapon");
            if (g->ORIGINAL_DATA.bEquiped && !g->ORIGINAL_DATA.bUnlocked)
                d.Fail("bEquiped", "a locked gun cannot start equipped");
            if (g->ORIGINAL_DATA.bIsDefaultGun) {
                ++defaults;
                if (!g->ORIGINAL_DATA.bUnlocked || !g->ORIGINAL_DATA.bEquiped)
                    d.Fail("bIsDefaultGun", "the default gun must start unlocked and equipped");
            }
        }
        g->strNAME = o.String("strNAME");
        g->sprIcon = o.String("sprIcon");
        g->sprIcon_gray = o.String("sprIcon_gray");
        g->spriteOfWeaponShell = o.String("spriteOfWeaponShell");
        g->sprBullet = o.String("sprBullet");
        g->vScaleOfBullet = o.Vec2("vScaleOfBullet");
        g->fRangeOfBullet = o.Float("fRangeOfBullet");
        g->fTimeloadOrBullet = o.Float("fTimeloadOrBullet", 0.001f);
        g->LIST_DAMAGE = o.IntList("LIST_DAMAGE", static_cast<size_t>(EnumCount<E::ITEM_LEVEL>()));
        g->iMaxAmmo = o.Int("iMaxAmmo");
        g->iAmmoToBuy = o.Int("iAmmoToBuy");
        g->iAmmoInMagazine = o.Int("iAmmoInMagazine", 1);
        g->iPriceToBuyAmmo = o.Int("iPriceToBuyAmmo");
        g->bIsOnlyCoinUnlock = o.Bool("bIsOnlyCoinUnlock");
        g->iLevelToUnlock = o.Int("iLevelToUnlock");
        g->iPriceToUnlock = o.Int("iPriceToUnlock");
        g->LIST_UPGRADE_PRICE = o.IntList("LIST_UPGRADE_PRICE", static_cast<size_t>(EnumCount<E::ITEM_LEVEL>() - 1));
        g->DATA(std::make_shared<WeData>(g->ORIGINAL_DATA));
        c.guns.push_back(std::move(g));
    });
    if (defaults != 1)
        throw LoadError{"data/" + file + ": ORIGINAL_DATA.bIsDefaultGun: exactly one gun must be the default (found " +
                        std::to_string(defaults) + ")"};
}

void ReadDefenses(GameCatalog& c, const std::string& file, const std::string& text) {
    std::set<E::DEFENSE> seen;
    int defaults = 0;
    ForEachRecord(file, Parse(file, text), "", [&](Obj& o) {
        auto d = std::make_unique<DefenseData>();
        {
            Obj s = o.Child("ORIGINAL_DATA");
            d->ORIGINAL_DATA.eDefense = s.Name<E::DEFENSE>("eDefense");
            d->ORIGINAL_DATA.eLevel = s.Name<E::ITEM_LEVEL>("eLevel");
            d->ORIGINAL_DATA.bDefault = s.Bool("bDefault");
            d->ORIGINAL_DATA.bUnlocked = s.Bool("bUnlocked");
            d->ORIGINAL_DATA.bEquiped = s.Bool("bEquiped");
            s.Done();
            CheckUnique(seen, d->ORIGINAL_DATA.eDefense, s, "eDefense");
            if (d->ORIGINAL_DATA.bEquiped && !d->ORIGINAL_DATA.bUnlocked)
                s.Fail("bEquiped", "a locked defence cannot start equipped");
            if (d->ORIGINAL_DATA.bDefault) {
                ++defaults;
                if (!d->ORIGINAL_DATA.bUnlocked || !d->ORIGINAL_DATA.bEquiped)
                    s.Fail("bDefault", "the default defence must start unlocked and equipped");
            }
        }
        d->strName = o.String("strName");
        d->sprIcon = o.String("sprIcon");
        d->iBaseDefense = o.Int("iBaseDefense");
        d->bIsOnlyCoinUnlock = o.Bool("bIsOnlyCoinUnlock");
        d->iLevelToUnlock = o.Int("iLevelToUnlock");
        d->iPriteToUnlock = o.Int("iPriteToUnlock");
        d->DATA(std::make_shared<DeData>(d->ORIGINAL_DATA));
        c.defenses.push_back(std::move(d));
    });
    if (defaults != 1)
        throw LoadError{"data/" + file + ": ORIGINAL_DATA.bDefault: exactly one defence must be the default (found " +
                        std::to_string(defaults) + ")"};
}

void ReadSupports(GameCatalog& c, const std::string& file, const std::string& text) {
    std::set<E::SUPPORT> seen;
    ForEachRecord(file, Parse(file, text), "", [&](Obj& o) {
        auto s = std::make_unique<SupportData>();
        {
            Obj d = o.Child("ORIGINAL_DATA");
            s->ORIGINAL_DATA._support = d.Name<E::SUPPORT>("_support");
            s->ORIGINAL_DATA.iCurrentValue = d.Int("iCurrentValue");
            d.Done();
            CheckUnique(seen, s->ORIGINAL_DATA._support, d, "_support");
        }
        s->name = o.String("name");
        s->strName = o.String("strName");
        s->strContent = o.String("strContent", true);
        s->iPrice = o.Int("iPrice");
        s->sprIcon = o.String("sprIcon");
        s->iMaxValue = o.Int("iMaxValue");
        s->fEffectTime = o.Float("fEffectTime");
        s->fRange = o.Float("fRange");
        s->iDamage = o.Int("iDamage");
        s->DATA(std::make_shared<SuData>(s->ORIGINAL_DATA));
        c.supports.push_back(std::move(s));
    });
}

void ReadUpgrades(GameCatalog& c, const std::string& file, const std::string& text) {
    std::set<E::KIND_OF_UPGRADE> seen;
    ForEachRecord(file, Parse(file, text), "", [&](Obj& o) {
        auto u = std::make_unique<UpgradeData>();
        {
            Obj d = o.Child("ORIGINAL_DATA");
            u->ORIGINAL_DATA.eUpgrade = d.Name<E::KIND_OF_UPGRADE>("eUpgrade");
            u->ORIGINAL_DATA.bEquiped = d.Bool("bEquiped");
            d.Done();
            CheckUnique(seen, u->ORIGINAL_DATA.eUpgrade, d, "eUpgrade");
        }
        u->iStar = o.Int("iStar");
        u->strName = o.String("strName");
        u->strContent = o.String("strContent", true);
        u->sprIcon = o.String("sprIcon");
        u->sprIcon_gray = o.String("sprIcon_gray");
        u->DATA() = u->ORIGINAL_DATA;
        c.upgrades.push_back(std::move(u));
    });
}

void ReadPriceConfig(GameCatalog& c, const std::string& file, const std::string& text) {
    const json j = Parse(file, text);
    Obj o(file, j, "");
    c.priceConfig.fUnitPriceGem_Defense = o.Float("fUnitPriceGem_Defense");
    o.Done();
}

void ReadRewards(GameCatalog& c, const std::string& file, const std::string& text) {
    std::set<E::REWARD> seen;
    ForEachRecord(file, Parse(file, text), "", [&](Obj& o) {
        RewardData r;
        r.eReward = o.Name<E::REWARD>("eReward");
        CheckUnique(seen, r.eReward, o, "eReward");
        r.sprIcon = o.String("sprIcon");
        r.iValue = o.Int("iValue");
        r.strContent = o.String("strContent", true);
        c.rewards.push_back(std::move(r));
    });
    // The screens expect one record per kind.
    for (int i = 0; i < EnumCount<E::REWARD>(); ++i)
        if (!seen.count(static_cast<E::REWARD>(i)))
            throw LoadError{"data/" + file + ": eReward: no record for '" +
                            std::string(NameOf(static_cast<E::REWARD>(i))) + "'"};
}

void ReadGameInfo(GameCatalog& c, const std::string& file, const std::string& text) {
    const json j = Parse(file, text);
    Obj top(file, j, "");
    c.totalLevelInGame = top.Int("TOTAL_LEVEL_IN_GAME", 1);
    std::set<E::PLATFROM> seen;
    ForEachRecord(file, top.Array("LIST_INFO_GAME"), "LIST_INFO_GAME", [&](Obj& o) {
        InfoGame g;
        g.ePlatform = o.Name<E::PLATFROM>("ePlatform");
        CheckUnique(seen, g.ePlatform, o, "ePlatform");
        g.NAME_GAME = o.String("NAME_GAME");
        g.strLinkMoreGame = o.String("strLinkMoreGame", true);
        g.strLinkLike = o.String("strLinkLike", true);
        g.strFacebook = o.String("strFacebook", true);
        g.sprLogoPNG = o.String("sprLogoPNG");
        g.strAddress = o.String("strAddress", true);
        g.strEmailReport = o.String("strEmailReport", true);
        g.strEmailUser = o.String("strEmailUser", true);
        g.strAdsPublisherId = o.String("strAdsPublisherId", true);
        g.strAdsBannerId = o.String("strAdsBannerId", true);
        g.strAdsInterstitialId = o.String("strAdsInterstitialId", true);
        g.strAdsRewardedVideoId = o.String("strAdsRewardedVideoId", true);
        g.strAdsTestDeviceId = o.String("strAdsTestDeviceId", true);
        g.strAdsSecondServiceId = o.String("strAdsSecondServiceId", true);
        c.infoGames.push_back(std::move(g));
    });
    top.Done();
    if (!seen.count(E::PLATFROM::android))
        throw LoadError{"data/" + file + ": LIST_INFO_GAME: no record for 'android' (the game's own platform)"};
}

void ReadSprites(GameCatalog& c, const std::string& file, const std::string& text) {
    const json j = Parse(file, text);
    Obj top(file, j, "");
    auto& items = c.itemsForZombie;
    ForEachRecord(file, top.Array("LIST_HAT_FOR_ZOMBIE"), "LIST_HAT_FOR_ZOMBIE", [&](Obj& o) {
        items.LIST_HAT_FOR_ZOMBIE.push_back({o.Name<E::HAT_OF_ZOMBIE>("eHat"), o.String("sprSprite")});
    });
    ForEachRecord(file, top.Array("LIST_WEAPON_FOR_ZOMBIE"), "LIST_WEAPON_FOR_ZOMBIE", [&](Obj& o) {
        items.LIST_WEAPON_FOR_ZOMBIE.push_back({o.Name<E::WEAPON_OF_ZOMBIE>("eWeapon"), o.String("sprSprite")});
    });
    ForEachRecord(file, top.Array("LIST_SHIELD_FOR_ZOMBIE"), "LIST_SHIELD_FOR_ZOMBIE", [&](Obj& o) {
        items.LIST_SHIELD_FOR_ZOMBIE.push_back({o.Name<E::SHIELD_OF_ZOMBIE>("eShield"), o.String("sprSprite")});
    });
    ForEachRecord(file, top.Array("SPRITE_OF_SUPPORT"), "SPRITE_OF_SUPPORT", [&](Obj& o) {
        c.spritesOfSupport.push_back({o.Name<E::SUPPORT>("eSupport"), o.String("spriSprite")});
    });
    top.Done();
}

template <class Pair, class Key, class KeyOf>
const Pair* FirstOf(const std::vector<Pair>& list, Key k, KeyOf keyOf) {
    for (const auto& p : list)
        if (keyOf(p) == k) return &p;
    return nullptr;
}

}  // namespace

const HatItemForZombie* ItemsForZombie::GetHat(E::HAT_OF_ZOMBIE kind) const {
    return FirstOf(LIST_HAT_FOR_ZOMBIE, kind, [](const auto& p) { return p.eHat; });
}
const WeaponItemForZombie* ItemsForZombie::GetWeapon(E::WEAPON_OF_ZOMBIE kind) const {
    return FirstOf(LIST_WEAPON_FOR_ZOMBIE, kind, [](const auto& p) { return p.eWeapon; });
}
const ShieldItemForZombie* ItemsForZombie::GetShield(E::SHIELD_OF_ZOMBIE kind) const {
    return FirstOf(LIST_SHIELD_FOR_ZOMBIE, kind, [](const auto& p) { return p.eShield; });
}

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
    } catch (const LoadError& e) {
        error = e.message;
        return nullptr;
    } catch (const std::exception& e) {
        error = std::string("data: ") + e.what();
        return nullptr;
    }
    return c;
}

std::shared_ptr<GameCatalog> LoadGameCatalog(std::string& error) {
    CatalogTexts t;
    const std::pair<const char*, std::string*> files[] = {
        {"guns.json", &t.guns},         {"defenses.json", &t.defenses},         {"supports.json", &t.supports},
        {"upgrades.json", &t.upgrades}, {"price_config.json", &t.priceConfig}, {"rewards.json", &t.rewards},
        {"game_info.json", &t.gameInfo}, {"sprites.json", &t.sprites}};
    for (const auto& [name, out] : files) {
        if (!eng::Resources::ReadAssetText(std::string("data/") + name, *out)) {
            error = std::string("data/") + name + ": cannot be read from " + eng::Resources::AssetPath("data");
            return nullptr;
        }
    }
    return ParseGameCatalog(t, error);
}

}  // namespace barricade
