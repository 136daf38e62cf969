#include "platform/physics/scene_broadphase.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <algorithm>

namespace physics {

namespace {

constexpr unsigned kMovesPerInsertion = 8;
// Leaves put into the tree one by one in the order they were made (a level's actors, made
// together) give it a shape that moves in place keep: a grid of 5,000 spheres made row by row
// makes a tree 150 levels deep. When at least this many leaves, and at least half the moving
// set, came since the last pass, the pass builds that tree again from the top.
constexpr int kLeavesForRebuild = 64;
// A leaf keeps its place while its parent's bounds stay within this many times the sum of its
// children's own (by the sums of their sides).
constexpr btScalar kMostParentPerChildren = 1.5f;

btScalar SidesSum(const btDbvtVolume& volume) {
    const btVector3 sides = volume.Lengths();
    return sides.x() + sides.y() + sides.z();
}

// Gives the leaf the volume where it stands and works out its ancestors' bounds again up to the
// first that does not change, as a removal from the tree does; false, with the tree untouched,
// when the leaf's parent would grow too large for its children.
bool RefitInPlace(btDbvtNode& leaf, const btDbvtVolume& volume) {
    btDbvtNode* parent = leaf.parent;
    if (parent != nullptr) {
        const btDbvtNode& sibling = *parent->childs[parent->childs[0] == &leaf ? 1 : 0];
        btDbvtVolume merged;
        Merge(volume, sibling.volume, merged);
        if (SidesSum(merged) > kMostParentPerChildren * (SidesSum(volume) + SidesSum(sibling.volume))) return false;
    }
    leaf.volume = volume;
    for (btDbvtNode* node = parent; node != nullptr; node = node->parent) {
        btDbvtVolume merged;
        Merge(node->childs[0]->volume, node->childs[1]->volume, merged);
        if (!NotEqual(merged, node->volume)) break;
        node->volume = merged;
    }
    return true;
}

// Adds every pair of leaves the trees' search meets, as the collider of Bullet's own pass does.
struct PairFinder : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    explicit PairFinder(btDbvtBroadphase& broadphase) : broadphase(broadphase) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
        ++broadphase.m_newpairs;
    }
    btDbvtBroadphase& broadphase;
};

}  // namespace

btBroadphaseProxy* SceneBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
    ++m_leavesAdded;
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                             collisionFilterMask, dispatcher);
    if (m_listener != nullptr) m_listener->Placed(*static_cast<btDbvtProxy*>(proxy));
    return proxy;
}

void SceneBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (m_listener != nullptr) m_listener->Removed(*static_cast<btDbvtProxy*>(proxy));
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void SceneBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    if (m_listener != nullptr) m_listener->Placed(*static_cast<btDbvtProxy*>(proxy));
}

// Bullet's pair pass step by step. Every pair the trees' search finds is in the pair cache already
// when no leaf of the moving set was added or changed since the last pass and none leaves it now
// (each of these asks for the clean-up): the last pass found every pair of the same leaves, and
// only the clean-up, which does not run then, and a removal, which asks for it, take pairs away.
void SceneBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (m_leavesAdded >= kLeavesForRebuild && 2 * m_leavesAdded >= m_sets[0].m_leaves) m_sets[0].optimizeTopDown();
    m_sets[0].optimizeIncremental(1 + (m_sets[0].m_leaves * m_dupdates) / 100);
    if (m_fixedleft != 0) {
        const int count = 1 + (m_sets[1].m_leaves * m_fupdates) / 100;
        m_sets[1].optimizeIncremental(count);
        m_fixedleft = std::max(0, m_fixedleft - count);
    }
    MoveStillProxiesToFixedSet();
    if (m_deferedcollide && (m_needcleanup || m_leavesAdded > 0 || m_refiltered)) FindPairs();
    if (m_needcleanup) RemovePairsApart(dispatcher);
    ++m_pid;
    m_newpairs = 1;
    m_needcleanup = false;
    m_leavesAdded = 0;
    m_refiltered = m_refilteredFixed = false;
    m_updates_ratio = m_updates_call > 0 ? static_cast<btScalar>(m_updates_done) / static_cast<btScalar>(m_updates_call) : 0;
    m_updates_done /= 2;
    m_updates_call /= 2;
    performDeferredRemoval(dispatcher);
}

