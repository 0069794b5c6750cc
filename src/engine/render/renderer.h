#pragma once
// World-space drawables. Each enabled renderer is drawn by every camera that
// draws the world, ordered by sorting layer, then order in layer, then depth
// (larger z is farther away and drawn first), then the order they appeared.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"

namespace eng {

class Renderer : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// Emits this renderer's triangles. `toScreen` maps world to screen pixels.
    virtual void Emit(DrawList& dl, const Affine2& toScreen, float pixelsPerUnit) = 0;

    /// The enabled renderers of a world (of the current world without one).
    static const std::vector<Renderer*>& all(World& world) { return world.Local<Registry>().live; }
    static const std::vector<Renderer*>& all();
    uint64_t sequence() const { return sequence_; }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    struct Registry {
        std::vector<Renderer*> live;
        uint64_t nextSequence = 1;
    };
    int index_ = -1;
    uint64_t sequence_ = 0;
};

class SpriteRenderer final : public Renderer {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    /// Zero: the sprite's natural size; otherwise the drawn size in world units
    /// (9-slice when the sprite has borders and `sliced` is set).
    Vector2 size{};
    bool sliced = false;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.f;
    int fillOrigin = 0;

    void SetSprite(const Sprite* s) { sprite = s; }
    void Emit(DrawList& dl, const Affine2& toScreen, float pixelsPerUnit) override;
};

/// A polyline drawn as a strip of quads; a sprite, when set, is stretched along it.
class LineRenderer final : public Renderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();
    const Sprite* sprite = nullptr;  // falls back to the plain white sprite

    void SetPositions(std::initializer_list<Vector3> pts) { positions.assign(pts); }
    void Emit(DrawList& dl, const Affine2& toScreen, float pixelsPerUnit) override;
};

/// Text placed in the world (floating damage numbers and the like).
class TextMesh final : public Renderer {
public:
    std::string text;
    /// Height of a line in world units.
    float characterSize = 0.5f;
    Color color = Color::white();
    float alignX = 0.5f, alignY = 0.5f;
    bool bold = true;
    float outline = 0.08f;  // world units; 0 = none
    Color outlineColor = Color::black();

    void Emit(DrawList& dl, const Affine2& toScreen, float pixelsPerUnit) override;
};

/// The white square every solid shape is drawn with (art registers it).
const Sprite* WhiteSprite();

}  // namespace eng
