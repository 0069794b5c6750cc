// Level configurations and layouts under their resource paths, and the
// zombie catalog they share.
#include "battle/start_level.h"
#include "battle/the_level.h"
#include "content/battle/battle_templates.h"
#include "content/battle/gameplay_content.h"
#include "content/battle/rig_build.h"
#include "data/level_data.h"
#include "data/zombie_data.h"
#include "engine/core/game_object.h"
#include "engine/diag/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/resources/json_fields.h"
#include "engine/resources/resources.h"

namespace barricade::content {

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

// Loads the catalog on the first call and returns the same static list afterwards, so references
// and pointers into it stay good for the run. On failure the list is empty and the reason goes to
// `error`, which may be null.
const std::vector<std::shared_ptr<ZombieData>>& SharedZombieCatalog(std::string* error) {
    // The kinds' templates point at their data, so there is one catalog per run.
    static std::vector<std::shared_ptr<ZombieData>> catalog;
    // Kept between calls, so that later callers get the reason for a failed load without another
    // attempt.
    static std::string failure;
    // Both empty means that nothing has been tried yet. After a failure the text is set, which
    // blocks a second load.
    if (catalog.empty() && failure.empty()) {
        catalog = LoadZombieCatalog(failure);
        // Guarantees a text even when the loader gave none; otherwise the test above would load
        // again on each call.
        if (catalog.empty() && failure.empty()) failure = "zombies: the catalog did not load";
    }
    if (catalog.empty() && error) *error = failure;
    return catalog;
}

namespace {

// ---- configurations ----------------------------------------------------------------

// A configuration the waves can be built from: every kind known, at least
// one that is not a boss, and a boss (when named) that is one.
bool CheckConfig(const LevelData& d, const std::string& file, std::string& error) {
    // Passing `error` on means that a catalog failure is reported with its own reason rather than
    // as a fault of this level.
    const auto& kinds = SharedZombieCatalog(&error);
    if (kinds.empty()) return false;
    // Finds a kind's data by linear search, or null when the catalog lacks it. The pointer is
    // borrowed; the catalog keeps ownership.
    auto kindOf = [&](TheEnumManager::ZOMBIE z) -> ZombieData* {
        for (const auto& k : kinds)
            if (k->eZombie == z) return k.get();
        return nullptr;
    };
    // One ordinary kind is enough. A list holding nothing but bosses leaves this false and the
    // level is refused.
    bool walker = false;
    for (const auto& e : d.LIST_ZOMBIE_IN_LEVEL)
        if (const ZombieData* k = kindOf(e.ZOMBIE); k && !k->bIsBoss) walker = true;
    if (!walker) {
        error = eng::JsonErrorText(file, "LIST_ZOMBIE_IN_LEVEL", "needs at least one kind that is not a boss");
        return false;
    }
    // A level without a boss passes. When one is named, a kind missing from the catalog is refused
    // like a non-boss, and the null test has to come first.
    if (d.eBoss) {
        const ZombieData* boss = kindOf(*d.eBoss);
        if (!boss || !boss->bIsBoss) {
            std::string problem = "'";
            problem += NameOf(*d.eBoss);
            problem += "' is not a boss";
            error = eng::JsonErrorText(file, "prefabBoss", problem);
            return false;
        }
    }
    return true;
}

// `absent` tells a level without a file of its own from a broken one.
std::shared_ptr<LevelData> LoadConfig(const std::string& path, std::string& error, bool* absent = nullptr) {
    // Resource paths come without an extension, so "Levels/Configs/Level_3" is read from
    // "Levels/Configs/Level_3.json".
    const std::string file = path + ".json";
    std::string text;
    if (!eng::Resources::ReadAssetText(file, text)) {
        error = file + ": missing";
        // Set only when the file cannot be read and never cleared, so the caller has to start it
        // at false.
        if (absent) *absent = true;
        return nullptr;
    }
    auto d = std::make_shared<LevelData>();
    // The check runs only on data that parsed, and whichever step fails leaves its text in
    // `error`.
    if (!ParseLevelData(text, file, *d, error) || !CheckConfig(*d, file, error)) return nullptr;
    // The boss's template comes from its catalog entry. CheckConfig has already shown that the
    // catalog is loaded and holds this boss, so the lookup asks for no error text.
    if (d->eBoss)
        for (const auto& k : SharedZombieCatalog())
            if (k->eZombie == *d->eBoss) d->prefabBoss = k->objPrefab;
    return d;
}

// ---- layouts ---------------------------------------------------------------------------

Vector2 V2(const eng::JsonValue& v) {
    // Indexing relies on AsFloats giving back as many numbers as it is asked for.
    const std::vector<float> f = v.AsFloats(2);
    return {f[0], f[1]};
}

Vector3 V3(const eng::JsonValue& v) {
    const std::vector<float> f = v.AsFloats(3);
    return {f[0], f[1], f[2]};
}

// Follows the same contract as LoadConfig: null with a text on failure, and `absent` set only for
// a missing file. The template keeps its own copy of the layout, so the local one may go.
std::shared_ptr<eng::Template> LoadLayout(const std::string& path, std::string& error, bool* absent = nullptr) {
    const std::string file = path + ".json";
    std::string text;
    if (!eng::Resources::ReadAssetText(file, text)) {
        error = file + ": missing";
        if (absent) *absent = true;
        return nullptr;
    }
    LevelLayout layout;
    if (!ParseLevelLayout(text, file, layout, error)) return nullptr;
    return std::make_shared<eng::Template>(LevelLayoutTemplate(layout));
}

// Set by the first RegisterLevelResources, so that later calls do nothing.
bool g_registered = false;

}  // namespace

// Fills a local layout and copies it to `out` only after the last check, so a failed parse leaves
// the caller's layout untouched. A JsonError becomes false plus its text; other exceptions pass
// through.
bool ParseLevelLayout(const std::string& text, const std::string& file, LevelLayout& out, std::string& error) {
    try {
        const nlohmann::json doc = eng::ParseJson(text, file);
        eng::JsonFields j(doc, file);
        LevelLayout l;
        l.vBackground = V3(j.Get("BACKGROUND"));
        // An optional field: without it the size keeps the default of LevelLayout.
        if (const auto v = j.Find("BACKGROUND_SIZE")) l.vBackgroundSize = V2(*v);
        l.vBackgroundFrame = V3(j.Get("BACKGROUND_FRAME"));
        if (const auto v = j.Find("BACKGROUND_FRAME_SIZE")) l.vBackgroundFrameSize = V2(*v);
        l.vTriggerZone = V2(j.Get("TRIGGER_ZONE"));
        // Kept as a JSON value beside the parsed numbers, so that the check below can report
        // against this very field.
        const eng::JsonValue zoneSize = j.Get("TRIGGER_ZONE_SIZE");
        l.vTriggerZoneSize = V2(zoneSize);
        l.vStartTarget = V2(j.Get("START_TARGET"));
        // Either side at or below zero is refused, for example a zone of 4 by 0, since the
        // collider takes this size as it is.
        if (l.vTriggerZoneSize.x <= 0.f || l.vTriggerZoneSize.y <= 0.f) zoneSize.Fail("must be positive");
        l.bHomeWall = j.BoolOr("HOME_WALL", l.bHomeWall);
        out = l;
        return true;
    } catch (const eng::JsonError& e) {
        error = e.what();
        return false;
    }
}

// Captures the layout by value, because the builder runs later than this call. The root has to sit
// at the trigger zone, yet the layout gives positions on the field, so the parts placed from it
// are shifted back by the zone's position.
eng::Template LevelLayoutTemplate(const LevelLayout& layout) {
    return eng::Template("Level", [layout](GameObject& root) {
        // The level controller carries the trigger zone on its own object.
        root.transform().SetLocalPosition({layout.vTriggerZone.x, layout.vTriggerZone.y, 0.f});
        auto* zone = root.AddComponent<eng::BoxCollider2D>();
        zone->isTrigger = true;
        zone->size = layout.vTriggerZoneSize;
        auto* level = root.AddComponent<TheLevel>();

        // With the zone at (5, 1), a background at (2, 0, 10) gets the local position (-3, -1, 10)
        // and lands at (2, 0, 10) again. The origin's z is 0, so depths pass unchanged.
        const Vector3 origin{layout.vTriggerZone.x, layout.vTriggerZone.y, 0.f};
        GameObject* bg = Child(root, "Background", layout.vBackground - origin);
        level->BACKGROUND = AddSprite(*bg, "", kOrderBackground);
        level->BACKGROUND->size = layout.vBackgroundSize;
        GameObject* frame = Child(root, "BackgroundFrame", layout.vBackgroundFrame - origin);
        level->BACKGROUND_FRAME = AddSprite(*frame, "", kOrderBackground + 1);
        level->BACKGROUND_FRAME->size = layout.vBackgroundFrameSize;

        // The start target: a barrel to shoot, with its little bar and a sign.
        GameObject* target =
            Child(root, "StartLevel", Vector3{layout.vStartTarget.x, layout.vStartTarget.y, 0.f} - origin);
        auto* start = target->AddComponent<StartLevel>();
        // Depth follows the target's height on the field: larger z is farther, so a target lower
        // down counts as nearer.
        GameObject* picture = Child(*target, "Picture", {0.f, -0.55f, layout.vStartTarget.y});
        AddSprite(*picture, "battlefield/start_target", kOrderFigures);
        GameObject* back = Child(*target, "HpBack", {0.f, 0.85f, -0.01f});
        AddSprite(*back, "battlefield/start_bar_back", kOrderFigures);
        // Hangs from the back plate, not from the target, so the two parts of the bar stay
        // together.
        GameObject* fill = Child(*back, "HpBar", {-0.29f, 0.f, -0.001f});
        AddSprite(*fill, "battlefield/start_bar_fill", kOrderFigures);
        // Takes the full-bar scale from the component itself, so the picture starts in agreement
        // with the value StartLevel holds.
        fill->transform().SetLocalScale(start->vHpScale);
        start->_tranOfHpBar = &fill->transform();
        GameObject* sign = Child(*target, "Sign", {0.f, 1.22f, -0.02f});
        auto* text = sign->AddComponent<eng::TextMesh>();
        text->text = "SHOOT TO START";
        text->characterSize = 0.34f;
        text->color = eng::Color::rgb(0xffe14a);
        text->outline = 0.06f;
        text->outlineColor = eng::Color::rgb(0x3a1405);
        text->sortingOrder = kOrderNumbers;
        auto* bob = target->AddComponent<eng::Animator>();
        // The track writes the sign's height itself, not an offset, so 1.22 repeats the position
        // given above and both have to change together. The sign moves between 1.16 and 1.28.
        bob->controller = OneState(Clip("bob", 1.2f, true, {Wave("Sign", eng::AnimProperty::PosY, 1.2f, [](float p) {
                                            return 1.22f + 0.06f * Sin01(p);
                                        })}));

        if (layout.bHomeWall) {
            // The default defence's wall is part of the battlefield.
            const eng::Template wall = DefenseTemplate(TheEnumManager::DEFENSE::home);
            GameObject* w = root.world().CreateObject("Defense_home", &root);
            wall.BuildInto(*w);
            // Read only after BuildInto, which may place the wall itself. That place is meant for
            // the field, so it needs the same shift: with the zone at (5, 1), a wall at (-4, 0)
            // becomes (-9, -1).
            const Vector3 at = w->transform().localPosition();
            w->transform().SetLocalPosition(at - origin);
        }
    });
}

// Ties two path prefixes to the loaders above. Repeated calls are harmless to the registry, as
// only the first one registers.
void RegisterLevelResources() {
    if (g_registered) return;
    g_registered = true;
    eng::Resources::RegisterLoader<LevelData>("Levels/Configs/",
                                              [](const std::string& path) -> std::shared_ptr<LevelData> {
                                                  std::string error;
                                                  // Has to start at false, as LoadConfig only ever
                                                  // raises it.
                                                  bool absent = false;
                                                  auto d = LoadConfig(path, error, &absent);
                                                  // A level without its own file takes the default one; say only what
                                                  // is broken.
                                                  if (!d && !absent) eng::Debug::Logf("level: %s", error.c_str());
                                                  return d;
                                              });
    // Layouts follow the same rule: a missing file returns null silently, while a file that fails
    // to parse is logged as well.
    eng::Resources::RegisterLoader<eng::Template>("Levels/Level_",
                                                  [](const std::string& path) -> std::shared_ptr<eng::Template> {
                                                      std::string error;
                                                      bool absent = false;
                                                      auto t = LoadLayout(path, error, &absent);
                                                      if (!t && !absent) eng::Debug::Logf("level: %s", error.c_str());
                                                      return t;
                                                  });
}

// Loads the default configuration and levels 1 to `levels`, stopping at the first failure. With 3
// it reads Level_default, Level_1, Level_2 and Level_3. Unlike the registered loaders, it treats a
// missing file as an error.
bool CheckLevelConfigs(int levels, std::string& error) {
    for (int n = 0; n <= levels; ++n) {
        const std::string path = n == 0 ? "Levels/Configs/Level_default" : "Levels/Configs/Level_" + std::to_string(n);
        // The loaded data is dropped at once; only success and the error text count here.
        if (!LoadConfig(path, error)) return false;
    }
    // Of the layouts only the first level's is required.
    if (!LoadLayout("Levels/Level_1", error)) return false;
    return true;
}

}  // namespace barricade::content
