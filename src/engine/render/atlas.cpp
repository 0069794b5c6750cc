#include "engine/render/atlas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <unordered_map>

#include "engine/core/threads.h"
#include "engine/diag/log.h"
#include "engine/render/png.h"
#include "engine/resources/file_util.h"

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

// A page as pixels, as PNG bytes, or both (see the header). The bytes are
// shared so a page can be decoded without holding the atlas lock.
using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
struct PageData {
    int w = 0, h = 0;
    Image pixels;
    Bytes png;
    bool Encoded() const { return png && !png->empty(); }
};

struct State {
    std::mutex mu;
    std::unordered_map<std::string, std::unique_ptr<Entry>, NameHash, std::equal_to<>> entries;
    std::vector<Entry*> order;
    std::vector<PageData> pages;
    std::vector<std::vector<std::string>> firstPages;
    uint64_t version = 0;
    std::mutex decoding;  // one page decoded at a time; a second reader of it waits
    std::vector<std::thread> ahead;
    ~State() {
        for (std::thread& t : ahead) t.join();
    }
};

State& S() {
    static State s;
    return s;
}

// Pages are encoded once (at build time for the baked atlas); decoding is
// what a run pays, so a quick level is enough, and only the row filters that
// decode without a chain through every byte.
constexpr int kPageLevel = 6;
constexpr int kPageFilters = 3;

// The pixels of page `index`, decoded from its bytes when not held. The
// decode runs outside the atlas lock, so lookups go on meanwhile.
const Image& PagePixels(State& s, int index) {
    static const Image empty;
    Bytes png;
    int w = 0, h = 0;
    {
        std::lock_guard lock(s.mu);
        if (index < 0 || index >= int(s.pages.size())) return empty;
        PageData& p = s.pages[size_t(index)];
        if (p.pixels.HasPixels() || !p.Encoded()) return p.pixels;
    }
    std::lock_guard one(s.decoding);
    {
        std::lock_guard lock(s.mu);
        if (index >= int(s.pages.size())) return empty;
        PageData& p = s.pages[size_t(index)];
        if (p.pixels.HasPixels() || !p.Encoded()) return p.pixels;  // decoded while this one waited
        png = p.png;
        w = p.w;
        h = p.h;
    }
    Image img;
    std::string why;
    if (!DecodePng(png->data(), png->size(), img, &why) || img.Width() != w || img.Height() != h) {
        Debug::Logf("atlas: page %d does not decode (%s); drawn empty", index, why.c_str());
        img = Image(w, h);
    }
    std::lock_guard lock(s.mu);
    if (index >= int(s.pages.size())) return empty;
    PageData& p = s.pages[size_t(index)];
    if (p.png == png && !p.pixels.HasPixels()) p.pixels = std::move(img);  // unless the atlas was replaced meanwhile
    return p.pixels;
}

// Skyline bottom-left packer over one page.
class Skyline {
public:
    explicit Skyline(int size, int width = 0) : size_(size), width_(width > 0 ? width : size) {
        nodes_.push_back({0, 0, width_});
    }

