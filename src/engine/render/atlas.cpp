#include "engine/render/atlas.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <numeric>
#include <unordered_map>

#include "engine/diag/log.h"

namespace eng {

namespace {

struct Entry {
    Sprite sprite;
    Image source;
    bool packed = false;
};

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct State {
    std::mutex mu;
    std::unordered_map<std::string, std::unique_ptr<Entry>, NameHash, std::equal_to<>> entries;
    std::vector<Entry*> order;
    std::vector<Image> pages;
    uint64_t version = 0;
};

State& S() {
    static State s;
    return s;
}

// Skyline bottom-left packer over one page.
class Skyline {
public:
    explicit Skyline(int size) : size_(size) { nodes_.push_back({0, 0, size}); }

    // Finds the lowest (then leftmost) spot for a w × h cell.
    bool Find(int w, int h, int& outX, int& outY) const {
        int bestY = size_ + 1, bestX = 0, bestW = size_ + 1;
        for (size_t i = 0; i < nodes_.size(); ++i) {
            const int x = nodes_[i].x;
            if (x + w > size_) break;
            int y = 0, left = w;
            for (size_t j = i; left > 0; ++j) {
                y = std::max(y, nodes_[j].y);
                left -= nodes_[j].w;
            }
            if (y + h > size_) continue;
            if (y < bestY || (y == bestY && nodes_[i].w < bestW)) {
                bestY = y;
                bestX = x;
                bestW = nodes_[i].w;
            }
        }
        if (bestY > size_) return false;
        outX = bestX;
        outY = bestY;
        return true;
    }

    void Place(int x, int y, int w, int h) {
        const Node n{x, y + h, w};
        size_t i = 0;
        while (i < nodes_.size() && nodes_[i].x < x) ++i;
        nodes_.insert(nodes_.begin() + long(i), n);
        // Trim the nodes now under the new one.
        for (size_t j = i + 1; j < nodes_.size();) {
            const int end = n.x + n.w;
            if (nodes_[j].x >= end) break;
            const int shrink = end - nodes_[j].x;
            nodes_[j].x += shrink;
            nodes_[j].w -= shrink;
            if (nodes_[j].w <= 0)
                nodes_.erase(nodes_.begin() + long(j));
            else
                break;
        }
        for (size_t j = 0; j + 1 < nodes_.size();) {
            if (nodes_[j].y == nodes_[j + 1].y) {
                nodes_[j].w += nodes_[j + 1].w;
                nodes_.erase(nodes_.begin() + long(j) + 1);
            } else {
                ++j;
            }
        }
        usedW_ = std::max(usedW_, x + w);
        usedH_ = std::max(usedH_, y + h);
    }

