#include "platform/physics/scene_world.h"

namespace physics {

namespace {

// The bounds reach this many frames of motion ahead: the next frame's pose with room for a body
// that speeds up by half. A jump of more than twice the body's size gets none, so that it does
// not stretch them across the level.
constexpr btScalar kLeadFrames = 1.5f;
constexpr btScalar kMostJumpPerSize = 2.0f;

bool Holds(const btBroadphaseProxy& proxy, const btVector3& low, const btVector3& high) {
    const btVector3& a = proxy.m_aabbMin;
    const btVector3& b = proxy.m_aabbMax;
    return a.x() <= low.x() && a.y() <= low.y() && a.z() <= low.z() && high.x() <= b.x() && high.y() <= b.y() &&
           high.z() <= b.z();
}

btVector3 Lead(const btVector3& motion, btScalar sizeSquared) {
    if (motion.length2() > kMostJumpPerSize * kMostJumpPerSize * sizeSquared) return btVector3(0.0f, 0.0f, 0.0f);
    return motion * kLeadFrames;
}

}  // namespace

// The exact bounds are Bullet's own (the shape's, widened by the contact threshold); the pairs they
// meet are a part of the pairs the wider bounds meet, and the narrow phase tests the shapes alone.
void SceneWorld::PlaceBounds(btCollisionObject& body, btBroadphaseProxy* proxy, const ShapeBounds& shape,
                             const btVector3& motion) {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    const btVector3 low = shape.low - threshold;
    const btVector3 high = shape.high + threshold;
    const btScalar sizeSquared = (high - low).length2();
    if (proxy == nullptr || sizeSquared >= btScalar(1e12)) {
        updateSingleAabb(&body);
        return;
    }
    auto& moving = static_cast<btDbvtProxy&>(*proxy);
    if (moving.stage != btDbvtBroadphase::STAGECOUNT && Holds(moving, low, high)) {
        KeepMoving(moving);
        return;
    }
    const btVector3 lead = Lead(motion, sizeSquared);
    btVector3 back(0.0f, 0.0f, 0.0f), ahead(0.0f, 0.0f, 0.0f);
    back.setMin(lead);
    ahead.setMax(lead);
    m_broadphase.setAabb(proxy, low + back, high + ahead, getDispatcher());
}

// What the broadphase's setAabb does with the bounds a proxy of its moving set already holds (its
// tree leaf holds them too): the proxy joins the list of the current stage, so that the next pair
// pass keeps it among the moving ones, and the tree is left as it is.
void SceneWorld::KeepMoving(btDbvtProxy& proxy) {
    ++m_broadphase.m_updates_call;
    btDbvtProxy*& from = m_broadphase.m_stageRoots[proxy.stage];
    if (proxy.links[0] != nullptr) {
        proxy.links[0]->links[1] = proxy.links[1];
    } else {
        from = proxy.links[1];
    }
    if (proxy.links[1] != nullptr) proxy.links[1]->links[0] = proxy.links[0];
    btDbvtProxy*& to = m_broadphase.m_stageRoots[m_broadphase.m_stageCurrent];
    proxy.links[0] = nullptr;
    proxy.links[1] = to;
    if (to != nullptr) to->links[0] = &proxy;
    to = &proxy;
    proxy.stage = m_broadphase.m_stageCurrent;
}

}  // namespace physics
