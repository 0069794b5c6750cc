#pragma once
// The proportions of the figures built from parts, shared by the art that
// draws the parts and the templates that join them, so every joint sits on
// the pixel the art put it on. Sizes are pixels at 100 px per unit.
#include <string_view>

#include "engine/math/vec.h"

namespace barricade::content::art {

/// A figure with a human build (walkers, two bosses), facing left.
///   leg:   pivot 4 px under its top (the hip); the foot is at its bottom.
///   torso: pivot 6 px over its bottom edge, on the hip line.
///   head:  pivot 8 px over its bottom edge (the neck), 8 px under the torso's top.
///   arm:   pivot 5 px under its top (the shoulder), 16 px under the torso's top.
struct HumanoidGeom {
    std::string_view kind;
    int legW, legH;
    int torsoW, torsoH;
    int headW, headH;
    int armW, armH;
    float rigScale;  // the whole figure's scale in the world

    float hipY() const { return (legH - 4) / 100.f; }
    float neckY() const { return (torsoH - 6 - 8) / 100.f; }       // from the hip line
    float shoulderY() const { return (torsoH - 6 - 16) / 100.f; }  // from the hip line
    float handY() const { return -(armH - 5 - 8) / 100.f; }        // from the shoulder
    float hatY() const { return (headH - 8) * 0.80f / 100.f; }     // from the neck
    eng::Vector2 legPivot() const { return {0.5f, 1.f - 4.f / legH}; }
    eng::Vector2 torsoPivot() const { return {0.5f, 6.f / torsoH}; }
    eng::Vector2 headPivot() const { return {0.5f, 8.f / headH}; }
    eng::Vector2 armPivot() const { return {0.5f, 1.f - 5.f / armH}; }
    /// Top of the figure over the feet, in world units (before rigScale).
    float heightUnits() const { return hipY() + neckY() + (headH - 8) / 100.f; }
};

inline constexpr HumanoidGeom kHumanoids[] = {
    {"zombie_1", 28, 62, 60, 72, 64, 66, 22, 58, 1.0f},    {"zombie_2", 34, 56, 92, 84, 70, 64, 28, 58, 1.0f},
    {"zombie_3", 24, 66, 48, 70, 56, 62, 18, 60, 0.95f},   {"zombie_4", 28, 62, 62, 74, 62, 66, 22, 58, 1.0f},
    {"zombie_5", 40, 66, 96, 96, 72, 66, 36, 70, 1.12f},   {"zombie_6", 28, 64, 64, 74, 66, 70, 24, 60, 1.0f},
    {"boss_mug", 52, 70, 150, 140, 96, 88, 48, 100, 1.3f}, {"boss_soldier", 44, 84, 110, 120, 84, 84, 40, 96, 1.3f},
};

inline const HumanoidGeom* FindHumanoid(std::string_view kind) {
    for (const HumanoidGeom& g : kHumanoids)
        if (g.kind == kind) return &g;
    return nullptr;
}

}  // namespace barricade::content::art
