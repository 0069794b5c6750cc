/*
 * Keeps a per-world list of enabled renderers and turns sprites, lines and text into draw list
 * calls. Enabling adds a renderer to the list and disabling takes it out in constant time, through
 * the index each one stores. Each Emit combines the camera's matrix with the object's own, so what
 * it submits is placed in screen pixels.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/render/image.h"

namespace eng {

const Sprite* WhiteSprite() { return SpriteAtlas::Get("ui/white"); }

const std::vector<Renderer*>& Renderer::all() {
    // A shared empty list, so the returned reference stays valid when there is no current world.
    static const std::vector<Renderer*> none;
    World* w = World::Current();
    return w ? all(*w) : none;
}

void Renderer::OnEnable() {
    Registry& reg = world().Local<Registry>();
    // A fresh number on each enable: a renderer switched off and on again draws after its equals.
    sequence_ = reg.nextSequence++;
    index_ = static_cast<int>(reg.live.size());
    reg.live.push_back(this);
}

void Renderer::OnDisable() {
    if (index_ < 0) return;
    auto& live = world().Local<Registry>().live;
    // The last entry fills the gap: removing A from A, B, C leaves C, B. Drawing doesn't depend on
    // this order, as frames are sorted by key. `index_` is reset last because `last` may be this
    // very renderer.
    Renderer* last = live.back();
    live[static_cast<size_t>(index_)] = last;
    last->index_ = index_;
    live.pop_back();
    index_ = -1;
}

void SpriteRenderer::Emit(DrawList& dl, const Affine2& toScreen, float) {
    if (!sprite) return;
    SpriteQuad q;
    q.sprite = sprite;
    q.size = size;
    q.pivot = sprite->pivot;
    q.color = color;
    q.flipX = flipX;
    q.flipY = flipY;
    q.sliced = sliced;
    q.borderScale = 1.f / sprite->pixelsPerUnit;
    q.fill = fill;
    q.fillAmount = fillAmount;
    q.fillOrigin = fillOrigin;
    dl.Sprite(q, toScreen * transform().WorldMatrix());
}

void LineRenderer::Emit(DrawList& dl, const Affine2& toScreen, float pixelsPerUnit) {
    if (positions.size() < 2) return;
    const Sprite* s = sprite ? sprite : WhiteSprite();
    if (!s) return;
    // World-space points need only the camera's matrix; otherwise the object's transform comes
    // first.
    const Affine2 m = useWorldSpace ? toScreen : toScreen * transform().WorldMatrix();
    const size_t n = positions.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // Position along the line by point index, not by length: with 3 points the segments run 0
        // to 0.5 and 0.5 to 1.
        const float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
        const Vector3 a3 = m.Apply(positions[i]), b3 = m.Apply(positions[i + 1]);
        const Vector2 a = a3.xy(), b = b3.xy();
        const Vector2 dir = (b - a).normalized();
        const Vector2 nrm{-dir.y, dir.x};
        const float wa = (startWidth + (endWidth - startWidth) * t0) * pixelsPerUnit * 0.5f;
        const float wb = (startWidth + (endWidth - startWidth) * t1) * pixelsPerUnit * 0.5f;
        const Color c{startColor.r + (endColor.r - startColor.r) * t0, startColor.g + (endColor.g - startColor.g) * t0,
                      startColor.b + (endColor.b - startColor.b) * t0, startColor.a + (endColor.a - startColor.a) * t0};
        // A screen-space quad; the sprite runs along the segment.
        SpriteQuad q;
        q.sprite = s;
        q.color = c;
        const float len = (b - a).magnitude();
        // A quad has a single width, so it takes the wider end of its segment.
        q.size = {len, std::max(wa, wb) * 2.f};
        // Pivot at the middle of the left edge, so the quad starts at `a` and extends along `dir`.
        q.pivot = {0.f, 0.5f};
        Affine2 place;
        place.a = dir.x;
        place.b = dir.y;
        place.c = nrm.x;
        place.d = nrm.y;
        place.tx = a.x;
        place.ty = a.y;
        dl.Sprite(q, place);
    }
}

void TextMesh::Emit(DrawList& dl, const Affine2& toScreen, float pixelsPerUnit) {
    if (text.empty()) return;
    const Affine2 m = toScreen * transform().WorldMatrix();
    // Pixels per local unit along the object's own axes (its scale included).
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (scale <= 0.f) return;
    TextStyle st;
    // Rasterise at the drawn size, in steps of 2 px so animated scales reuse textures.
    st.pixelSize = std::max(6, static_cast<int>(std::lround(characterSize * scale / 2.f)) * 2);
    st.bold = bold;
    // A requested outline is at least one pixel wide, however small the text is drawn.
    st.outline = outline > 0.f ? std::max(1, static_cast<int>(std::lround(outline * scale))) : 0;
    st.outlineRGBA = Image::FromColor(outlineColor);
    (void)pixelsPerUnit;
    // The local frame flips y (screen y grows downwards); DrawList::Text expects y-up local units.
    dl.Text(text, st, color, m, {0.f, 0.f}, alignX, alignY, scale);
}

}  // namespace eng
