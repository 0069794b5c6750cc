// The fourteen zombie kinds as templates: a root with the zombie component,
// its body box and animator, and the figure built from parts under "Rig".
#include <array>
#include <cmath>
#include <cstring>

#include "battle/zombie.h"
#include "content/art/battle_art_rigs.h"
#include "content/battle/battle_templates.h"
#include "content/battle/rig_build.h"
#include "content/battle/shot_support_templates.h"
#include "data/zombie_data.h"
#include "engine/physics2d/physics2d.h"

namespace barricade::content {

using ZK = TheEnumManager::ZOMBIE;
using eng::AnimProperty;
using eng::AnimTrack;
using eng::Color;
using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

namespace {

// Darkens the limbs on the far side, so that two copies of one sprite read as near and far.
constexpr Color kBackTint{0.72f, 0.72f, 0.76f, 1.f};

// The table is built on first use, so it can be filled during start-up in whatever order. It is
// indexed by the kind's enum value, and an empty entry means the default component.
std::array<ZombieFactory, 14>& Factories() {
    static std::array<ZombieFactory, 14> f;
    return f;
}

std::string Name(ZK kind) { return std::string(NameOf(kind)); }
// Joins kind and part into a sprite path: the kind name muoi with the part wing gives
// zombie/muoi_wing.
std::string Part(ZK kind, const char* part) { return "zombie/" + Name(kind) + "_" + part; }

// Used when a kind has no factory. Walkers get NormalZombie with the clip names that the builders
// below give their clips; a flyer or boss gets the plain Zombie with no names set.
Zombie* DefaultComponent(GameObject& root, ZombieData& data) {
    const bool walker = !data.bIsFlying && !data.bIsBoss;
    if (!walker) return root.AddComponent<Zombie>();
    auto* z = root.AddComponent<NormalZombie>();
    z->aniMove = "move";
    z->aniAttack = "attack";
    z->aniDie = "die";
    return z;
}

// Plain pointers to what Common made, handed on to the builder of the figure. The objects belong
// to the world, not to this struct.
struct Frame {
    GameObject* root;
    GameObject* rig;
    Zombie* zombie;
    eng::Animator* animator;
};

// What every kind has: the component, the body box that meets the attack
// zone, the animator, the shadow, the centre and freeze points and, for
// ordinary kinds, the small bar over the head.
Frame Common(GameObject& root, ZombieData& data, float height, float width, float rigScale, float rigY = 0.f,
             float barY = -1.f) {
    Frame f{};
    f.root = &root;
    const ZombieFactory& custom = Factories()[static_cast<size_t>(data.eZombie)];
    f.zombie = custom ? custom(root, data) : DefaultComponent(root, data);
    // The component refers to the caller's record, so `data` has to outlive the zombie.
    f.zombie->DATA = &data;
    auto* box = root.AddComponent<eng::BoxCollider2D>();
    box->size = {width, height};
    // The offset is the box's centre, so the box spans rigY to rigY + height. An insect with rigY
    // 1.0 and height 0.6 is covered from 1.0 to 1.6.
    box->offset = {0.f, rigY + height * 0.5f};
    root.AddComponent<eng::Rigidbody2D>();
    f.animator = root.AddComponent<eng::Animator>();
    f.zombie->m_animator = f.animator;

    GameObject* shadow = Child(root, "Shadow", {0.f, 0.02f, 0.01f});
    // The shadow follows the body's width: the dog's 0.95 gives a scale of 1.52.
    shadow->transform().SetLocalScale({width * 1.6f, width * 1.6f, 1.f});
    AddSprite(*shadow, "zombie/shadow", kOrderGround);

    // These points hang from the root and not from the rig, so animation and rig scale do not move
    // them. For a height of 0.8 they lie at 0.4 and 0.36 above rigY.
    f.zombie->_tranOfCenter = &Child(root, "Center", {0.f, rigY + height * 0.5f, 0.f})->transform();
    f.zombie->_tranOfFreeze = &Child(root, "Freeze", {0.f, rigY + height * 0.45f, 0.f})->transform();
    if (!data.bIsBoss) {
        // A positive barY is the bar's height over the root; otherwise it sits 0.16 above the box,
        // at 0.91 for a box 0.75 high. The z of -0.01 brings it in front of the body parts, whose
        // offsets are far smaller.
        GameObject* back = Child(root, "HpBack", {-0.39f, barY > 0.f ? barY : rigY + height + 0.16f, -0.01f});
        AddSprite(*back, "zombie/hp_back", kOrderFigures);
        GameObject* bar = Child(*back, "HpBar", {0.03f, 0.f, -0.0001f});
        AddSprite(*bar, "zombie/hp_fill", kOrderFigures);
        bar->transform().SetLocalScale({1.f, 0.9f, 1.f});
        f.zombie->_tranOfHpBar = &bar->transform();
    }
    f.rig = Child(root, "Rig", {0.f, rigY, 0.f});
    // The scale reaches just what hangs under Rig. Box, bar and centre are children or components
    // of the root, so callers pass their heights and widths already scaled.
    f.rig->transform().SetLocalScale({rigScale, rigScale, 1.f});
    return f;
}

// Compares the floats bit by bit, so 0 and -0 count as different and a NaN equals its own copy.
// Going field by field keeps padding bytes out of the comparison.
bool SameKeys(const std::vector<eng::AnimKey>& a, const std::vector<eng::AnimKey>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i].time, &b[i].time, sizeof(float)) != 0 ||
            std::memcmp(&a[i].value, &b[i].value, sizeof(float)) != 0 || a[i].sprite != b[i].sprite)
            return false;
    return true;
}

