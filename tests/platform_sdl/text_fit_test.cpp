// Every text the player can see, on every screen and in every popup the
// screen manager holds, is measured with the window's own text renderer and
// must sit inside the control it labels, clear of the control's edge and of
// the pictures beside it; buttons of one row show their labels at one size.
// The walk is generic: a screen or popup added later is covered by being in
// the scene list or the popup list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "engine/render/atlas.h"
#include "engine/render/image.h"
#include "screens/main_code_level_selection.h"
#include "screens/main_code_weapon.h"
#include "screens/screens_env.h"
#include "sdl_fixture.h"

namespace {

using barricade::TheUiManager;
using POP_UP = barricade::POP_UP;
using SCENE = barricade::SCENE;

struct Box {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    bool Contains(const Box& o, float inset) const {
        return o.x0 >= x0 + inset && o.x1 <= x1 - inset && o.y0 >= y0 + inset && o.y1 <= y1 - inset;
    }
    float Overlap(const Box& o) const {
        const float w = std::min(x1, o.x1) - std::max(x0, o.x0), h = std::min(y1, o.y1) - std::max(y0, o.y0);
        return w > 0.f && h > 0.f ? w * h : 0.f;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << std::lround(b.x0) << "," << std::lround(b.y0) << " .. " << std::lround(b.x1) << ","
              << std::lround(b.y1) << "]";
}

// Local rectangle of a widget (pivot-relative) to screen pixels.
Box ScreenBox(const eng::ui::Widget& w, float lx0, float ly0, float lx1, float ly1) {
    const eng::Affine2 m = w.ToScreen();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (eng::Vector2 p : {eng::Vector2{lx0, ly0}, {lx1, ly0}, {lx0, ly1}, {lx1, ly1}}) {
        const eng::Vector3 s = m.Apply({p.x, p.y, 0.f});
        b.x0 = std::min(b.x0, s.x);
        b.y0 = std::min(b.y0, s.y);
        b.x1 = std::max(b.x1, s.x);
        b.y1 = std::max(b.y1, s.y);
    }
    return b;
}

Box WidgetBox(const eng::ui::Widget& w) {
    return ScreenBox(w, -w.pivot.x * w.size.x, -w.pivot.y * w.size.y, (1.f - w.pivot.x) * w.size.x,
                     (1.f - w.pivot.y) * w.size.y);
}

// How opaque a picture is at a screen point (its sprite's alpha times its colour's).
float AlphaAt(const eng::ui::Image& img, float x, float y) {
    const eng::Vector3 l = img.ToScreen().Inverse().Apply({x, y, 0.f});
    float u = (l.x + img.pivot.x * img.size.x) / img.size.x, v = 1.f - (l.y + img.pivot.y * img.size.y) / img.size.y;
    if (u < 0.f || u >= 1.f || v < 0.f || v >= 1.f) return 0.f;
    if (img.flipX) u = 1.f - u;
    if (img.type == eng::ui::Image::Type::Sliced) {
        // The middle of a sliced plate is its sprite's middle.
        u = 0.5f + (u - 0.5f) * 0.2f;
        v = 0.5f + (v - 0.5f) * 0.2f;
    }
    const eng::Sprite& s = *img.sprite;
    const eng::Image& page = eng::SpriteAtlas::Page(s.page);
    const int px = s.x + std::min(s.w - 1, static_cast<int>(u * s.w)),
              py = s.y + std::min(s.h - 1, static_cast<int>(v * s.h));
    return eng::Image::A(page.Get(px, py)) / 255.f * img.color.a;
}

std::string PathOf(const eng::GameObject& o) {
    std::string p = o.name();
    for (const eng::GameObject* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
    return p;
}

bool Shows(const eng::ui::Widget& w) { return w.isActiveAndEnabled() && w.color.a > 0.02f; }

const eng::ui::Image* PictureOn(const eng::GameObject& o) {
    const auto* img = o.GetComponent<eng::ui::Image>();
    return img && img->sprite && Shows(*img) ? img : nullptr;
}

class TextFitTest : public screens_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(target_.ok()) << SDL_GetError();
        fonts_ = barricade::FindDejaVuFonts();
        if (fonts_.empty()) GTEST_SKIP() << "no DejaVu font on this machine";
        // The controls' pictures: a text is judged against what it is drawn on.
        barricade::PrepareGameAssets(barricade::AssetOptions{.sounds = false});
    }

