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
// Add/Get/Pack may be called from any thread. Pointers returned by Get stay
// valid until Clear (a re-Add under the same name updates the same Sprite on
// the next Pack); references returned by Page stay valid until the next Pack.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sprite.h"

namespace eng {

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
    static int PageCount();
    static const Image& Page(int index);
    static uint64_t Version();
    /// Names added so far, in the order of their first Add.
    static std::vector<std::string> Names();
    /// The source image as added (tools and tests); nullptr when unknown.
    static const Image* Source(std::string_view name);
    /// Forgets everything (tests).
    static void Clear();

    /// Writes the packed pages and the sprite table to `path` (atomically),
    /// tagged with `key`, so a later run can skip drawing and packing.
    static bool SaveCache(const std::string& path, uint64_t key);
    /// Replaces the atlas with a cache written under the same key. False (and
    /// the atlas untouched) when the file is missing, stale or damaged.
    static bool LoadCache(const std::string& path, uint64_t key);
};

}  // namespace eng
