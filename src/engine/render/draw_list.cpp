/*
 * Turns sprites, solid quads, text and raw triangles into one vertex and index buffer, and sends
 * it to the backend when the texture or clip changes. Begin must come first, since it sets the
 * backend. Each drawing call then goes through Use, which flushes on a texture change and records
 * the texture size that pixel rectangles are divided by. A final Flush is needed after the last
 * drawing call, or the remaining triangles are not sent.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

Vector2 Apply(const Affine2& m, Vector2 p) { return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty}; }
}  // namespace

// Triangles still waiting are dropped, not drawn. Resetting the texture makes the next Use ask for
// the size again. The counters carry on until ResetCounters.
void DrawList::Begin(IRenderBackend* backend) {
    backend_ = backend;
    tex_ = kNoTexture;
    verts_.clear();
    idx_.clear();
}

void DrawList::Use(TextureId tex) {
    if (tex == tex_) return;
    // The waiting triangles belong to the old texture, so they must go out before tex_ changes.
    Flush();
    tex_ = tex;
    texSize_ = backend_ ? backend_->TextureSize(tex) : Vector2{1.f, 1.f};
    // Texture coordinates are divided by this size, so an unknown or empty size becomes 1 rather
    // than zero.
    if (texSize_.x <= 0.f) texSize_.x = 1.f;
    if (texSize_.y <= 0.f) texSize_.y = 1.f;
}

void DrawList::Flush() {
    if (!idx_.empty() && backend_) {
        backend_->DrawTriangles(tex_, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                                static_cast<int>(idx_.size()));
        ++drawCalls_;
    }
    // The buffers are emptied even without a backend. The texture stays selected, so drawing can
    // go on with the same one.
    verts_.clear();
    idx_.clear();
}

void DrawList::SetClip(const Rect* pixelRect) {
    // Waiting triangles were added under the old clip and must be drawn before it changes.
    Flush();
    if (backend_) backend_->SetClip(pixelRect);
}

void DrawList::PushQuad(const Vector2 p[4], const Vector2 uv[4], Color c) {
    // Indices count from the start of the current batch, so the first new vertex is the present
    // buffer size. With 8 vertices waiting, the quad uses indices 8 to 11.
    const int base = static_cast<int>(verts_.size());
    const uint8_t r = ToByte(c.r), g = ToByte(c.g), b = ToByte(c.b), a = ToByte(c.a);
    for (int i = 0; i < 4; ++i) verts_.push_back(Vertex{p[i].x, p[i].y, r, g, b, a, uv[i].x, uv[i].y});
    // Two triangles share the diagonal from corner 0 to corner 2, so corners must be given in
    // order around the quad.
    for (int i : {0, 1, 2, 0, 2, 3}) idx_.push_back(base + i);
    ++quads_;
}

void DrawList::Triangles(TextureId tex, const Vertex* v, int nv, const int* idx, int ni) {
    Use(tex);
    const int base = static_cast<int>(verts_.size());
    verts_.insert(verts_.end(), v, v + nv);
    // The caller's indices start at 0 for its own vertices; adding base moves them behind those
    // already in the batch.
    for (int i = 0; i < ni; ++i) idx_.push_back(base + idx[i]);
}

void DrawList::SolidQuad(const Vector2 corners[4], Color c, const eng::Sprite* white) {
    if (!white) return;
    Use(white->page);
    // All four corners use the centre of the white sprite, so filtering does not reach its
    // neighbours on the page. Use has to run first, because it sets texSize_.
    const float u = (white->x + white->w * 0.5f) / texSize_.x, v = (white->y + white->h * 0.5f) / texSize_.y;
    const Vector2 uv[4] = {{u, v}, {u, v}, {u, v}, {u, v}};
    PushQuad(corners, uv, c);
}

void DrawList::Sprite(const SpriteQuad& q, const Affine2& m) {
    const eng::Sprite* s = q.sprite;
    if (!s || q.color.a <= 0.f) return;
    Use(s->page);
    // One positive component is enough for the whole of q.size to be used.
    const Vector2 size = (q.size.x > 0.f || q.size.y > 0.f) ? q.size : s->WorldSize();
    // The pivot lands on local (0, 0): with pivot 0.25 and width 4 the sprite spans -1 to 3.
    const float x0 = -q.pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -q.pivot.y * size.y, y1 = y0 + size.y;
    // Texture coordinates of the sprite's rect; v grows downwards on the page.
    float u0 = s->x / texSize_.x, u1 = (s->x + s->w) / texSize_.x;
    float vTop = s->y / texSize_.y, vBot = (s->y + s->h) / texSize_.y;
    if (q.flipX) std::swap(u0, u1);
    if (q.flipY) std::swap(vTop, vBot);

    auto quad = [&](float ax, float ay, float bx, float by, float ua, float va, float ub, float vb) {
        const Vector2 p[4] = {Apply(m, {ax, by}), Apply(m, {bx, by}), Apply(m, {bx, ay}), Apply(m, {ax, ay})};
        const Vector2 uv[4] = {{ua, vb}, {ub, vb}, {ub, va}, {ua, va}};
        PushQuad(p, uv, q.color);
    };
    // (ua, va) is the texture point of local (ax, ay): bottom-left.

    if (q.sliced && s->borders.Sliced()) {
        const SpriteBorders& b = s->borders;
        float l = b.left * q.borderScale, r = b.right * q.borderScale;
        float bt = b.bottom * q.borderScale, tp = b.top * q.borderScale;
        // Borders wider than the sprite are scaled down until they just meet: two of 3 units in a
        // width of 4 become 2 each. The middle column then has no width and is skipped below.
        if (l + r > size.x && l + r > 0.f) {
            const float k = size.x / (l + r);
            l *= k;
            r *= k;
        }
        if (bt + tp > size.y && bt + tp > 0.f) {
            const float k = size.y / (bt + tp);
            bt *= k;
            tp *= k;
        }
        const float xs[4] = {x0, x0 + l, x1 - r, x1};
        const float ys[4] = {y0, y0 + bt, y1 - tp, y1};
        const float du = (u1 - u0), dv = (vBot - vTop);
        const float us[4] = {u0, u0 + du * b.left / s->w, u1 - du * b.right / s->w, u1};
        // These run from bottom to top like ys, so v moves from vBot to vTop.
        const float vs[4] = {vBot, vBot - dv * b.bottom / s->h, vTop + dv * b.top / s->h, vTop};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
            }
        return;
    }

    const float amount = std::clamp(q.fillAmount, 0.f, 1.f);
    switch (q.fill) {
        case FillMethod::None:
            quad(x0, y0, x1, y1, u0, vBot, u1, vTop);
            return;
        case FillMethod::Horizontal: {
            if (amount <= 0.f) return;
            // Geometry and texture are cut by the same share, so the picture is uncovered rather
            // than squeezed. At amount 0.25 a sprite 4 units wide shows its first unit with the
            // first quarter of its texture.
            if (q.fillOrigin == 0)
                quad(x0, y0, x0 + size.x * amount, y1, u0, vBot, u0 + (u1 - u0) * amount, vTop);
            else
                quad(x1 - size.x * amount, y0, x1, y1, u1 - (u1 - u0) * amount, vBot, u1, vTop);
            return;
        }
        case FillMethod::Vertical: {
            if (amount <= 0.f) return;
            if (q.fillOrigin == 0)
                quad(x0, y0, x1, y0 + size.y * amount, u0, vBot, u1, vBot + (vTop - vBot) * amount);
            else
                quad(x0, y1 - size.y * amount, x1, y1, u0, vTop - (vTop - vBot) * amount, u1, vTop);
            return;
        }
        case FillMethod::Radial360: {
            if (amount <= 0.f) return;
            if (amount >= 1.f) {
                quad(x0, y0, x1, y1, u0, vBot, u1, vTop);
                return;
            }
            // A fan from the centre, sweeping from the origin side.
            const float startDeg[4] = {-90.f, 0.f, 90.f, 180.f};
            // The mask keeps the index within the four entries for any fillOrigin.
            const float start = startDeg[q.fillOrigin & 3] * mathf::Deg2Rad;
            // Local y points up, so a negative angle turns clockwise.
            const float sweep = amount * 2.f * mathf::PI * (q.fillClockwise ? -1.f : 1.f);
            // A half fill uses 24 steps; very small amounts still get 2.
            const int steps = std::max(2, static_cast<int>(amount * 48.f));
            const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
            const float hx = size.x * 0.5f, hy = size.y * 0.5f;
            // Finds where a ray from the centre leaves the rectangle: the nearer of the vertical
            // and horizontal sides wins. A ray almost parallel to a side gets a huge distance for
            // it instead of a division by zero.
            auto boundary = [&](float ang) {
                const float dx = std::cos(ang), dy = std::sin(ang);
                const float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
                const float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
                const float t = std::min(tx, ty);
                return Vector2{cx + dx * t, cy + dy * t};
            };
            auto uvOf = [&](Vector2 p) {
                const float fx = (p.x - x0) / size.x, fy = (p.y - y0) / size.y;
                return Vector2{u0 + (u1 - u0) * fx, vBot + (vTop - vBot) * fy};
            };
            const int base = static_cast<int>(verts_.size());
            const uint8_t r = ToByte(q.color.r), g = ToByte(q.color.g), b = ToByte(q.color.b), a = ToByte(q.color.a);
            auto push = [&](Vector2 local) {
                const Vector2 sp = Apply(m, local);
                const Vector2 uv = uvOf(local);
                verts_.push_back(Vertex{sp.x, sp.y, r, g, b, a, uv.x, uv.y});
            };
            push({cx, cy});
            for (int i = 0; i <= steps; ++i) push(boundary(start + sweep * static_cast<float>(i) / steps));
            // The fan has steps + 2 vertices: the centre at base, then the rim. The last triangle
            // ends at base + steps + 1.
            for (int i = 0; i < steps; ++i) {
                idx_.push_back(base);
                idx_.push_back(base + 1 + i);
                idx_.push_back(base + 2 + i);
            }
            // The whole fan counts as one quad.
            ++quads_;
            return;
        }
    }
}

void DrawList::Text(const std::string& text, const TextStyle& style, Color c, const Affine2& m, Vector2 box,
                    float alignX, float alignY, float pixelScale) {
    if (!backend_ || text.empty() || c.a <= 0.f || pixelScale <= 0.f) return;
    TextStyle lined = style;
    lined.lineAlign = alignX;  // lines follow the box's own alignment
    const TextTexture t = backend_->Text(text, lined);
    if (t.id == kNoTexture || t.width <= 0) return;
    Use(t.id);
    // The texture is measured in pixels: 200 pixels at a pixelScale of 2 cover 100 local units.
    float tw = t.width / pixelScale, th = t.height / pixelScale;
    // Shrink to fit the box rather than spill out of it.
    if (box.x > 0.f && tw > box.x) {
        // Both sides shrink by the same factor, so letters keep their proportions. Only the width
        // is tested; a box width of 0 means no limit.
        const float k = box.x / tw;
        tw *= k;
        th *= k;
    }
    // The box is centred on the local origin. In a box 10 wide, text 4 wide starts at -5, -2 or 1
    // for alignX 0, 0.5 or 1.
    const float bx0 = -box.x * 0.5f, by0 = -box.y * 0.5f;
    const float x0 = bx0 + (box.x - tw) * alignX;
    const float y0 = by0 + (box.y - th) * alignY;
    const Vector2 p[4] = {Apply(m, {x0, y0 + th}), Apply(m, {x0 + tw, y0 + th}), Apply(m, {x0 + tw, y0}),
                          Apply(m, {x0, y0})};
    const Vector2 uv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    // Text textures are addressed 0..1 regardless of their pixel size.
    const Vector2 saved = texSize_;
    PushQuad(p, uv, c);
    texSize_ = saved;
}

}  // namespace eng
