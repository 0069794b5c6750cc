// The ten gun hands, the player's shots and the lightning.
#include <string>

#include "battle/bullet.h"
#include "battle/flash_sprite.h"
#include "battle/guns.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/time_life.h"
#include "content/art/battle_art_guns.h"
#include "content/battle/battle_templates.h"
#include "content/battle/gameplay_content.h"
#include "content/battle/rig_build.h"
#include "data/game_catalog.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/render/renderer.h"

namespace barricade::content {

using W = TheEnumManager::WEAPON;
using POOL = TheEnumManager::POOLING_OBJECT;
using eng::AnimProperty;
using eng::GameObject;
using eng::Vector2;

namespace {

// Two steps above the figures' order; the muzzle flash takes the next step, kOrderHand + 1.
constexpr int kOrderHand = kOrderFigures + 2;
// Pixels of the hand art per world unit, and the hand's size on the soldier.
constexpr float kHandScale = 0.92f;

// Makes an owned string, so the name can be joined to prefixes such as "Hand_" and "hand/". The
// same name therefore picks the hand's picture, and renaming a kind means renaming its sprite.
std::string KindName(W kind) { return std::string(NameOf(kind)); }

// Chooses the component class that drives the hand; several kinds share one class. GunHandTemplate
// casts the result to Gun_Bazoka for W::bazoka, so that case has to keep returning exactly that
// class.
HandOfWeapon* AddGunKind(GameObject& root, W kind) {
    switch (kind) {
        case W::shotgun:
        case W::shotgun2barrel:
            return root.AddComponent<Gun_Shotgun>();
        case W::firegun:
            return root.AddComponent<Gun_Fire>();
        case W::stun_gun: {
            auto* g = root.AddComponent<Gun_Electric>();
            // The gun receives a template, not a built object, so no lightning exists in the world
            // just because the hand does.
            g->objElectricLine = LightningTemplate();
            return g;
        }
        case W::bazoka:
            return root.AddComponent<Gun_Bazoka>();
        case W::colt_python:
        case W::fn_p90:
        case W::ak47:
        case W::m16:
        case W::m134:
            return root.AddComponent<Gun_Normal>();
    }
    // Only a value outside the cases above gets here. It still yields a component, because
    // GunHandTemplate writes through the pointer without testing it.
    return root.AddComponent<Gun_Normal>();
}

// The rocket's three paths, in world units from the shoulder before aiming:
// a high arc for far targets, a lower one for the middle of the field and a
// short hop for targets close to the wall. The last marker stands for the target.
void AddRocketPaths(GameObject& root, Gun_Bazoka& gun, Vector2 muzzle) {
    // One path to build: the name of its parent object, its points in order, and the address of
    // the gun's field that is to receive the parent's transform.
    struct Group {
        const char* name;
        std::vector<Vector2> points;
        eng::Transform** slot;
    };
    const Group groups[] = {
        {"PathFar",
         {muzzle, {4.0f, 1.5f}, {7.0f, 2.4f}, {10.5f, 2.6f}, {13.5f, 1.9f}, {15.5f, 0.5f}},
         &gun.GROUP_PATH_FAR},
        {"PathNear", {muzzle, {3.5f, 1.0f}, {6.0f, 1.6f}, {8.5f, 1.4f}, {10.5f, 0.6f}}, &gun.GROUP_PATH_NEAR},
        {"PathCloser", {muzzle, {3.0f, 0.7f}, {4.8f, 1.0f}, {6.4f, 0.7f}}, &gun.GROUP_PATH_CLOSER},
    };
    // Each path becomes an object under the root with children Point0, Point1 and so on in path
    // order. PathFar has six points, so its markers run from Point0 at the muzzle to Point5 at
    // (15.5, 0.5). Writing through the slot is what hands the finished group to the gun.
    for (const Group& g : groups) {
        GameObject* group = Child(root, g.name, {});
        int i = 0;
        for (Vector2 p : g.points) Child(*group, ("Point" + std::to_string(i++)).c_str(), {p.x, p.y, 0.f});
        *g.slot = &group->transform();
    }
}

// Builds the three clips of a hand, all of which move the child named "Gun". The kick is the
// backward shift in units, and the tilt follows from it: 0.05 gives 3 degrees and 0.09 gives 5.4.
std::shared_ptr<const eng::AnimatorController> HandController(float kick) {
    auto c = std::make_shared<eng::AnimatorController>();
    // The constant zeros matter: they write the rest pose to the same two properties that reload
    // leaves shifted and tilted.
    c->clips.push_back(Clip("idle", 1.f, true,
                            {Keys("Gun", AnimProperty::PosX, {{0.f, 0.f}, {1.f, 0.f}}),
                             Keys("Gun", AnimProperty::Rotation, {{0.f, 0.f}, {1.f, 0.f}})}));
    // Jumps to the full kick within 0.03 s and eases back over the remaining 0.09 s, ending at
    // zero so that idle takes over without a jump.
    c->clips.push_back(Clip("shake", 0.12f, false,
                            {Keys("Gun", AnimProperty::PosX, {{0.f, 0.f}, {0.03f, -kick}, {0.12f, 0.f}}),
                             Keys("Gun", AnimProperty::Rotation, {{0.f, 0.f}, {0.03f, kick * 60.f}, {0.12f, 0.f}})}));
    // Loops, so it can last as long as the reload does. The gun stays drawn back by 0.04 while its
    // tilt swings between -38 and -26.
    c->clips.push_back(
        Clip("reload", 0.6f, true,
             {Keys("Gun", AnimProperty::PosX, {{0.f, -0.04f}, {0.6f, -0.04f}}),
              Wave("Gun", AnimProperty::Rotation, 0.6f, [](float p) { return -32.f + 6.f * Sin01(p); })}));
    c->defaultState = "idle";
    // kIsShooting at 0 leads to reload and at 1 to idle. No transition leads to shake; the hand
    // gets that clip's name from GunHandTemplate instead.
    c->transitions = {{HandOfWeapon::kIsShooting, 0, "reload"}, {HandOfWeapon::kIsShooting, 1, "idle"}};
    return c;
}

const char* FlashOf(W kind) {
    switch (kind) {
        case W::stun_gun:
            return "hand/muzzle_spark";
        case W::firegun:
            return "hand/muzzle_fire";
        default:
            return "hand/muzzle_flash";
    }
}

// A pooled shot: the component on the root, the picture on a child so the
// root's scale is the shot's own.
GameObject& ShotPicture(GameObject& root, std::string_view sprite, int order) {
    GameObject* fx = Child(root, "Fx", {});
    AddSprite(*fx, sprite, order);
    return *fx;
}

}  // namespace

// The offset is measured on unscaled art, while the picture is drawn at kHandScale, so the same
// factor has to be applied here. A muzzle 1.0 from the shoulder in the art ends up at 0.92.
eng::Vector2 MuzzleOffset(W kind) { return content::art::MuzzleFromShoulder(NameOf(kind)) * kHandScale; }

// The builder captures the kind by value, since it runs whenever a hand is built, after this call
// has returned. It puts the gun component and the animator on the root, the picture on "Gun" and
// the flash on "Beam".
eng::Template GunHandTemplate(W kind) {
    return eng::Template("Hand_" + KindName(kind), [kind](GameObject& root) {
        const std::string name = KindName(kind);
        HandOfWeapon* hand = AddGunKind(root, kind);
        auto* anim = root.AddComponent<eng::Animator>();
        const bool heavy = kind == W::bazoka || kind == W::shotgun2barrel || kind == W::shotgun || kind == W::m134;
        anim->controller = HandController(heavy ? 0.09f : 0.05f);
        hand->m_animator = anim;
        // These names have to match the clips made in HandController.
        hand->aniGunShake = "shake";
        hand->aniReload = "reload";

        GameObject* gun = Child(root, "Gun", {0.f, 0.f, -0.002f});
        // Only the picture is scaled. "Beam" and the rocket paths hang from the root, which is why
        // they use the already scaled result of MuzzleOffset.
        gun->transform().SetLocalScale({kHandScale, kHandScale, 1.f});
        AddSprite(*gun, "hand/" + name, kOrderHand);

        const Vector2 muzzle = MuzzleOffset(kind);
        // A smaller z than the gun's -0.002 puts the flash nearer. As a sibling of "Gun" it does
        // not follow the shake or the reload tilt.
        GameObject* beam = Child(root, "Beam", {muzzle.x, muzzle.y, -0.004f});
        AddSprite(*beam, FlashOf(kind), kOrderHand + 1);
        beam->AddComponent<FlashSprite>();
        auto* life = beam->AddComponent<TimeLife>();
        life->eType = TYPE::Active;
        // The whole "or" is the condition: m134 and firegun get 0.04, the others 0.06.
        life->fTimeLife = kind == W::m134 || kind == W::firegun ? 0.04f : 0.06f;
        // Starts inactive, so a newly built hand shows no flash until its beam is switched on.
        beam->SetActive(false);
        hand->objBeam = beam;

        // The cast holds because AddGunKind makes a Gun_Bazoka for this kind and no other.
        if (kind == W::bazoka) AddRocketPaths(root, *static_cast<Gun_Bazoka*>(hand), muzzle);
    });
}

eng::Template LightningTemplate() {
    return eng::Template("ElectricLine", [](GameObject& root) {
        auto* line = root.AddComponent<eng::LineRenderer>();
        line->sortingOrder = kOrderShots + 1;
        line->startWidth = line->endWidth = 0.42f;
        // The line's points are world positions, so moving the root does not move the bolt.
        line->useWorldSpace = true;
        auto* bolt = root.AddComponent<ElectricLine>();
        bolt->line_renderer = line;
        bolt->maThunder1 = Spr("shot/thunder_1");
        bolt->maThunder2 = Spr("shot/thunder_2");
        line->sprite = bolt->maThunder1;
    });
}

// Maps a pool key to the template of its shot. A key that is not a player's shot gives an empty
// template, which UsePlayerShotTemplates reads as "leave this pool alone".
eng::Template PlayerShotTemplate(POOL key) {
    switch (key) {
        case POOL::bullet:
            return eng::Template("bullet", [](GameObject& root) {
                auto* b = root.AddComponent<Bullet>();
                b->fSpeed = 24.f;
                b->m_SpriteRenderer =
                    ShotPicture(root, "bullet/small", kOrderShots).GetComponent<eng::SpriteRenderer>();
            });
        case POOL::bullet_of_shotgun:
            return eng::Template("bullet_of_shotgun", [](GameObject& root) {
                auto* b = root.AddComponent<Bullet>();
                b->fSpeed = 20.f;
                b->m_SpriteRenderer =
                    ShotPicture(root, "bullet/pellet", kOrderShots).GetComponent<eng::SpriteRenderer>();
            });
        case POOL::bullet_fire:
            return eng::Template("bullet_fire", [](GameObject& root) {
                auto* b = root.AddComponent<Bullet>();
                b->fSpeed = 9.f;
                b->m_SpriteRenderer =
                    ShotPicture(root, "bullet/flame", kOrderShots).GetComponent<eng::SpriteRenderer>();
                // The flame carries this component beside the ordinary Bullet, both on the same
                // root.
                root.AddComponent<BulletFire>();
            });
        case POOL::bullet_of_bazoka:
            return eng::Template("bullet_of_bazoka", [](GameObject& root) {
                // Scaling the root enlarges the picture too, as "Fx" is its child.
                root.transform().SetLocalScale({1.5f, 1.5f, 1.f});
                root.AddComponent<BulletBazoka>();
                ShotPicture(root, "bullet/rocket", kOrderShots + 1);
            });
        case POOL::smock_of_bazoka:
            return eng::Template("smock_of_bazoka", [](GameObject& root) {
                root.transform().SetLocalScale({1.6f, 1.6f, 1.f});
                auto* s = root.AddComponent<SmockOfBazoka>();
                s->m_SpriteRenderder = ShotPicture(root, "shot/smoke", kOrderShots).GetComponent<eng::SpriteRenderer>();
            });
        default:
            return {};
    }
}

// Replaces the prefab only where PlayerShotTemplate knows the key; the other pools keep what they
// had. The loop variable is a reference, so the change lands in the manager's own list.
void UsePlayerShotTemplates(TheObjectPoolingManager& pools) {
    for (PoolingObject& pool : pools.LIST_POOLING_OBECJT)
        if (eng::Template t = PlayerShotTemplate(pool.ePoollingObject); t.valid()) pool.objPrefab = std::move(t);
}

// Gives each catalog entry the template for its own kind and skips null entries. Hands are only
// described here, as their objects are made when a template is built.
void BindBattleTemplates(GameCatalog& catalog) {
    for (auto& gun : catalog.guns)
        if (gun) gun->objPrefabHand = GunHandTemplate(gun->ORIGINAL_DATA.eWeapon);
    for (auto& d : catalog.defenses)
        if (d) d->bjPrefab = DefenseTemplate(d->ORIGINAL_DATA.eDefense);
}

}  // namespace barricade::content
