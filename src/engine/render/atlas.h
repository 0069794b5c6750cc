#pragma once
// The registry of every sprite. Art code `Add`s source images by name, then
// one `Pack` lays them all out on atlas pages (at most 2048 × 2048) that a
// renderer uploads as textures; `Version` grows on every Pack so a renderer
// knows its textures are stale.
//
// Each sprite sits in its own cell with its edge pixels repeated one pixel
// outwards (so linear filtering at the rect's edge samples the sprite, not a
// neighbour) plus one transparent pixel of gap; the colour of transparent
// pixels next to opaque ones is bled outwards so straight-alpha filtering
// shows no dark fringes.
//
// Sprites named by SetFirstPages sit alone on the first pages, one group on
// pages of its own in the order given, packed before the rest: the first
// frame draws from one small page, the title from the next, while the battle
// art waits.
//
// A page is held as pixels, as PNG bytes (how caches store it), or both: Page
// decodes an encoded page on first use, and ReleasePixels lets a renderer
// that has uploaded a page drop the pixels (the PNG bytes stay, so a later
// Page decodes them again).
//
// Add/Get/Pack may be called from any thread. Pointers returned by Get stay
// valid until Clear (a re-Add under the same name updates the same Sprite on
// the next Pack); references returned by Page stay valid until the next Pack
// or ReleasePixels of that page.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sprite.h"

namespace eng {

struct PageDims {
    int width = 0, height = 0;
};

class SpriteAtlas {
public:
    static constexpr int kMaxPageSize = 2048;
    static constexpr int kExtrude = 1;
    static constexpr int kGap = 1;

    /// Registers (or replaces) a source image; visible through Get after the next Pack.
    static void Add(const std::string& name, Image image, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                    SpriteBorders borders = {});
    /// Lays out every added image onto pages. Images too large for a page are
    /// logged and left out. Images added without pixels (Image::SizesOnlyScope)
    /// get the same places and sizes, but nothing is drawn: with none that has
    /// pixels there are no pages at all.
    static void Pack();
    /// The packed sprite, or nullptr when there is none by that name.
    static const Sprite* Get(std::string_view name);
    /// Groups of names, each packed alone on the next page (or pages) by the
    /// next Pack, in order from page 0; the others go to later pages. No
    /// groups pack every sprite together.
    static void SetFirstPages(std::vector<std::vector<std::string>> groups);
    /// One group alone on page 0.
    static void SetFirstPage(std::vector<std::string> names) {
        SetFirstPages(names.empty() ? std::vector<std::vector<std::string>>{}
                                    : std::vector<std::vector<std::string>>{std::move(names)});
    }
    static int PageCount();
    /// Width and height of a page, without decoding it.
    static PageDims PageSize(int index);
    /// The page's pixels, decoded from its PNG bytes when not held.
    static const Image& Page(int index);
    /// Decodes a page held encoded on a thread of its own, so that a later
    /// Page finds it ready (the title's page, while the window opens).
    static void DecodeAhead(int index);
    /// Drops the pixels of a page that is also held encoded (after upload).
    static void ReleasePixels(int index);
    /// Whether a page's pixels are held right now (tests, statistics).
    static bool PixelsHeld(int index);
    static uint64_t Version();
    /// Names added so far, in the order of their first Add.
    static std::vector<std::string> Names();
    /// The source image as added (tools and tests); nullptr when unknown.
    static const Image* Source(std::string_view name);
    /// Forgets everything (tests).
    static void Clear();

    /// Writes the packed pages (as PNG) and the sprite table to `path`
    /// (atomically), tagged with `key`, so a later run can skip drawing and
    /// packing. The encoded pages are kept, so their pixels can be released.
    static bool SaveCache(const std::string& path, uint64_t key);
    /// Replaces the atlas with a cache written under the same key. False (and
    /// the atlas untouched) when the file is missing, stale or damaged. The
    /// pages stay encoded until first asked for. Sprites known before keep
    /// their addresses.
    static bool LoadCache(const std::string& path, uint64_t key);
    /// Only the sprite table of such a cache (places, sizes, pivots, borders),
    /// without reading a page: for a run that shows nothing. No pages are
    /// held afterwards; a later LoadCache or Pack fills them.
    static bool LoadTable(const std::string& path, uint64_t key);
    /// The key a cache file was written under; false when it is not one.
    static bool CacheKey(const std::string& path, uint64_t& key);
};

}  // namespace eng
