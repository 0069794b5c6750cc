#pragma once
// Text pictures for the renderer: white glyphs (tinted later by vertex
// colour) with an optional outline in its own colour underneath, rasterised
// by SDL2_ttf from the DejaVu fonts and kept as textures in a bounded LRU.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

namespace barricade {

struct FontFiles {
    std::string regular, bold;
    bool empty() const { return regular.empty() && bold.empty(); }
};

/// The DejaVu Sans files: the standard Debian place first, then fontconfig.
FontFiles FindDejaVuFonts();

/// The fonts' bytes, read once, with SDL_ttf started for them. Reading them
/// needs no renderer, so a window does it on a helper while its renderer is
/// made; Load logs nothing (the log is the main thread's), problem() says why.
class TextFonts {
public:
    explicit TextFonts(FontFiles files = {}) : files_(std::move(files)) {}
    ~TextFonts();
    TextFonts(TextFonts&& other) noexcept;
    TextFonts& operator=(TextFonts&&) = delete;
    TextFonts(const TextFonts&) = delete;
    TextFonts& operator=(const TextFonts&) = delete;

    /// Reads the files and starts SDL_ttf the first time; false (every time)
    /// when texts cannot be drawn.
    bool Load();
    /// Why Load failed; empty when it did not.
    const std::string& problem() const { return problem_; }
    /// A warning rather than a note: no font installed at all.
    bool notInstalled() const { return notInstalled_; }
    const std::vector<uint8_t>& bytes(bool bold) const { return bold ? bold_ : regular_; }

private:
    FontFiles files_;
    bool tried_ = false, ok_ = false, ttfStarted_ = false, notInstalled_ = false;
    std::string problem_;
    std::vector<uint8_t> regular_, bold_;
};

class TextCache {
public:
    static constexpr eng::TextureId kFirstId = 1 << 20;  // clear of atlas page numbers
    static constexpr int kMinPixelSize = 4, kMaxPixelSize = 400;

    struct Limits {
        size_t maxEntries = 768;
        size_t maxBytes = size_t(64) << 20;
    };

    /// The fonts are read on first use unless they already were; empty files mean "not found".
    TextCache(SDL_Renderer* renderer, TextFonts fonts, Limits limits);
    TextCache(SDL_Renderer* renderer, TextFonts fonts) : TextCache(renderer, std::move(fonts), Limits{}) {}
    TextCache(SDL_Renderer* renderer, FontFiles fonts, Limits limits)
        : TextCache(renderer, TextFonts(std::move(fonts)), limits) {}
    TextCache(SDL_Renderer* renderer, FontFiles fonts) : TextCache(renderer, TextFonts(std::move(fonts)), Limits{}) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Marks the start of a frame: pictures used in this frame are never
    /// evicted before it ends (their triangles may still be queued).
    void BeginFrame() { ++frame_; }
    eng::TextTexture Get(const std::string& text, const eng::TextStyle& style);
    SDL_Texture* Texture(eng::TextureId id) const;
    eng::Vector2 Size(eng::TextureId id) const;

    size_t entries() const { return byId_.size(); }
    size_t bytes() const { return bytes_; }
    bool fontsMissing() const { return fontsMissing_; }

private:
    struct Key {
        std::string text;
        eng::TextStyle style;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        eng::TextureId id = eng::kNoTexture;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t frame = 0;
    };
    using Lru = std::list<Entry>;  // most recently used first

    TTF_Font* Font(bool bold, int size, int outline);
    bool LoadFontBytes();
    SDL_Surface* Render(const std::string& text, const eng::TextStyle& style);
    void Evict();

    SDL_Renderer* renderer_;
    TextFonts source_;
    Limits limits_;
    bool fontsTried_ = false, fontsMissing_ = false;
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
    Lru lru_;
    std::unordered_map<Key, Lru::iterator, KeyHash> byKey_;
    std::unordered_map<eng::TextureId, Lru::iterator> byId_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    eng::TextureId nextId_ = kFirstId;
};

}  // namespace barricade