// Order matters: the same tracks in another sequence count as different. The sizes are compared
// first, so the indexing below stays in range in both lists.
bool SameClips(const std::vector<eng::AnimClip>& a, const std::vector<eng::AnimClip>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const eng::AnimClip& x = a[i];
        const eng::AnimClip& y = b[i];
        if (x.name != y.name || std::memcmp(&x.length, &y.length, sizeof(float)) != 0 || x.loop != y.loop ||
            x.tracks.size() != y.tracks.size())
            return false;
        for (size_t k = 0; k < x.tracks.size(); ++k)
            if (x.tracks[k].path != y.tracks[k].path || x.tracks[k].property != y.tracks[k].property ||
                !SameKeys(x.tracks[k].keys, y.tracks[k].keys))
                return false;
    }
    return true;
}

// The copies of a kind in one world share one controller, so a crowd of
// thousands reads its keys from one place; a copy whose clips differ in
// anything (to the last bit) gets a controller of its own, kept for the next.
struct KindControllers {
    // Indexed by the kind's enum value; an entry is null until the first figure of that kind is
    // built in this world. The controllers are const because many animators read the same one.
    std::array<std::shared_ptr<const eng::AnimatorController>, 14> byKind;
};

// Takes freshly built clips, and either moves them into a new controller or drops them in favour
// of the kept one. The clips are thus still computed for every copy; what is shared is their
// storage.
void Controller(Frame& f, ZK kind, std::vector<eng::AnimClip> clips, std::string defaultState) {
    std::shared_ptr<const eng::AnimatorController>& kept =
        f.root->world().Local<KindControllers>().byKind[static_cast<size_t>(kind)];
    // Controllers made here have no transitions, so one that has some cannot stand in for these
    // clips.
    if (!kept || kept->defaultState != defaultState || !kept->transitions.empty() || !SameClips(kept->clips, clips)) {
        auto c = std::make_shared<eng::AnimatorController>();
        c->clips = std::move(clips);
        c->defaultState = std::move(defaultState);
        // Replacing the kept controller does not disturb earlier figures, whose animators hold
        // their own shared pointer to the old one.
        kept = std::move(c);
    }
    f.animator->controller = kept;
}

// ---- a human build ---------------------------------------------------------

