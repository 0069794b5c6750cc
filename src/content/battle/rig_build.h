#pragma once
// Helpers the battle templates are built with: child objects, sprites and
// animation clips sampled from simple periodic motions.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"

namespace barricade::content {

/// A child at a local position (z orders the parts of one figure: larger is farther).
eng::GameObject* Child(eng::GameObject& parent, const char* name, eng::Vector3 local);
/// A sprite renderer on `obj` showing the named sprite.
eng::SpriteRenderer* AddSprite(eng::GameObject& obj, std::string_view sprite, int order,
                               eng::Color tint = eng::Color::white());

/// A looping track of `n` keys sampling `fn(phase)` over one cycle, phase in [0, 1].
eng::AnimTrack Wave(const std::string& path, eng::AnimProperty prop, float length,
                    const std::function<float(float)>& fn, int n = 12);
/// A track through the given (time, value) keys.
eng::AnimTrack Keys(const std::string& path, eng::AnimProperty prop, std::vector<std::pair<float, float>> keys);
/// A sprite-frame track showing the frames one after another over `length`.
eng::AnimTrack Frames(const std::string& path, const std::vector<std::string>& sprites, float length);

eng::AnimClip Clip(std::string name, float length, bool loop, std::vector<eng::AnimTrack> tracks);

/// A controller of one state played at once.
std::shared_ptr<const eng::AnimatorController> OneState(eng::AnimClip clip);

/// sin of a full turn times the phase.
float Sin01(float phase);

}  // namespace barricade::content
