/*
 * Decides whether two overlapping proxies become a pair: the filter masks must accept both ways,
 * then a solver-moved body settles it, and otherwise the class rows do.
 */
#include "platform/physics/pair_class_filter.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/actor.h"

namespace physics {

namespace {

const Actor& ActorOf(const btBroadphaseProxy* proxy) {
    return *static_cast<const Actor*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

}  // namespace

bool PairClassFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
    if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
    const Actor& a = ActorOf(proxy0);
    const Actor& b = ActorOf(proxy1);
    if (a.IsMovedBySolver() || b.IsMovedBySolver()) return true;
    // Ordering by creation makes the answer independent of the proxies' order, which matters
    // because the rows need not be symmetric.
    const bool aFirst = a.GetCreationNumber() < b.GetCreationNumber();
    const uint8_t first = aFirst ? a.GetPairClass() : b.GetPairClass();
    const uint8_t second = aFirst ? b.GetPairClass() : a.GetPairClass();
    // If rows[2] is 8, a class 2 actor pairs with a later one of class 3 but not of class 4.
    return ((rows[first] >> second) & 1u) != 0;
}

}  // namespace physics