std::vector<eng::AnimClip> HumanoidClips(const content::art::HumanoidGeom& g, bool boss) {
    // Body's y is keyed outright, so each clip starts from the hip height of this figure's
    // geometry. Clips of two kinds with different hips therefore cannot be swapped.
    const float hip = g.hipY();
    const std::string body = "Rig/Body", legF = "Rig/LegF", legB = "Rig/LegB";
    const std::string armF = "Rig/Body/ArmF", armB = "Rig/Body/ArmB", head = "Rig/Body/Head";
    const float walk = boss ? 1.2f : 1.0f;
    auto walkClip = [&](const char* name) {
        // Legs swing in opposition, and Body lifts 0.03 on each step. Body's lean varies around 6
        // degrees at twice the walking rate, while the arms sway around -78 and -66 degrees, held
        // out ahead.
        return Clip(name, walk, true,
                    {Wave(legF, AnimProperty::Rotation, walk, [](float p) { return 24.f * Sin01(p); }),
                     Wave(legB, AnimProperty::Rotation, walk, [](float p) { return -24.f * Sin01(p); }),
                     Wave(body, AnimProperty::PosY, walk, [=](float p) { return hip + 0.03f * std::fabs(Sin01(p)); }),
                     Wave(body, AnimProperty::Rotation, walk, [](float p) { return 6.f + 2.5f * Sin01(p * 2.f); }),
                     Wave(armF, AnimProperty::Rotation, walk, [](float p) { return -78.f + 10.f * Sin01(p); }),
                     Wave(armB, AnimProperty::Rotation, walk, [](float p) { return -66.f - 10.f * Sin01(p); }),
                     Wave(head, AnimProperty::Rotation, walk, [](float p) { return 4.f * Sin01(p * 2.f + 0.25f); })});
    };
    auto attackClip = [&](const char* name, float len) {
        // The key times are fractions of the length. With 0.8 s the body leans furthest at 0.36 s
        // and snaps back by 0.48 s, while the front arm sweeps from -165 to -40 degrees by about
        // 0.5 s. First and last keys are equal, so the loop does not jump.
        return Clip(
            name, len, true,
            {Keys(legF, AnimProperty::Rotation, {{0.f, 12.f}, {len, 12.f}}),
             Keys(legB, AnimProperty::Rotation, {{0.f, -10.f}, {len, -10.f}}),
             Keys(body, AnimProperty::PosY, {{0.f, hip}, {len, hip}}),
             Keys(body, AnimProperty::Rotation, {{0.f, 4.f}, {len * 0.45f, 16.f}, {len * 0.6f, 2.f}, {len, 4.f}}),
             Keys(armF, AnimProperty::Rotation,
                  {{0.f, -150.f}, {len * 0.45f, -165.f}, {len * 0.62f, -40.f}, {len, -150.f}}),
             Keys(armB, AnimProperty::Rotation,
                  {{0.f, -40.f}, {len * 0.4f, -150.f}, {len * 0.75f, -155.f}, {len, -40.f}}),
             Keys(head, AnimProperty::Rotation, {{0.f, 0.f}, {len * 0.5f, 10.f}, {len, 0.f}})});
    };
    std::vector<eng::AnimClip> clips;
    // Bosses call their walking clip "walk" and have an extra "idie"; ordinary kinds call it
    // "move". The default state chosen in BuildHumanoid follows the same split.
    if (boss) {
        clips.push_back(walkClip("walk"));
        // The breathing moves Body between hip - 0.05 and hip, so it sinks into the legs and does
        // not lift off them.
        clips.push_back(
            Clip("idie", 1.6f, true,
                 {Keys(legF, AnimProperty::Rotation, {{0.f, 6.f}, {1.6f, 6.f}}),
                  Keys(legB, AnimProperty::Rotation, {{0.f, -6.f}, {1.6f, -6.f}}),
                  Wave(body, AnimProperty::PosY, 1.6f, [=](float p) { return hip - 0.025f + 0.025f * Sin01(p); }),
                  Keys(body, AnimProperty::Rotation, {{0.f, 3.f}, {1.6f, 3.f}}),
                  Wave(armF, AnimProperty::Rotation, 1.6f, [](float p) { return -20.f + 5.f * Sin01(p); }),
                  Wave(armB, AnimProperty::Rotation, 1.6f, [](float p) { return -12.f - 5.f * Sin01(p); }),
                  Wave(head, AnimProperty::Rotation, 1.6f, [](float p) { return -3.f * Sin01(p); })}));
        clips.push_back(attackClip("attack", 0.8f));
    } else {
        clips.push_back(walkClip("move"));
        clips.push_back(attackClip("attack", 0.8f));
    }
    // Plays once: Body drops to 35% of the hip height while it topples to -80 degrees, and the
    // limbs trail along.
    clips.push_back(Clip("die", 0.5f, false,
                         {Keys(legF, AnimProperty::Rotation, {{0.f, 20.f}, {0.5f, 55.f}}),
                          Keys(legB, AnimProperty::Rotation, {{0.f, -10.f}, {0.5f, 30.f}}),
                          Keys(body, AnimProperty::PosY, {{0.f, hip}, {0.5f, hip * 0.35f}}),
                          Keys(body, AnimProperty::Rotation, {{0.f, 6.f}, {0.5f, -80.f}}),
                          Keys(armF, AnimProperty::Rotation, {{0.f, -80.f}, {0.5f, -175.f}}),
                          Keys(armB, AnimProperty::Rotation, {{0.f, -60.f}, {0.5f, -150.f}}),
                          Keys(head, AnimProperty::Rotation, {{0.f, 0.f}, {0.5f, -25.f}})}));
    return clips;
}

