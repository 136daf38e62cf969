#include "platform/physics/scene_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/actor.h"

namespace physics {

namespace {

// The bounds reach this many frames of motion ahead: the next frame's pose with room for a body
// that speeds up by half, and at most twice the body's own size along each axis, so that a jump
// across the level does not stretch them.
constexpr btScalar kLeadFrames = 1.5f;
constexpr btScalar kMostLeadPerSize = 2.0f;

bool Holds(const btBroadphaseProxy& proxy, const btVector3& low, const btVector3& high) {
    const btVector3& a = proxy.m_aabbMin;
    const btVector3& b = proxy.m_aabbMax;
    return a.x() <= low.x() && a.y() <= low.y() && a.z() <= low.z() && high.x() <= b.x() && high.y() <= b.y() &&
           high.z() <= b.z();
}

btVector3 Lead(const btVector3& motion, const btVector3& size) {
    btVector3 lead = motion * kLeadFrames;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar most = size[axis] * kMostLeadPerSize;
        lead[axis] = btMax(-most, btMin(lead[axis], most));
    }
    return lead;
}

}  // namespace

void SceneWorld::AddSolverActor(Actor& actor) {
    actor.m_solverIndex = m_solverActors.size();
    m_solverActors.push_back(&actor);
}

void SceneWorld::RemoveSolverActor(Actor& actor) {
    const size_t index = actor.m_solverIndex;
    if (index >= m_solverActors.size() || m_solverActors[index] != &actor) return;
    m_solverActors[index] = m_solverActors.back();
    m_solverActors[index]->m_solverIndex = index;
    m_solverActors.pop_back();
}

// The exact bounds are Bullet's own (the shape's, widened by the contact threshold); the pairs they
// meet are a part of the pairs the wider bounds meet, and the narrow phase tests the shapes alone.
void SceneWorld::PlaceBounds(btCollisionObject& body, const btVector3& motion) {
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    btVector3 low, high;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    low -= threshold;
    high += threshold;
    const btVector3 size = high - low;
    if (proxy == nullptr || size.length2() >= btScalar(1e12)) {
        updateSingleAabb(&body);
        return;
    }
    // Still within: handed over as they are, so that the broadphase keeps the body among its
    // moving ones and the tree stays as it is.
    if (Holds(*proxy, low, high)) {
        const btVector3 keptLow = proxy->m_aabbMin, keptHigh = proxy->m_aabbMax;
        getBroadphase()->setAabb(proxy, keptLow, keptHigh, getDispatcher());
        return;
    }
    const btVector3 lead = Lead(motion, size);
    btVector3 back(0.0f, 0.0f, 0.0f), ahead(0.0f, 0.0f, 0.0f);
    back.setMin(lead);
    ahead.setMax(lead);
    getBroadphase()->setAabb(proxy, low + back, high + ahead, getDispatcher());
}

void SceneWorld::updateAabbs() {
    for (Actor* actor : m_solverActors) {
        if (!actor->AreBoundsStale()) continue;
        updateSingleAabb(actor->GetBulletBody());
        actor->SetBoundsStale(false);
    }
}

void SceneWorld::calculateSimulationIslands() {
    if (!m_solverActors.empty()) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    // No islands left over from bodies that have gone: the solver walks none.
    getSimulationIslandManager()->initUnionFind(0);
}

}  // namespace physics