// The proxies of the stage that comes round again were not moved for a whole round of stages.
void SceneBroadphase::MoveStillProxiesToFixedSet() {
    m_stageCurrent = (m_stageCurrent + 1) % STAGECOUNT;
    btDbvtProxy* current = m_stageRoots[m_stageCurrent];
    if (current == nullptr) return;
    do {
        btDbvtProxy* next = current->links[1];
        Unlink(*current, m_stageRoots[current->stage]);
        LinkFirst(*current, m_stageRoots[STAGECOUNT]);
        m_sets[0].remove(current->leaf);
        const btDbvtVolume volume = btDbvtVolume::FromMM(current->m_aabbMin, current->m_aabbMax);
        current->leaf = m_sets[1].insert(volume, current);
        current->stage = STAGECOUNT;
        if (m_listener != nullptr) m_listener->Placed(*current);
        current = next;
    } while (current != nullptr);
    m_fixedleft = m_sets[1].m_leaves;
    m_needcleanup = true;
}

void SceneBroadphase::FindPairs() {
    PairFinder finder(*this);
    m_sets[0].collideTTpersistentStack(m_sets[0].m_root, m_sets[1].m_root, finder);
    m_sets[0].collideTTpersistentStack(m_sets[0].m_root, m_sets[0].m_root, finder);
    if (m_refilteredFixed) m_sets[1].collideTTpersistentStack(m_sets[1].m_root, m_sets[1].m_root, finder);
}

// A share of the pairs, from where the last clean-up stopped, loses those whose leaves are apart.
void SceneBroadphase::RemovePairsApart(btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = m_paircache->getOverlappingPairArray();
    if (pairs.size() == 0) return;
    int count = std::min(pairs.size(), std::max(m_newpairs, (pairs.size() * m_cupdates) / 100));
    for (int i = 0; i < count; ++i) {
        const btBroadphasePair& pair = pairs[(m_cid + i) % pairs.size()];
        auto* a = static_cast<btDbvtProxy*>(pair.m_pProxy0);
        auto* b = static_cast<btDbvtProxy*>(pair.m_pProxy1);
        if (Intersect(a->leaf->volume, b->leaf->volume)) continue;
        m_paircache->removeOverlappingPair(a, b, dispatcher);
        --count;
        --i;
    }
    m_cid = pairs.size() > 0 ? (m_cid + count) % pairs.size() : 0;
}

void SceneBroadphase::Refilter(btDbvtProxy* proxy, btDispatcher* dispatcher) {
    RemoveRefusedPairs(proxy, dispatcher);
    m_refiltered = true;
    if (proxy == nullptr) {
        m_refilteredFixed = true;
    } else {
        TakeIntoMovingSet(*proxy);
    }
}

// A removal moves the last pair into the gap, which is looked at next. The broadphase made its pair
// cache itself, a hashed one.
void SceneBroadphase::RemoveRefusedPairs(const btDbvtProxy* proxy, btDispatcher* dispatcher) {
    const auto& cache = *static_cast<btHashedOverlappingPairCache*>(m_paircache);
    btBroadphasePairArray& pairs = m_paircache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        btBroadphaseProxy* a = pairs[i].m_pProxy0;
        btBroadphaseProxy* b = pairs[i].m_pProxy1;
        const bool asked = proxy == nullptr || a == proxy || b == proxy;
        if (asked && !cache.needsBroadphaseCollision(a, b)) {
            m_paircache->removeOverlappingPair(a, b, dispatcher);
        } else {
            ++i;
        }
    }
}

// The pass looks for pairs of moving leaves only, so the proxy joins the moving set as setAabb
// would take it there.
void SceneBroadphase::TakeIntoMovingSet(btDbvtProxy& proxy) {
    if (proxy.stage == STAGECOUNT) {
        m_sets[1].remove(proxy.leaf);
        proxy.leaf = m_sets[0].insert(btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax), &proxy);
        ++m_leavesAdded;
        if (m_listener != nullptr) m_listener->Placed(proxy);
    }
    JoinCurrentStage(proxy);
}

// The broadphase predicts no velocity, so a moved leaf's volume is its bounds with Bullet's margin.
// A broadphase that finds a moved leaf's pairs at once, not in the pass, leaves it to setAabb.
bool SceneBroadphase::MoveInPlace(btDbvtProxy& proxy, const btVector3& low, const btVector3& high, uint8_t& moves) {
    if (!m_deferedcollide) return false;
    btDbvtVolume volume = btDbvtVolume::FromMM(low, high);
    btDbvtNode& leaf = *proxy.leaf;
    if (!Intersect(leaf.volume, volume)) return false;
    if (!leaf.volume.Contain(volume)) {
        volume.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
        if (++moves % kMovesPerInsertion == 0 || !RefitInPlace(leaf, volume)) return false;
        ++m_updates_done;
        m_needcleanup = true;
        if (m_listener != nullptr) m_listener->Placed(proxy);
    }
    proxy.m_aabbMin = low;
    proxy.m_aabbMax = high;
    KeepMoving(proxy);
    return true;
}

}  // namespace physics