    // Finds the lowest (then leftmost) spot for a w × h cell.
    bool Find(int w, int h, int& outX, int& outY) const {
        int bestY = size_ + 1, bestX = 0, bestW = size_ + 1;
        for (size_t i = 0; i < nodes_.size(); ++i) {
            const int x = nodes_[i].x;
            if (x + w > width_) break;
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
    int size_, width_;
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

    // The first pages' groups go first, in order, each onto pages of its own;
    // the rest (group "none") after them.
    const size_t none = s.firstPages.size();
    std::unordered_map<const Entry*, size_t> groups;
    for (const Entry* e : items) {
        size_t g = 0;
        while (g < none &&
               std::find(s.firstPages[g].begin(), s.firstPages[g].end(), e->sprite.name) == s.firstPages[g].end())
            ++g;
        groups[e] = g;
    }
    const auto groupOf = [&groups](const Entry* e) { return groups.at(e); };
    std::stable_sort(items.begin(), items.end(),
                     [&groupOf](const Entry* a, const Entry* b) { return groupOf(a) < groupOf(b); });
    // A group's pages are only as wide as its widest sprite: small textures to upload.
    std::vector<int> groupWidth(none + 1, 0);
    for (const Entry* e : items) {
        int& w = groupWidth[groupOf(e)];
        w = std::max(w, e->source.Width() + pad);
    }
    groupWidth[none] = 0;  // the rest: pages as wide as they need

    std::vector<Skyline> lines;
    size_t group = SIZE_MAX, groupFree = 0;  // the current group, and the first page it may use
    for (Entry* e : items) {
        if (const size_t g = groupOf(e); g != group) {
            group = g;
            groupFree = lines.size();
        }
        const int cw = e->source.Width() + pad, ch = e->source.Height() + pad;
        int px = 0, py = 0;
        size_t page = groupFree;
        for (; page < lines.size(); ++page)
            if (lines[page].Find(cw, ch, px, py)) break;
        if (page == lines.size()) {
            lines.emplace_back(kMaxPageSize, groupWidth[group]);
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

    // Sources made without pixels (a run that shows nothing) get their
    // places, so every sprite reads the same, but no pages are filled.
    const bool anyPixels =
        std::any_of(items.begin(), items.end(), [](const Entry* e) { return e->source.HasPixels(); });
    s.pages.clear();
    if (anyPixels)
        for (const Skyline& l : lines) {
            PageData& p = s.pages.emplace_back();
            p.w = std::min(RoundUp16(l.UsedW()), kMaxPageSize);
            p.h = std::min(RoundUp16(l.UsedH()), kMaxPageSize);
            p.pixels = Image(p.w, p.h);
        }
    for (Entry* e : items)
        if (e->source.HasPixels()) Blit(s.pages[size_t(e->sprite.page)].pixels, e->source, e->sprite.x, e->sprite.y);
    ++s.version;
}

const Sprite* SpriteAtlas::Get(std::string_view name) {
    State& s = S();
    std::lock_guard lock(s.mu);
    auto it = s.entries.find(name);
    if (it == s.entries.end() || !it->second->packed) return nullptr;
    return &it->second->sprite;
}

void SpriteAtlas::SetFirstPages(std::vector<std::vector<std::string>> groups) {
    State& s = S();
    std::lock_guard lock(s.mu);
    s.firstPages = std::move(groups);
}

int SpriteAtlas::PageCount() {
    State& s = S();
    std::lock_guard lock(s.mu);
    return int(s.pages.size());
}

PageDims SpriteAtlas::PageSize(int index) {
    State& s = S();
    std::lock_guard lock(s.mu);
    if (index < 0 || index >= int(s.pages.size())) return {};
    return {s.pages[size_t(index)].w, s.pages[size_t(index)].h};
}

const Image& SpriteAtlas::Page(int index) { return PagePixels(S(), index); }

void SpriteAtlas::DecodeAhead(int index) {
    State& s = S();
    std::lock_guard lock(s.mu);
    if (index < 0 || index >= int(s.pages.size()) || s.pages[size_t(index)].pixels.HasPixels()) return;
    // Without worker threads the page is decoded when it is first drawn from.
    if constexpr (!eng::kWorkerThreads) return;
    s.ahead.emplace_back([&s, index] { PagePixels(s, index); });
}

void SpriteAtlas::ReleasePixels(int index) {
    State& s = S();
    std::lock_guard lock(s.mu);
    if (index < 0 || index >= int(s.pages.size())) return;
    PageData& p = s.pages[size_t(index)];
    if (p.Encoded()) p.pixels = Image();
}

bool SpriteAtlas::PixelsHeld(int index) {
    State& s = S();
    std::lock_guard lock(s.mu);
    return index >= 0 && index < int(s.pages.size()) && s.pages[size_t(index)].pixels.HasPixels();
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
    s.firstPages.clear();
    ++s.version;
}

namespace {
// The sprite table comes first and carries a checksum of its own, so a run
// that needs only sizes reads a few kilobytes, not the pages behind them.
constexpr char kCacheMagic[8] = {'B', 'C', 'A', 'T', 'L', 'A', 'S', '3'};

uint64_t Checksum(const uint8_t* p, size_t n, uint64_t h) {
    // Word-wise mix: cheap enough for tens of megabytes, catches torn writes.
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

template <class T>
void Put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

struct Reader {
    const uint8_t* p;
    size_t left;
    template <class T>
    bool Get(T& v) {
        if (left < sizeof v) return false;
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        left -= sizeof v;
        return true;
    }
};
}  // namespace

bool SpriteAtlas::SaveCache(const std::string& path, uint64_t key) {
    State& s = S();
    std::string out;
    // The checksum runs over the same pieces, in the same order, as LoadCache reads them.
    uint64_t sum = key;
    auto put = [&](const void* p, size_t n) {
        out.append(static_cast<const char*>(p), n);
        sum = Checksum(static_cast<const uint8_t*>(p), n, sum);
    };
    std::lock_guard lock(s.mu);
    // Pages not yet encoded are encoded side by side; the bytes stay with the
    // page, so a renderer may drop its pixels after upload.
    {
        std::vector<std::thread> coders;
        for (PageData& pg : s.pages)
            if (!pg.Encoded() && pg.pixels.HasPixels())
                coders.emplace_back([&pg] {
                    pg.png =
                        std::make_shared<const std::vector<uint8_t>>(EncodePng(pg.pixels, kPageLevel, kPageFilters));
                });
        for (std::thread& t : coders) t.join();
    }
    size_t bytes = 64;
    for (const PageData& pg : s.pages) {
        if (!pg.Encoded()) return false;
        bytes += pg.png->size() + 16;
    }
    out.reserve(bytes + s.order.size() * 64);
    out.append(kCacheMagic, 8);
    Put(out, key);
    uint32_t count = 0;
    for (const Entry* e : s.order) count += e->packed ? 1 : 0;
    put(&count, 4);
    for (const Entry* e : s.order) {
        if (!e->packed) continue;
        const Sprite& sp = e->sprite;
        const uint16_t len = static_cast<uint16_t>(sp.name.size());
        put(&len, 2);
        if (len) put(sp.name.data(), len);
        const int32_t iv[5] = {sp.page, sp.x, sp.y, sp.w, sp.h};
        const float fv[3] = {sp.pivot.x, sp.pivot.y, sp.pixelsPerUnit};
        const int32_t bv[4] = {sp.borders.left, sp.borders.right, sp.borders.top, sp.borders.bottom};
        put(iv, sizeof iv);
        put(fv, sizeof fv);
        put(bv, sizeof bv);
    }
    const uint64_t tableSum = sum;
    put(&tableSum, 8);
    const uint32_t pageCount = static_cast<uint32_t>(s.pages.size());
    put(&pageCount, 4);
    for (const PageData& pg : s.pages) {
        const int32_t wh[2] = {pg.w, pg.h};
        const uint32_t size = static_cast<uint32_t>(pg.png->size());
        put(wh, sizeof wh);
        put(&size, 4);
        put(pg.png->data(), pg.png->size());
    }
    Put(out, sum);
    return WriteFileAtomic(path, out);
}

bool SpriteAtlas::CacheKey(const std::string& path, uint64_t& key) {
    const FilePtr f = OpenRegularFile(path);  // a FIFO or directory there is a miss, not a hang
    if (!f) return false;
    char magic[8];
    return std::fread(magic, 1, 8, f.get()) == 8 && std::memcmp(magic, kCacheMagic, 8) == 0 &&
           std::fread(&key, 1, 8, f.get()) == 8;
}

namespace {
// What a cache file holds, read and checked before the atlas is touched.
struct CacheContents {
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<PageData> pages;
};

// Reads `path` written under `key`: the sprite table alone when `withPages`
// is false (checked by its own sum), else everything (checked to the end).
bool ReadCache(const std::string& path, uint64_t key, bool withPages, CacheContents& out) {
    const FilePtr f = OpenRegularFile(path);  // a FIFO or directory there is a miss, not a hang
    if (!f) return false;
    auto read = [&](void* dst, size_t n) { return std::fread(dst, 1, n, f.get()) == n; };
    char magic[8];
    uint64_t fileKey = 0;
    if (!read(magic, 8) || std::memcmp(magic, kCacheMagic, 8) != 0 || !read(&fileKey, 8) || fileKey != key)
        return false;
    uint64_t sum = key;
    auto readSum = [&](void* dst, size_t n) {
        if (!read(dst, n)) return false;
        sum = Checksum(static_cast<const uint8_t*>(dst), n, sum);
        return true;
    };
    uint32_t count = 0;
    if (!readSum(&count, 4) || count > 100000) return false;
    std::vector<std::unique_ptr<Entry>>& entries = out.entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t len = 0;
        if (!readSum(&len, 2)) return false;
        auto e = std::make_unique<Entry>();
        e->sprite.name.resize(len);
        if (len && !readSum(e->sprite.name.data(), len)) return false;
        int32_t iv[5];
        float fv[3];
        int32_t bv[4];
        if (!readSum(iv, sizeof iv) || !readSum(fv, sizeof fv) || !readSum(bv, sizeof bv)) return false;
        Sprite& sp = e->sprite;
        sp.page = iv[0];
        sp.x = iv[1];
        sp.y = iv[2];
        sp.w = iv[3];
        sp.h = iv[4];
        sp.pivot = {fv[0], fv[1]};
        sp.pixelsPerUnit = fv[2];
        sp.borders = {bv[0], bv[1], bv[2], bv[3]};
        e->packed = true;
        entries.push_back(std::move(e));
    }
    uint64_t tableSum = 0;
    const uint64_t expectedTable = sum;
    if (!readSum(&tableSum, 8) || tableSum != expectedTable) return false;
    uint32_t pageCount = 0;
    if (!readSum(&pageCount, 4) || pageCount > 64) return false;
    std::vector<PageDims> dims(pageCount);
    if (withPages) {
        out.pages.resize(pageCount);
        for (size_t i = 0; i < pageCount; ++i) {
            PageData& pg = out.pages[i];
            int32_t wh[2];
            uint32_t size = 0;
            if (!readSum(wh, sizeof wh) || wh[0] <= 0 || wh[1] <= 0 || wh[0] > SpriteAtlas::kMaxPageSize ||
                wh[1] > SpriteAtlas::kMaxPageSize || !readSum(&size, 4) || size == 0 || size > (64u << 20))
                return false;
            pg.w = dims[i].width = wh[0];
            pg.h = dims[i].height = wh[1];
            auto png = std::make_shared<std::vector<uint8_t>>(size);
            if (!readSum(png->data(), size)) return false;
            pg.png = std::move(png);
        }
        uint64_t stored = 0;
        char tail;
        if (!read(&stored, 8) || stored != sum || std::fread(&tail, 1, 1, f.get()) != 0) return false;
    }
    for (const auto& e : entries) {
        const Sprite& sp = e->sprite;
        if (sp.page < 0 || sp.page >= int(pageCount) || sp.x < 0 || sp.y < 0 || sp.w < 0 || sp.h < 0) return false;
        if (withPages && (sp.x + sp.w > dims[size_t(sp.page)].width || sp.y + sp.h > dims[size_t(sp.page)].height))
            return false;
    }
    return true;
}

// Puts what a cache held in place of the atlas's sprites. A sprite known
// before keeps its address (what points at it stays good); one the cache
// does not name is no longer packed.
void Install(State& s, CacheContents& c, bool withPages) {
    std::lock_guard lock(s.mu);
    for (Entry* e : s.order) e->packed = false;
    for (auto& loaded : c.entries) {
        auto it = s.entries.find(loaded->sprite.name);
        if (it == s.entries.end()) {
            s.order.push_back(loaded.get());
            std::string name = loaded->sprite.name;
            s.entries.emplace(std::move(name), std::move(loaded));
            continue;
        }
        Entry& e = *it->second;
        e.sprite = loaded->sprite;
        e.source = Image();
        e.packed = true;
    }
    if (withPages)
        s.pages = std::move(c.pages);
    else
        s.pages.clear();
    ++s.version;
}
}  // namespace

bool SpriteAtlas::LoadCache(const std::string& path, uint64_t key) {
    CacheContents c;
    if (!ReadCache(path, key, true, c)) return false;
    Install(S(), c, true);
    return true;
}

bool SpriteAtlas::LoadTable(const std::string& path, uint64_t key) {
    CacheContents c;
    if (!ReadCache(path, key, false, c)) return false;
    Install(S(), c, false);
    return true;
}

}  // namespace eng
