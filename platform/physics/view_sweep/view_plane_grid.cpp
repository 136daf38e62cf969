/*
 * Keeps the broadphase's leaves as boxes in axes turned to a view direction, sorted by where they
 * lie on the plane across it, so that a sweep along the view can look at few of them. Face sets
 * the axes and has PlaceAll rebuild everything; after that Placed, Removed and Moved keep single
 * entries up to date. Leaves are hashed into buckets by the cell of their centre, on a level
 * chosen by their width, and those too wide for the levels go to one large list. A collision
 * object's user index holds its entry number, negative for none.
 */
#include "platform/physics/view_sweep/view_plane_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/physics/actor.h"

namespace physics {

namespace {

// Beyond this a leaf's bounds stand for "everywhere" (a plane's, say).
constexpr btScalar kEndless = 1e15f;
constexpr size_t kFewestBuckets = 64;
// The lowest level's cell side is this share of the leaves' widths across the direction, so
// that nearly all of them fit in a cell of their own; each level up is this many times wider.
constexpr double kCellShare = 0.9;
constexpr btScalar kLevelGrowth = 4.0f;

// What float rounding may move a projection by: Bullet's ray and this grid's axes do not round
// alike.
btScalar Slack(btScalar centre, btScalar half) { return 1e-3f + 1e-5f * (std::fabs(centre) + half); }

// How far a box with these half sizes extends from its centre along the axis: axis (0.6, 0.8, 0)
// and half (1, 2, 5) give 0.6 + 1.6 = 2.2.
btScalar Reach(const btVector3& axis, const btVector3& half) {
    return std::fabs(axis.x()) * half.x() + std::fabs(axis.y()) * half.y() + std::fabs(axis.z()) * half.z();
}

bool IsEndless(const btVector3& low, const btVector3& high) {
    for (int axis = 0; axis < 3; ++axis) {
        // Written as a negation so that a NaN bound counts as endless too.
        if (!(low[axis] > -kEndless && high[axis] < kEndless)) return true;
    }
    return false;
}

}  // namespace

ViewPlaneGrid::ViewPlaneGrid(SceneBroadphase& broadphase) : m_broadphase(broadphase) {
    m_broadphase.SetBoundsListener(this);
}

// The broadphase must outlive the grid, and must not be left with a pointer to it.
ViewPlaneGrid::~ViewPlaneGrid() { m_broadphase.SetBoundsListener(nullptr); }

// The direction must have unit length, since SweptBox adds the sweep's length to axis 2 unscaled.
// A repeat of the same direction costs nothing; another one makes the stored boxes useless, as
// they are projections on the old axes.
void ViewPlaneGrid::Face(const btVector3& direction) {
    if (m_facing && direction == m_axes[2]) return;
    btVector3 across(0, 0, 0), up(0, 0, 0);
    btPlaneSpace1(direction, across, up);
    m_axes[0] = across.normalized();
    m_axes[1] = direction.cross(m_axes[0]).normalized();
    m_axes[2] = direction;
    m_facing = true;
    PlaceAll();
}

ViewBox ViewPlaneGrid::Project(const btVector3& low, const btVector3& high) const {
    ViewBox box;
    const bool endless = IsEndless(low, high);
    const btVector3 centre = (low + high) * btScalar(0.5);
    const btVector3 half = (high - low) * btScalar(0.5);
    for (int axis = 0; axis < 3; ++axis) {
        // Infinite sides overlap any sweep, and they send the leaf to the large list, as no level
        // fits them.
        if (endless) {
            box.low[axis] = -std::numeric_limits<btScalar>::infinity();
            box.high[axis] = std::numeric_limits<btScalar>::infinity();
            continue;
        }
        const btScalar at = m_axes[axis].dot(centre);
        const btScalar reach = Reach(m_axes[axis], half);
        const btScalar slack = Slack(at, reach);
        box.low[axis] = at - reach - slack;
        box.high[axis] = at + reach + slack;
    }
    return box;
}

ViewBox ViewPlaneGrid::SweptBox(const btVector3& origin, btScalar length, const btVector3& low,
                                const btVector3& high) const {
    // low and high are relative to origin. The motion runs along axis 2 and so lengthens the box
    // there alone, at its far end.
    ViewBox box = Project(origin + low, origin + high);
    box.high[2] += length + Slack(length, 0);
    return box;
}

int ViewPlaneGrid::EntryOf(const btDbvtProxy& proxy) {
    return static_cast<const btCollisionObject*>(proxy.m_clientObject)->getUserIndex();
}

void ViewPlaneGrid::SetEntryOf(btDbvtProxy& proxy, int entry) {
    static_cast<btCollisionObject*>(proxy.m_clientObject)->setUserIndex(entry);
}

ViewLeaf ViewPlaneGrid::Describe(btDbvtProxy& proxy) {
    // The bounds are the tree leaf's own, which may differ from those the proxy stores.
    const btDbvtVolume& volume = proxy.leaf->volume;
    ViewLeaf leaf{volume.Mins(),
                  volume.Maxs(),
                  {0, 0, 0},
                  0,
                  proxy.m_collisionFilterGroup,
                  proxy.m_collisionFilterMask,
                  static_cast<const btCollisionObject*>(proxy.m_clientObject)};
    TakeSphere(leaf);
    return leaf;
}

void ViewPlaneGrid::TakeSphere(ViewLeaf& leaf) {
    btVector3 centre(0, 0, 0);
    // Cleared first, so that a leaf refreshed by Moved does not keep an old radius when its actor
    // has no lone sphere.
    leaf.radius = 0;
    if (!static_cast<const Actor*>(leaf.object->getUserPointer())->GetLoneSphere(centre, leaf.radius)) return;
    for (int axis = 0; axis < 3; ++axis) leaf.centre[axis] = centre[axis];
}

void ViewPlaneGrid::PlaceAll() {
    for (const Entry& entry : m_entries) {
        // Freed entries have a null proxy, set by Removed, and are skipped.
        if (entry.proxy != nullptr) SetEntryOf(*entry.proxy, -1);
    }
    m_entries.clear();
    m_free.clear();
    m_large.clear();
    std::fill(std::begin(m_levelLeaves), std::end(m_levelLeaves), 0);
    // Insert only ever raises a level's reach and Unlink leaves it alone, so it shrinks back here.
    std::fill(std::begin(m_levelReach), std::end(m_levelReach), btScalar(0));
    std::vector<ViewBox> boxes;
    std::vector<btScalar> widths;
    // Boxes are kept aside because no leaf can be inserted before the cell sizes, which depend on
    // all the widths, are known.
    m_broadphase.ForEachProxy([&](btDbvtProxy& proxy) {
        SetEntryOf(proxy, static_cast<int>(m_entries.size()));
        m_entries.push_back({Describe(proxy), &proxy, kLarge, 0, 0});
        const ViewBox& box = boxes.emplace_back(BoxOf(m_entries.back().leaf));
        widths.push_back(std::max(box.high[0] - box.low[0], box.high[1] - box.low[1]));
    });
    m_placed = m_entries.size();
    btScalar cell = 1.0f;
    std::vector<btScalar> finite;
    for (btScalar width : widths) {
        if (std::isfinite(width)) finite.push_back(width);
    }
    if (!finite.empty()) {
        // With 11 finite widths the index is 0.9 * 10 = 9, the tenth smallest, so a few very wide
        // leaves do not coarsen the grid.
        const size_t share = static_cast<size_t>(kCellShare * static_cast<double>(finite.size() - 1));
        std::nth_element(finite.begin(), finite.begin() + static_cast<std::ptrdiff_t>(share), finite.end());
        // The floor keeps Cell from dividing by zero when the leaves have no width.
        cell = std::max(finite[share], btScalar(1e-3));
    }
    // A first side of 2 gives 2, 8, 32 and so on.
    for (btScalar& side : m_cells) {
        side = cell;
        cell *= kLevelGrowth;
    }
    // BucketOf masks with the size less one, so the count must be a power of two: 40 entries ask
    // for 80 and get 128.
    m_buckets.assign(std::bit_ceil(std::max(kFewestBuckets, 2 * m_entries.size())), {});
    m_bucketVisits.assign(m_buckets.size(), 0);
    m_visits = 0;
    for (uint32_t entry = 0; entry < m_entries.size(); ++entry) Insert(entry, boxes[entry]);
}

uint32_t ViewPlaneGrid::NextVisit() {
    // When the counter wraps to 0, old stamps could match new visits, so all are cleared and
    // counting restarts at 1, leaving 0 to mean not visited.
    if (++m_visits == 0) {
        std::fill(m_bucketVisits.begin(), m_bucketVisits.end(), 0);
        m_visits = 1;
    }
    return m_visits;
}

int64_t ViewPlaneGrid::Cell(int level, btScalar at) const {
    // Floor, not truncation, keeps -0.5 and 0.5 in different cells. The clamp keeps the cast to an
    // integer defined for huge or infinite values.
    const double cell = std::floor(static_cast<double>(at) / m_cells[level]);
    return static_cast<int64_t>(std::clamp(cell, -1e15, 1e15));
}

int ViewPlaneGrid::LevelFitting(btScalar halfWidth) const {
    for (int level = 0; level < kLevels; ++level) {
        // A leaf may be up to two cells wide, so it extends at most one side from its centre. With
        // sides 2 and 8, a half width of 1.5 gets level 0 and 3 gets level 1.
        if (halfWidth <= m_cells[level]) return level;
    }
    return -1;
}

// The cells that may hold the centre of a leaf of the level meeting swept: a leaf lies within its
// level's reach of its centre.
ViewPlaneGrid::CellRange ViewPlaneGrid::CellsMeeting(int level, const ViewBox& swept) const {
    // With side 2, reach 1 and a sweep from 4 to 6, the centres lie between about 3 and 7, which
    // is cells 1 to 3.
    const btScalar reach = m_levelReach[level];
    const auto low = [&](int axis) { return Cell(level, swept.low[axis] - reach - Slack(swept.low[axis], reach)); };
    const auto high = [&](int axis) { return Cell(level, swept.high[axis] + reach + Slack(swept.high[axis], reach)); };
    return {low(0), high(0), low(1), high(1)};
}

// Different cells, even of different levels, can land in one bucket, so sharing a bucket does not
// mean two leaves are near each other.
uint32_t ViewPlaneGrid::BucketOf(int level, int64_t column, int64_t row) const {
    uint64_t key = static_cast<uint64_t>(column) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(level);
    key ^= static_cast<uint64_t>(row) + 0x7F4A7C159E3779B9ull + (key << 6) + (key >> 2);
    // Folds high bits down, as the mask keeps only the low ones.
    key ^= key >> 29;
    return static_cast<uint32_t>(key & (m_buckets.size() - 1));
}

void ViewPlaneGrid::Insert(uint32_t entry, const ViewBox& box) {
    Entry& at = m_entries[entry];
    const btScalar halfWidth = std::max(box.high[0] - box.low[0], box.high[1] - box.low[1]) / 2;
    Bucket* list = &m_large;
    at.bucket = kLarge;
    at.level = LevelFitting(halfWidth);
    if (at.level >= 0) {
        // The leaf is stored once, in its centre's cell; CellsMeeting widens the search by the
        // level's reach to make up for that.
        at.bucket = BucketOf(at.level, Cell(at.level, (box.low[0] + box.high[0]) / 2),
                             Cell(at.level, (box.low[1] + box.high[1]) / 2));
        list = &m_buckets[at.bucket];
        ++m_levelLeaves[at.level];
        m_levelReach[at.level] = std::max(m_levelReach[at.level], halfWidth);
    }
    at.place = static_cast<uint32_t>(list->size());
    list->push_back({box, entry});
}

void ViewPlaneGrid::Unlink(uint32_t entry) {
    const Entry& at = m_entries[entry];
    Bucket& list = at.bucket == kLarge ? m_large : m_buckets[at.bucket];
    if (at.bucket != kLarge) --m_levelLeaves[at.level];
    // The last slot fills the gap, so removal moves one slot and must correct that entry's place.
    // If the entry is itself the last, it is copied onto itself and popped.
    const Slot moved = list.back();
    list[at.place] = moved;
    m_entries[moved.entry].place = at.place;
    list.pop_back();
}

void ViewPlaneGrid::Placed(btDbvtProxy& proxy) {
    // Before the first Face there are no axes to project on; PlaceAll will collect this proxy
    // then.
    if (!m_facing) return;
    const int found = EntryOf(proxy);
    if (found >= 0) {
        const uint32_t entry = static_cast<uint32_t>(found);
        // Must come before Insert, which overwrites the bucket, level and place that Unlink needs.
        Unlink(entry);
        m_entries[entry].leaf = Describe(proxy);
        Insert(entry, BoxOf(m_entries[entry].leaf));
        return;
    }
    // Rebuilds once there are as many leaves as buckets: at 64 buckets the 65th leaf brings 256,
    // with cell sizes worked out afresh.
    if (m_placed >= m_buckets.size()) {
        // The new leaf is among the broadphase's proxies already.
        PlaceAll();
        return;
    }
    uint32_t entry = static_cast<uint32_t>(m_entries.size());
    if (!m_free.empty()) {
        entry = m_free.back();
        m_free.pop_back();
        m_entries[entry] = {Describe(proxy), &proxy, kLarge, 0, 0};
    } else {
        m_entries.push_back({Describe(proxy), &proxy, kLarge, 0, 0});
    }
    SetEntryOf(proxy, static_cast<int>(entry));
    ++m_placed;
    Insert(entry, BoxOf(m_entries[entry].leaf));
}

void ViewPlaneGrid::Removed(btDbvtProxy& proxy) {
    const int found = EntryOf(proxy);
    if (found < 0) return;
    const uint32_t entry = static_cast<uint32_t>(found);
    Unlink(entry);
    // The entry stays as a gap for reuse, so the numbers held by other objects remain valid.
    m_entries[entry].proxy = nullptr;
    m_free.push_back(entry);
    SetEntryOf(proxy, -1);
    --m_placed;
}

void ViewPlaneGrid::Moved(const btCollisionObject& object) {
    const int found = object.getUserIndex();
    // Refreshes the sphere alone; the leaf's box and bucket change through Placed.
    if (found >= 0) TakeSphere(m_entries[static_cast<uint32_t>(found)].leaf);
}

}  // namespace physics
