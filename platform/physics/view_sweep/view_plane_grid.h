#pragma once
// The leaves of the scene's broadphase seen along one direction: each leaf's bounds projected on
// the plane across it (a rectangle) and on the direction (a depth range), kept in a grid of that
// plane as the broadphase makes, moves and drops leaves. A sweep along the direction meets only
// the leaves whose rectangle holds its own, so the grid gives it the few near its line instead
// of a walk of the whole tree. Rectangles are widened a little, so that a leaf Bullet's ray test
// of the same sweep would take is never left out. Each leaf's entry also holds what a sweep
// reads of it most often (its filter and, for a body of one sphere, that sphere where it stands),
// so that the common case follows no pointer; the entry's index is kept in its body's user index.
// Only the layer's own sources include this.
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

// What a sweep reads of a leaf, in one cache line.
struct ViewLeaf {
    ViewBox box;
    btScalar centre[3];  // of the lone sphere
    btScalar radius;     // of the lone sphere; 0 when the body is not one sphere alone
    int group;
    int mask;
    const btCollisionObject* object;
    btDbvtProxy* proxy;
    uint32_t visit;  // the last visit that met it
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

    void Placed(btDbvtProxy& proxy) override;
    void Removed(btDbvtProxy& proxy) override;
    // The body moved within its leaf, which the broadphase does not tell.
    void Moved(const btCollisionObject& object);

private:
    static constexpr uint32_t kLarge = UINT32_MAX;  // the bucket of leaves too large for a cell

    struct Entry {
        ViewLeaf leaf;
        uint32_t bucket;
        uint32_t place;  // in its bucket
    };

    ViewBox Project(const btVector3& low, const btVector3& high) const;
    ViewLeaf Describe(btDbvtProxy& proxy) const;
    static void TakeSphere(ViewLeaf& leaf);
    static int EntryOf(const btDbvtProxy& proxy);
    static void SetEntryOf(btDbvtProxy& proxy, int entry);
    void PlaceAll();
    void Insert(uint32_t entry);
    void Unlink(uint32_t entry);
    uint32_t BucketOf(int64_t column, int64_t row) const;
    int64_t Cell(btScalar at) const;
    bool Meets(uint32_t entry, const ViewBox& swept) const;

    SceneBroadphase& m_broadphase;
    btVector3 m_axes[3];  // the plane's two axes, then the direction
    bool m_facing = false;
    btScalar m_cell = 1.0f;
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_free;
    size_t m_placed = 0;  // entries in use
    std::vector<std::vector<uint32_t>> m_buckets;
    std::vector<uint32_t> m_large;
    uint32_t m_visits = 0;
};

inline bool ViewPlaneGrid::Meets(uint32_t entry, const ViewBox& swept) const {
    const ViewBox& box = m_entries[entry].leaf.box;
    for (int axis = 0; axis < 3; ++axis) {
        if (box.high[axis] < swept.low[axis] || swept.high[axis] < box.low[axis]) return false;
    }
    return true;
}

template <typename Visit>
void ViewPlaneGrid::VisitMeeting(const ViewBox& swept, Visit&& visit) {
    const uint32_t stamp = ++m_visits;
    const auto offer = [&](uint32_t entry) {
        ViewLeaf& leaf = m_entries[entry].leaf;
        if (leaf.visit == stamp || !Meets(entry, swept)) return;
        leaf.visit = stamp;
        visit(static_cast<const ViewLeaf&>(leaf));
    };
    for (uint32_t entry : m_large) offer(entry);
    // A leaf in the grid lies within a cell of the cell of its centre.
    const int64_t left = Cell(swept.low[0]) - 1, right = Cell(swept.high[0]) + 1;
    const int64_t bottom = Cell(swept.low[1]) - 1, top = Cell(swept.high[1]) + 1;
    if ((right - left + 1) * (top - bottom + 1) > static_cast<int64_t>(m_buckets.size())) {
        for (const std::vector<uint32_t>& bucket : m_buckets) {
            for (uint32_t entry : bucket) offer(entry);
        }
        return;
    }
    for (int64_t column = left; column <= right; ++column) {
        for (int64_t row = bottom; row <= top; ++row) {
            for (uint32_t entry : m_buckets[BucketOf(column, row)]) offer(entry);
        }
    }
}

}  // namespace physics
