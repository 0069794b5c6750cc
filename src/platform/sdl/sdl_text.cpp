/*
 * Turns a string and a style into a texture that is drawn again under the same id. Get looks in
 * the cache first; on a miss it loads the font bytes, has Render compose the lines on the CPU,
 * uploads the result and lets Evict trim the cache. Entries live in one list ordered by last use,
 * and two maps, by key and by id, hold iterators into it, so list and maps must change together.
 * Open fonts read straight from the byte buffers in TextFonts, which must therefore outlive them.
 */
#include "platform/sdl/sdl_text.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/diag/log.h"
#include "engine/render/outline_font.h"
#include "engine/resources/file_util.h"

namespace barricade {
namespace {

// Straight-alpha "over" of one ARGB8888 pixel onto another.
uint32_t Over(uint32_t src, uint32_t dst) {
    // Opaque and fully clear sources return early, so past these tests the source alpha is above
    // zero and the division by oa is defined. Example: alpha 128 over alpha 128 gives fs 0.502, fd
    // 0.250 and oa 0.752, stored as 192.
    const uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    const uint32_t da = dst >> 24;
    const float fs = sa / 255.f, fd = da / 255.f * (1.f - fs);
    const float oa = fs + fd;
    auto ch = [&](int shift) {
        const float c = (((src >> shift) & 0xff) * fs + ((dst >> shift) & 0xff) * fd) / oa;
        return static_cast<uint32_t>(std::lround(c)) << shift;
    };
    return static_cast<uint32_t>(std::lround(oa * 255.f)) << 24 | ch(16) | ch(8) | ch(0);
}

// Frees the surface on every early return in RenderLine, Render and Get.
struct SurfaceDel {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDel>;

// Gives one line as ARGB8888, the layout Over and Composite read. The result is null for an empty
// line, a failed render or a failed conversion, so callers test each surface.
SurfacePtr RenderLine(TTF_Font* font, const std::string& line, SDL_Color c) {
    if (!font || line.empty()) return nullptr;
    SurfacePtr s(TTF_RenderUTF8_Blended(font, line.c_str(), c));
    if (!s) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
        s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return s;
}

// Blends src into dst with its top left corner at (x0, y0); pixels that fall outside dst are
// skipped.
void Composite(const SDL_Surface* src, std::vector<uint32_t>& dst, int dstW, int dstH, int x0, int y0) {
    for (int y = 0; y < src->h; ++y) {
        const int dy = y0 + y;
        if (dy < 0 || dy >= dstH) continue;
        // The pitch counts bytes and may include padding, so the row is found in bytes before the
        // cast to pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int dx = x0 + x;
            if (dx < 0 || dx >= dstW) continue;
            uint32_t& d = dst[static_cast<size_t>(dy) * dstW + dx];
            d = Over(row[x], d);
        }
    }
}

}  // namespace

FontFiles FindDejaVuFonts() {
    std::vector<std::string> regular, bold;
    for (const char* d : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/share/fonts/TTF/",
                          "/usr/local/share/fonts/"}) {
        regular.push_back(std::string(d) + "DejaVuSans.ttf");
        bold.push_back(std::string(d) + "DejaVuSans-Bold.ttf");
    }
    FontFiles f;
    f.regular = eng::FindFontFile(regular, "DejaVu Sans:style=Book", "DejaVu Sans");
    f.bold = eng::FindFontFile(bold, "DejaVu Sans:style=Bold", "DejaVu Sans");
    return f;
}

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    const auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<uint64_t>(k.style.pixelSize) << 32 | static_cast<uint64_t>(k.style.outline) << 1 | k.style.bold);
    mix(k.style.outlineRGBA);
    mix(static_cast<uint64_t>(std::lround(k.style.lineAlign * 1000.f)));
    return h;
}

TextFonts::~TextFonts() {
    if (ttfStarted_) TTF_Quit();
}

// The tried and ok flags move along with the bytes, so a Load done before the move is not repeated
// by the new holder.
TextFonts::TextFonts(TextFonts&& other) noexcept
    : files_(std::move(other.files_)),
      tried_(other.tried_),
      ok_(other.ok_),
      ttfStarted_(other.ttfStarted_),
      notInstalled_(other.notInstalled_),
      problem_(std::move(other.problem_)),
      regular_(std::move(other.regular_)),
      bold_(std::move(other.bold_)) {
    other.ttfStarted_ = false;  // SDL_ttf is stopped once, by the one that holds it now
}

