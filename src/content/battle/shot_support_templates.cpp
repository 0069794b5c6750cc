/*
 * Describes the shots of zombies and bosses, the thrown support items and the aim marker as
 * templates, and registers how flying zombies and bosses get their components. Each template puts
 * behaviour on the root and the picture on a child "Fx", which the looping clips address by that
 * name. The boss factory asks for the bullet template of its own kind, so a boss and its shot are
 * matched through the same enum value.
 */
#include "content/battle/shot_support_templates.h"

#include "battle/bullet_boss_frog.h"
#include "battle/bullet_boss_soldier.h"
#include "battle/flying_zombie.h"
#include "battle/item_of_support.h"
#include "battle/zombie_boss.h"
#include "battle/zombie_bullet.h"
#include "battle/zombie_bullet_bezier.h"
#include "content/battle/battle_templates.h"
#include "content/battle/rig_build.h"
#include "data/zombie_data.h"

namespace barricade::content {

using ZK = TheEnumManager::ZOMBIE;
using SUPPORT = TheEnumManager::SUPPORT;
using eng::AnimProperty;
using eng::GameObject;
using eng::Vector3;

namespace {

// A picture on a child "Fx" so the component owns the root's placement and
// the look can spin, wobble or flicker on its own.
GameObject& Picture(GameObject& root, std::string_view sprite, int order, float scale) {
    GameObject* fx = Child(root, "Fx", {});
    // The clips write scale as a full value, not a factor, so a clip that animates "Fx" scale
    // replaces this one.
    fx->transform().SetLocalScale({scale, scale, 1.f});
    AddSprite(*fx, sprite, order);
    return *fx;
}

// Adds a new animator on each call, so a template calls it once with a clip that holds all its
// tracks.
void Animate(GameObject& root, eng::AnimClip clip) {
    root.AddComponent<eng::Animator>()->controller = OneState(std::move(clip));
}

// Turns evenly from 0 to `degrees`, then starts over. A full 360 makes the restart invisible.
eng::AnimClip Spin(float period, float degrees) {
    return Clip("spin", period, true, {Keys("Fx", AnimProperty::Rotation, {{0.f, 0.f}, {period, degrees}})});
}

// The axes move against each other, so the picture squashes and stretches. With scale 1 and amount
// 0.12, a quarter of the way through it is 1.12 wide and 0.88 high.
eng::AnimClip Wobble(float period, float scale, float amount) {
    return Clip("wobble", period, true,
                {Wave("Fx", AnimProperty::ScaleX, period, [=](float p) { return scale * (1.f + amount * Sin01(p)); }),
                 Wave("Fx", AnimProperty::ScaleY, period, [=](float p) { return scale * (1.f - amount * Sin01(p)); })});
}

}  // namespace

// Registers one factory for each listed kind. The lambdas capture nothing and read the kind from
// the data they are given, so the kinds of a loop can share one body.
void RegisterZombieVariants() {
    for (ZK kind : {ZK::ruoi, ZK::muoi})
        SetZombieFactory(kind, [](GameObject& root, ZombieData& data) -> Zombie* {
            auto* z = root.AddComponent<FlyingZombie>();
            // A path of object names from the zombie's root; the rig has to contain a child under
            // exactly these names.
            z->strMuzzlePath = "Rig/Body/Muzzle";
            const bool mosquito = data.eZombie == ZK::muoi;
            z->sprBullet = Spr(mosquito ? "zshot/mosquito_sting" : "fx/zombie_spit");
            z->vScaleOfBullet = mosquito ? Vector3{0.9f, 0.9f, 1.f} : Vector3{1.1f, 1.1f, 1.f};
            return z;
        });
    for (ZK kind : {ZK::boss_mug, ZK::boss_soldier, ZK::boss_frog})
        SetZombieFactory(kind, [](GameObject& root, ZombieData& data) -> Zombie* {
            auto* z = root.AddComponent<ZombieBoss>();
            // Each boss shoots from a different part of its rig. The default branch serves
            // boss_frog, the only other kind registered with this factory.
            switch (data.eZombie) {
                case ZK::boss_mug:
                    z->strMuzzlePath = "Rig/Body/ArmF/Mug/Muzzle";
                    break;
                case ZK::boss_soldier:
                    z->strMuzzlePath = "Rig/Body/Gun/Muzzle";
                    break;
                default:
                    z->strMuzzlePath = "Rig/Body/Muzzle";
                    break;
            }
            // Picks the shot by the same kind. A boss added to the list above also needs a case in
            // BossBulletTemplate, or it gets an empty template.
            z->prefabBossBullet = BossBulletTemplate(data.eZombie);
            // Clip names the boss plays by, so they have to match those in its animation
            // controller.
            z->aniWalk = "walk";
            z->aniIdie = "idie";
            z->aniAttack = "attack";
            return z;
        });
}

eng::Template ZombieBulletTemplate() {
    return eng::Template("bullet_of_zombie", [](GameObject& root) {
        auto* shot = root.AddComponent<ZombieBullet>();
        shot->fSpeed = 6.5f;
        // The shooter hands over its own sprite.
        shot->m_SpriteRenderer = Picture(root, "", kOrderShots, 1.f).GetComponent<eng::SpriteRenderer>();
        // Scale 1 matches the scale given to the picture, so the wobble swings around its drawn
        // size.
        Animate(root, Wobble(0.3f, 1.f, 0.12f));
    });
}

// Gives the shot of one boss, or an empty template for a kind that has none.
eng::Template BossBulletTemplate(ZK boss) {
    switch (boss) {
        case ZK::boss_mug:
            return eng::Template("BossBullet_boss_mug", [](GameObject& root) {
                auto* b = root.AddComponent<ZombieBullet_Bezier>();
                b->eZombie = ZK::boss_mug;
                b->fDamage = 8.f;
                Picture(root, "zshot/boss_mug_brew", kOrderShots, 0.9f);
                // One full turn each 0.45 s, so the loop joins without a jump.
                Animate(root, Spin(0.45f, 360.f));
            });
        case ZK::boss_soldier:
            return eng::Template("BossBullet_boss_soldier", [](GameObject& root) {
                auto* b = root.AddComponent<BulletBoss_Soldier>();
                b->fSpeed = 7.5f;
                b->iDamage = 18;
                GameObject& fx = Picture(root, "zshot/boss_soldier_rocket", kOrderShots, 1.f);
                // Hung from "Fx" rather than the root, so the flame follows the rocket's small up
                // and down movement. That is also why its track is addressed as "Fx/Flame". The z
                // of 0.001 puts it just behind the rocket.
                GameObject* flame = Child(fx, "Flame", {0.72f, 0.f, 0.001f});
                AddSprite(*flame, "zshot/rocket_flame", kOrderShots);
                Animate(
                    root,
                    Clip("fly", 0.12f, true,
                         {Wave("Fx/Flame", AnimProperty::ScaleX, 0.12f, [](float p) { return 1.f + 0.25f * Sin01(p); }),
                          Wave("Fx", AnimProperty::PosY, 0.12f, [](float p) { return 0.02f * Sin01(p); })}));
            });
        case ZK::boss_frog:
            return eng::Template("BossBullet_boss_frog", [](GameObject& root) {
                auto* b = root.AddComponent<BulletBoss_Frog>();
                b->iDamage = 9;
                Picture(root, "zshot/boss_frog_glob", kOrderShots, 1.f);
                Animate(root,
                        Clip("fly", 0.5f, true,
                             {Keys("Fx", AnimProperty::Rotation, {{0.f, 0.f}, {0.5f, -360.f}}),
                              Wave("Fx", AnimProperty::ScaleX, 0.25f, [](float p) { return 1.f + 0.1f * Sin01(p); }),
                              Wave("Fx", AnimProperty::ScaleY, 0.25f, [](float p) { return 1.f - 0.1f * Sin01(p); })}));
            });
        default:
            return {};
    }
}

// Support and name are captured by value for the later build. The name also selects the picture,
// so each support needs a sprite "support/" plus its name.
eng::Template SupportItemTemplate(SUPPORT support) {
    const std::string name(NameOf(support));
    return eng::Template("support_" + name, [support, name](GameObject& root) {
        auto* item = root.AddComponent<ItemOfSupport>();
        item->eSupport = support;
        // The big bomb differs from the other supports in three ways: its own speed, a picture at
        // 0.8 instead of 0.5, and a landing mark 1.6 times as large.
        const bool bomb = support == SUPPORT::big_bomb;
        item->fSpeed = bomb ? kBigBombSpeed : kThrowSpeed;
        item->fHigh = 2.0f;
        Picture(root, "support/" + name, kOrderShots + 1, bomb ? 0.8f : 0.5f);
        auto* mark = root.AddComponent<LandingMark>();
        // The mark reads from the item on the same root, so the item has to be created first.
        mark->m_item = item;
        // Drawn at ground order, while the item itself is one step above the shots.
        mark->m_mark = AddSprite(*Child(root, "Mark", {}), "aim/landing", kOrderGround);
        mark->fScale = bomb ? 1.6f : 1.f;
    });
}

eng::Template AimMarkerTemplate() {
    return eng::Template("PointOfSupport", [](GameObject& root) {
        // One step below the order used for numbers, so those stay on top of the marker.
        Picture(root, "aim/marker", kOrderNumbers - 1, 1.f);
        // Both axes use the same sign, unlike Wobble, so the marker keeps its shape while it
        // pulses between 0.92 and 1.08. It makes a quarter turn in each loop.
        Animate(root, Clip("aim", 0.9f, true,
                           {Keys("Fx", AnimProperty::Rotation, {{0.f, 0.f}, {0.9f, -90.f}}),
                            Wave("Fx", AnimProperty::ScaleX, 0.9f, [](float p) { return 1.f + 0.08f * Sin01(p); }),
                            Wave("Fx", AnimProperty::ScaleY, 0.9f, [](float p) { return 1.f + 0.08f * Sin01(p); })}));
    });
}

}  // namespace barricade::content
