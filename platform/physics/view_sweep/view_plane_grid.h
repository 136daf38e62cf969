#pragma once
// The leaves of the scene's broadphase seen along one direction: each leaf's bounds projected on
// the plane across it (a rectangle) and on the direction (a depth range), kept in a grid of that
// plane as the broadphase makes, moves and drops leaves. A sweep along the direction meets only the
// leaves whose rectangle holds its own, so the grid gives it the few near its line instead of a
// walk of the whole tree. The grid has levels of cells, each four times as wide as the one below,
// and a leaf goes to the lowest level whose cells it fits, so that the few large bodies among many
// small ones do not crowd every cell. Rectangles are widened a little, so that a leaf Bullet's ray
// test of the same sweep would take is never left out. A cell's list holds each leaf's box beside
// its entry's index, so that the leaves a sweep passes by are read in one run of memory; the entry
// holds what a sweep reads of a leaf it meets (its volume in the tree, its filter and, for a body
// of one sphere, that sphere where it stands), so that a sweep follows no pointer of Bullet's. The
// entry's index is kept in its body's user index. Only the layer's own sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics/scene_broadphase.h"

namespace physics {

// A range on each of the plane's two axes and on the direction.
struct ViewBox {
    btScalar low[3];
    btScalar high[3];
};

// What a sweep reads of a leaf it meets, in one cache line.
struct ViewLeaf {
    btVector3 volumeLow, volumeHigh;  // the leaf's volume in the broadphase's tree
    btScalar centre[3];               // of the lone sphere
    btScalar radius;                  // of the lone sphere; 0 when the body is not one sphere alone
    int group;
    int mask;
    const btCollisionObject* object;
};

class ViewPlaneGrid : public ProxyBoundsListener {
public:
    explicit ViewPlaneGrid(SceneBroadphase& broadphase);
    ~ViewPlaneGrid();
    ViewPlaneGrid(const ViewPlaneGrid&) = delete;
    ViewPlaneGrid& operator=(const ViewPlaneGrid&) = delete;

    // Sees along direction (of unit length) from now on; every leaf is placed afresh when it
    // differs from the one seen along so far.
    void Face(const btVector3& direction);
    // The box that a sweep from origin by length along the direction covers with a shape whose
    // bounds about its origin are [low, high].
    ViewBox SweptBox(const btVector3& origin, btScalar length, const btVector3& low, const btVector3& high) const;
    // Each leaf whose box meets swept, once.
    template <typename Visit>
    void VisitMeeting(const ViewBox& swept, Visit&& visit);

    // The leaf's volume or place changed, or it is new.
    void Placed(btDbvtProxy& proxy) override;
    void Removed(btDbvtProxy& proxy) override;
    // The body moved within its leaf, which the broadphase does not tell.
    void Moved(const btCollisionObject& object);

private:
    static constexpr uint32_t kLarge = UINT32_MAX;  // the bucket of leaves too large for any cell
    static constexpr int kLevels = 8;

    struct Entry {
        ViewLeaf leaf;
        btDbvtProxy* proxy;  // null while the entry is free
        uint32_t bucket;
        uint32_t place;  // in its bucket
        int level;
    };
    // A leaf as a cell's list holds it.
    struct Slot {
        ViewBox box;
        uint32_t entry;
    };
    using Bucket = std::vector<Slot>;
    struct CellRange {
        int64_t left, right, bottom, top;
        int64_t Count() const { return (right - left + 1) * (top - bottom + 1); }
    };

    ViewBox Project(const btVector3& low, const btVector3& high) const;
    ViewBox BoxOf(const ViewLeaf& leaf) const { return Project(leaf.volumeLow, leaf.volumeHigh); }
    static ViewLeaf Describe(btDbvtProxy& proxy);
    static void TakeSphere(ViewLeaf& leaf);
    static int EntryOf(const btDbvtProxy& proxy);
    static void SetEntryOf(btDbvtProxy& proxy, int entry);
    void PlaceAll();
    void Insert(uint32_t entry, const ViewBox& box);
    void Unlink(uint32_t entry);
    uint32_t BucketOf(int level, int64_t column, int64_t row) const;
    int64_t Cell(int level, btScalar at) const;
    int LevelFitting(btScalar halfWidth) const;
    CellRange CellsMeeting(int level, const ViewBox& swept) const;
    template <typename Visit>
    bool VisitLevel(int level, const ViewBox& swept, uint32_t stamp, Visit& visit);
    uint32_t NextVisit();
    template <typename Visit>
    void VisitBucket(const Bucket& bucket, const ViewBox& swept, Visit& visit) const;

    SceneBroadphase& m_broadphase;
    btVector3 m_axes[3];  // the plane's two axes, then the direction
    bool m_facing = false;
    btScalar m_cells[kLevels] = {};  // each level's cell side
    size_t m_levelLeaves[kLevels] = {};
    btScalar m_levelReach[kLevels] = {};  // the largest half width a leaf of the level had since all were placed
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_free;
    size_t m_placed = 0;  // entries in use
    std::vector<Bucket> m_buckets;
    Bucket m_large;
    // Each leaf is in one list, so a visit that reads each list once offers each leaf once.
    std::vector<uint32_t> m_bucketVisits;
    uint32_t m_visits = 0;
};

inline bool BoxesMeet(const ViewBox& box, const ViewBox& swept) {
    for (int axis = 0; axis < 3; ++axis) {
        if (box.high[axis] < swept.low[axis] || swept.high[axis] < box.low[axis]) return false;
    }
    return true;
}

template <typename Visit>
void ViewPlaneGrid::VisitBucket(const Bucket& bucket, const ViewBox& swept, Visit& visit) const {
    for (const Slot& slot : bucket) {
        if (BoxesMeet(slot.box, swept)) visit(m_entries[slot.entry].leaf);
    }
}

template <typename Visit>
void ViewPlaneGrid::VisitMeeting(const ViewBox& swept, Visit&& visit) {
    VisitBucket(m_large, swept, visit);
    const uint32_t stamp = NextVisit();
    for (int level = 0; level < kLevels; ++level) {
        if (m_levelLeaves[level] > 0 && !VisitLevel(level, swept, stamp, visit)) return;
    }
}

// False when the box spans more cells than there are lists, and every list was read instead.
template <typename Visit>
bool ViewPlaneGrid::VisitLevel(int level, const ViewBox& swept, uint32_t stamp, Visit& visit) {
    const CellRange range = CellsMeeting(level, swept);
    if (range.Count() > static_cast<int64_t>(m_buckets.size())) {
        for (uint32_t bucket = 0; bucket < m_buckets.size(); ++bucket) {
            if (m_bucketVisits[bucket] != stamp) VisitBucket(m_buckets[bucket], swept, visit);
        }
        return false;
    }
    for (int64_t column = range.left; column <= range.right; ++column) {
        for (int64_t row = range.bottom; row <= range.top; ++row) {
            const uint32_t bucket = BucketOf(level, column, row);
            if (m_bucketVisits[bucket] == stamp) continue;
            m_bucketVisits[bucket] = stamp;
            VisitBucket(m_buckets[bucket], swept, visit);
        }
    }
    return true;
}

}  // namespace physics
