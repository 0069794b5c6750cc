// Level configurations and layouts under their resource paths, and the
// zombie catalog they share.
#include <nlohmann/json.hpp>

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
#include "engine/resources/resources.h"

namespace barricade::content {

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;
using nlohmann::json;

const std::vector<std::shared_ptr<ZombieData>>& SharedZombieCatalog(std::string* error) {
    // The kinds' templates point at their data, so there is one catalog per run.
    static std::vector<std::shared_ptr<ZombieData>> catalog;
    static std::string failure;
    if (catalog.empty() && failure.empty()) {
        catalog = LoadZombieCatalog(failure);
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
    const auto& kinds = SharedZombieCatalog(&error);
    if (kinds.empty()) return false;
    auto kindOf = [&](TheEnumManager::ZOMBIE z) -> ZombieData* {
        for (const auto& k : kinds)
            if (k->eZombie == z) return k.get();
        return nullptr;
    };
    bool walker = false;
    for (const auto& e : d.LIST_ZOMBIE_IN_LEVEL)
        if (const ZombieData* k = kindOf(e.ZOMBIE); k && !k->bIsBoss) walker = true;
    if (!walker) {
        error = file + ": LIST_ZOMBIE_IN_LEVEL: needs at least one kind that is not a boss";
        return false;
    }
    if (d.eBoss) {
        const ZombieData* boss = kindOf(*d.eBoss);
        if (!boss || !boss->bIsBoss) {
            error = file + ": prefabBoss: '" + std::string(NameOf(*d.eBoss)) + "' is not a boss";
            return false;
        }
    }
    return true;
}

std::shared_ptr<LevelData> LoadConfig(const std::string& path, std::string& error) {
    const std::string file = path + ".json";
    std::string text;
    if (!eng::Resources::ReadAssetText(file, text)) {
        error = file + ": missing";
        return nullptr;
    }
    auto d = std::make_shared<LevelData>();
    if (!ParseLevelData(text, file, *d, error) || !CheckConfig(*d, file, error)) return nullptr;
    if (d->eBoss)
        for (const auto& k : SharedZombieCatalog())
            if (k->eZombie == *d->eBoss) d->prefabBoss = k->objPrefab;
    return d;
}

// ---- layouts ---------------------------------------------------------------------------

struct Reader {
    const std::string& file;
    std::string& error;
    bool Fail(const std::string& field, const std::string& problem) {
        error = file + ": " + field + ": " + problem;
        return false;
    }
    template <size_t N>
    bool Numbers(const json& j, const char* key, float (&out)[N], bool required) {
        auto it = j.find(key);
        if (it == j.end()) return !required || Fail(key, "missing");
        if (!it->is_array() || it->size() != N) return Fail(key, "expected " + std::to_string(N) + " numbers");
        for (size_t i = 0; i < N; ++i) {
            if (!(*it)[i].is_number()) return Fail(key, "expected " + std::to_string(N) + " numbers");
            out[i] = (*it)[i].template get<float>();
        }
        return true;
    }
    bool V2(const json& j, const char* key, Vector2& out, bool required) {
        float v[2] = {out.x, out.y};
        if (!Numbers(j, key, v, required)) return false;
        out = {v[0], v[1]};
        return true;
    }
    bool V3(const json& j, const char* key, Vector3& out, bool required) {
        float v[3] = {out.x, out.y, out.z};
        if (!Numbers(j, key, v, required)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

std::shared_ptr<eng::Template> LoadLayout(const std::string& path, std::string& error) {
    const std::string file = path + ".json";
    std::string text;
    if (!eng::Resources::ReadAssetText(file, text)) {
        error = file + ": missing";
        return nullptr;
    }
    LevelLayout layout;
    if (!ParseLevelLayout(text, file, layout, error)) return nullptr;
    return std::make_shared<eng::Template>(LevelLayoutTemplate(layout));
}

bool g_registered = false;

}  // namespace

bool ParseLevelLayout(const std::string& text, const std::string& file, LevelLayout& out, std::string& error) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    Reader r{file, error};
    LevelLayout l;
    if (!r.V3(j, "BACKGROUND", l.vBackground, true) || !r.V2(j, "BACKGROUND_SIZE", l.vBackgroundSize, false) ||
        !r.V3(j, "BACKGROUND_FRAME", l.vBackgroundFrame, true) ||
        !r.V2(j, "BACKGROUND_FRAME_SIZE", l.vBackgroundFrameSize, false) ||
        !r.V2(j, "TRIGGER_ZONE", l.vTriggerZone, true) || !r.V2(j, "TRIGGER_ZONE_SIZE", l.vTriggerZoneSize, true) ||
        !r.V2(j, "START_TARGET", l.vStartTarget, true))
        return false;
    if (l.vTriggerZoneSize.x <= 0.f || l.vTriggerZoneSize.y <= 0.f) return r.Fail("TRIGGER_ZONE_SIZE", "must be positive");
    if (auto it = j.find("HOME_WALL"); it != j.end()) {
        if (!it->is_boolean()) return r.Fail("HOME_WALL", "expected true or false");
        l.bHomeWall = it->get<bool>();
    }
    out = l;
    return true;
}

eng::Template LevelLayoutTemplate(const LevelLayout& layout) {
    return eng::Template("Level", [layout](GameObject& root) {
        // The level controller carries the trigger zone on its own object.
        root.transform().SetLocalPosition({layout.vTriggerZone.x, layout.vTriggerZone.y, 0.f});
        auto* zone = root.AddComponent<eng::BoxCollider2D>();
        zone->isTrigger = true;
        zone->size = layout.vTriggerZoneSize;
        auto* level = root.AddComponent<TheLevel>();

        const Vector3 origin{layout.vTriggerZone.x, layout.vTriggerZone.y, 0.f};
        GameObject* bg = Child(root, "Background", layout.vBackground - origin);
        level->BACKGROUND = AddSprite(*bg, "", kOrderBackground);
        level->BACKGROUND->size = layout.vBackgroundSize;
        GameObject* frame = Child(root, "BackgroundFrame", layout.vBackgroundFrame - origin);
        level->BACKGROUND_FRAME = AddSprite(*frame, "", kOrderBackground + 1);
        level->BACKGROUND_FRAME->size = layout.vBackgroundFrameSize;

        // The start target: a barrel to shoot, with its little bar and a sign.
        GameObject* target = Child(root, "StartLevel", Vector3{layout.vStartTarget.x, layout.vStartTarget.y, 0.f} - origin);
        auto* start = target->AddComponent<StartLevel>();
        GameObject* picture = Child(*target, "Picture", {0.f, -0.55f, layout.vStartTarget.y});
        AddSprite(*picture, "battlefield/start_target", kOrderFigures);
        GameObject* back = Child(*target, "HpBack", {0.f, 0.85f, -0.01f});
        AddSprite(*back, "battlefield/start_bar_back", kOrderFigures);
        GameObject* fill = Child(*back, "HpBar", {-0.29f, 0.f, -0.001f});
        AddSprite(*fill, "battlefield/start_bar_fill", kOrderFigures);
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
        bob->controller = OneState(Clip("bob", 1.2f, true,
                                        {Wave("Sign", eng::AnimProperty::PosY, 1.2f,
                                              [](float p) { return 1.22f + 0.06f * Sin01(p); })}));

        if (layout.bHomeWall) {
            // The default defence's wall is part of the battlefield.
            const eng::Template wall = DefenseTemplate(TheEnumManager::DEFENSE::home);
            GameObject* w = root.world().CreateObject("Defense_home", &root);
            wall.BuildInto(*w);
            const Vector3 at = w->transform().localPosition();
            w->transform().SetLocalPosition(at - origin);
        }
    });
}

void RegisterLevelResources() {
    if (g_registered) return;
    g_registered = true;
    eng::Resources::RegisterLoader<LevelData>("Levels/Configs/", [](const std::string& path) -> std::shared_ptr<LevelData> {
        std::string error;
        auto d = LoadConfig(path, error);
        // A level without its own file takes the default one; say only what is broken.
        if (!d && error.find(": missing") == std::string::npos) eng::Debug::Logf("level: %s", error.c_str());
        return d;
    });
    eng::Resources::RegisterLoader<eng::Template>("Levels/Level_", [](const std::string& path) -> std::shared_ptr<eng::Template> {
        std::string error;
        auto t = LoadLayout(path, error);
        if (!t && error.find(": missing") == std::string::npos) eng::Debug::Logf("level: %s", error.c_str());
        return t;
    });
}

bool CheckLevelConfigs(int levels, std::string& error) {
    for (int n = 0; n <= levels; ++n) {
        const std::string path = n == 0 ? "Levels/Configs/Level_default" : "Levels/Configs/Level_" + std::to_string(n);
        if (!LoadConfig(path, error)) return false;
    }
    if (!LoadLayout("Levels/Level_1", error)) return false;
    return true;
}

}  // namespace barricade::content