    // Ink of a text picture in its own pixels, as the window would draw it.
    struct Picture {
        int w = 0, h = 0;
        Box ink;
    };
    const Picture& Measure(const std::string& text, const eng::TextStyle& st) {
        std::ostringstream key;
        key << text << '|' << st.pixelSize << '|' << st.bold << '|' << st.outline << '|' << st.lineAlign;
        auto it = pictures_.find(key.str());
        if (it != pictures_.end()) return it->second;
        auto& be = target_.backend(fonts_);
        be.BeginFrame();
        be.Clear(eng::Color::black(), nullptr);
        const eng::TextTexture t = be.Text(text, st);
        Picture pic;
        pic.w = t.width;
        pic.h = t.height;
        if (t.id != eng::kNoTexture) {
            const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
            const eng::Vertex v[4] = {{0.f, 0.f, 255, 255, 255, 255, 0.f, 0.f},
                                      {w, 0.f, 255, 255, 255, 255, 1.f, 0.f},
                                      {w, h, 255, 255, 255, 255, 1.f, 1.f},
                                      {0.f, h, 255, 255, 255, 255, 0.f, 1.f}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            be.DrawTriangles(t.id, v, 4, idx, 6);
            const eng::Image img = target_.Read();
            Box ink{1e9f, 1e9f, -1e9f, -1e9f};
            for (int y = 0; y < std::min(t.height, img.Height()); ++y)
                for (int x = 0; x < std::min(t.width, img.Width()); ++x)
                    if (eng::Image::R(img.Get(x, y)) > 60) {
                        ink.x0 = std::min(ink.x0, float(x));
                        ink.y0 = std::min(ink.y0, float(y));
                        ink.x1 = std::max(ink.x1, float(x + 1));
                        ink.y1 = std::max(ink.y1, float(y + 1));
                    }
            pic.ink = ink.x1 > ink.x0 ? ink : Box{};
        }
        return pictures_.emplace(key.str(), pic).first->second;
    }

    struct Drawn {
        const eng::ui::Text* text = nullptr;
        Box ink;           // screen pixels
        float size = 0.f;  // pixel size it is drawn at, after any shrinking
    };
    // Where and how big a text comes out, following the text widget's drawing.
    Drawn Place(const eng::ui::Text& t) {
        const eng::Affine2 m = t.ToScreen();
        const float ps = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        eng::TextStyle st;
        st.pixelSize = std::max(6, static_cast<int>(std::lround(t.fontSize * ps)));
        st.bold = t.bold;
        st.outline = t.outline > 0.f ? std::max(1, static_cast<int>(std::lround(t.outline * ps))) : 0;
        st.outlineRGBA = eng::Image::FromColor(t.outlineColor);
        st.lineAlign = t.alignX;
        const Picture& pic = Measure(t.text, st);
        Drawn d{&t, {}, 0.f};
        if (pic.w <= 0 || pic.ink.w() <= 0.f) return d;
        float tw = pic.w / ps, th = pic.h / ps, k = 1.f;
        if (t.size.x > 0.f && tw > t.size.x) k = t.size.x / tw;
        tw *= k;
        th *= k;
        const float offx = (0.5f - t.pivot.x) * t.size.x, offy = (0.5f - t.pivot.y) * t.size.y;
        const float x0 = -t.size.x * 0.5f + (t.size.x - tw) * t.alignX + offx;
        const float y0 = -t.size.y * 0.5f + (t.size.y - th) * t.alignY + offy;
        const float sx = tw / pic.w, sy = th / pic.h;
        // Texture rows run downwards from the quad's top edge (local y0 + th).
        d.ink = ScreenBox(t, x0 + pic.ink.x0 * sx, y0 + th - pic.ink.y1 * sy, x0 + pic.ink.x1 * sx,
                          y0 + th - pic.ink.y0 * sy);
        d.size = st.pixelSize * k;
        return d;
    }

    // Rows of a scrolling list outside its window are not seen (they are clipped).
    static bool ScrolledAway(const eng::ui::Text& t, const Box& ink) { return Masked(t, ink); }
    static bool Masked(const eng::ui::Widget& t, const Box& ink) {
        for (const eng::GameObject* o = t.gameObject().parent(); o; o = o->parent())
            if (o->GetComponent<eng::ui::RectMask>())
                if (const auto* w = o->GetComponent<eng::ui::Widget>()) return !WidgetBox(*w).Contains(ink, 0.f);
        return false;
    }

    struct Plate {
        const eng::ui::Image* image;
        Box box;
    };
    // Visible texts and pictures of a tree, in drawing order.
    void Collect(const eng::GameObject& o, std::vector<const eng::ui::Text*>& texts, std::vector<Plate>& plates,
                 std::map<const eng::ui::Text*, size_t>& order) {
        if (!o.activeInHierarchy()) return;
        if (const eng::ui::Image* img = PictureOn(o); img && !Masked(*img, WidgetBox(*img)))
            plates.push_back({img, WidgetBox(*img)});
        if (const auto* t = o.GetComponent<eng::ui::Text>(); t && Shows(*t) && !t->text.empty()) {
            texts.push_back(t);
            order[t] = plates.size();  // the pictures before this index are drawn under it
        }
        for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), texts, plates, order);
    }