void BuildHumanoid(GameObject& root, ZombieData& data) {
    // The result is dereferenced at once, so every kind that reaches this builder must have a
    // humanoid geometry under its name.
    const content::art::HumanoidGeom& g = *content::art::FindHumanoid(NameOf(data.eZombie));
    // Common works in root units, so the heights and the width below are multiplied by this scale
    // before they are passed. The box takes 92% of the figure's height.
    const float s = g.rigScale;
    // The bar rides over the hat a zombie may wear.
    Frame f =
        Common(root, data, g.heightUnits() * s * 0.92f, g.torsoW * 0.0085f * s, s, 0.f, g.heightUnits() * s + 0.32f);
    const ZK kind = data.eZombie;
    const float hip = g.hipY();
    // Half the torso's width in rig units: a torsoW of 60 gives 0.3. The shoulders, head and
    // shield are set out as fractions of it, so they follow the build.
    const float torsoHalf = g.torsoW / 200.f;

    GameObject* legB = Child(*f.rig, "LegB", {0.05f * s, hip, 0.0004f});
    AddSprite(*legB, Part(kind, "leg"), kOrderFigures, kBackTint);
    // Body's origin is the hip, so turning it swings torso, head and arms about the hips. The legs
    // hang from Rig instead and stay planted.
    GameObject* body = Child(*f.rig, "Body", {0.f, hip, 0.f});
    GameObject* armB = Child(*body, "ArmB", {torsoHalf * 0.25f, g.shoulderY(), 0.0003f});
    AddSprite(*armB, Part(kind, "arm"), kOrderFigures, kBackTint);
    GameObject* legF = Child(*f.rig, "LegF", {-0.05f * s, hip, 0.0002f});
    AddSprite(*legF, Part(kind, "leg"), kOrderFigures);
    AddSprite(*Child(*body, "Torso", {}), Part(kind, "torso"), kOrderFigures);
    GameObject* head = Child(*body, "Head", {-torsoHalf * 0.1f, g.neckY(), -0.0001f});
    AddSprite(*head, Part(kind, "head"), kOrderFigures);
    GameObject* armF = Child(*body, "ArmF", {-torsoHalf * 0.3f, g.shoulderY(), -0.0003f});
    AddSprite(*armF, Part(kind, "arm"), kOrderFigures);

    const bool boss = data.bIsBoss;
    // Each item hangs from the part that carries it and moves with it. Its small z adds to the
    // parent's: the weapon lies at -0.0003 + 0.00005 = -0.00025, just behind the front arm but
    // before the head.
    if (!boss) {
        GameObject* hat = Child(*head, "Hat", {0.f, g.hatY(), -0.00005f});
        f.zombie->sprItem_Hat = AddSprite(*hat, "item/hat_ong", kOrderFigures);
        GameObject* weapon = Child(*armF, "Weapon", {0.f, g.handY(), 0.00005f});
        f.zombie->sprItem_Weapon = AddSprite(*weapon, "item/weapon_gaygo", kOrderFigures);
        GameObject* shield = Child(*body, "Shield", {-torsoHalf * 0.95f, g.shoulderY() * 0.55f, -0.0004f});
        f.zombie->sprItem_Shield = AddSprite(*shield, "item/shield_wood", kOrderFigures);
        // The items start hidden; the sprites given above are placeholders for the renderers the
        // zombie keeps.
        hat->SetActive(false);
        weapon->SetActive(false);
        shield->SetActive(false);
    } else if (kind == ZK::boss_mug) {
        GameObject* mug = Child(*armF, "Mug", {0.f, g.handY(), 0.00005f});
        AddSprite(*mug, "zombie/boss_mug_mug", kOrderFigures);
        // An empty point that rides on the mug, so it follows the swing of the front arm.
        Child(*mug, "Muzzle", {-0.1f, 0.4f, 0.f});
    } else if (kind == ZK::boss_soldier) {
        // The gun hangs from Body and not from an arm, so it and its muzzle tilt with the torso
        // and ignore the arm tracks.
        GameObject* gun = Child(*body, "Gun", {-torsoHalf * 0.2f, g.shoulderY() + 0.08f, -0.00045f});
        AddSprite(*gun, "zombie/boss_soldier_gun", kOrderFigures);
        Child(*gun, "Muzzle", {-1.0f, 0.02f, 0.f});
    }
    // The default state has to be the name of one of the clips just built, and that name differs
    // for bosses.
    Controller(f, data.eZombie, HumanoidClips(g, boss), boss ? "walk" : "move");
}

// ---- the dog -----------------------------------------------------------------

