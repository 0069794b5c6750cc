#include "content/art/screens_art.h"

#include <cmath>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "content/art/kit.h"
#include "content/art/ui_art.h"
#include "engine/core/threads.h"
#include "engine/render/atlas.h"

namespace barricade::content::art {

namespace {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;

// Drawn over the trough of ui/bar_bg stretched to the same size, so the fill
// starts and ends exactly inside it (the trough sits 7 px in on every side).
Image LoadingFill(int w, int h) {
    Image img = Canvas(w, h);
    const float r = (h - 14) * 0.5f;
    const Shape in = Shape::RoundRect(7, 7, float(w - 14), float(h - 14), r);
    const Tone& t = tone::kYellow;
    img.FillShape(in, Paint::Linear({0, 7}, {0, float(h - 7)}, {{0.f, t.light}, {0.5f, t.base}, {1.f, t.dark}}));
    // Diagonal stripes, the usual "working on it" bar.
    img.FillShape(in, Paint::Func([](float x, float y) {
                      const float s = std::fmod(x + y + 4000.f, 36.f);
                      return Color{1.f, 1.f, 1.f, s < 14.f ? 0.16f : 0.f};
                  }));
    img.FillShapeClipped(Shape::RoundRect(12, 9, float(w - 24), (h - 14) * 0.36f, r * 0.4f), in,
                         Paint::Linear({0, 9}, {0, 9 + (h - 14) * 0.36f}, {1, 1, 1, 0.65f}, {1, 1, 1, 0.12f}));
    img.StrokeShape(in, 1.5f, eng::WithAlpha(eng::Shade(t.dark, -0.4f), 0.8f), eng::StrokeAlign::Inside);
    return img;
}

// A round glossy switch with a pictogram of the interface kit on it.
Image Switch(const Tone& t, const std::string& icon) {
    Image img = Canvas(150, 150);
    GlossyBody(img, Shape::Circle({75, 70}, 66), t, 5.f, 8.f);
    ArtPiece p;
    if (DrawUiPiece(icon, p)) img.BlitScaled(p.image, 75 - 52, 66 - 52, 104, 104);
    return img;
}

Shape Heart() {
    return (Shape::Circle({34, 38}, 17) | Shape::Circle({62, 38}, 17) |
            Shape::Polygon({{18.5f, 46}, {77.5f, 46}, {48, 78}}))
        .Offset(1.f);
}

}  // namespace

void BuildScreensArt() {
    // Drawn side by side (start-up waits for them), added in a fixed order.
    const std::pair<const char*, Image (*)()> pieces[] = {
        {"screens/loading_fill", [] { return LoadingFill(640, 44); }},
        {"screens/switch_music_on", [] { return Switch(tone::kGreen, "icon/music_on"); }},
        {"screens/switch_music_off", [] { return Switch(tone::kGray, "icon/music_off"); }},
        {"screens/switch_sound_on", [] { return Switch(tone::kGreen, "icon/sound_on"); }},
        {"screens/switch_sound_off", [] { return Switch(tone::kGray, "icon/sound_off"); }},
        {"screens/icon_heart",
         [] {
             Image img = Canvas(96, 96);
             IconGlyph(img, Heart(), 4.5f);
             return img;
         }},
    };
    std::vector<std::future<Image>> jobs;
    // No threads for sizes, nor where there are none.
    const auto policy = eng::Image::SizesOnly() || !eng::kWorkerThreads ? std::launch::deferred : std::launch::async;
    for (const auto& p : pieces) jobs.push_back(std::async(policy, p.second));
    for (size_t i = 0; i < jobs.size(); ++i) eng::SpriteAtlas::Add(pieces[i].first, jobs[i].get());
}

}  // namespace barricade::content::art
