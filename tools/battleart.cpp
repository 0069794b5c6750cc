// Looks at the battle art without a window: writes PNGs of the sprites, of
// every zombie kind posed by its animator, and of the stand-in battle scene
// drawn by a small software rasteriser.
//
//   build/tools/battleart sheet /tmp/sheet.png [prefix]     every battle sprite (or those starting with prefix)
//   build/tools/battleart piece zombie/dog_head /tmp/p.png [scale]
//   build/tools/battleart kinds /tmp/kinds.png               each kind: walking, attacking, dying
//   build/tools/battleart scene /tmp/scene.png [seconds]     the test battle after some seconds of play
//   build/tools/battleart zoom zombie_2 /tmp/z.png            one kind up close in four poses
//   build/tools/battleart siege /tmp/siege.png               every defence, the line bitten and burning, effects
//   build/tools/battleart missing -                          names without a drawing
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "battle/effect_camera.h"
#include "battle/soldier.h"
#include "battle/zombie.h"
#include "content/art/battle_art.h"
#include "content/art/battle_art_names.h"
#include "content/art/glyphs.h"
#include "content/art/kit.h"
#include "content/battle/battle_templates.h"
#include "content/managers.h"
#include "data/game_catalog.h"
#include "data/zombie_data.h"
#include "engine/diag/log.h"
#include "engine/math/random.h"
#include "engine/render/animator.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/png.h"
#include "engine/render/render_system.h"
#include "engine/resources/platform_info.h"
#include "events/the_event_manager.h"
#include "platform/headless/headless_runner.h"
#include "testing/test_battle_scene.h"

namespace art = barricade::content::art;

namespace {

using eng::Color;
using eng::Image;
using eng::Vector2;

// Textured, tinted triangles into an Image, alpha blended, bilinear.
class SoftBackend final : public eng::IRenderBackend {
public:
    SoftBackend(int w, int h) : target(w, h, Image::Pack(0, 0, 0, 255)) {}
    Image target;