void BuildDog(GameObject& root, ZombieData& data) {
    // The bar height is given outright as 1.14; left to Common it would be 0.96, from the box
    // height of 0.8.
    Frame f = Common(root, data, 0.8f, 0.95f, 1.f, 0.f, 1.14f);
    GameObject& rig = *f.rig;
    // The first letter after Leg tells front from back, the second near side (F) from far side
    // (B). Far legs are tinted and get a positive z, which puts them behind the body.
    AddSprite(*Child(rig, "LegFB", {-0.30f, 0.42f, 0.0004f}), "zombie/dog_leg_f", kOrderFigures, kBackTint);
    AddSprite(*Child(rig, "LegBB", {0.32f, 0.44f, 0.0004f}), "zombie/dog_leg_b", kOrderFigures, kBackTint);
    GameObject* body = Child(rig, "Body", {0.f, 0.55f, 0.f});
    AddSprite(*Child(*body, "Tail", {0.47f, 0.07f, 0.0003f}), "zombie/dog_tail", kOrderFigures);
    AddSprite(*Child(*body, "Torso", {}), "zombie/dog_body", kOrderFigures);
    AddSprite(*Child(*body, "Head", {-0.46f, 0.08f, -0.0001f}), "zombie/dog_head", kOrderFigures);
    AddSprite(*Child(rig, "LegFF", {-0.38f, 0.42f, -0.0002f}), "zombie/dog_leg_f", kOrderFigures);
    AddSprite(*Child(rig, "LegBF", {0.24f, 0.44f, -0.0002f}), "zombie/dog_leg_b", kOrderFigures);

    // The phase is a fraction of the 0.5 s stride: 0.12 shifts a leg by 0.06 s. Phase and
    // amplitude are captured by value, so each wave has its own.
    auto leg = [](const char* path, float phase, float amp) {
        return Wave(path, AnimProperty::Rotation, 0.5f, [=](float p) { return amp * Sin01(p + phase); });
    };
    const float run = 0.5f;
    std::vector<eng::AnimClip> clips;
    // A gallop: the two front legs swing almost together, and the back pair follows half a stride
    // later. Body rises and falls twice per stride.
    clips.push_back(
        Clip("move", run, true,
             {leg("Rig/LegFF", 0.f, 32.f), leg("Rig/LegFB", 0.12f, 32.f), leg("Rig/LegBF", 0.5f, 30.f),
              leg("Rig/LegBB", 0.62f, 30.f),
              Wave("Rig/Body", AnimProperty::PosY, run, [](float p) { return 0.55f + 0.04f * Sin01(p * 2.f); }),
              Wave("Rig/Body", AnimProperty::Rotation, run, [](float p) { return 4.f * Sin01(p); }),
              Wave("Rig/Body/Head", AnimProperty::Rotation, run, [](float p) { return -5.f * Sin01(p); }),
              Wave("Rig/Body/Tail", AnimProperty::Rotation, run, [](float p) { return 20.f * Sin01(p * 2.f); })}));
    // The bite peaks at 0.2 s, when Body has lunged 0.14 to the left and the head has turned from
    // -12 to 22 degrees. All keys return to their start, so bites repeat without a jump.
    clips.push_back(
        Clip("attack", 0.5f, true,
             {Keys("Rig/Body", AnimProperty::PosX, {{0.f, 0.f}, {0.2f, -0.14f}, {0.5f, 0.f}}),
              Keys("Rig/Body", AnimProperty::Rotation, {{0.f, 0.f}, {0.2f, 8.f}, {0.5f, 0.f}}),
              Keys("Rig/Body/Head", AnimProperty::Rotation, {{0.f, -12.f}, {0.2f, 22.f}, {0.35f, -5.f}, {0.5f, -12.f}}),
              Keys("Rig/LegFF", AnimProperty::Rotation, {{0.f, -15.f}, {0.5f, -15.f}}),
              Keys("Rig/LegBB", AnimProperty::Rotation, {{0.f, 20.f}, {0.5f, 20.f}}),
              Wave("Rig/Body/Tail", AnimProperty::Rotation, 0.5f, [](float p) { return 30.f * Sin01(p * 2.f); })}));
    // Body sinks from its resting 0.55 to 0.3 while one front and one back leg fold by 70 degrees.
    clips.push_back(Clip("die", 0.4f, false,
                         {Keys("Rig/Body", AnimProperty::Rotation, {{0.f, 0.f}, {0.4f, -25.f}}),
                          Keys("Rig/Body", AnimProperty::PosY, {{0.f, 0.55f}, {0.4f, 0.3f}}),
                          Keys("Rig/LegFF", AnimProperty::Rotation, {{0.f, 0.f}, {0.4f, 70.f}}),
                          Keys("Rig/LegBF", AnimProperty::Rotation, {{0.f, 0.f}, {0.4f, 70.f}})}));
    Controller(f, data.eZombie, std::move(clips), "move");
}

// ---- spiders -----------------------------------------------------------------