bool TextFonts::Load() {
    if (tried_) return ok_;
    // Set before any work, so a failure is remembered and the files are not read again.
    tried_ = true;
    const auto read = [](const std::string& path, std::vector<uint8_t>& out) {
        std::string s;
        if (path.empty() || !eng::ReadWholeFile(path, s) || s.empty()) return false;
        out.assign(s.begin(), s.end());
        return true;
    };
    const bool reg = read(files_.regular, regular_);
    const bool bold = read(files_.bold, bold_);
    if (!reg && !bold) {
        notInstalled_ = true;
        problem_ = "the DejaVu Sans font was not found (install fonts-dejavu-core)";
        return false;
    }
    // One weight stands in for the other when only one is installed.
    if (!reg) regular_ = bold_;
    // At least one weight was read by this point, so after both copies neither buffer is empty.
    if (!bold) bold_ = regular_;
    // SDL_ttf counts its users, so every holder of fonts starts and stops it once.
    if (TTF_Init() != 0) {
        // notInstalled_ stays false here, which makes TextCache log this as a note and not as a
        // warning.
        problem_ = std::string("cannot start SDL_ttf (") + TTF_GetError() + ")";
        return false;
    }
    ttfStarted_ = true;
    ok_ = true;
    return true;
}

TextCache::TextCache(SDL_Renderer* renderer, TextFonts fonts, Limits limits)
    : renderer_(renderer), source_(std::move(fonts)), limits_(limits) {}

