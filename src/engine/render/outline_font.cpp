/*
 * Turns characters into filled shapes by reading a font's outlines through FreeType, and finds the
 * font file to read. Load flattens each character once into contours in font units and memoises
 * it; Glyph and Advance scale that data to pixels, and Line and Width step through text with them.
 * FreeType's face and the memo are shared state guarded by mu_, which the public methods take
 * themselves. DecodeUtf8 supplies the code points, and FindFontFile tries known paths before
 * asking fontconfig.
 */
#include "engine/render/outline_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/diag/log.h"

extern char** environ;

namespace eng {

struct OutlineFont::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    // The face belongs to the library, so it has to go first. The null checks cover an Open that
    // failed halfway.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
};

namespace {

// Collects an outline's contours as polylines, curves cut into short chords.
struct Walker {
    std::vector<std::vector<Vector2>> contours;
    // The pen's current point. FreeType's callbacks pass only control and end points, so each
    // segment takes its start from here.
    Vector2 at{};
    static Vector2 P(const FT_Vector* v) { return {static_cast<float>(v->x), static_cast<float>(v->y)}; }
    static Walker& Of(void* user) { return *static_cast<Walker*>(user); }
    // FreeType calls this at the start of each contour, so the other callbacks can rely on
    // contours.back() existing. Returning 0 tells the decomposition to carry on.
    static int Move(const FT_Vector* to, void* user) {
        Walker& w = Of(user);
        w.contours.emplace_back();
        w.at = P(to);
        w.contours.back().push_back(w.at);
        return 0;
    }
    static int Line(const FT_Vector* to, void* user) {
        Walker& w = Of(user);
        w.at = P(to);
        w.contours.back().push_back(w.at);
        return 0;
    }
    static int Conic(const FT_Vector* c, const FT_Vector* to, void* user) {
        Walker& w = Of(user);
        const Vector2 a = w.at, b = P(c), e = P(to);
        constexpr int kSteps = 8;
        // Starts at 1 because the curve's first point is already in the contour. At i = 4, t is
        // 0.5 and the weights of start, control and end are 0.25, 0.5 and 0.25.
        for (int i = 1; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps, u = 1.f - t;
            w.contours.back().push_back(a * (u * u) + b * (2.f * u * t) + e * (t * t));
        }
        w.at = e;
        return 0;
    }
    static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        Walker& w = Of(user);
        const Vector2 a = w.at, b = P(c1), c = P(c2), e = P(to);
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps, u = 1.f - t;
            w.contours.back().push_back(a * (u * u * u) + b * (3.f * u * u * t) + c * (3.f * u * t * t) +
                                        e * (t * t * t));
        }
        w.at = e;
        return 0;
    }
};

// Shoelace formula; the modulo joins the last point to the first. With y up, a counter-clockwise
// contour is positive: (0,0), (1,0), (1,1), (0,1) gives +1, and the reverse order gives -1.
float SignedArea(const std::vector<Vector2>& pts) {
    float a = 0.f;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vector2 p = pts[i], q = pts[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

bool Readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

// fontconfig's command-line client, started without a shell: "family\nfile".
std::string AskFontconfig(const std::string& pattern) {
#ifdef __EMSCRIPTEN__
    // A page starts no programs: its fonts are shipped where they are looked for first.
    (void)pattern;
    return {};
#else
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // These actions run in the child: its standard output becomes the pipe, and its error messages
    // are dropped so they do not reach the program's own output.
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", 0, 0);
    // argv needs writable char pointers, so the arguments live in named strings that outlast the
    // spawn call.
    std::string prog = "fc-match", fmt = "-f", spec = "%{family}\n%{file}", pat = pattern;
    char* argv[] = {prog.data(), fmt.data(), spec.data(), pat.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, prog.c_str(), &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent's write end must be closed before reading; while it is open, read would never
    // report end of file and the loop would hang.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        int status = 0;
        // Reaps the child so it does not remain as a zombie. The exit status is not used; the
        // caller judges the text alone.
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    return out;
#endif
}

}  // namespace

OutlineFont::OutlineFont(std::string path) : path_(std::move(path)), impl_(std::make_unique<Impl>()) {}
OutlineFont::~OutlineFont() = default;

std::unique_ptr<OutlineFont> OutlineFont::Open(const std::string& path) {
    std::unique_ptr<OutlineFont> f(new OutlineFont(path));
    // The order matters: the face needs the library, and the scalable test needs the face. On any
    // failure, f's destructor releases whatever was already created.
    if (FT_Init_FreeType(&f->impl_->lib) != 0 || FT_New_Face(f->impl_->lib, path.c_str(), 0, &f->impl_->face) != 0 ||
        !FT_IS_SCALABLE(f->impl_->face)) {
        Debug::Logf("font: cannot read %s as an outline font", path.c_str());
        return nullptr;
    }
    FT_Face face = f->impl_->face;
    // The cap height from the font's own table, else measured on an H.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // sCapHeight exists only from version 2 of the OS/2 table. If neither the table nor the H
    // gives a positive height, capUnits_ keeps its default, so Scale never divides by zero.
    if (os2 && os2->version >= 2 && os2->sCapHeight > 0) {
        f->capUnits_ = os2->sCapHeight;
    } else if (FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE) == 0) {
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        if (box.yMax > 0) f->capUnits_ = static_cast<float>(box.yMax);
    }
    return f;
}

bool OutlineFont::HasGlyph(char32_t c) const {
    std::lock_guard lock(mu_);
    // FreeType returns index 0 for a character the font does not map.
    return FT_Get_Char_Index(impl_->face, c) != 0;
}

// The returned reference outlives later insertions because std::map does not move its nodes and
// nothing here erases them. A character without a glyph is memoised too, with no contours and zero
// advance, so it is looked up just once.
const OutlineFont::Outline& OutlineFont::Load(char32_t c) const {
    // Called with mu_ held.
    if (auto it = memo_.find(c); it != memo_.end()) return it->second;
    Outline out;
    FT_Face face = impl_->face;
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        // Unscaled loading leaves the advance in font units, the same units as the contour points.
        // It is stored before the format check, so a blank such as a space still moves the pen.
        out.advance = static_cast<float>(face->glyph->advance.x);
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline* ol = &face->glyph->outline;
            FT_Outline_Funcs funcs{};
            funcs.move_to = &Walker::Move;
            funcs.line_to = &Walker::Line;
            funcs.conic_to = &Walker::Conic;
            funcs.cubic_to = &Walker::Cubic;
            Walker w;
            FT_Outline_Decompose(ol, &funcs, &w);
            // Contours wound like the font's fills are ink; the others are counters.
            const bool fillsPositive = FT_Outline_Get_Orientation(ol) == FT_ORIENTATION_POSTSCRIPT;
            for (auto& contour : w.contours) {
                // A contour with fewer than three points, or with zero area, encloses nothing and
                // has no winding to sort it by.
                if (contour.size() < 3) continue;
                const float area = SignedArea(contour);
                if (area == 0.f) continue;
                ((area > 0.f) == fillsPositive ? out.fills : out.holes).push_back(std::move(contour));
            }
        }
    }
    return memo_.emplace(c, std::move(out)).first->second;
}

