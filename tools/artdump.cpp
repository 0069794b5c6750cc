// Builds the whole art kit, packs it and writes what came out, to look at:
//   artdump [out-dir] [--each] [--threads N] [--only NAME]...
// writes page_<i>.png (the atlas pages), contact.png (every sprite in name
// order, labelled, over a checkerboard so transparency shows), contact_<i>.png
// (the same in smaller sheets) and, with --each, sprites/<name>.png at full size.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/art_names.h"
#include "content/art/glyphs.h"
#include "content/art/ui_art.h"
#include "engine/render/atlas.h"
#include "engine/render/png.h"

namespace art = barricade::content::art;

namespace {

using eng::Color;
using eng::Image;

// The picture square is 240 pixels, with a 26 pixel strip under it for the name. Sheet adds a gap
// of 8, so a cell steps 248 across and 274 down. 24 names per small sheet make four full rows of
// 6, an image of 1496 by 1104.
constexpr int kCell = 240, kLabel = 26, kCols = 6, kPerSheet = 24;

// The 12 pixel squares are counted from x0, y0 and not from the image's corner, so the pattern
// starts the same way in every cell. The rectangle is not clipped here; callers pass one that lies
// inside the image.
void Checker(Image& img, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const bool dark = ((x - x0) / 12 + (y - y0) / 12) % 2;
            img.Set(x, y, dark ? Image::Pack(150, 156, 166, 255) : Image::Pack(190, 196, 204, 255));
        }
}

// Draws names[from] up to, but not including, names[to]. The range is not checked, so callers keep
// to within names.size(). Pictures are looked up in the atlas by name, so the art has to be built
// first.
Image Sheet(const std::vector<std::string>& names, size_t from, size_t to) {
    const int n = int(to - from);
    // Rounds up, so a part-filled last row still gets its space: 24 names give 4 rows, 25 give 5.
    const int rows = (n + kCols - 1) / kCols;
    Image sheet(kCols * (kCell + 8) + 8, rows * (kCell + kLabel + 8) + 8, Image::Pack(40, 44, 54, 255));
    art::GlyphStyle label{13.f, 0.12f, 0.1f};
    for (int i = 0; i < n; ++i) {
        const std::string& name = names[from + size_t(i)];
        const int cx = 8 + (i % kCols) * (kCell + 8), cy = 8 + (i / kCols) * (kCell + kLabel + 8);
        Checker(sheet, cx, cy, kCell, kCell);
        // A name without a picture keeps its bare checkerboard and its label, so the gap shows on
        // the sheet and the other cells stay in place.
        if (const Image* src = eng::SpriteAtlas::Source(name); src && !src->Empty()) {
            // The cap of 1 means small sprites are never enlarged. A sprite of 464x116 gets k =
            // min(1, 0.5, 2) = 0.5, is drawn at 232x58 and is then centred in the cell.
            const float k = std::min(1.f, std::min(float(kCell - 8) / src->Width(), float(kCell - 8) / src->Height()));
            const float w = src->Width() * k, h = src->Height() * k;
            sheet.BlitScaled(*src, cx + (kCell - w) * 0.5f, cy + (kCell - h) * 0.5f, w, h);
        }
        // Only this copy is cut, from the end, until it fits the cell. The floor of 4 characters
        // ends the loop even when the text is still too wide.
        std::string shown = name;
        while (art::TextWidth(shown, label) > kCell && shown.size() > 4) shown.pop_back();
        sheet.FillShape(art::TextShape(shown, {float(cx + 2), float(cy + kCell + 7)}, label), Color::rgb(0xf2f4f8));
    }
    return sheet;
}

