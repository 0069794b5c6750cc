/*
 * Turns short descriptions into engine objects and animation data for the battle templates. Child
 * and AddSprite build the object tree, while Wave, Keys and Frames make tracks that Clip gathers
 * and OneState wraps in a controller. A track finds its target by a path of child names, so the
 * names given to Child and the paths in the tracks have to agree.
 */
#include "content/battle/rig_build.h"

#include <cmath>

#include "content/battle/battle_templates.h"
#include "engine/core/world.h"
#include "engine/render/atlas.h"

namespace barricade::content {

const eng::Sprite* Spr(std::string_view name) { return eng::SpriteAtlas::Get(name); }

float Sin01(float phase) { return std::sin(phase * 2.f * eng::mathf::PI); }

eng::GameObject* Child(eng::GameObject& parent, const char* name, eng::Vector3 local) {
    eng::GameObject* o = parent.world().CreateObject(name, &parent);
    o->transform().SetLocalPosition(local);
    return o;
}

eng::SpriteRenderer* AddSprite(eng::GameObject& obj, std::string_view sprite, int order, eng::Color tint) {
    auto* r = obj.AddComponent<eng::SpriteRenderer>();
    r->sprite = Spr(sprite);
    r->sortingOrder = order;
    r->color = tint;
    return r;
}

// Samples both ends, so there are n + 1 keys: 12 steps over 0.6 s give 13 keys, 0.05 s apart. A
// function with a period of one ends where it began, so the loop has no jump. `n` must be above
// zero, as it is the divisor.
eng::AnimTrack Wave(const std::string& path, eng::AnimProperty prop, float length,
                    const std::function<float(float)>& fn, int n) {
    eng::AnimTrack t;
    t.path = path;
    t.property = prop;
    for (int i = 0; i <= n; ++i) {
        const float phase = static_cast<float>(i) / static_cast<float>(n);
        t.keys.push_back({phase * length, fn(phase), nullptr});
    }
    return t;
}

eng::AnimTrack Keys(const std::string& path, eng::AnimProperty prop, std::vector<std::pair<float, float>> keys) {
    eng::AnimTrack t;
    t.path = path;
    t.property = prop;
    for (auto [time, value] : keys) t.keys.push_back({time, value, nullptr});
    return t;
}

eng::AnimTrack Frames(const std::string& path, const std::vector<std::string>& sprites, float length) {
    eng::AnimTrack t;
    t.path = path;
    t.property = eng::AnimProperty::SpriteFrame;
    // Three frames over 0.6 s start at 0, 0.2 and 0.4. An empty list skips the division and gives
    // a track without keys.
    const float step = sprites.empty() ? length : length / static_cast<float>(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) t.keys.push_back({step * static_cast<float>(i), 0.f, Spr(sprites[i])});
    // Holds the last frame to the end of the clip.
    if (!sprites.empty()) t.keys.push_back({length, 0.f, Spr(sprites.back())});
    return t;
}

eng::AnimClip Clip(std::string name, float length, bool loop, std::vector<eng::AnimTrack> tracks) {
    eng::AnimClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.tracks = std::move(tracks);
    return c;
}

std::shared_ptr<const eng::AnimatorController> OneState(eng::AnimClip clip) {
    auto c = std::make_shared<eng::AnimatorController>();
    // The name has to be copied before the clip is moved away on the next line.
    c->defaultState = clip.name;
    c->clips.push_back(std::move(clip));
    return c;
}

}  // namespace barricade::content