Shape OutlineFont::Glyph(char32_t c, Vector2 pen, float capHeight) const {
    std::vector<std::vector<Vector2>> fills, holes;
    {
        // The lock covers only the lookup and the copies. Shapes are then built outside it, so
        // threads do not wait for each other's geometry, and the copies may be altered freely.
        std::lock_guard lock(mu_);
        const Outline& o = Load(c);
        fills = o.fills;
        holes = o.holes;
    }
    const float s = Scale(capHeight);
    const auto place = [&](std::vector<std::vector<Vector2>>& contours) {
        std::vector<Shape> shapes;
        for (auto& contour : contours) {
            // Font units have y up and pixels have y down, hence the minus. With capUnits_ 700,
            // capHeight 70 and the pen at (10, 200), the point (100, 700) lands on (20, 130).
            for (Vector2& p : contour) p = {pen.x + p.x * s, pen.y - p.y * s};
            shapes.push_back(Shape::Polygon(std::move(contour)));
        }
        return shapes;
    };
    if (fills.empty()) return Shape();
    Shape ink = Shape::UnionAll(place(fills));
    if (!holes.empty()) ink = ink - Shape::UnionAll(place(holes));
    return ink;
}

float OutlineFont::Advance(char32_t c, char32_t next, float capHeight) const {
    std::lock_guard lock(mu_);
    float units = Load(c).advance;
    FT_Face face = impl_->face;
    if (next && FT_HAS_KERNING(face)) {
        FT_Vector k{};
        // Unscaled kerning is in font units, so it is added before scaling: an advance of 600 with
        // kerning -50 at scale 0.1 gives 55 pixels. If the call fails, the plain advance stands.
        if (FT_Get_Kerning(face, FT_Get_Char_Index(face, c), FT_Get_Char_Index(face, next), FT_KERNING_UNSCALED, &k) ==
            0)
            units += static_cast<float>(k.x);
    }
    return units * Scale(capHeight);
}

float OutlineFont::Width(std::u32string_view text, float capHeight, float tracking) const {
    float w = 0.f;
    for (size_t i = 0; i < text.size(); ++i) {
        w += Advance(text[i], i + 1 < text.size() ? text[i + 1] : 0, capHeight);
        // Tracking goes between letters only, so three letters get it twice. The lock is not held
        // here because Advance takes it and mu_ is not recursive.
        if (i + 1 < text.size()) w += tracking;
    }
    return w;
}

Shape OutlineFont::Line(std::u32string_view text, Vector2 pen, float capHeight, float tracking) const {
    std::vector<Shape> letters;
    for (size_t i = 0; i < text.size(); ++i) {
        Shape g = Glyph(text[i], pen, capHeight);
        // Blank letters add no shape, but the pen still advances past them below.
        if (!g.IsEmpty()) letters.push_back(std::move(g));
        pen.x += Advance(text[i], i + 1 < text.size() ? text[i + 1] : 0, capHeight) + tracking;
    }
    return Shape::UnionAll(std::move(letters));
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes: 0xE2 starts with 1110,
        // so two follow. A stray continuation byte matches no pattern and yields -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for one, two or three extra
        // bytes. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
        char32_t cp = extra == 0 ? b : b & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xc0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3f);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // A broken sequence uses up only its first byte, so a valid character right after it is
        // still decoded.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

std::string FindFontFile(const std::vector<std::string>& knownPaths, const std::string& pattern,
                         const std::string& family) {
    for (const std::string& p : knownPaths)
        if (Readable(p)) return p;
    const std::string out = AskFontconfig(pattern);
    const size_t nl = out.find('\n');
    // fontconfig always answers something; only the asked-for family will do.
    if (nl == std::string::npos || out.substr(0, nl).find(family) == std::string::npos) return {};
    // The requested format puts no newline after the file name, so the rest of the output is the
    // path.
    std::string file = out.substr(nl + 1);
    return Readable(file) ? file : std::string{};
}

}  // namespace eng
