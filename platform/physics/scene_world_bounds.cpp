#include "platform/physics/scene_world.h"

namespace physics {

namespace {

// The bounds reach this many frames of motion ahead: the next frame's pose with room for a body
// that speeds up by half. A jump of more than twice the body's size gets none, so that it does
// not stretch them across the level.
constexpr btScalar kLeadFrames = 1.5f;
constexpr btScalar kMostJumpPerSize = 2.0f;

btVector3 Lead(const btVector3& motion, btScalar sizeSquared) {
    if (motion.length2() > kMostJumpPerSize * kMostJumpPerSize * sizeSquared) return btVector3(0.0f, 0.0f, 0.0f);
    return motion * kLeadFrames;
}

}  // namespace

// The pairs the exact bounds meet are a part of the pairs the wider bounds meet, and the narrow
// phase tests the shapes alone.
void SceneWorld::MoveBounds(btCollisionObject& body, btDbvtProxy* proxy, const ShapeBounds& exact,
                            const btVector3& motion, uint8_t& treeMoves) {
    const btScalar sizeSquared = (exact.high - exact.low).length2();
    if (proxy == nullptr || sizeSquared >= btScalar(1e12)) {
        updateSingleAabb(&body);
        return;
    }
    const btVector3 lead = Lead(motion, sizeSquared);
    btVector3 back(0.0f, 0.0f, 0.0f), ahead(0.0f, 0.0f, 0.0f);
    back.setMin(lead);
    ahead.setMax(lead);
    const btVector3 low = exact.low + back, high = exact.high + ahead;
    const bool inMovingSet = proxy->stage != btDbvtBroadphase::STAGECOUNT;
    if (!inMovingSet || !m_broadphase.MoveInPlace(*proxy, low, high, treeMoves)) {
        m_broadphase.setAabb(proxy, low, high, getDispatcher());
    }
}

}  // namespace physics
