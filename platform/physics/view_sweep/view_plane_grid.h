#pragma once
// The leaves of the scene's broadphase seen along one direction: each leaf's bounds projected on
// the plane across it (a rectangle) and on the direction (a depth range), kept in a grid of that
// plane as the broadphase makes, moves and drops leaves. A sweep along the direction meets only
// the leaves whose rectangle holds its own, so the grid gives it the few near its line instead
// of a walk of the whole tree. Rectangles are widened a little, so that a leaf Bullet's ray test
// of the same sweep would take is never left out. Only the layer's own sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/scene_broadphase.h"

namespace physics {

// A range on each of the plane's two axes and on the direction.
struct ViewBox {
    btScalar low[3];
    btScalar high[3];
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
    // Each proxy whose box meets swept, once.
    template <typename Visit>
    void VisitMeeting(const ViewBox& swept, Visit&& visit);

    void Placed(btDbvtProxy& proxy) override;
    void Removed(btDbvtProxy& proxy) override;

private:
    static constexpr uint32_t kLarge = UINT32_MAX;  // the bucket of leaves too large for a cell

    struct Entry {
        btDbvtProxy* proxy;
        ViewBox box;
        uint32_t bucket;
        uint32_t place;  // in its bucket
        uint32_t visit;  // the last visit that met it
    };

    ViewBox Project(const btVector3& low, const btVector3& high) const;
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
    std::unordered_map<const btDbvtProxy*, uint32_t> m_entryOf;
    std::vector<std::vector<uint32_t>> m_buckets;
    std::vector<uint32_t> m_large;
    uint32_t m_visits = 0;
};

inline bool ViewPlaneGrid::Meets(uint32_t entry, const ViewBox& swept) const {
    const ViewBox& box = m_entries[entry].box;
    for (int axis = 0; axis < 3; ++axis) {
        if (box.high[axis] < swept.low[axis] || swept.high[axis] < box.low[axis]) return false;
    }
    return true;
}

template <typename Visit>
void ViewPlaneGrid::VisitMeeting(const ViewBox& swept, Visit&& visit) {
    const uint32_t stamp = ++m_visits;
    const auto offer = [&](uint32_t entry) {
        Entry& at = m_entries[entry];
        if (at.visit == stamp || !Meets(entry, swept)) return;
        at.visit = stamp;
        visit(*at.proxy);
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
