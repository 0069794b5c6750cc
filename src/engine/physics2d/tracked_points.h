#pragma once
// Points that follow transforms: each entry is the world position of one
// transform, kept in a uniform grid so that a circle finds the entries near
// it without looking at the others. The grid is brought up to date lazily:
// a transform of an entry's chain (the point and its parents) that changes
// marks the entry, and the next query re-reads the marked entries only. An
// entry whose chain shares a transform another watcher holds cannot be told
// of its changes, so it is re-read at every query instead; the answers are
// the same either way.
//
// The grid wraps around (64 x 64 cells repeat over the plane), so any
// position has a cell; entries far apart that share one are told apart by
// their distance.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/vec.h"

namespace eng {

class TrackedPoints final : private TransformWatcher {
public:
    explicit TrackedPoints(float cellSize = 1.f);
    ~TrackedPoints();
    TrackedPoints(const TrackedPoints&) = delete;
    TrackedPoints& operator=(const TrackedPoints&) = delete;

    /// Follows the world position of `point`; `user` comes back from queries.
    /// Remove it before the transform goes (a transform that goes first
    /// leaves an entry that is never found).
    uint32_t Add(Transform& point, void* user);
    void Remove(uint32_t handle);
    size_t size() const { return live_; }

    /// Appends the `user` of every entry whose point lies within `radius` of
    /// `centre`, in the order the entries were added. The rim is taken a
    /// hair wide (a relative 1e-5), so a caller that decides by its own
    /// distance gets every entry it could accept, and perhaps one it rejects.
    void Query(Vector2 centre, float radius, std::vector<void*>& out);

    /// Where an entry stood when it was last read (tests).
    Vector2 storedPosition(uint32_t handle) const { return entries_[handle].at; }

private:
    static constexpr int kSide = 64;  // cells per row and per column, repeating
    static constexpr int kChain = 6;  // transforms watched per entry at most

    // What a frame reads of every entry (its point moved, so it is read
    // again), two to a cache line; the rest lies apart in Links.
    struct Entry {
        Transform* point = nullptr;  // nullptr: a free slot, or its transform went
        Vector2 at{};
        int cell = -1;
        uint32_t inCell = 0;
        bool stale = false;
        bool polled = false;   // re-read at every query
        bool rechain = false;  // a transform of the chain has a new parent
    };
    struct Links {
        void* user = nullptr;
        uint64_t order = 0;
        int watched = 0;
        Transform* chain[kChain]{};
    };

    void TransformChanged(uint32_t tag) override;
    void TransformReparented(uint32_t tag) override;
    void TransformGone(const Transform& t, uint32_t tag) override;

    int CellOf(Vector2 p) const { return Column(p.y * inverseCell_) * kSide + Column(p.x * inverseCell_); }
    // floor() of a value within a billion, without the library call.
    static long long Floor(float v) {
        const auto i = static_cast<long long>(v);
        return i - (v < static_cast<float>(i));
    }
    // The column (or row) of a position in cells; far or broken positions
    // share one, and the distance test tells them apart.
    static int Column(float f) { return std::fabs(f) < 1e9f ? static_cast<int>(Floor(f) & (kSide - 1)) : 0; }
    void Rewatch(uint32_t handle);
    void Read(uint32_t handle);
    void Unwatch(uint32_t handle);
    void Unplace(uint32_t handle);
    void MarkStale(uint32_t handle);
    void Catch();

    float cellSize_;
    float inverseCell_;
    std::vector<Entry> entries_;
    std::vector<Links> links_;  // beside entries_, one for each
    std::vector<uint32_t> free_;
    std::vector<uint32_t> stale_, reading_;
    std::vector<std::vector<uint32_t>> cells_;
    std::vector<std::pair<uint64_t, void*>> found_;
    uint64_t nextOrder_ = 1;
    size_t live_ = 0;
};

}  // namespace eng
