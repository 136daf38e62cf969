#pragma once
// What a sweep of an actor keeps of the hits Bullet's casts hand it. Only the layer's own sources
// include this.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/physics/actor.h"
#include "platform/physics/bullet_convert.h"

namespace physics {

inline Actor* ActorOf(const btCollisionObject* object) { return static_cast<Actor*>(object->getUserPointer()); }

// Keeps the earliest hit over all the shapes swept. Of two actors met at the same fraction the one
// made first wins, whatever order the broadphase's tree offers them in; of one actor, the hit
// Bullet would keep (the first of its convex shapes, the last of a mesh's triangles).
class FirstSweepHit : public btCollisionWorld::ConvexResultCallback {
public:
    FirstSweepHit(const btCollisionObject* self, const SweepPasses* passes) : m_self(self), m_passes(passes) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Takes(static_cast<const btCollisionObject*>(proxy->m_clientObject), proxy->m_collisionFilterGroup,
                     proxy->m_collisionFilterMask);
    }
    // What needsCollision asks of a proxy, asked of its body and filter as a caller holds them.
    bool Takes(const btCollisionObject* object, int group, int mask) const {
        if (object == m_self || (group & m_collisionFilterMask) == 0 || (m_collisionFilterGroup & mask) == 0) return false;
        return m_passes == nullptr || !m_passes->Passes(*ActorOf(object));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Actor* actor = ActorOf(result.m_hitCollisionObject);
        if (m_hit.actor != nullptr && !Replaces(*actor, result)) return m_hit.fraction;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        m_hit = {actor, FromBullet(result.m_hitPointLocal), FromBullet(normal), result.m_hitFraction};
        // The world passes convex hits only before this; the next float still lets a tie through.
        m_closestHitFraction = std::nextafter(result.m_hitFraction, btScalar(2));
        return result.m_hitFraction;
    }

    const SweepHit& Hit() const { return m_hit; }

private:
    // Bullet's own test lets a tie of a mesh's triangles through (they name their part of the mesh;
    // a compound's child names none), and a tie of convex shapes not.
    bool Replaces(const Actor& actor, const btCollisionWorld::LocalConvexResult& result) const {
        if (result.m_hitFraction != m_hit.fraction) return result.m_hitFraction < m_hit.fraction;
        if (&actor != m_hit.actor) return actor.GetCreationNumber() < m_hit.actor->GetCreationNumber();
        return result.m_localShapeInfo != nullptr && result.m_localShapeInfo->m_shapePart >= 0;
    }

    const btCollisionObject* m_self;
    const SweepPasses* m_passes;
    SweepHit m_hit;
};

// Hands the kept hit out; false when there is none.
template <typename Callback>
bool Report(const Callback& callback, SweepHit* hit) {
    if (callback.Hit().actor == nullptr) return false;
    if (hit != nullptr) *hit = callback.Hit();
    return true;
}

}  // namespace physics