bool Write(const std::filesystem::path& p, const Image& img) {
    std::string err;
    if (!eng::WritePng(p.string(), img, &err, 3)) {
        std::fprintf(stderr, "artdump: %s\n", err.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // With --only the named pieces are drawn and the run ends there, so --each and --threads
    // matter only to the full build.
    std::filesystem::path out = "build/art";
    bool each = false;
    int threads = 0;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--each") {
            each = true;
        } else if (a == "--threads" && i + 1 < argc) {
            threads = std::atoi(argv[++i]);
        } else if (a == "--only" && i + 1 < argc) {
            only.push_back(argv[++i]);
        } else {
            // Any other word is taken as the output directory, and the last one given wins.
            out = a;
        }
    }
    std::filesystem::create_directories(out);

    if (!only.empty()) {
        for (const auto& name : only) {
            art::ArtPiece piece;
            const auto d0 = std::chrono::steady_clock::now();
            const bool found = art::DrawUiPiece(name, piece);
            // The clock stops here, before the checkerboard and the PNG are made, so the printed
            // time is that of the drawing alone.
            const double drawMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - d0).count();
            if (!found) {
                std::fprintf(stderr, "artdump: no piece named %s\n", name.c_str());
                return 1;
            }
            // A slash in a sprite name would point into a folder that was not created, so "a/b" is
            // saved as a_b.png.
            std::string file = name;
            for (char& c : file)
                if (c == '/') c = '_';
            Image shown(piece.image.Width(), piece.image.Height());
            Checker(shown, 0, 0, shown.Width(), shown.Height());
            shown.Blit(piece.image, 0, 0);
            if (!Write(out / (file + ".png"), shown)) return 1;
            std::printf("%s %dx%d drawn in %.1f ms\n", name.c_str(), piece.image.Width(), piece.image.Height(), drawMs);
        }
        return 0;
    }

    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    art::BuildUiArt(threads);
    const auto t1 = clock::now();
    // Packing follows the build because it lays out what the build put in the atlas; the page
    // loops below read its result.
    eng::SpriteAtlas::Pack();
    const auto t2 = clock::now();
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };

    const std::vector<std::string> names = eng::SpriteAtlas::Names();
    std::printf("sprites %zu, build %.1f ms, pack %.1f ms, pages %d:", names.size(), ms(t0, t1), ms(t1, t2),
                eng::SpriteAtlas::PageCount());
    for (int i = 0; i < eng::SpriteAtlas::PageCount(); ++i)
        std::printf(" %dx%d", eng::SpriteAtlas::Page(i).Width(), eng::SpriteAtlas::Page(i).Height());
    std::printf("\n");

    for (int i = 0; i < eng::SpriteAtlas::PageCount(); ++i)
        if (!Write(out / ("page_" + std::to_string(i) + ".png"), eng::SpriteAtlas::Page(i))) return 1;
    if (!Write(out / "contact.png", Sheet(names, 0, names.size()))) return 1;
    // Sheets are cut every 24 names and numbered from 1, unlike the pages, which start at 0. 50
    // names give contact_1 with 0 to 23, contact_2 with 24 to 47 and contact_3 with the last 2.
    for (size_t s = 0; s * kPerSheet < names.size(); ++s)
        if (!Write(out / ("contact_" + std::to_string(s + 1) + ".png"),
                   Sheet(names, s * kPerSheet, std::min(names.size(), (s + 1) * kPerSheet))))
            return 1;
    if (each) {
        std::filesystem::create_directories(out / "sprites");
        for (const auto& name : names) {
            std::string file = name;
            for (char& c : file)
                if (c == '/') c = '_';
            if (!Write(out / "sprites" / (file + ".png"), *eng::SpriteAtlas::Source(name))) return 1;
        }
    }
    // Checks the atlas against the list of expected names. Missing sprites are only reported; the
    // exit code stays 0.
    size_t missing = 0;
    for (std::string_view n : art::kUiArtNames)
        if (!eng::SpriteAtlas::Get(n)) ++missing;
    if (missing) std::printf("missing %zu of %zu named sprites\n", missing, std::size(art::kUiArtNames));
    return 0;
}
