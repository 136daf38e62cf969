#pragma once
// The scene's broadphase: Bullet's tree broadphase, whose pair pass leaves out the search of the
// trees when no leaf of the moving set has changed since the last pass (it could only find the
// pairs it already holds, so the pairs and their order stay Bullet's); whose proxies the game
// places can move their leaves where they stand in the tree instead of taking them out and
// putting them in again from the root; and whose moving tree is built again from the top after
// many leaves were made at once. The last two give the leaves the same bounds and the pair cache
// the same pairs, but change the tree's shape, and with it the order in which new pairs are
// found. Only the physics layer's own sources include this.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>

namespace physics {

// Told of each proxy made or whose leaf may have grown, and of each proxy before it goes.
class ProxyBoundsListener {
public:
    virtual void Placed(btDbvtProxy& proxy) = 0;
    virtual void Removed(btDbvtProxy& proxy) = 0;

protected:
    ~ProxyBoundsListener() = default;
};

class SceneBroadphase : public btDbvtBroadphase {
public:
    // At most one listener; null for none.
    void SetBoundsListener(ProxyBoundsListener* listener) { m_listener = listener; }
    template <typename Visit>
    void ForEachProxy(Visit&& visit) const {
        for (btDbvtProxy* const& list : m_stageRoots) {
            for (btDbvtProxy* proxy = list; proxy != nullptr; proxy = proxy->links[1]) visit(*proxy);
        }
    }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    // What setAabb does for a proxy of the moving set, except that a leaf whose new bounds still
    // meet its old ones keeps its place in the tree, with its ancestors' bounds worked out again,
    // while it stays near its sibling; one move in kMovesPerInsertion (counted in moves, which
    // the caller keeps for the proxy) puts it in from the root, as setAabb does, so that the tree
    // keeps the shape insertions give it. False, with nothing changed, where setAabb is to do it.
    bool MoveInPlace(btDbvtProxy& proxy, const btVector3& low, const btVector3& high, uint8_t& moves);
    // What setAabb does with bounds the proxy of the moving set already holds: the proxy joins the
    // current stage, so that the pair pass keeps it among the moving ones.
    void KeepMoving(btDbvtProxy& proxy) {
        ++m_updates_call;
        JoinCurrentStage(proxy);
    }
    // After the pair cache's filter changed its answer for the proxy (for every proxy when null):
    // the pairs it now refuses go at once, and the next pass finds the pairs it now lets through.
    void Refilter(btDbvtProxy* proxy, btDispatcher* dispatcher);

    // The broadphase's lists of proxies by stage.
    static void Unlink(btDbvtProxy& proxy, btDbvtProxy*& list) {
        if (proxy.links[0] != nullptr) {
            proxy.links[0]->links[1] = proxy.links[1];
        } else {
            list = proxy.links[1];
        }
        if (proxy.links[1] != nullptr) proxy.links[1]->links[0] = proxy.links[0];
    }
    static void LinkFirst(btDbvtProxy& proxy, btDbvtProxy*& list) {
        proxy.links[0] = nullptr;
        proxy.links[1] = list;
        if (list != nullptr) list->links[0] = &proxy;
        list = &proxy;
    }

private:
    void MoveStillProxiesToFixedSet();
    void FindPairs();
    void RemovePairsApart(btDispatcher* dispatcher);
    void RemoveRefusedPairs(const btDbvtProxy* proxy, btDispatcher* dispatcher);
    void TakeIntoMovingSet(btDbvtProxy& proxy);
    void JoinCurrentStage(btDbvtProxy& proxy) {
        Unlink(proxy, m_stageRoots[proxy.stage]);
        LinkFirst(proxy, m_stageRoots[m_stageCurrent]);
        proxy.stage = m_stageCurrent;
    }

    int m_leavesAdded = 0;  // since the last pair pass
    ProxyBoundsListener* m_listener = nullptr;
    // The pass searches the trees for pairs the filter now lets through, among the fixed set too.
    bool m_refiltered = false;
    bool m_refilteredFixed = false;
};

}  // namespace physics