    static const eng::ui::Button* ButtonOf(const eng::ui::Text& t) {
        for (const eng::GameObject* o = &t.gameObject(); o; o = o->parent())
            if (const auto* b = o->GetComponent<eng::ui::Button>()) return b;
        return nullptr;
    }

    // Checks every text under `root`; `where` names the screen and popup.
    void CheckTree(const eng::GameObject& root, const std::string& where) {
        std::vector<const eng::ui::Text*> texts;
        std::vector<Plate> plates;
        std::map<const eng::ui::Text*, size_t> order;
        Collect(root, texts, plates, order);
        ++checkedTrees_;
        struct Label {
            const eng::ui::Button* button;
            Box buttonBox;
            Drawn drawn;
        };
        std::vector<Label> labels;
        const Box screen{0.f, 0.f, 1280.f, 720.f};
        for (const eng::ui::Text* t : texts) {
            const Drawn d = Place(*t);
            if (d.size <= 0.f || ScrolledAway(*t, d.ink)) continue;
            ++checkedTexts_;
            const std::string what = where + ": \"" + t->text + "\" (" + PathOf(t->gameObject()) + ")";
            EXPECT_TRUE(screen.Contains(d.ink, 0.f)) << what << " leaves the screen: " << d.ink;
            // The text's plate: the smallest solid picture under the middle of its
            // ink (glows and rays behind a text are not what it sits on).
            const float cx = (d.ink.x0 + d.ink.x1) * 0.5f, cy = (d.ink.y0 + d.ink.y1) * 0.5f;
            const Plate* plate = nullptr;
            for (size_t i = 0; i < order[t]; ++i) {
                const Box& b = plates[i].box;
                if (AlphaAt(*plates[i].image, cx, cy) < 0.97f) continue;
                if (!plate || b.w() * b.h() < plate->box.w() * plate->box.h()) plate = &plates[i];
            }
            if (plate) {
                // A label keeps a little air from its plate's edge, and stays off
                // the frame of a sliced plate (its left and right borders).
                const float inset = std::clamp(plate->box.h() * 0.06f, 2.f, 6.f);
                Box inner = plate->box;
                const eng::ui::Image& pi = *plate->image;
                if (pi.type == eng::ui::Image::Type::Sliced && pi.sprite->borders.Sliced()) {
                    const float k = pi.borderScale * plate->box.w() / std::max(1.f, pi.size.x);
                    inner.x0 += pi.sprite->borders.left * k * 0.5f;
                    inner.x1 -= pi.sprite->borders.right * k * 0.5f;
                }
                EXPECT_TRUE(inner.Contains(d.ink, inset)) << what << " at " << d.ink << " does not fit on "
                                                          << PathOf(plate->image->gameObject()) << " " << plate->box;
                // Smaller pictures (icons) beside the text must not cut into it.
                for (const Plate& other : plates) {
                    const Box& b = other.box;
                    if (&other == plate || b.w() * b.h() >= plate->box.w() * plate->box.h() ||
                        b.Overlap(d.ink) <= 0.f || b.Contains(d.ink, 0.f))
                        continue;
                    int solid = 0;
                    for (float y = d.ink.y0 + 1.f; y < d.ink.y1; y += 2.f)
                        for (float x = d.ink.x0 + 1.f; x < d.ink.x1; x += 2.f)
                            solid += AlphaAt(*other.image, x, y) > 0.5f;
                    EXPECT_LT(solid, 3) << what << " at " << d.ink << " runs under "
                                        << PathOf(other.image->gameObject()) << " " << b;
                }
            }
            if (const eng::ui::Button* b = ButtonOf(*t))
                if (const auto* face = b->gameObject().GetComponent<eng::ui::Widget>())
                    labels.push_back({b, WidgetBox(*face), d});
        }
        // Buttons of one row (one parent, one height, side by side) or of one
        // column (one parent, one size, one above the other) show their labels
        // of one role at one size.
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const Label &p = labels[i], &q = labels[j];
                if (p.button == q.button || p.button->gameObject().parent() != q.button->gameObject().parent() ||
                    p.drawn.text->gameObject().name() != q.drawn.text->gameObject().name())
                    continue;
                const Box &a = p.buttonBox, &b = q.buttonBox;
                const bool sameHeight = std::fabs(a.h() - b.h()) < 2.f;
                const bool row = sameHeight && std::fabs((a.y0 + a.y1) - (b.y0 + b.y1)) < 4.f;
                const bool column =
                    sameHeight && std::fabs(a.w() - b.w()) < 2.f && std::fabs((a.x0 + a.x1) - (b.x0 + b.x1)) < 4.f;
                if (!row && !column) continue;
                EXPECT_NEAR(p.drawn.size, q.drawn.size, 1.f)
                    << where << ": \"" << p.drawn.text->text << "\" and \"" << q.drawn.text->text
                    << "\" label buttons of one row or column at different sizes";
            }
    }

    void LoadAndSettle(SCENE s) {
        ui().LoadScene(s);
        Seconds(2.5f);
    }

    sdltest::SoftwareTarget target_{1280, 720};
    barricade::FontFiles fonts_;
    std::map<std::string, Picture> pictures_;
    int checkedTrees_ = 0, checkedTexts_ = 0;
};

