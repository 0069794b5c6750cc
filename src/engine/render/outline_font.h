#pragma once
// Letter outlines read from an installed font file (through FreeType), turned
// into Shapes so drawn art can grow, outline and shade its lettering like any
// other shape. The drawing kit's display lettering comes from here.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/shape.h"

namespace eng {

class OutlineFont {
public:
    /// Nothing (and one log line) when the file cannot be read as a font.
    static std::unique_ptr<OutlineFont> Open(const std::string& path);
    ~OutlineFont();
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    const std::string& path() const { return path_; }
    bool HasGlyph(char32_t c) const;

    /// One letter scaled so a capital is `capHeight` pixels tall, its pen at
    /// (x, baseline); y grows downwards. Empty for a blank or missing letter.
    Shape Glyph(char32_t c, Vector2 penOnBaseline, float capHeight) const;
    /// Pen advance of one letter, kerning with `next` included (0 = none).
    float Advance(char32_t c, char32_t next, float capHeight) const;
    /// Width of a line from the first pen position to the last letter's advance.
    float Width(std::u32string_view text, float capHeight, float tracking = 0.f) const;
    /// A line of letters; `tracking` is extra space between letters in pixels.
    Shape Line(std::u32string_view text, Vector2 penOnBaseline, float capHeight, float tracking = 0.f) const;

private:
    struct Outline {
        std::vector<std::vector<Vector2>> fills, holes;  // font units, y up
        float advance = 0.f;
    };
    struct Impl;
    explicit OutlineFont(std::string path);
    const Outline& Load(char32_t c) const;
    float Scale(float capHeight) const { return capHeight / capUnits_; }

    std::string path_;
    std::unique_ptr<Impl> impl_;
    float capUnits_ = 700.f;
    // Art is drawn on several threads at once; the face and the memo share one lock.
    mutable std::mutex mu_;
    mutable std::map<char32_t, Outline> memo_;
};

/// UTF-8 to code points; malformed bytes come out as U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

/// The first readable file among `knownPaths`, else what fontconfig answers
/// for `pattern` when the family it names contains `family`; empty when none.
std::string FindFontFile(const std::vector<std::string>& knownPaths, const std::string& pattern,
                         const std::string& family);

}  // namespace eng