void BuildSpider(GameObject& root, ZombieData& data) {
    // The yellow spider is the same figure at 1.2 times the size: its box becomes 0.9 high and 1.2
    // wide, and the bar moves to 1.06 by itself.
    const float s = data.eZombie == ZK::spider_yellow ? 1.2f : 1.f;
    Frame f = Common(root, data, 0.75f * s, 1.0f * s, s);
    const std::string legSprite = Part(data.eZombie, "leg");
    // One leg's place along the body, its resting angle and its offset in the walk cycle. `far`
    // picks depth and tint, `mirror` flips the picture.
    struct LegSpot {
        const char* name;
        float x, rot, phase;
        bool far;
        bool mirror;
    };
    // Near side legs in front of the body, far side legs behind it; the two
    // front pairs reach forward (left), the two back pairs are mirrored.
    const LegSpot legs[] = {
        {"LegA1", -0.22f, 14.f, 0.f, true, false},  {"LegA2", -0.08f, -4.f, 0.5f, true, false},
        {"LegA3", 0.08f, -4.f, 0.f, true, true},    {"LegA4", 0.22f, 14.f, 0.5f, true, true},
        {"LegB1", -0.18f, 8.f, 0.5f, false, false}, {"LegB2", -0.04f, -10.f, 0.f, false, false},
        {"LegB3", 0.04f, -10.f, 0.5f, false, true}, {"LegB4", 0.18f, 8.f, 0.f, false, true},
    };
    std::vector<AnimTrack> walk, attack, die;
    // Each leg is created together with its three tracks, so a new row in the table is animated
    // too. Phases alternate between 0 and 0.5 along each side and across it, so neighbouring legs
    // step in turn.
    for (const LegSpot& l : legs) {
        GameObject* leg = Child(*f.rig, l.name, {l.x, 0.42f, l.far ? 0.0004f : -0.0002f});
        // A negative x scale turns the leg picture round to reach backwards, so one sprite serves
        // both directions.
        if (l.mirror) leg->transform().SetLocalScale({-1.f, 1.f, 1.f});
        AddSprite(*leg, legSprite, kOrderFigures, l.far ? kBackTint : Color::white());
        const std::string path = std::string("Rig/") + l.name;
        const float rot = l.rot, phase = l.phase;
        walk.push_back(
            Wave(path, AnimProperty::Rotation, 0.4f, [=](float p) { return rot + 13.f * Sin01(p + phase); }));
        // The fifth character of the name is the leg's number, so this picks LegA1 and LegB1.
        // Renaming the legs would break the test. LegA1, resting at 14 degrees, rears to -31 at
        // 0.25 s, strikes to 26 at 0.4 s and settles back; the other legs hold still.
        const bool front = !l.mirror && (l.name[4] == '1');
        attack.push_back(front ? Keys(path, AnimProperty::Rotation,
                                      {{0.f, rot}, {0.25f, rot - 45.f}, {0.4f, rot + 12.f}, {0.6f, rot}})
                               : Keys(path, AnimProperty::Rotation, {{0.f, rot}, {0.6f, rot}}));
        // Every leg turns 50 degrees from its own resting angle, so the curl keeps their spread.
        die.push_back(Keys(path, AnimProperty::Rotation, {{0.f, rot}, {0.4f, rot - 50.f}}));
    }
    // Body is a sibling of the legs, not their parent, so its bobbing leaves the feet where they
    // are.
    GameObject* body = Child(*f.rig, "Body", {0.f, 0.44f, 0.f});
    AddSprite(*body, Part(data.eZombie, "body"), kOrderFigures);
    walk.push_back(Wave("Rig/Body", AnimProperty::PosY, 0.4f, [](float p) { return 0.44f + 0.02f * Sin01(p * 2.f); }));
    attack.push_back(Keys("Rig/Body", AnimProperty::Rotation, {{0.f, 0.f}, {0.25f, -8.f}, {0.4f, 6.f}, {0.6f, 0.f}}));
    die.push_back(Keys("Rig/Body", AnimProperty::PosY, {{0.f, 0.44f}, {0.4f, 0.25f}}));
    Controller(f, data.eZombie,
               {Clip("move", 0.4f, true, walk), Clip("attack", 0.6f, true, attack), Clip("die", 0.4f, false, die)},
               "move");
}

// ---- insects -----------------------------------------------------------------