    int UsedW() const { return usedW_; }
    int UsedH() const { return usedH_; }

private:
    struct Node {
        int x, y, w;
    };
    int size_;
    std::vector<Node> nodes_;
    int usedW_ = 0, usedH_ = 0;
};

// Pages are trimmed to what they use, rounded up to 16 px (textures need
// not be powers of two; the saving on a half-full last page is large).
int RoundUp16(int v) { return (v + 15) & ~15; }

// Copies the sprite into the page, repeats its edge pixels outwards by the
// extrusion and bleeds colour into transparent pixels next to visible ones.
void Blit(Image& page, const Image& src, int x, int y) {
    const int w = src.Width(), h = src.Height(), pw = page.Width();
    constexpr int ext = SpriteAtlas::kExtrude;
    uint32_t* base = page.Pixels().data();
    const uint32_t* sp = src.Pixels().data();
    for (int row = -ext; row < h + ext; ++row) {
        const int sy = std::clamp(row, 0, h - 1);
        uint32_t* d = base + size_t(y + row) * pw + x;
        std::memcpy(d, sp + size_t(sy) * w, size_t(w) * 4);
        for (int e = 1; e <= ext; ++e) {
            d[-e] = d[0];
            d[w - 1 + e] = d[w - 1];
        }
    }
    // Bleed: one ring of transparent pixels takes the mean colour of its
    // visible neighbours (alpha stays 0). Written after the scan so the ring
    // does not feed itself.
    const int x0 = x - ext, y0 = y - ext, cw = w + 2 * ext, ch = h + 2 * ext;
    std::vector<std::pair<uint32_t*, uint32_t>> fixes;
    for (int j = 0; j < ch; ++j) {
        uint32_t* row = base + size_t(y0 + j) * pw + x0;
        const uint32_t* up = j > 0 ? row - pw : nullptr;
        const uint32_t* dn = j + 1 < ch ? row + pw : nullptr;
        for (int i = 0; i < cw; ++i) {
            if (Image::A(row[i]) != 0) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            auto take = [&](uint32_t q) {
                if (Image::A(q) == 0) return;
                r += Image::R(q);
                g += Image::G(q);
                b += Image::B(q);
                ++n;
            };
            const int il = i > 0 ? i - 1 : i, ir = i + 1 < cw ? i + 1 : i;
            for (const uint32_t* line : {up, static_cast<const uint32_t*>(row), dn}) {
                if (!line) continue;
                take(line[il]);
                if (line != row) take(line[i]);
                take(line[ir]);
            }
            if (n) fixes.push_back({row + i, Image::Pack(uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 0)});
        }
    }
    for (auto& [p, v] : fixes) *p = v;
}

}  // namespace

void SpriteAtlas::Add(const std::string& name, Image image, Vector2 pivot, float ppu, SpriteBorders borders) {
    State& s = S();
    std::lock_guard lock(s.mu);
    auto it = s.entries.find(name);
    if (it == s.entries.end()) {
        auto e = std::make_unique<Entry>();
        e->sprite.name = name;
        s.order.push_back(e.get());
        it = s.entries.emplace(name, std::move(e)).first;
    }
    Entry& e = *it->second;
    e.source = std::move(image);
    e.sprite.pivot = pivot;
    e.sprite.pixelsPerUnit = ppu > 0.f ? ppu : 100.f;
    e.sprite.borders = borders;
}

void SpriteAtlas::Pack() {
    State& s = S();
    std::lock_guard lock(s.mu);
    constexpr int pad = 2 * kExtrude + kGap;
    std::vector<Entry*> items;
    for (Entry* e : s.order) {
        e->packed = false;
        if (e->source.Empty()) continue;
        if (e->source.Width() + pad > kMaxPageSize || e->source.Height() + pad > kMaxPageSize) {
            Debug::Logf("atlas: sprite %s (%dx%d) does not fit a %d page, left out", e->sprite.name.c_str(),
                        e->source.Width(), e->source.Height(), kMaxPageSize);
            continue;
        }
        items.push_back(e);
    }
    std::stable_sort(items.begin(), items.end(), [](const Entry* a, const Entry* b) {
        if (a->source.Height() != b->source.Height()) return a->source.Height() > b->source.Height();
        return a->source.Width() > b->source.Width();
    });

    std::vector<Skyline> lines;
    for (Entry* e : items) {
        const int cw = e->source.Width() + pad, ch = e->source.Height() + pad;
        int px = 0, py = 0;
        size_t page = 0;
        for (; page < lines.size(); ++page)
            if (lines[page].Find(cw, ch, px, py)) break;
        if (page == lines.size()) {
            lines.emplace_back(kMaxPageSize);
            lines.back().Find(cw, ch, px, py);
        }
        lines[page].Place(px, py, cw, ch);
        Sprite& sp = e->sprite;
        sp.page = int(page);
        sp.x = px + kExtrude;
        sp.y = py + kExtrude;
        sp.w = e->source.Width();
        sp.h = e->source.Height();
        e->packed = true;
    }

    s.pages.clear();
    for (const Skyline& l : lines) s.pages.emplace_back(std::min(RoundUp16(l.UsedW()), kMaxPageSize), std::min(RoundUp16(l.UsedH()), kMaxPageSize));
    for (Entry* e : items) Blit(s.pages[size_t(e->sprite.page)], e->source, e->sprite.x, e->sprite.y);
    ++s.version;
}

const Sprite* SpriteAtlas::Get(std::string_view name) {
    State& s = S();
    std::lock_guard lock(s.mu);
    auto it = s.entries.find(name);
    if (it == s.entries.end() || !it->second->packed) return nullptr;
    return &it->second->sprite;
}

int SpriteAtlas::PageCount() {
    State& s = S();
    std::lock_guard lock(s.mu);
    return int(s.pages.size());
}

const Image& SpriteAtlas::Page(int index) {
    static const Image empty;
    State& s = S();
    std::lock_guard lock(s.mu);
    if (index < 0 || index >= int(s.pages.size())) return empty;
    return s.pages[size_t(index)];
}

uint64_t SpriteAtlas::Version() {
    State& s = S();
    std::lock_guard lock(s.mu);
    return s.version;
}

std::vector<std::string> SpriteAtlas::Names() {
    State& s = S();
    std::lock_guard lock(s.mu);
    std::vector<std::string> out;
    out.reserve(s.order.size());
    for (const Entry* e : s.order) out.push_back(e->sprite.name);
    return out;
}

const Image* SpriteAtlas::Source(std::string_view name) {
    State& s = S();
    std::lock_guard lock(s.mu);
    auto it = s.entries.find(name);
    return it == s.entries.end() ? nullptr : &it->second->source;
}

void SpriteAtlas::Clear() {
    State& s = S();
    std::lock_guard lock(s.mu);
    s.entries.clear();
    s.order.clear();
    s.pages.clear();
    ++s.version;
}

}  // namespace eng
