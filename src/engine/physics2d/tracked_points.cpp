/*
 * Entries travel from a change notice to an answer in two steps: the watcher callbacks only flag a
 * handle and queue it in stale_, and Query drains that queue through Catch before it scans the
 * cells. Read does the real work for both Add and Catch, renewing the watches when needed, storing
 * the position and moving the handle between cells. A handle indexes entries_ and links_ alike,
 * and cell and inCell lead from an entry back to its place in the grid.
 */
#include "engine/physics2d/tracked_points.h"

#include <algorithm>
#include <cmath>

namespace eng {

// A cell size that is zero, negative or NaN becomes 1, so the inverse stays usable.
TrackedPoints::TrackedPoints(float cellSize)
    : cellSize_(cellSize > 0.f ? cellSize : 1.f), inverseCell_(1.f / cellSize_), cells_(kSide * kSide) {}

TrackedPoints::~TrackedPoints() {
    for (size_t h = 0; h < entries_.size(); ++h) Unwatch(static_cast<uint32_t>(h));
}

uint32_t TrackedPoints::Add(Transform& point, void* user) {
    uint32_t h;
    if (!free_.empty()) {
        h = free_.back();
        free_.pop_back();
    } else {
        h = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
        links_.emplace_back();
    }
    Entry& e = entries_[h];
    e = Entry{};
    e.point = &point;
    e.rechain = true;  // nothing watched yet
    Links& l = links_[h];
    l = Links{};
    l.user = user;
    // Handles are reused, so this ever-growing number, not the handle, records the order of
    // adding.
    l.order = nextOrder_++;
    ++live_;
    Read(h);
    return h;
}

void TrackedPoints::Remove(uint32_t handle) {
    if (handle >= entries_.size()) return;
    // Remove clears the user, so removing a handle twice stops here and cannot put its slot on the
    // free list twice.
    if (!links_[handle].user) return;
    Unwatch(handle);
    Unplace(handle);
    entries_[handle] = Entry{};
    links_[handle] = Links{};
    free_.push_back(handle);
    --live_;
}

void TrackedPoints::Unwatch(uint32_t handle) {
    Links& l = links_[handle];
    for (int i = 0; i < l.watched; ++i) l.chain[i]->Unwatch(this, handle);
    l.watched = 0;
}

void TrackedPoints::Unplace(uint32_t handle) {
    Entry& e = entries_[handle];
    if (e.cell < 0) return;
    std::vector<uint32_t>& cell = cells_[static_cast<size_t>(e.cell)];
    // The last handle fills the gap, so nothing shifts: taking 4 out of {4, 9, 7} leaves {7, 9},
    // and 7's inCell becomes 0.
    const uint32_t last = cell.back();
    cell[e.inCell] = last;
    entries_[last].inCell = e.inCell;
    cell.pop_back();
    e.cell = -1;
}

void TrackedPoints::Rewatch(uint32_t handle) {
    Unwatch(handle);
    Entry& e = entries_[handle];
    Links& l = links_[handle];
    e.polled = false;
    for (Transform* t = e.point; t; t = t->parent()) {
        // Beyond six transforms, or where a watch is refused, changes further up would go
        // unnoticed, so the entry is polled. The watches already gained are kept.
        if (l.watched == kChain || !t->Watch(this, handle)) {
            e.polled = true;
            break;
        }
        l.chain[l.watched++] = t;
    }
}

// Reads the position again, watching the chain as it is now when a parent
// changed since the last read.
void TrackedPoints::Read(uint32_t handle) {
    Entry& e = entries_[handle];
    // Cleared first, or the MarkStale at the end would return early and a polled entry would miss
    // the next query.
    e.stale = false;
    if (!e.point) return;
    if (e.polled || e.rechain) {
        e.rechain = false;
        Rewatch(handle);
    }
    e.at = e.point->position().xy();
    const int cell = CellOf(e.at);
    if (cell != e.cell) {
        Unplace(handle);
        std::vector<uint32_t>& to = cells_[static_cast<size_t>(cell)];
        e.cell = cell;
        e.inCell = static_cast<uint32_t>(to.size());
        to.push_back(handle);
    }
    if (e.polled) MarkStale(handle);
}

void TrackedPoints::MarkStale(uint32_t handle) {
    Entry& e = entries_[handle];
    if (e.stale) return;
    e.stale = true;
    stale_.push_back(handle);
}

void TrackedPoints::TransformChanged(uint32_t tag) {
    if (tag < entries_.size()) MarkStale(tag);
}

void TrackedPoints::TransformReparented(uint32_t tag) {
    if (tag >= entries_.size()) return;
    entries_[tag].rechain = true;
    MarkStale(tag);
}

void TrackedPoints::TransformGone(const Transform& t, uint32_t tag) {
    if (tag >= entries_.size()) return;
    Entry& e = entries_[tag];
    Links& l = links_[tag];
    for (int i = 0; i < l.watched; ++i) {
        if (l.chain[i] != &t) continue;
        // The departing transform leaves the chain without an Unwatch call, so the Unwatch below
        // reaches only the others.
        std::copy(l.chain + i + 1, l.chain + l.watched, l.chain + i);
        --l.watched;
        break;
    }
    if (e.point == &t) {
        Unwatch(tag);
        Unplace(tag);
        e.point = nullptr;
        return;
    }
    e.rechain = true;
    MarkStale(tag);
}

// Brings every marked entry up to date. Polled entries mark themselves again
// as they are read, for the next query.
void TrackedPoints::Catch() {
    // Polled entries queue themselves in stale_ during the loop, so the list being walked never
    // grows.
    reading_.swap(stale_);
    stale_.clear();
    // A crowd's entries all go stale each frame, and their transforms lie all
    // over the heap: fetch the entries ahead, then their points, then the
    // points' parents (whose matrices place them).
    const size_t n = reading_.size();
    constexpr size_t kEntryAhead = 12, kPointAhead = 8, kParentAhead = 4;
    for (size_t k = 0; k < n; ++k) {
        if (k + kEntryAhead < n) __builtin_prefetch(&entries_[reading_[k + kEntryAhead]]);
        if (k + kPointAhead < n)
            if (const Transform* p = entries_[reading_[k + kPointAhead]].point) p->Prefetch();
        if (k + kParentAhead < n)
            if (const Transform* p = entries_[reading_[k + kParentAhead]].point; p && p->parent())
                p->parent()->Prefetch();
        const uint32_t h = reading_[k];
        // A removed entry may still be queued; its cleared flag skips it.
        if (entries_[h].stale) Read(h);
    }
    reading_.clear();
}

void TrackedPoints::Query(Vector2 centre, float radius, std::vector<void*>& out) {
    // Written this way round to turn away NaN as well as negative radii.
    if (!(radius >= 0.f)) return;
    Catch();
    const float r = radius * (1.f + 1e-5f) + 1e-6f;
    const float rr = r * r;
    auto span = [this, r](float v, long long& first, int& count) {
        const float lo = (v - r) * inverseCell_, hi = (v + r) * inverseCell_;
        // A span of 62 cells or more, or one too far out, scans all 64 once. Narrower ones cover
        // at most 63, so no cell is visited twice. With cells of 1, v = 3.2 and r = 1.5 give 1.7
        // to 4.7: first 1, count 4.
        if (!(hi - lo < static_cast<float>(kSide - 2)) || !(std::fabs(lo) < 1e9f) || !(std::fabs(hi) < 1e9f)) {
            first = 0;
            count = kSide;
            return;
        }
        first = Floor(lo);
        count = static_cast<int>(Floor(hi) - first) + 1;
    };
    long long x0, y0;
    int nx, ny;
    span(centre.x, x0, nx);
    span(centre.y, y0, ny);
    found_.clear();
    for (int j = 0; j < ny; ++j) {
        // The mask wraps negatives too: row -1 becomes 63.
        const long long row = (y0 + j) & (kSide - 1);
        for (int i = 0; i < nx; ++i) {
            const long long col = (x0 + i) & (kSide - 1);
            for (uint32_t h : cells_[static_cast<size_t>(row * kSide + col)]) {
                if ((entries_[h].at - centre).sqrMagnitude() <= rr)
                    found_.emplace_back(links_[h].order, links_[h].user);
            }
        }
    }
    std::sort(
        found_.begin(), found_.end(),
        [](const std::pair<uint64_t, void*>& a, const std::pair<uint64_t, void*>& b) { return a.first < b.first; });
    for (const auto& f : found_) out.push_back(f.second);
}

}  // namespace eng
