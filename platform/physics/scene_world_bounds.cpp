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
                             const btVector3& motion, uint8_t& treeMoves) {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    const btVector3 low = shape.low - threshold;
    const btVector3 high = shape.high + threshold;
    auto* moving = static_cast<btDbvtProxy*>(proxy);
    const bool inMovingSet = moving != nullptr && moving->stage != btDbvtBroadphase::STAGECOUNT;
    if (inMovingSet && Holds(*moving, low, high)) {
        m_broadphase.KeepMoving(*moving);
        return;
    }
    const btScalar sizeSquared = (high - low).length2();
    if (moving == nullptr || sizeSquared >= btScalar(1e12)) {
        updateSingleAabb(&body);
        return;
    }
    const btVector3 lead = Lead(motion, sizeSquared);
    btVector3 back(0.0f, 0.0f, 0.0f), ahead(0.0f, 0.0f, 0.0f);
    back.setMin(lead);
    ahead.setMax(lead);
    const btVector3 leadLow = low + back, leadHigh = high + ahead;
    if (!inMovingSet || !m_broadphase.MoveInPlace(*moving, leadLow, leadHigh, treeMoves)) {
        m_broadphase.setAabb(proxy, leadLow, leadHigh, getDispatcher());
    }
}

}  // namespace physics