void BuildInsect(GameObject& root, ZombieData& data) {
    // Both insects share the figure; this one adds legs and has its muzzle further forward.
    const bool mosquito = data.eZombie == ZK::muoi;
    const float fly = 1.3f;  // height over its lane
    // The body box and the centre sit around the insect, up in the air.
    Frame f = Common(root, data, 0.6f, 0.75f, 1.f, fly - 0.3f);
    // Common sized the shadow at 1.6 * 0.75 = 1.2, too wide for an insect up in the air. It hangs
    // from the root, so it stays on the ground.
    f.root->FindChild("Shadow")->transform().SetLocalScale({0.7f, 0.7f, 1.f});
    GameObject& rig = *f.rig;
    // Common put the rig at 1.0, the lower edge of the box. Moving it to 1.3 sets the insect's
    // origin in the middle of the box, which spans 1.0 to 1.6.
    rig.transform().SetLocalPosition({0.f, fly, 0.f});
    const std::string wing = Part(data.eZombie, "wing");
    GameObject* body = Child(rig, "Body", {});
    GameObject* wingB = Child(*body, "WingB", {0.06f, 0.14f, 0.0004f});
    AddSprite(*wingB, wing, kOrderFigures, {0.8f, 0.85f, 0.9f, 0.75f});
    std::vector<AnimTrack> flap;
    if (mosquito) {
        // Three legs at x -0.12, 0 and 0.12, each 0.3 of a cycle apart so that they dangle out of
        // step.
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Leg" + std::to_string(i);
            GameObject* leg = Child(*body, name.c_str(), {-0.12f + 0.12f * i, -0.06f, 0.0002f});
            AddSprite(*leg, "zombie/muoi_leg", kOrderFigures);
            const float phase = 0.3f * i;
            flap.push_back(Wave("Rig/Body/" + name, AnimProperty::Rotation, 0.48f,
                                [=](float p) { return -10.f + 9.f * Sin01(p + phase); }));
        }
    }
    AddSprite(*Child(*body, "Sprite", {}), Part(data.eZombie, "body"), kOrderFigures);
    GameObject* wingF = Child(*body, "WingF", {0.02f, 0.16f, -0.0004f});
    AddSprite(*wingF, wing, kOrderFigures, {1.f, 1.f, 1.f, 0.85f});
    // The empty muzzle point is a child of Body, so it bobs with the flight.
    Child(*body, "Muzzle", {mosquito ? -0.55f : -0.3f, mosquito ? -0.02f : -0.05f, 0.f});

    // The 0.48 s loop holds exactly eight beats of 0.06 s. Keep it a whole number, or the wings
    // jump where the loop closes.
    const float beat = 0.06f;  // one wing beat
    // The back wing is lifted 10 degrees more than the front one, so both stay visible as they
    // beat together.
    for (auto [w, lift] : {std::pair{"Rig/Body/WingF", 0.f}, std::pair{"Rig/Body/WingB", 10.f}}) {
        // `lift = lift` makes a plain copy, because before C++20 a lambda cannot capture a
        // structured binding directly.
        flap.push_back(Wave(
            w, AnimProperty::Rotation, 0.48f,
            [=, lift = lift](float p) { return lift + 28.f * Sin01(p * 0.48f / beat); }, 48));
        // The wing's height runs between 0.5 and 1, a quarter beat ahead of its rotation, which
        // gives the flat sprite some depth.
        flap.push_back(Wave(
            w, AnimProperty::ScaleY, 0.48f, [=](float p) { return 0.75f + 0.25f * Sin01(p * 0.48f / beat + 0.25f); },
            48));
    }
    flap.push_back(Wave("Rig/Body", AnimProperty::PosY, 0.48f, [](float p) { return 0.06f * Sin01(p); }));
    // Body falls by 1.3 - 0.2 = 1.1 from a rig at 1.3, so it comes to rest 0.2 above its lane,
    // turned over by 160 degrees.
    std::vector<AnimTrack> die = {Keys("Rig/Body", AnimProperty::Rotation, {{0.f, 0.f}, {0.4f, 160.f}}),
                                  Keys("Rig/Body", AnimProperty::PosY, {{0.f, 0.f}, {0.4f, -fly + 0.2f}})};
    // An insect has no separate attack motion: the same flapping tracks are used for both clips,
    // under the two names the states need.
    Controller(f, data.eZombie,
               {Clip("move", 0.48f, true, flap), Clip("attack", 0.48f, true, flap), Clip("die", 0.4f, false, die)},
               "move");
}

// ---- the frog --------------------------------------------------------------

