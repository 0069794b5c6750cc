/*
 * Parses a text format in which a header of palette entries and an optional scale is followed by
 * maps drawn one character per pixel. ParsePixelMaps goes line by line: a '---' line closes the
 * current map and opens the next, and after the first one no more header lines are read, so all
 * maps share one palette and scale. The first error ends parsing with its position and no maps.
 */
#include "engine/render/pixel_map.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/render/colour.h"

namespace eng {

// The pointer refers into maps, so it lasts only while the result and its list stay unchanged.
// With duplicate names the first map wins.
const Image* PixelMapResult::Find(std::string_view name) const {
    for (const auto& m : maps)
        if (m.name == name) return &m.image;
    return nullptr;
}

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

PixelMapResult ParsePixelMaps(std::string_view text, int extraScale) {
    PixelMapResult res;
    std::array<bool, 256> known{};
    std::array<uint32_t, 256> colour{};
    // Both characters may be used without a palette entry and then keep the colour value 0.
    known['.'] = known[' '] = true;
    // Kept apart from known so that '.' can be given a colour once without being reported as a
    // duplicate.
    std::array<bool, 256> userKey{};
    int scale = 1;
    bool inMaps = false;
    int mapLine = 0;
    // Views into text, not copies; each map is turned into pixels before the function returns.
    std::vector<std::string_view> rows;
    std::string name;

    auto fail = [&](int line, int col, std::string msg) {
        res.line = line;
        res.column = col;
        res.error = "line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + msg;
        res.maps.clear();
    };
    auto finishMap = [&]() -> bool {
        if (rows.empty()) {
            fail(mapLine, 1, "map '" + name + "' has no rows");
            return false;
        }
        const int w = int(rows[0].size()), h = int(rows.size());
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.Set(x, y, colour[uint8_t(rows[size_t(y)][size_t(x)])]);
        // The file's scale and the caller's multiply: scale 2 with extraScale 3 enlarges each
        // pixel to 6 by 6. An extraScale below 1 counts as 1.
        const int k = std::max(1, scale) * std::max(1, extraScale);
        res.maps.push_back({name, img.Upscaled(k)});
        rows.clear();
        return true;
    };

    int lineNo = 0;
    size_t pos = 0;
    int width = -1;
    while (pos < text.size()) {
        const size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view line = Trim(raw);

        // Tested before rows, so a line beginning with three dashes starts a new map even if '-'
        // is a palette character.
        if (line.substr(0, 3) == "---") {
            if (inMaps && !finishMap()) return res;
            inMaps = true;
            mapLine = lineNo;
            name = std::string(Trim(line.substr(3)));
            width = -1;
            continue;
        }
        // This applies inside maps too: a row of nothing but spaces is skipped, not drawn, and '#'
        // cannot begin a row.
        if (line.empty() || line.front() == '#') continue;

        if (inMaps) {
            // Rows are taken literally (leading spaces are pixels), minus trailing CR.
            std::string_view row = raw;
            // Only blanks beyond the known width are cut. The first row has no width to compare
            // with, so its trailing spaces count as pixels and widen the map.
            while (!row.empty() && (row.back() == ' ' || row.back() == '\t') && width >= 0 && int(row.size()) > width)
                row.remove_suffix(1);
            for (size_t i = 0; i < row.size(); ++i) {
                if (!known[uint8_t(row[i])]) {
                    fail(lineNo, int(i) + 1, std::string("character '") + row[i] + "' is not in the palette");
                    return res;
                }
            }
            if (width < 0) width = int(row.size());
            if (int(row.size()) != width) {
                // Points at the first column where the row departs from the width: a row of 3 in a
                // map of 5 reports column 4, and a row of 7 reports column 6.
                fail(lineNo, std::min(int(row.size()), width) + 1,
                     "row is " + std::to_string(row.size()) + " wide, the map's first row is " + std::to_string(width));
                return res;
            }
            rows.push_back(row);
            continue;
        }

        // Header: "scale N" or "<char> <colour>".
        const size_t lead = size_t(line.data() - raw.data());
        if (line.substr(0, 6) == "scale " || line == "scale") {
            const std::string_view num = Trim(line.substr(5));
            int v = 0;
            auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
            // The number must fill the whole field, so "4x" fails although its first digit parses.
            // A value too large for int fails through ec.
            if (ec != std::errc() || p != num.data() + num.size() || v < 1 || v > 64) {
                fail(lineNo, int(lead + size_t(num.data() - line.data())) + 1, "scale must be a whole number 1..64");
                return res;
            }
            scale = v;
            continue;
        }
        const char key = line[0];
        if (line.size() < 2 || (line[1] != ' ' && line[1] != '\t')) {
            fail(lineNo, int(lead) + 1, "palette entries are one character, a space and a colour");
            return res;
        }
        // Never empty here: the line was trimmed, so something other than a blank must follow the
        // one after the key.
        std::string_view rest = Trim(line.substr(1));
        const size_t sp = rest.find_first_of(" \t");
        std::string_view col = rest.substr(0, sp);
        std::string_view tail = sp == std::string_view::npos ? std::string_view{} : Trim(rest.substr(sp));
        const int colCol = int(lead + size_t(col.data() - line.data())) + 1;
        // A '#' after the colour starts a comment, so only other text is an error.
        if (!tail.empty() && tail.front() != '#') {
            fail(lineNo, int(lead + size_t(tail.data() - line.data())) + 1, "unexpected text after the colour");
            return res;
        }
        Color c;
        if (col == "none" || col == "clear") {
            c = Color::clear();
        } else if (!ParseHexColor(col, c)) {
            fail(lineNo, colCol, "bad colour '" + std::string(col) + "' (use #RGB, #RRGGBB or #RRGGBBAA)");
            return res;
        }
        if (userKey[uint8_t(key)]) {
            fail(lineNo, int(lead) + 1, std::string("palette character '") + key + "' is defined twice");
            return res;
        }
        userKey[uint8_t(key)] = known[uint8_t(key)] = true;
        // The cast keeps the index within 0..255 where char is signed.
        colour[uint8_t(key)] = Image::FromColor(c);
    }
    if (!inMaps) {
        fail(std::max(lineNo, 1), 1, "no map found (a map starts with a '---' line)");
        return res;
    }
    // The last map has no '---' after it to close it. The return value can be ignored because a
    // failure has already been written into res.
    finishMap();
    return res;
}

}  // namespace eng
