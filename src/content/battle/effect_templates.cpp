// Templates of the pooled and freshly copied effects.
#include "battle/effect_big_blood.h"
#include "battle/effect_motion.h"
#include "battle/flash_sprite.h"
#include "battle/remove_item.h"
#include "battle/text_value.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/time_life.h"
#include "content/battle/battle_templates.h"
#include "content/battle/rig_build.h"
#include "content/battle/shot_support_templates.h"

namespace barricade::content {

using POOL = TheEnumManager::POOLING_OBJECT;
using eng::AnimProperty;
using eng::Color;
using eng::GameObject;
using eng::Vector3;

namespace {

// Gives a copy its end after `seconds`. The pool templates below that set a lifetime use Active,
// whereas the boss blood, the boss explosion and the big bomb's flash, which the pool manager
// holds as separate prefabs, pass Destroy. Pick the type by who takes the copy, not by how long it
// lives.
void Lifetime(GameObject& root, float seconds, TYPE type = TYPE::Active) {
    auto* life = root.AddComponent<TimeLife>();
    life->eType = type;
    life->fTimeLife = seconds;
}

// A sprite on a child "Fx" (clips move the child, so the root stays where the
// taker put it), animated by `clip`, restarted at every showing.
GameObject& Animated(GameObject& root, std::string_view sprite, int order, eng::AnimClip clip, float scale = 1.f) {
    // The clips address this child by the name "Fx", so renaming it here means renaming it in each
    // clip passed in.
    GameObject* fx = Child(root, "Fx", {});
    fx->transform().SetLocalScale({scale, scale, 1.f});
    AddSprite(*fx, sprite, order);
    auto* anim = root.AddComponent<eng::Animator>();
    // The name is copied before the clip is moved into the controller on the next line; afterwards
    // clip.name could no longer be relied on, and the restart needs it to find the state.
    const std::string state = clip.name;
    anim->controller = OneState(std::move(clip));
    auto* restart = root.AddComponent<RestartAnimation>();
    restart->m_animator = anim;
    restart->state = state;
    // Returns the child, not the root, so that callers can reach its renderer or shift it, as the
    // flames, the removed item and the big bomb's flash do.
    return *fx;
}

// A picture with no animation and no lifetime: whoever takes the copy has to end it. The builder
// captures `sprite` as a view and not as a copy of the text, so pass a literal or another string
// that outlives the template.
eng::Template Still(const char* name, std::string_view sprite, int order, float scale = 1.f) {
    return eng::Template(name, [=](GameObject& root) {
        GameObject* fx = Child(root, "Fx", {});
        fx->transform().SetLocalScale({scale, scale, 1.f});
        AddSprite(*fx, sprite, order);
    });
}

// Frame names count from 1, not 0: Seq("fx/fire_", 3) gives fx/fire_1, fx/fire_2 and fx/fire_3.
// The atlas names must follow the same numbering.
std::vector<std::string> Seq(const char* stem, int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(std::string(stem) + std::to_string(i));
    return v;
}

// Every key time is a share of `life`, so clip and lifetime end together. With scale 1.6 and life
// 0.6 the blast starts at 0.96, reaches 1.6 at 0.18 s and swells to 1.76 by the end, staying
// opaque until 0.42 s and then fading to nothing.
eng::Template Explosion(const char* name, float scale, float life, TYPE type) {
    return eng::Template(name, [=](GameObject& root) {
        Animated(
            root, "fx/explosion_1", kOrderBlasts,
            Clip("play", life, false,
                 {Frames("Fx", Seq("fx/explosion_", 6), life),
                  Keys("Fx", AnimProperty::ScaleX, {{0.f, scale * 0.6f}, {life * 0.3f, scale}, {life, scale * 1.1f}}),
                  Keys("Fx", AnimProperty::ScaleY, {{0.f, scale * 0.6f}, {life * 0.3f, scale}, {life, scale * 1.1f}}),
                  Keys("Fx", AnimProperty::Alpha, {{0.f, 1.f}, {life * 0.7f, 1.f}, {life, 0.f}})}));
        root.AddComponent<FlashSprite>();
        Lifetime(root, life, type);
    });
}

// Height settles at 0.6 of the width, which makes the splash look as if it lies flat. The spread
// takes a fixed 0.12 s whatever the life, so `life * 0.7f` should stay above that if the fade is
// to start after it. With scale 1 and life 3 the splash is 1 by 0.6 from 0.12 s on and fades out
// between 2.1 s and 3 s.
eng::Template BloodOnGround(const char* name, float scale, float life, TYPE type) {
    return eng::Template(name, [=](GameObject& root) {
        Animated(
            root, "fx/blood_splash", kOrderGround,
            Clip("play", life, false,
                 {Keys("Fx", AnimProperty::ScaleX, {{0.f, scale * 0.3f}, {0.12f, scale}, {life, scale}}),
                  Keys("Fx", AnimProperty::ScaleY, {{0.f, scale * 0.2f}, {0.12f, scale * 0.6f}, {life, scale * 0.6f}}),
                  Keys("Fx", AnimProperty::Alpha, {{0.f, 0.95f}, {life * 0.7f, 0.9f}, {life, 0.f}})}));
        Lifetime(root, life, type);
    });
}

// Loops and sets no lifetime, so the fire burns until its taker puts the copy back. The scale is
// used twice: Animated sets it on the child, which fixes the width, and the wave multiplies it in
// again because it writes ScaleY outright. Leaving it out of the wave would bring the height back
// to about 1.
eng::Template Flames(const char* name, float scale, float period) {
    return eng::Template(name, [=](GameObject& root) {
        GameObject& fx = Animated(
            root, "fx/fire_1", kOrderOnFigures,
            Clip("burn", period, true,
                 {Frames("Fx", Seq("fx/fire_", 3), period),
                  Wave("Fx", AnimProperty::ScaleY, period, [=](float p) { return scale * (1.f + 0.08f * Sin01(p)); })}),
            scale);
        // The ice block of effect_freeze shares this sorting order but sits at z -0.002, so depth
        // keeps the two apart on a zombie that carries both, with the ice nearer the camera.
        fx.transform().SetLocalPosition({0.f, 0.05f, -0.001f});
    });
}

}  // namespace

// Each case's name matches its key. The switch has no default, so a key without a case drops to
// the empty template at the end. The battle scene then calls UsePlayerShotTemplates, which puts
// other copies in the pools of the player's shots; the plain pictures given here for bullets,
// flames, rockets and smoke serve where that call is not made.
eng::Template PoolTemplate(POOL key) {
    switch (key) {
        case POOL::bullet:
            return Still("bullet", "fx/bullet", kOrderShots);
        case POOL::exploison_bullet:
            return eng::Template("exploison_bullet", [](GameObject& root) {
                Animated(root, "fx/impact_1", kOrderBlasts,
                         Clip("play", 0.24f, false,
                              {Frames("Fx", Seq("fx/impact_", 3), 0.24f),
                               Keys("Fx", AnimProperty::ScaleX, {{0.f, 0.5f}, {0.08f, 0.9f}, {0.24f, 1.f}}),
                               Keys("Fx", AnimProperty::ScaleY, {{0.f, 0.5f}, {0.08f, 0.9f}, {0.24f, 1.f}})}));
                // Runs 0.01 s longer than the clip, so the last impact frame is reached before the
                // copy ends.
                Lifetime(root, 0.25f);
            });
        case POOL::bullet_of_shotgun:
            return Still("bullet_of_shotgun", "fx/shotgun_blast", kOrderShots);
        case POOL::bullet_of_bazoka:
            return Still("bullet_of_bazoka", "fx/rocket", kOrderShots);
        case POOL::blood_of_zombie:
            return BloodOnGround("blood_of_zombie", 1.f, 3.f, TYPE::Active);
        case POOL::zombie_blood_exploison:
            return eng::Template("zombie_blood_exploison", [](GameObject& root) {
                Animated(root, "fx/blood_burst_1", kOrderBlasts,
                         Clip("play", 0.4f, false,
                              {Frames("Fx", Seq("fx/blood_burst_", 4), 0.4f),
                               Keys("Fx", AnimProperty::Alpha, {{0.f, 1.f}, {0.3f, 1.f}, {0.4f, 0.f}})}));
                Lifetime(root, 0.4f);
            });
        case POOL::bullet_fire:
            return Still("bullet_fire", "fx/flame", kOrderShots);
        case POOL::smock_of_bazoka:
            return Still("smock_of_bazoka", "fx/smoke", kOrderShots);
        case POOL::main_exploison:
            return Explosion("main_exploison", 1.6f, 0.6f, TYPE::Active);
        case POOL::support_grenade:
            return SupportItemTemplate(TheEnumManager::SUPPORT::grenade);
        case POOL::support_freeze:
            return SupportItemTemplate(TheEnumManager::SUPPORT::freeze);
        case POOL::support_bigbom:
            return SupportItemTemplate(TheEnumManager::SUPPORT::big_bomb);
        case POOL::support_poison:
            return SupportItemTemplate(TheEnumManager::SUPPORT::poison);
        case POOL::effect_freeze:
            // Neither animated nor timed: the block stays until its taker removes it. Alpha 0.85
            // lets the frozen figure show through.
            return eng::Template("effect_freeze", [](GameObject& root) {
                GameObject* fx = Child(root, "Fx", {0.f, 0.f, -0.002f});
                AddSprite(*fx, "fx/ice_block", kOrderOnFigures, {1.f, 1.f, 1.f, 0.85f});
            });
        case POOL::bullet_of_zombie:
            return ZombieBulletTemplate();
        case POOL::main_exploison_small:
            return Explosion("main_exploison_small", 0.8f, 0.45f, TYPE::Active);
        case POOL::fire_of_enemies:
            return Flames("fire_of_enemies", 1.f, 0.3f);
        case POOL::remove_item:
            return eng::Template("remove_item", [](GameObject& root) {
                // The item hops up 0.45 in the first 0.2 s, then drops to 1.1 below its start
                // while drifting 0.9 to the right and turning 260 degrees. The motion is on the
                // child, so the root stays at the spot where the item came off.
                GameObject& item = Animated(
                    root, "item/hat_ong", kOrderOnFigures,
                    Clip("fall", 0.9f, false,
                         {Keys("Fx", AnimProperty::PosX, {{0.f, 0.f}, {0.9f, 0.9f}}),
                          Keys("Fx", AnimProperty::PosY, {{0.f, 0.f}, {0.2f, 0.45f}, {0.45f, 0.3f}, {0.9f, -1.1f}}),
                          Keys("Fx", AnimProperty::Rotation, {{0.f, 0.f}, {0.9f, -260.f}}),
                          Keys("Fx", AnimProperty::Alpha, {{0.f, 1.f}, {0.6f, 1.f}, {0.9f, 0.f}})}));
                auto* remove = root.AddComponent<RemoveItem>();
                // RemoveItem gets the renderer of the animated child; the hat named above is just
                // the sprite the copy is built with.
                remove->sprItems = item.GetComponent<eng::SpriteRenderer>();
                Lifetime(root, 0.9f);
            });
        case POOL::text_blood:
            // One TextMesh is shared by two components: TextValue for the number and FloatAndFade
            // for the motion. Both pointers must be set here, since the template is the place
            // where the parts are connected.
            return eng::Template("text_blood", [](GameObject& root) {
                auto* text = root.AddComponent<eng::TextMesh>();
                text->sortingOrder = kOrderNumbers;
                text->characterSize = 0.42f;
                text->color = Color::rgb(0xffe14a);
                text->outline = 0.07f;
                text->outlineColor = Color::rgb(0x5a0f0f);
                auto* value = root.AddComponent<TextValue>();
                value->m_TextMesh = text;
                auto* motion = root.AddComponent<FloatAndFade>();
                motion->m_TextMesh = text;
                motion->fRiseSpeed = 1.4f;
                // Must agree with the Lifetime below, also 0.7 s; a shorter lifetime would cut the
                // fade off. At 1.4 units a second the number climbs about 0.98 units in that time.
                motion->fLife = 0.7f;
                motion->fFadeTime = 0.3f;
                Lifetime(root, 0.7f);
            });
        case POOL::freeze_range:
            return eng::Template("freeze_range", [](GameObject& root) {
                Animated(root, "fx/freeze_ring", kOrderGround,
                         Clip("play", 0.8f, false,
                              {Keys("Fx", AnimProperty::ScaleX, {{0.f, 0.3f}, {0.25f, 1.f}, {0.8f, 1.05f}}),
                               Keys("Fx", AnimProperty::ScaleY, {{0.f, 0.3f}, {0.25f, 1.f}, {0.8f, 1.05f}}),
                               Keys("Fx", AnimProperty::Alpha, {{0.f, 1.f}, {0.5f, 0.9f}, {0.8f, 0.f}})}));
                Lifetime(root, 0.8f);
            });
        case POOL::bullet_bezier_of_zombie:
            return Still("bullet_bezier_of_zombie", "fx/boss_stone", kOrderShots);
    }
    return {};
}

// Counts before AddPoolingManager scales them. Things that can be on screen many at a time, such
// as bullets, smoke and damage numbers, start with 20 to 30 copies, while explosions, rockets and
// the supports' items start with a handful.
int PoolInitialSize(POOL key) {
    switch (key) {
        case POOL::bullet:
            return 30;
        case POOL::exploison_bullet:
            return 20;
        case POOL::bullet_of_shotgun:
            return 12;
        case POOL::bullet_of_bazoka:
            return 4;
        case POOL::blood_of_zombie:
            return 20;
        case POOL::zombie_blood_exploison:
            return 20;
        case POOL::bullet_fire:
            return 24;
        case POOL::smock_of_bazoka:
            return 30;
        case POOL::main_exploison:
            return 6;
        case POOL::support_grenade:
        case POOL::support_freeze:
        case POOL::support_bigbom:
        case POOL::support_poison:
            return 2;
        case POOL::effect_freeze:
            return 10;
        case POOL::bullet_of_zombie:
            return 10;
        case POOL::main_exploison_small:
            return 2;
        case POOL::fire_of_enemies:
            return 10;
        case POOL::remove_item:
            return 8;
        case POOL::text_blood:
            return 30;
        case POOL::freeze_range:
            return 2;
        case POOL::bullet_bezier_of_zombie:
            return 2;
    }
    // A key without a case still starts with one copy.
    return 1;
}

// Fills the list in the order of the enumeration, one entry per key, then sets the prefabs that
// are kept outside the pools. The caller may still swap templates in the returned manager, as the
// battle scene does with the player's shots.
TheObjectPoolingManager* AddPoolingManager(GameObject& obj, float sizeScale) {
    auto* m = obj.AddComponent<TheObjectPoolingManager>();
    // Walks the keys as numbers from 0, which relies on the enumerators being consecutive and
    // starting at zero.
    for (int k = 0; k < EnumCount<POOL>(); ++k) {
        const auto key = static_cast<POOL>(k);
        // The product is cut to a whole number and then raised to at least 1, so a small scale
        // can't leave a pool empty. At 0.25 the 30 bullets become 7, and the 2 grenades, cut to 0,
        // become 1.
        const int size = std::max(1, static_cast<int>(static_cast<float>(PoolInitialSize(key)) * sizeScale));
        m->LIST_POOLING_OBECJT.emplace_back(key, PoolTemplate(key), size);
    }
    m->prefabBigBlood = BigBloodTemplate();
    m->prefabBloodBoss = BossBloodTemplate();
    m->prefabExplosionBoss = BossExplosionTemplate();
    m->preabFireOfHome_level1 = HouseFireTemplate(1);
    m->preabFireOfHome_level2 = HouseFireTemplate(2);
    m->preabFireOfHome_level3 = HouseFireTemplate(3);
    m->prefabWhitOfBigBom = BigBombFlashTemplate();
    return m;
}

// Has no sprite of its own: the copy is only a carrier for the component, which is told to use 8
// pieces of blood.
eng::Template BigBloodTemplate() {
    return eng::Template("BigBlood", [](GameObject& root) { root.AddComponent<EffectBigBlood>()->NumberOfBlood = 8; });
}

// The zombies' ground splash at three times the size and twice the life: 3 wide and 1.8 high,
// fading from 4.2 s to 6 s.
eng::Template BossBloodTemplate() { return BloodOnGround("BloodBoss", 3.f, 6.f, TYPE::Destroy); }

// Grows from 2.1 to 3.5 within 0.21 s and ends at 3.85.
eng::Template BossExplosionTemplate() { return Explosion("ExplosionBoss", 3.5f, 0.7f, TYPE::Destroy); }

eng::Template BigBombFlashTemplate() {
    return eng::Template("WhitOfBigBom", [](GameObject& root) {
        GameObject& fx =
            Animated(root, "fx/flash", kOrderFlash,
                     Clip("play", 0.5f, false, {Keys("Fx", AnimProperty::Alpha, {{0.f, 0.95f}, {0.5f, 0.f}})}));
        // The battle camera shows 10.8 units of height, so 12 leaves 0.6 to spare above and below
        // when the flash is centred on the view. If the camera's size grows, this has to grow with
        // it.
        fx.GetComponent<eng::SpriteRenderer>()->size = {22.f, 12.f};
        root.AddComponent<FlashSprite>();
        Lifetime(root, 0.5f, TYPE::Destroy);
    });
}

// The flames' positions already contain the home wall's x and their heights on the field, so the
// copy belongs at the origin; placing its root at the wall would add the offset twice. Stages are
// meant to be shown on top of one another, with two, three and four flames.
eng::Template HouseFireTemplate(int stage) {
    struct Spot {
        // The periods differ within each stage, which keeps neighbouring flames from flickering in
        // step.
        float y, scale, period;
    };
    // Each stage adds its own flames to those already burning.
    static const std::vector<Spot> kStages[3] = {
        {{1.6f, 1.0f, 0.32f}, {-2.2f, 0.9f, 0.29f}},
        {{0.2f, 1.4f, 0.34f}, {-3.6f, 1.2f, 0.31f}, {2.6f, 1.1f, 0.3f}},
        {{-0.9f, 1.9f, 0.36f}, {1.0f, 1.7f, 0.33f}, {-4.4f, 1.5f, 0.35f}, {-2.9f, 1.6f, 0.3f}},
    };
    // Out-of-range stages are pulled to the nearest one, 0 to 1 and 5 to 3, so the index s - 1
    // below stays within the table.
    const int s = std::clamp(stage, 1, 3);
    const float x = DefenseX(TheEnumManager::DEFENSE::home) - 0.35f;
    return eng::Template("FireOfHome_level" + std::to_string(s), [=](GameObject& root) {
        int i = 0;
        for (const Spot& spot : kStages[s - 1]) {
            // Flames alternate 0.1 to the left and 0.12 to the right of the line so that they
            // don't form a straight column. Depth follows the height as for the rest of the field,
            // less 0.3: the flame at y 1.6 gets z 1.3.
            GameObject* flame = Child(root, "Flame", {x + (i % 2 ? 0.12f : -0.1f), spot.y, spot.y - 0.3f});
            ++i;
            // The picture has a child of its own because the clip stretches it; the smoke hangs on
            // the flame beside it and so keeps its shape.
            GameObject* fx = Child(*flame, "Fx", {});
            fx->transform().SetLocalScale({spot.scale, spot.scale, 1.f});
            AddSprite(*fx, "fx/fire_1", kOrderDefense + 1);
            auto* anim = flame->AddComponent<eng::Animator>();
            anim->controller = OneState(Clip("burn", spot.period, true,
                                             {Frames("Fx", Seq("fx/fire_", 3), spot.period),
                                              Wave("Fx", AnimProperty::ScaleY, spot.period, [sc = spot.scale](float p) {
                                                  // The scale is captured as a plain number, so the
                                                  // wave holds no reference to the loop's `spot`.
                                                  return sc * (1.f + 0.1f * Sin01(p));
                                              })}));
            // Smoke comes with the last stage only, sized and raised by its flame: for scale 1.9
            // it sits 2.09 above the flame's base at scale 2.47.
            if (s == 3) {
                GameObject* smoke = Child(*flame, "Smoke", {0.1f, 1.1f * spot.scale, -0.001f});
                smoke->transform().SetLocalScale({spot.scale * 1.3f, spot.scale * 1.3f, 1.f});
                AddSprite(*smoke, "fx/smoke", kOrderDefense + 1, {0.35f, 0.33f, 0.33f, 0.6f});
            }
        }
    });
}

}  // namespace barricade::content