void BuildFrog(GameObject& root, ZombieData& data) {
    Frame f = Common(root, data, 2.0f, 2.2f, 1.f);
    GameObject& rig = *f.rig;
    AddSprite(*Child(rig, "LegBB", {0.62f, 0.62f, 0.0004f}), "zombie/boss_frog_leg_b", kOrderFigures, kBackTint);
    AddSprite(*Child(rig, "LegFB", {-0.48f, 0.55f, 0.0004f}), "zombie/boss_frog_leg_f", kOrderFigures, kBackTint);
    GameObject* body = Child(rig, "Body", {0.f, 0.3f, 0.f});
    // The jaw lies just behind the body sprite and shows as it swings open. As a child of Body it
    // also follows the hop.
    GameObject* jaw = Child(*body, "Jaw", {-0.42f, 0.55f, 0.0001f});
    AddSprite(*jaw, "zombie/boss_frog_jaw", kOrderFigures);
    AddSprite(*Child(*body, "Sprite", {}), "zombie/boss_frog_body", kOrderFigures);
    Child(*body, "Muzzle", {-1.1f, 0.8f, 0.f});
    AddSprite(*Child(rig, "LegBF", {0.5f, 0.58f, -0.0002f}), "zombie/boss_frog_leg_b", kOrderFigures);
    AddSprite(*Child(rig, "LegFF", {-0.62f, 0.52f, -0.0002f}), "zombie/boss_frog_leg_f", kOrderFigures);

    const float hop = 1.0f;
    // Half a sine over the first half of the cycle, then zero: 1 at p = 0.25, back to 0 at p =
    // 0.5. The frog is in the air for 0.5 s and sits for 0.5 s, and the loop closes on the ground.
    auto bounce = [](float p) { return p < 0.5f ? std::sin(p * 2.f * eng::mathf::PI) : 0.f; };
    std::vector<eng::AnimClip> clips;
    // Every track uses the same bounce, so the parts peak together at 0.25 s: Body at 0.3 + 0.45 =
    // 0.75, back legs at -35 degrees and front legs at 25.
    clips.push_back(
        Clip("walk", hop, true,
             {Wave(
                  "Rig/Body", AnimProperty::PosY, hop, [=](float p) { return 0.3f + 0.45f * bounce(p); }, 16),
              Wave(
                  "Rig/Body", AnimProperty::Rotation, hop, [=](float p) { return 8.f * bounce(p); }, 16),
              Wave(
                  "Rig/LegBF", AnimProperty::Rotation, hop, [=](float p) { return -35.f * bounce(p); }, 16),
              Wave(
                  "Rig/LegBB", AnimProperty::Rotation, hop, [=](float p) { return -35.f * bounce(p); }, 16),
              Wave(
                  "Rig/LegFF", AnimProperty::Rotation, hop, [=](float p) { return 25.f * bounce(p); }, 16),
              Wave(
                  "Rig/LegFB", AnimProperty::Rotation, hop, [=](float p) { return 25.f * bounce(p); }, 16),
              Wave(
                  "Rig/Body/Jaw", AnimProperty::Rotation, hop, [=](float p) { return 6.f * bounce(p); }, 16)}));
    clips.push_back(
        Clip("idie", 1.4f, true,
             {Wave("Rig/Body", AnimProperty::PosY, 1.4f, [](float p) { return 0.3f + 0.02f * Sin01(p); }),
              Keys("Rig/Body", AnimProperty::Rotation, {{0.f, 0.f}, {1.4f, 0.f}}),
              Wave("Rig/Body/Jaw", AnimProperty::Rotation, 1.4f, [](float p) { return 3.f + 3.f * Sin01(p); })}));
    // The jaw stays wide open at 34 degrees from 0.3 s to 0.55 s, while Body rocks from -6 to 6
    // degrees.
    clips.push_back(
        Clip("attack", 0.8f, true,
             {Keys("Rig/Body", AnimProperty::Rotation, {{0.f, 0.f}, {0.3f, -6.f}, {0.45f, 6.f}, {0.8f, 0.f}}),
              Keys("Rig/Body/Jaw", AnimProperty::Rotation, {{0.f, 3.f}, {0.3f, 34.f}, {0.55f, 34.f}, {0.8f, 3.f}})}));
    clips.push_back(Clip("die", 0.5f, false,
                         {Keys("Rig/Body", AnimProperty::Rotation, {{0.f, 0.f}, {0.5f, -30.f}}),
                          Keys("Rig/Body/Jaw", AnimProperty::Rotation, {{0.f, 0.f}, {0.5f, 40.f}})}));
    Controller(f, data.eZombie, std::move(clips), "walk");
}

}  // namespace

// The factory is read each time a figure is built, so a change affects zombies created afterwards.
// An empty factory brings back the default component.
void SetZombieFactory(ZK kind, ZombieFactory factory) { Factories()[static_cast<size_t>(kind)] = std::move(factory); }

// The builder keeps a pointer to `data`, not a copy, so the record has to stay at its address as
// long as the template is used. Later changes to the record show up in the next figure built.
eng::Template ZombieTemplate(ZombieData& data) {
    ZombieData* d = &data;
    return eng::Template("Zombie_" + Name(data.eZombie), [d](GameObject& root) {
        // Kinds not named here are built as humanoids, the remaining bosses included, so a new
        // kind needs either a case or a humanoid geometry.
        switch (d->eZombie) {
            case ZK::dog:
                BuildDog(root, *d);
                break;
            case ZK::spdier_blue:
            case ZK::spider_yellow:
                BuildSpider(root, *d);
                break;
            case ZK::ruoi:
            case ZK::muoi:
                BuildInsect(root, *d);
                break;
            case ZK::boss_frog:
                BuildFrog(root, *d);
                break;
            default:
                BuildHumanoid(root, *d);
                break;
        }
    });
}

std::vector<std::shared_ptr<ZombieData>> LoadZombieCatalog(std::string& error) {
    // Comes first, so that the flyers and bosses have their own components and templates
    // registered before their records are loaded.
    RegisterZombieVariants();
    std::vector<std::shared_ptr<ZombieData>> all;
    // Relies on the kinds being numbered from 0 without gaps. Their count must also fit the arrays
    // of 14 that are indexed by kind.
    for (int k = 0; k < EnumCount<ZK>(); ++k) {
        auto data = LoadZombieData(static_cast<ZK>(k), error);
        // One kind that fails to load voids the whole catalog: the caller gets an empty list and
        // the loader's `error`.
        if (!data) return {};
        // The record holds a template that points back at the record itself. Moving the shared
        // pointer leaves the record in place, but a copy of the record would carry a template
        // still bound to the original.
        data->objPrefab = ZombieTemplate(*data);
        all.push_back(std::move(data));
    }
    return all;
}

}  // namespace barricade::content
