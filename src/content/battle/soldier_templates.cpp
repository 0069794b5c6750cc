// The soldier, the three defence walls and where they stand.
#include "battle/soldier.h"
#include "content/battle/battle_templates.h"
#include "content/battle/rig_build.h"
#include "data/the_weapon_manager.h"

namespace barricade::content {

using eng::AnimProperty;
using eng::GameObject;

float DefenseX(TheEnumManager::DEFENSE kind) {
    switch (kind) {
        case TheEnumManager::DEFENSE::home:
            return -5.6f;
        case TheEnumManager::DEFENSE::metal:
            return -5.0f;
        case TheEnumManager::DEFENSE::thorn:
            return -4.5f;
    }
    // A value outside the three cases gets the home wall's place.
    return -5.6f;
}

// The builder keeps its own copy of `position`, since it runs when the template is instantiated
// and not here.
eng::Template SoldierTemplate(eng::Vector2 position) {
    return eng::Template("Soldier", [position](GameObject& root) {
        // Depth repeats y, so a figure lower on the field has the smaller z and is drawn nearer.
        // The parts below differ by only some ten-thousandths in z, which keeps one figure's
        // layers together.
        root.transform().SetLocalPosition({position.x, position.y, position.y});
        auto* soldier = root.AddComponent<Soldier>();
        auto* anim = root.AddComponent<eng::Animator>();
        soldier->m_Animator = anim;
        soldier->_tranOfSoldier = &root.transform();
        soldier->aniIdie = "soldier_idie";
        soldier->aniMove = "soldier_walk";
        soldier->aniShake = "soldier_shake";

        GameObject* shadow = Child(root, "Shadow", {0.f, 0.02f, 0.01f});
        shadow->transform().SetLocalScale({0.9f, 0.9f, 1.f});
        AddSprite(*shadow, "zombie/shadow", kOrderGround);
        GameObject* rig = Child(root, "Rig", {});
        constexpr float hip = 0.62f;
        // The body's origin is placed so that the gun hands' mount point
        // (Soldier::kHandPosition from it) lands on the front shoulder.
        const eng::Vector3 shoulder{0.04f, 1.26f, 0.f};
        // A child of Body placed at kHandPosition ends up at bodyAt + kHandPosition, which is the
        // shoulder (0.04, 1.26) whatever the constant's value.
        const eng::Vector3 bodyAt = shoulder - Soldier::kHandPosition;
        AddSprite(*Child(*rig, "LegB", {0.07f, hip, 0.0004f}), "soldier/leg", kOrderFigures,
                  {0.72f, 0.72f, 0.76f, 1.f});
        AddSprite(*Child(*rig, "LegF", {-0.05f, hip, 0.0002f}), "soldier/leg", kOrderFigures);
        GameObject* body = Child(*rig, "Body", bodyAt);
        soldier->_tranOfBody = &body->transform();
        // Undoes bodyAt for parts that belong at a fixed place in the rig: Torso comes out at (0,
        // 0.62) and Head at (0.02, 1.24), even if kHandPosition changes.
        const eng::Vector3 toRig = -bodyAt;
        AddSprite(*Child(*body, "Torso", {toRig.x, toRig.y + hip, 0.f}), "soldier/torso", kOrderFigures);
        AddSprite(*Child(*body, "Head", {toRig.x + 0.02f, toRig.y + hip + 0.62f, -0.0001f}), "soldier/head",
                  kOrderFigures);
        GameObject* throwArm =
            Child(*body, "HandToThrow", {Soldier::kHandPosition.x - 0.06f, Soldier::kHandPosition.y, -0.0005f});
        AddSprite(*throwArm, "soldier/arm_throw", kOrderFigures);
        GameObject* item = Child(*throwArm, "Item", {-0.2f, 0.62f, 0.0001f});
        item->transform().SetLocalScale({0.38f, 0.38f, 1.f});
        // The soldier keeps this renderer, so the grenade is just the picture the hand starts
        // with.
        soldier->sprSpriteOfItemsSupport = AddSprite(*item, "support/grenade", kOrderFigures);
        soldier->objHandToThrow = throwArm;

        auto c = std::make_shared<eng::AnimatorController>();
        // The clips write Body's local position outright, not as an offset, so their keys are
        // built around its resting place. A key of zero would drop Body onto the rig's origin.
        const float y0 = bodyAt.y, x0 = bodyAt.x;
        // The constant tracks pin the legs and Body's x, so the idle pose is the same whichever
        // clip played before.
        c->clips.push_back(
            Clip("soldier_idie", 1.6f, true,
                 {Wave("Rig/Body", AnimProperty::PosY, 1.6f, [=](float p) { return y0 + 0.012f * Sin01(p); }),
                  Keys("Rig/Body", AnimProperty::PosX, {{0.f, x0}, {1.6f, x0}}),
                  Keys("Rig/LegF", AnimProperty::Rotation, {{0.f, 0.f}, {1.6f, 0.f}}),
                  Keys("Rig/LegB", AnimProperty::Rotation, {{0.f, 0.f}, {1.6f, 0.f}})}));
        // The legs swing 20 degrees in opposite senses. The absolute value makes Body rise twice
        // per cycle, once for each step: the peaks of 0.025 fall at 0.15 s and 0.45 s.
        c->clips.push_back(Clip(
            "soldier_walk", 0.6f, true,
            {Wave("Rig/LegF", AnimProperty::Rotation, 0.6f, [](float p) { return 20.f * Sin01(p); }),
             Wave("Rig/LegB", AnimProperty::Rotation, 0.6f, [](float p) { return -20.f * Sin01(p); }),
             Wave("Rig/Body", AnimProperty::PosY, 0.6f, [=](float p) { return y0 + 0.025f * std::fabs(Sin01(p)); }),
             Keys("Rig/Body", AnimProperty::PosX, {{0.f, x0}, {0.6f, x0}})}));
        // A short kick that plays once: Body jumps back 0.05 within 0.03 s and eases to x0 by 0.12
        // s. The legs have no track here.
        c->clips.push_back(Clip("soldier_shake", 0.12f, false,
                                {Keys("Rig/Body", AnimProperty::PosX, {{0.f, x0}, {0.03f, x0 - 0.05f}, {0.12f, x0}}),
                                 Keys("Rig/Body", AnimProperty::PosY, {{0.f, y0}, {0.12f, y0}})}));
        c->defaultState = "soldier_idie";
        // Each entry ties a value of the kAnimationState parameter to a clip by its name, so these
        // strings have to match the clip names above.
        c->transitions = {{Soldier::kAnimationState, Soldier::SHAKE, "soldier_shake"},
                          {Soldier::kAnimationState, Soldier::MOVE, "soldier_walk"},
                          {Soldier::kAnimationState, Soldier::IDIE, "soldier_idie"}};
        anim->controller = std::move(c);
    });
}

// Sprite and x are settled here, once per kind, and copied into the builder. The copied sprite
// pointer stays valid because it points at a string literal.
eng::Template DefenseTemplate(TheEnumManager::DEFENSE kind) {
    const char* sprite = kind == TheEnumManager::DEFENSE::home    ? "defense/home_wall"
                         : kind == TheEnumManager::DEFENSE::metal ? "defense/metal_wall"
                                                                  : "defense/thorn_wall";
    const float x = DefenseX(kind);
    return eng::Template(std::string("Defense_") + std::string(NameOf(kind)), [=](GameObject& root) {
        // The walls stand on the bottom edge of the field and rise past the top lane.
        root.transform().SetLocalPosition({x, -5.5f, 0.f});
        // Taking the kind's value off the order gives each wall a sorting order of its own, so
        // neighbours that overlap do not tie.
        AddSprite(root, sprite, kOrderDefense - static_cast<int>(kind));
    });
}

// Gives each loaded defence record the template for its own kind and steps over null entries in
// the list.
void BindDefenseTemplates(TheWeaponManager& weapons) {
    for (DefenseData* d : weapons.LIST_DEFENSE)
        if (d) d->bjPrefab = DefenseTemplate(d->ORIGINAL_DATA.eDefense);
}

}  // namespace barricade::content