    Vector2 DrawableSize() const override { return {float(target.Width()), float(target.Height())}; }
    void BeginFrame() override {}
    void EndFrame() override {}
    // A null rectangle clears the whole target; any other is cut to the image's bounds. The given
    // alpha is ignored and 1 is written, so cleared areas are opaque in the saved PNG.
    void Clear(Color c, const eng::Rect* r) override {
        const int x0 = r ? int(r->x) : 0, y0 = r ? int(r->y) : 0;
        const int x1 = r ? int(r->x + r->width) : target.Width(), y1 = r ? int(r->y + r->height) : target.Height();
        const uint32_t p = Image::FromColor({c.r, c.g, c.b, 1.f});
        for (int y = std::max(0, y0); y < std::min(target.Height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(target.Width(), x1); ++x) target.Set(x, y, p);
    }
    // The rectangle is kept as given, even if it reaches past the target; Triangle intersects it
    // with the image when it draws.
    void SetClip(const eng::Rect* r) override {
        clip_ = r ? *r : eng::Rect{0, 0, float(target.Width()), float(target.Height())};
    }
    // An unknown texture reports 1 by 1 rather than 0 by 0, so a caller that divides by the size
    // does not divide by zero.
    eng::Vector2 TextureSize(eng::TextureId t) const override {
        const Image* img = Tex(t);
        return img ? Vector2{float(img->Width()), float(img->Height())} : Vector2{1, 1};
    }
    // Draws a string the first time it is asked for and keeps the image, found again by text,
    // pixel size and outline width. The letters are filled white so that the vertex colour,
    // multiplied in by Triangle, decides how they look.
    eng::TextTexture Text(const std::string& text, const eng::TextStyle& style) override {
        if (text.empty()) return {};
        const std::string key = text + "#" + std::to_string(style.pixelSize) + "#" + std::to_string(style.outline);
        auto it = texts_.find(key);
        if (it == texts_.end()) {
            art::GlyphStyle gs;
            gs.capHeight = float(style.pixelSize) * 0.72f;
            // The margin leaves room for the outline and 4 pixels more on each side. With a pixel
            // size of 50 and an outline of 2, the capitals are 36 high, pad is 6 and the image is
            // 48 high.
            const float pad = float(style.outline) + 4.f;
            const int w = int(art::TextWidth(text, gs) + pad * 2.f), h = int(gs.capHeight + pad * 2.f);
            Image img(std::max(w, 1), std::max(h, 1));
            const eng::Shape s = art::TextShape(text, {pad, pad}, gs);
            // The outline is the same shape grown outwards and filled first; the white letters
            // then cover its middle and leave only the rim.
            if (style.outline > 0) img.FillShape(s.Offset(float(style.outline)), Image::ToColor(style.outlineRGBA));
            img.FillShape(s, Color::white());
            // The map stores an index and not a pointer, because growing the vector can move the
            // images.
            textImages_.push_back(std::move(img));
            it = texts_.emplace(key, int(textImages_.size() - 1)).first;
        }
        const Image& img = textImages_[size_t(it->second)];
        return {kTextBase + it->second, img.Width(), img.Height()};
    }
    // Takes the indices in threes and ignores a remainder of one or two. The indices are not
    // checked against the vertex count.
    void DrawTriangles(eng::TextureId tex, const eng::Vertex* v, int, const int* idx, int ni) override {
        const Image* img = Tex(tex);
        for (int i = 0; i + 2 < ni; i += 3) Triangle(img, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
    }

private:
    // Splits the texture ids in two: from 1048576 up they count into textImages_, below that they
    // are atlas pages. This lets Text hand out ids that do not clash with pages as long as there
    // are fewer pages than that.
    static constexpr int kTextBase = 1 << 20;
    // Gives null for an id in neither range, and Triangle then fills with the plain vertex colour.
    const Image* Tex(eng::TextureId t) const {
        if (t >= kTextBase)
            return size_t(t - kTextBase) < textImages_.size() ? &textImages_[size_t(t - kTextBase)] : nullptr;
        return t >= 0 && t < eng::SpriteAtlas::PageCount() ? &eng::SpriteAtlas::Page(t) : nullptr;
    }
    // Bilinear lookup with u and v from 0 to 1. Texel centres lie at halves, hence the 0.5: with a
    // width of 4, u = 0.5 gives x = 1.5, so columns 1 and 2 count half each. At u = 0 the left
    // neighbour is column -1, which is why the texels are read clamped.
    static Color Sample(const Image& img, float u, float v) {
        const float x = u * img.Width() - 0.5f, y = v * img.Height() - 0.5f;
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const float fx = x - x0, fy = y - y0;
        float r = 0, g = 0, b = 0, a = 0;
        for (int k = 0; k < 4; ++k) {
            const int xx = x0 + (k & 1), yy = y0 + (k >> 1);
            const float w = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
            const Color c = Image::ToColor(img.GetClamped(xx, yy));
            // Colours are weighted by their alpha and divided by the total at the end, so that
            // clear texels do not darken the edges. Half opaque red and half clear black gives
            // pure red at alpha 0.5, not dark red.
            r += c.r * c.a * w, g += c.g * c.a * w, b += c.b * c.a * w, a += c.a * w;
        }
        // When all four texels are clear there is no alpha to divide by.
        return a > 1e-6f ? Color{r / a, g / a, b / a, a} : Color::clear();
    }
    // Visits the pixels of the triangle's bounding box, cut to the clip rectangle and the target,
    // and keeps those whose three weights are not negative. The area is signed and the weights are
    // divided by it, so both windings are drawn and a mirrored sprite does not vanish.
    void Triangle(const Image* img, const eng::Vertex& a, const eng::Vertex& b, const eng::Vertex& c) {
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // A triangle squashed to a line covers nothing, and its area would be a division by zero
        // below.
        if (std::fabs(area) < 1e-6f) return;
        const int x0 = std::max(int(std::floor(std::min({a.x, b.x, c.x}))), int(clip_.x));
        const int x1 = std::min(int(std::ceil(std::max({a.x, b.x, c.x}))), int(clip_.x + clip_.width));
        const int y0 = std::max(int(std::floor(std::min({a.y, b.y, c.y}))), int(clip_.y));
        const int y1 = std::min(int(std::ceil(std::max({a.y, b.y, c.y}))), int(clip_.y + clip_.height));
        for (int y = std::max(0, y0); y < std::min(target.Height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(target.Width(), x1); ++x) {
                // Tests the centre of the pixel, not its corner.
                const float px = x + 0.5f, py = y + 0.5f;
                const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                const float w2 = 1.f - w0 - w1;
                // The small tolerance keeps centres that rounding puts just outside an edge, so
                // that no seam opens between two triangles that share it.
                if (w0 < -1e-4f || w1 < -1e-4f || w2 < -1e-4f) continue;
                const float u = a.u * w0 + b.u * w1 + c.u * w2, v = a.v * w0 + b.v * w1 + c.v * w2;
                Color s = img ? Sample(*img, u, v) : Color::white();
                // The tint is read from the first vertex and holds for the whole triangle. Its
                // channels run from 0 to 255, so 255 leaves the sample as it is.
                s.r *= a.r / 255.f, s.g *= a.g / 255.f, s.b *= a.b / 255.f, s.a *= a.a / 255.f;
                if (s.a > 0.f) target.Blend(x, y, s, 1.f);
            }
    }
    // Until SetClip is called the clip is wider than any target here. 1e9 still fits in an int, to
    // which Triangle converts it.
    eng::Rect clip_{0, 0, 1e9f, 1e9f};
    std::map<std::string, int> texts_;
    std::vector<Image> textImages_;
};

bool Save(const std::string& path, const Image& img) {
    std::string err;
    if (!eng::WritePng(path, img, &err)) {
        std::fprintf(stderr, "battleart: %s: %s\n", path.c_str(), err.c_str());
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", path.c_str(), img.Width(), img.Height());
    return true;
}

Image Checker(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.Set(x, y, ((x / 12 + y / 12) % 2) ? Image::Pack(150, 150, 158, 255) : Image::Pack(120, 120, 128, 255));
    return img;
}

// Both kits are drawn before the one Pack, so that the pages SoftBackend reads hold interface and
// battle sprites alike. Only the commands that stage a battle need this; the others draw their
// pieces directly.
void BuildAllArt() {
    art::BuildUiArt();
    art::BuildBattleArt();
    eng::SpriteAtlas::Pack();
}

// Draws the pieces straight from the kit, without the atlas. Names that have no drawing are passed
// over here; the missing command lists them.
int Sheet(const std::string& out, const std::string& prefix) {
    std::vector<art::ArtPiece> pieces;
    for (std::string_view n : art::kBattleArtNames) {
        if (!prefix.empty() && n.rfind(prefix, 0) != 0) continue;
        // Backgrounds are left out of the full sheet and appear only when a prefix asks for them,
        // such as "bg/".
        if (n.rfind("bg/", 0) == 0 && prefix.empty()) continue;
        art::ArtPiece p;
        if (art::DrawBattlePiece(std::string(n), p)) pieces.push_back(std::move(p));
    }
    const int cell = 200, cols = 8;
    const int rows = int((pieces.size() + cols - 1) / cols);
    // At least one row is kept, so a prefix that matches nothing still gives a valid image of
    // 1600x200.
    Image sheet = Checker(cols * cell, std::max(1, rows) * cell);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Image& im = pieces[i].image;
        // Leaves 8 pixels free on each side and never enlarges: a piece of 368x92 gets k = 184 /
        // 368 = 0.5 and is drawn at 184x46.
        const float k = std::min({1.f, (cell - 16.f) / im.Width(), (cell - 16.f) / im.Height()});
        const float w = im.Width() * k, h = im.Height() * k;
        const float x = (i % cols) * cell + (cell - w) * 0.5f, y = (i / cols) * cell + (cell - h) * 0.5f;
        sheet.BlitScaled(im, x, y, w, h);
        // The pivot, as a small cross.
        const float px = x + pieces[i].pivot.x * w, py = y + (1.f - pieces[i].pivot.y) * h;
        // The pivot's y counts up from the bottom edge while image rows run down, hence the 1 - y
        // above. A pivot y of 0.25 on a picture drawn 100 high is marked 75 below its top.
        sheet.FillShape(eng::Shape::Bar({px - 5, py}, {px + 5, py}, 0.8f), Color::rgb(0x00ffff));
        sheet.FillShape(eng::Shape::Bar({px, py - 5}, {px, py + 5}, 0.8f), Color::rgb(0x00ffff));
    }
    return Save(out, sheet) ? 0 : 1;
}

int OnePiece(const std::string& name, const std::string& out, float scale) {
    art::ArtPiece p;
    if (!art::DrawBattlePiece(name, p)) {
        std::fprintf(stderr, "battleart: no piece %s\n", name.c_str());
        return 1;
    }
    // The size is cut to whole pixels and the piece is then stretched to exactly that size, so no
    // strip of checkerboard is left over: 33 pixels at 1.5 become 49.
    Image bg = Checker(int(p.image.Width() * scale), int(p.image.Height() * scale));
    bg.BlitScaled(p.image, 0, 0, float(bg.Width()), float(bg.Height()), scale < 1.5f);
    return Save(out, bg) ? 0 : 1;
}

// The order of the members matters. The runner is built on the world and the renderer on the
// backend, so each comes after what it uses and is destroyed before it. MakeStage keeps the whole
// on the heap, so these addresses stay put when the stage is handed over.
struct Stage {
    eng::World world;
    eng::HeadlessRunner runner{world};
    barricade::content::TestBattleScene scene;
    SoftBackend backend;
    eng::RenderSystem renderer{backend};
    Stage(int w, int h) : backend(w, h) {}
};

// Attaches the renderer for a single frame, so the frames run before it leave the target
// untouched. The world moves on by that frame too. The drawer is taken off again because the
// renderer is destroyed before the world.
void Render(Stage& s) {
    s.world.SetDrawer(&s.renderer);
    s.runner.Frame();
    s.world.SetDrawer(nullptr);
}

// Builds the battle on a screen of w by h and returns null, with the reason printed, when that
// fails; the callers then exit with 1. allDefences has an effect only when a catalog was loaded.
std::unique_ptr<Stage> MakeStage(int w, int h, bool withCatalog, bool allDefences = false) {
    auto s = std::make_unique<Stage>(w, h);
    s->world.input().SetScreenSize({float(w), float(h)});
    barricade::content::TestBattleOptions o;
    o.zombiesPerKind = 4;
    o.soldier = true;
    std::string catalogError;
    if (withCatalog) o.catalog = barricade::SharedGameCatalog(&catalogError);
    // The equipped flags are set in the catalog before the scene is built from it, so that the
    // builder already finds them.
    if (o.catalog && allDefences)
        for (auto& d : o.catalog->defenses) d->ORIGINAL_DATA.bEquiped = true;
    std::string error;
    s->scene = barricade::content::BuildTestBattleScene(s->world, o, error);
    if (!s->scene.world) {
        std::fprintf(stderr, "battleart: %s\n", error.c_str());
        return nullptr;
    }
    // Callers get a scene that has already lived through one frame before they add anything to it.
    s->runner.Frame();
    return s;
}

// Lines up eleven kinds in columns, one pose to a row, and stands three bosses among them. The
// line-up is held still by the paused battle, a walking speed of 0 and, after posing, stopped
// animators.
int Kinds(const std::string& out) {
    using ZK = barricade::TheEnumManager::ZOMBIE;
    auto s = MakeStage(1280, 720, true);
    if (!s) return 1;
    s->scene.controller->eGameStatus = barricade::BattleController::GAME_STATUS::pause;  // nobody bites
    // Everything off the field but the line-up.
    struct Slot {
        ZK kind;
        float x, y;
        int pose;  // 0 walk, 1 walk later, 2 attack, 3 die
    };
    std::vector<Slot> slots;
    const ZK order[] = {ZK::zombie_1, ZK::zombie_2,    ZK::zombie_3,      ZK::zombie_4, ZK::zombie_5, ZK::zombie_6,
                        ZK::dog,      ZK::spdier_blue, ZK::spider_yellow, ZK::ruoi,     ZK::muoi};
    // The columns run from x = -8.2 to 8.3 in steps of 1.65, and the rows lie at y = 2.2, -0.1 and
    // -2.4.
    for (int i = 0; i < 11; ++i)
        for (int p = 0; p < 3; ++p) slots.push_back({order[i], -8.2f + i * 1.65f, 2.2f - p * 2.3f, p});
    std::vector<std::pair<barricade::Zombie*, int>> posed;
    for (const Slot& sl : slots) {
        using H = barricade::TheEnumManager::HAT_OF_ZOMBIE;
        using W = barricade::TheEnumManager::WEAPON_OF_ZOMBIE;
        using S = barricade::TheEnumManager::SHIELD_OF_ZOMBIE;
        // The kind's number picks its gear, so that neighbours differ yet each run gives the same
        // picture. For k = 4 the hat is 5, the shield 1 and the weapon 1. The 1 + keeps the value
        // 0 from being chosen.
        const int k = int(sl.kind);
        barricade::Zombie* z =
            s->scene.Release(sl.kind, {sl.x, sl.y}, false, sl.pose == 1 ? H(1 + k % 6) : H::NO_HAT,
                             sl.pose == 2 ? W(1 + k % 4) : W::NO_WEAPON, sl.pose == 1 ? S(1 + k % 2) : S::NO_SHIELD);
        // A kind that could not be released leaves its place empty instead of ending the run.
        if (!z) continue;
        z->fSpeedMove = 0.f;
        posed.push_back({z, sl.pose});
    }
    for (auto [z, pose] : posed) {
        // The status is set before Play, so that the state and starting point chosen on the next
        // line are the last ones asked for.
        if (pose == 2) z->SetStatus(barricade::TheEnumManager::ZOMBIE_STATUS::attack);
        z->m_animator->Play(pose == 2 ? "attack" : "move", pose == 1 ? 0.3f : 0.f);
    }
    // The bosses on the right, large.
    const ZK bosses[] = {ZK::boss_mug, ZK::boss_soldier, ZK::boss_frog};
    // The bosses are released at x = 10 and then moved by hand to x = -6.5, -1 and 4.5, at 0.8 of
    // their size.
    for (int i = 0; i < 3; ++i) {
        barricade::Zombie* b = s->scene.Release(bosses[i], {10.f, 0.f});
        b->fSpeedMove = 0.f;
        b->transform().SetPosition({-6.5f + i * 5.5f, -4.9f, -4.9f});
        b->transform().SetLocalScale({0.8f, 0.8f, 1.f});
        (void)b;
    }
    // Stopping comes after Play, so the frame run by Render shows the poses as they were set.
    for (auto [z, pose] : posed) z->m_animator->speed = 0.f;
    Render(*s);
    return Save(out, s->backend.target) ? 0 : 1;
}

// Plays the battle with a director that releases zombies and shoots, then draws only the last
// moment.
int Scene(const std::string& out, float seconds) {
    auto s = MakeStage(1280, 720, true);
    if (!s) return 1;
    auto* director = s->world.CreateObject("Director")->AddComponent<barricade::content::TestBattleDirector>();
    director->scene = &s->scene;
    director->iMaxAlive = 18;
    director->fReleaseEvery = 0.45f;
    director->fShotsPerSecond = 2.5f;
    director->iDamage = 30;
    // Counts 60 frames to a second, so the default of 12 seconds runs 720 frames. A fraction of a
    // frame is dropped.
    s->runner.Run(long(seconds * 60.f));
    Render(*s);
    std::printf("released %d, shots %d\n", director->iReleased, director->iShots);
    return Save(out, s->backend.target) ? 0 : 1;
}

// One kind up close: walking, walking later, attacking, dying (frozen mid-pose).
int Zoom(const std::string& kindName, const std::string& out) {
    // The name must match a value of the ZOMBIE enum; a wrong one is turned down before a stage is
    // built.
    const auto kind = barricade::EnumFromName<barricade::TheEnumManager::ZOMBIE>(kindName);
    if (!kind) {
        std::fprintf(stderr, "battleart: no kind %s\n", kindName.c_str());
        return 1;
    }
    auto s = MakeStage(1200, 400, true);
    if (!s) return 1;
    s->scene.controller->eGameStatus = barricade::BattleController::GAME_STATUS::pause;
    eng::Camera* cam = eng::Camera::main();
    cam->orthographicSize = 1.4f;
    cam->transform().SetPosition({2.f, -2.1f, -10.f});
    // The scene's camera component is switched off so that it cannot alter the framing chosen just
    // above.
    s->scene.camera->SetEnabled(false);
    // Bosses have other state names, so their four pictures differ: walk, walk later, idie and
    // attack, where the other kinds show move, move later, attack and die.
    const bool boss = s->scene.Kind(*kind)->bIsBoss;
    const char* states[] = {boss ? "walk" : "move", boss ? "walk" : "move", boss ? "idie" : "attack",
                            boss ? "attack" : "die"};
    const float times[] = {0.f, 0.5f, 0.45f, 0.6f};
    using H = barricade::TheEnumManager::HAT_OF_ZOMBIE;
    using W = barricade::TheEnumManager::WEAPON_OF_ZOMBIE;
    using S = barricade::TheEnumManager::SHIELD_OF_ZOMBIE;
    // The four stand at x = -0.6, 1.5, 3.6 and 5.7. The second wears a hat and a shield and the
    // third holds a weapon, so gear is seen in different poses.
    for (int i = 0; i < 4; ++i) {
        barricade::Zombie* z =
            s->scene.Release(*kind, {-0.6f + i * 2.1f, -3.3f}, false, i == 1 ? H::Hat_Viking : H::NO_HAT,
                             i == 2 ? W::Weapon_ChuyThep : W::NO_WEAPON, i == 1 ? S::shield_wood : S::NO_SHIELD);
        z->fSpeedMove = 0.f;
        z->m_animator->Play(states[i], times[i]);
        z->m_animator->speed = 0.f;
        if (boss) z->transform().SetLocalScale({0.6f, 0.6f, 1.f});
    }
    Render(*s);
    return Save(out, s->backend.target) ? 0 : 1;
}

// The line under pressure: every defence up, zombies biting, the house on
// fire, a freeze and a grenade landing.
int Siege(const std::string& out) {
    // The steps below are a timeline: each Run lets the effects started before it develop, and the
    // counts decide how far each one has come in the picture.
    auto s = MakeStage(1280, 720, true, true);
    if (!s) return 1;
    using ZK = barricade::TheEnumManager::ZOMBIE;
    const ZK kinds[] = {ZK::zombie_5,      ZK::zombie_1, ZK::dog,     ZK::zombie_6,
                        ZK::spider_yellow, ZK::zombie_2, ZK::zombie_4};
    // Places seven zombies just before the attack zone, 0.6 and 1.0 away in turn, from y = 2 down
    // to -3.7. The remainders give each another hat and run through five weapons, starting again
    // at the sixth.
    for (int i = 0; i < 7; ++i) {
        barricade::Zombie* z = s->scene.Release(
            kinds[i], {barricade::content::kAttackZoneX + 0.6f + (i % 2) * 0.4f, 2.f - i * 0.95f}, false,
            barricade::TheEnumManager::HAT_OF_ZOMBIE(i % 7), barricade::TheEnumManager::WEAPON_OF_ZOMBIE(i % 5));
        // The huge health keeps them standing until the picture is taken.
        z->HEALTH->iHP = 1e6f;
    }
    barricade::Zombie* walker = s->scene.Release(ZK::zombie_3, {5.f, -1.f});
    s->runner.Run(90);
    // Takes 72 percent of fTotalDefense off in one blow, so that the damaged state does not depend
    // on how much was bitten in the 90 frames before.
    barricade::Soldier::Instance->DEFENSE_MANAGER->Reduce(barricade::Soldier::Instance->DEFENSE_MANAGER->fTotalDefense *
                                                          0.72f);
    barricade::Zombie* frozen = s->scene.Release(ZK::zombie_4, {2.5f, 0.8f});
    frozen->HEALTH->iHP = 1e6f;
    s->runner.Run(30);
    // The position is read now and not taken from the release point, because the zombie has had 30
    // frames to walk since then.
    barricade::TheEventManager::PostEvent_OnSupportCompleted(barricade::TheEnumManager::SUPPORT::freeze,
                                                             frozen->vCURRENT_POS().xy());
    barricade::TheEventManager::PostEvent_OnBulletCompleted(barricade::TheEnumManager::WEAPON::firegun,
                                                            walker->_tranOfCenter->position().xy(), 0.5f, 60);
    s->runner.Run(20);
    barricade::TheEventManager::PostEvent_OnSupportCompleted(barricade::TheEnumManager::SUPPORT::grenade,
                                                             {6.5f, -3.5f});
    // Only 6 frames pass after the grenade, so it is caught early, while the freeze and the shot
    // have had 26. Render adds one more to each.
    s->runner.Run(6);
    Render(*s);
    return Save(out, s->backend.target) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: battleart sheet|piece|kinds|scene ...\n");
        return 2;
    }
    eng::Debug::SetQuiet(true);
    // A new player every run, so the defences equipped here are the ones used.
    const auto dir = std::filesystem::temp_directory_path() / "barricade-battleart";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Has to come before a stage is built, so that the battle reads and saves its player data in
    // the emptied directory.
    eng::PlatformInfo::SetDataDir(dir.string());
    // A fixed seed starts the random numbers at the same point in every run, so that pictures can
    // be compared.
    eng::Random::InitState(3);
    const std::string cmd = argv[1];
    if (cmd == "sheet") return Sheet(argv[2], argc > 3 ? argv[3] : "");
    // Prints each name that cannot be drawn and returns 1 if there was one, so a script can test
    // for it. No file is written; the "-" is there because at least two arguments are required
    // above.
    if (cmd == "missing") {
        int n = 0;
        for (std::string_view name : art::kBattleArtNames) {
            art::ArtPiece p;
            if (!art::DrawBattlePiece(std::string(name), p)) std::printf("%.*s\n", int(name.size()), name.data()), ++n;
        }
        return n ? 1 : 0;
    }
    if (cmd == "piece" && argc > 3) return OnePiece(argv[2], argv[3], argc > 4 ? std::stof(argv[4]) : 2.f);
    // The slow full build is put off until here, so sheet, missing and piece finish without it.
    BuildAllArt();
    if (cmd == "kinds") return Kinds(argv[2]);
    if (cmd == "siege") return Siege(argv[2]);
    if (cmd == "zoom" && argc > 3) return Zoom(argv[2], argv[3]);
    if (cmd == "scene") return Scene(argv[2], argc > 3 ? std::stof(argv[3]) : 12.f);
    std::fprintf(stderr, "battleart: unknown command %s\n", cmd.c_str());
    return 2;
}