TEST_F(TextFitTest, EveryTextOfEveryScreenAndPopupFitsItsControl) {
    Boot({1280.f, 720.f}, "Menu");
    Seconds(6.f);  // past the title's loading bar
    for (int si = 0; si < barricade::EnumCount<SCENE>(); ++si) {
        const SCENE scene = static_cast<SCENE>(si);
        const std::string name(barricade::NameOf(scene));
        if (scene != SCENE::Menu) LoadAndSettle(scene);
        ASSERT_EQ(ui().CURRENT_SCENE, scene);
        // The screen as it first shows (popups it opens by itself included) ...
        for (size_t r = 0; r < world_->rootCount(); ++r) CheckTree(*world_->root(r), name);
        // ... then each popup alone over the bare screen.
        for (const auto& rec : ui().LIST_POP_UP) {
            if (!rec.objPopup || rec.ePopup == POP_UP::loading) continue;
            ui().HideAll();
            ui().ShowPopup(rec.ePopup);
            Seconds(1.2f);                                     // past the popup's opening animation
            if (!rec.objPopup->activeInHierarchy()) continue;  // not offered on this screen
            CheckTree(*rec.objPopup, name + " + popup " + std::string(barricade::NameOf(rec.ePopup)));
        }
        ui().HideAll();
        Frames(2);
        // The armory's other tabs.
        if (scene == SCENE::Weapon) {
            auto* armory = barricade::MainCode_Weapon::Instance.get();
            ASSERT_NE(armory, nullptr);
            using PANEL = barricade::MainCode_Weapon::PANEL;
            for (PANEL tab : {PANEL::defense, PANEL::exploisives, PANEL::weapon}) {
                armory->ChoosePanel(tab);
                Seconds(0.5f);
                for (size_t r = 0; r < world_->rootCount(); ++r)
                    CheckTree(*world_->root(r), name + " tab " + std::to_string(static_cast<int>(tab)));
            }
        }
        // The map's own popup: a level's difficulties.
        if (scene == SCENE::LevelSelection) {
            auto* map = barricade::MainCode_LevelSelection::Instance.get();
            ASSERT_NE(map, nullptr);
            map->SetActiveDifficuftPopup(true);
            Seconds(1.2f);
            ASSERT_TRUE(map->POPUP_DIFFICUFT->activeInHierarchy());
            CheckTree(*map->POPUP_DIFFICUFT, name + " + the difficulty popup");
            map->SetActiveDifficuftPopup(false);
            Frames(2);
        }
    }
    // The walk saw something on every screen.
    EXPECT_GE(checkedTrees_, barricade::EnumCount<SCENE>() * 2);
    EXPECT_GT(checkedTexts_, 100);
}

}  // namespace