TextCache::~TextCache() {
    // The renderer must still exist here, since SDL_DestroyRenderer frees its textures too.
    for (Entry& e : lru_) SDL_DestroyTexture(e.texture);
    // Fonts are closed in the body, before source_ is destroyed: its destructor stops SDL_ttf and
    // releases the bytes the fonts read.
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

bool TextCache::LoadFontBytes() {
    if (fontsTried_) return !fontsMissing_;
    // One attempt per cache, so a missing font is logged once and not for every text.
    fontsTried_ = true;
    if (source_.Load()) return true;
    fontsMissing_ = true;
    if (source_.notInstalled())
        eng::Debug::Warnf("text: %s; texts are not drawn", source_.problem().c_str());
    else
        eng::Debug::Logf("text: %s; texts are not drawn", source_.problem().c_str());
    return false;
}

// Returns an open font owned by fonts_, or null. The outline is a setting of the TTF_Font itself,
// so the fill and the rim of one size need separate entries.
TTF_Font* TextCache::Font(bool bold, int size, int outline) {
    const auto key = std::make_tuple(bold, size, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::vector<uint8_t>& bytes = source_.bytes(bold);
    // SDL does not copy this memory; the font reads from it until it is closed. The 1 passed to
    // TTF_OpenFontRW hands it the stream to close, on failure as well.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!f) {
        eng::Debug::Logf("text: cannot open the font at %d px (%s)", size, TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_.emplace(key, f);
    return f;
}

// Composes all lines into one new surface, which the caller must free; null when a font cannot be
// opened or no line has any width.
SDL_Surface* TextCache::Render(const std::string& text, const eng::TextStyle& style) {
    const int size = std::clamp(style.pixelSize, kMinPixelSize, kMaxPixelSize);
    // The rim is at most half the clamped size: size 8 with outline 6 is drawn with 4.
    const int o = std::clamp(style.outline, 0, size / 2);
    // Sizes come and go with animated scales, so the open fonts are dropped now
    // and then (reopening is cheap) -- but never between taking the fill and the
    // rim font of one text, which would close the first under us.
    if (fonts_.size() + 2 > 64) {
        // With 62 fonts open there is still room for two more, so the map is emptied from 63 on
        // and never exceeds 64.
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* fill = Font(style.bold, size, 0);
    TTF_Font* rim = o > 0 ? Font(style.bold, size, o) : nullptr;
    if (!fill || (o > 0 && !rim)) return nullptr;

    // Empty lines are kept, as they take up height: "a\n\nb" gives three lines and "a\n" gives
    // two.
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    const SDL_Color white{255, 255, 255, 255};
    const uint32_t rgba = style.outlineRGBA;
    // Red sits in the lowest byte and alpha in the highest: 0x80FF0000 is blue at alpha 128.
    const SDL_Color rimColor{static_cast<Uint8>(rgba & 0xff), static_cast<Uint8>((rgba >> 8) & 0xff),
                             static_cast<Uint8>((rgba >> 16) & 0xff), static_cast<Uint8>(rgba >> 24)};
    // Both vectors run parallel to lines, with null where nothing was rendered. A fill counts 2 *
    // o wider than its surface to leave room for the rim on both sides.
    std::vector<SurfacePtr> fills, rims;
    int width = 0;
    for (const std::string& line : lines) {
        fills.push_back(RenderLine(fill, line, white));
        rims.push_back(rim ? RenderLine(rim, line, rimColor) : nullptr);
        if (fills.back()) width = std::max(width, fills.back()->w + 2 * o);
        if (rims.back()) width = std::max(width, rims.back()->w);
    }
    if (width <= 0) return nullptr;
    const int skip = TTF_FontLineSkip(fill);
    // Example: three lines with skip 20, font height 22 and o = 2 need 2 * 20 + 22 + 4 = 66 rows.
    const int height = static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(fill) + 2 * o;

    std::vector<uint32_t> px(static_cast<size_t>(width) * height, 0u);
    // Lines are aligned against each other here; the block as a whole by the caller.
    const float align = std::clamp(style.lineAlign, 0.f, 1.f);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int y = static_cast<int>(i) * skip;
        const int lineW = fills[i] ? fills[i]->w + 2 * o : (rims[i] ? rims[i]->w : 0);
        // A 60 pixel line in a block 100 wide starts at 0, 20 or 40 for an align of 0, 0.5 or 1.
        const int x = static_cast<int>(std::lround((width - lineW) * align));
        // The rim goes down first so the fill covers its middle. An outlined glyph reaches o
        // pixels further out on each side, hence the fill's shift by o.
        if (rims[i]) Composite(rims[i].get(), px, width, height, x, y);
        if (fills[i]) Composite(fills[i].get(), px, width, height, x + o, y + o);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < height; ++y)
        std::copy_n(px.data() + static_cast<size_t>(y) * width, width,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch));
    return out;
}

// Returns an empty TextTexture for empty text or any failure. Failed renders are not cached, so
// the next call tries again.
eng::TextTexture TextCache::Get(const std::string& text, const eng::TextStyle& style) {
    if (text.empty()) return {};
    Key key{text, style};
    if (auto it = byKey_.find(key); it != byKey_.end()) {
        // Splicing moves the node without invalidating iterators, so both maps stay correct. The
        // frame stamp then protects the entry from Evict.
        lru_.splice(lru_.begin(), lru_, it->second);
        Entry& e = *it->second;
        e.frame = frame_;
        return {e.id, e.w, e.h};
    }
    if (!LoadFontBytes()) return {};
    SurfacePtr surf(Render(text, style));
    if (!surf) return {};
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, surf->w, surf->h);
    if (!tex) {
        eng::Debug::Logf("text: cannot make a %dx%d texture (%s)", surf->w, surf->h, SDL_GetError());
        return {};
    }
    SDL_UpdateTexture(tex, nullptr, surf->pixels, surf->pitch);
    // Render leaves straight alpha in the pixels, which is what this blend mode expects.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);

    Entry e{std::move(key), nextId_++, tex, surf->w, surf->h, frame_};
    lru_.push_front(std::move(e));
    // The key was moved into the entry, so the maps are filled from the list node and no longer
    // from the local.
    byKey_.emplace(lru_.front().key, lru_.begin());
    byId_.emplace(lru_.front().id, lru_.begin());
    bytes_ += static_cast<size_t>(surf->w) * surf->h * 4;
    const eng::TextTexture result{lru_.front().id, lru_.front().w, lru_.front().h};
    // The new entry carries the current frame, so this call cannot evict it.
    Evict();
    return result;
}

void TextCache::Evict() {
    while ((byId_.size() > limits_.maxEntries || bytes_ > limits_.maxBytes) && !lru_.empty()) {
        Entry& e = lru_.back();
        // Get moves an entry to the front whenever it stamps it, so frames never increase towards
        // the back. The cache may therefore stay above its limits for a while.
        if (e.frame >= frame_) break;  // everything left was drawn this frame
        bytes_ -= static_cast<size_t>(e.w) * e.h * 4;
        SDL_DestroyTexture(e.texture);
        // e refers into the list node, so both maps are cleared before pop_back destroys it.
        byId_.erase(e.id);
        byKey_.erase(e.key);
        lru_.pop_back();
    }
}

// Null for an id that is unknown or already evicted. A lookup does not renew the entry's age; only
// Get does.
SDL_Texture* TextCache::Texture(eng::TextureId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second->texture;
}

eng::Vector2 TextCache::Size(eng::TextureId id) const {
    auto it = byId_.find(id);
    if (it == byId_.end()) return {0.f, 0.f};
    return {static_cast<float>(it->second->w), static_cast<float>(it->second->h)};
}

}  // namespace barricade