// Where a battle's popup lies over the battle's own texts (the top bar's wave
// count, the key list), those texts do not read through the popup's pictures:
// the dim together with whatever the popup draws there hides them. Over the
// rest of the screen the dim only darkens.
class PopupCoverTest : public TextFitTest {
protected:
    eng::GameObject* PopupOf(POP_UP p) {
        for (const auto& rec : ui().LIST_POP_UP)
            if (rec.ePopup == p) return rec.objPopup;
        return nullptr;
    }

    // How much of a point the popup's pictures hide (1 = nothing of what is under shows).
    static float Cover(const std::vector<Plate>& plates, float x, float y) {
        float through = 1.f;
        for (const Plate& p : plates) through *= 1.f - AlphaAt(*p.image, x, y);
        return 1.f - through;
    }

    // `below`: the trees under the popup (nothing: the screen, every tree but the popups' canvas).
    void CheckCover(const eng::GameObject& popup, const std::string& where,
                    std::vector<const eng::GameObject*> below = {}) {
        std::vector<const eng::ui::Text*> popupTexts, texts;
        std::vector<Plate> plates, under;
        std::map<const eng::ui::Text*, size_t> order;
        Collect(popup, popupTexts, plates, order);
        if (below.empty())
            for (size_t r = 0; r < world_->rootCount(); ++r)
                if (world_->root(r) != popup.parent()) below.push_back(world_->root(r));
        for (const eng::GameObject* b : below) Collect(*b, texts, under, order);
        for (const eng::ui::Text* t : texts) {
            const Drawn d = Place(*t);
            if (d.size <= 0.f) continue;
            float worst = 1.f;
            for (const Plate& p : plates) {
                if (p.image->gameObject().name() == "Dim" || p.box.Overlap(d.ink) <= 0.f) continue;
                for (float y = std::max(d.ink.y0, p.box.y0) + 1.f; y < std::min(d.ink.y1, p.box.y1); y += 2.f)
                    for (float x = std::max(d.ink.x0, p.box.x0) + 1.f; x < std::min(d.ink.x1, p.box.x1); x += 2.f)
                        worst = std::min(worst, Cover(plates, x, y));
            }
            ++checkedTexts_;
            EXPECT_GE(worst, 0.97f) << where << ": \"" << t->text << "\" (" << PathOf(t->gameObject())
                                    << ") reads through the popup";
        }
    }
};

TEST_F(PopupCoverTest, TheBattleDoesNotReadThroughItsPopups) {
    Boot({1280.f, 720.f}, "Menu");
    Seconds(6.f);
    LoadAndSettle(SCENE::Gameplay);
    ASSERT_EQ(ui().CURRENT_SCENE, SCENE::Gameplay);
    for (POP_UP p : {POP_UP::victory, POP_UP::gameover, POP_UP::pause}) {
        ui().HideAll();
        ui().ShowPopup(p);
        Seconds(1.2f);
        eng::GameObject* popup = PopupOf(p);
        ASSERT_TRUE(popup && popup->activeInHierarchy()) << barricade::NameOf(p);
        CheckCover(*popup, std::string(barricade::NameOf(p)));
    }
    // A popup opened over another: the one below is the "screen" now.
    ui().HideAll();
    ui().ShowPopup(POP_UP::victory);
    Seconds(0.5f);
    ui().ShowPopup(POP_UP::reward);
    Seconds(1.2f);
    CheckCover(*PopupOf(POP_UP::reward), "reward over victory", {PopupOf(POP_UP::victory)});
    EXPECT_GT(checkedTexts_, 5);
}
