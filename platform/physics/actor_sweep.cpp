#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/physics/actor.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/scene_world.h"

namespace physics {

namespace {

Actor* ActorOf(const btCollisionObject* object) { return static_cast<Actor*>(object->getUserPointer()); }

// Keeps the earliest hit over all the shapes swept. Of two actors met at the same fraction the one
// made first wins, whatever order the broadphase's tree offers them in; of one actor, the hit
// Bullet would keep (the first of its convex shapes, the last of a mesh's triangles).
class FirstSweepHit : public btCollisionWorld::ConvexResultCallback {
public:
    FirstSweepHit(const btCollisionObject* self, const SweepPasses* passes) : m_self(self), m_passes(passes) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == m_self || !ConvexResultCallback::needsCollision(proxy)) return false;
        return m_passes == nullptr || !m_passes->Passes(*ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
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

// Keeps the overlapping actor made first; the world never offers the actor itself.
class FirstOverlap : public btCollisionWorld::ContactResultCallback {
public:
    explicit FirstOverlap(const btCollisionObject* self) : m_self(self) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const bool selfIsA = a->getCollisionObject() == m_self;
        Actor* other = ActorOf(selfIsA ? b->getCollisionObject() : a->getCollisionObject());
        if (m_hit.actor != nullptr && m_hit.actor->GetCreationNumber() <= other->GetCreationNumber()) return 0.0f;
        // Bullet's normal points from b towards a; ours from the other actor.
        const btVector3 normal = selfIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        m_hit = {other, FromBullet(point.getPositionWorldOnB()), FromBullet(normal), 0.0f};
        return 0.0f;
    }

    const SweepHit& Hit() const { return m_hit; }

private:
    const btCollisionObject* m_self;
    SweepHit m_hit;
};

template <typename Callback>
bool Report(const Callback& callback, SweepHit* hit) {
    if (callback.Hit().actor == nullptr) return false;
    if (hit != nullptr) *hit = callback.Hit();
    return true;
}

}  // namespace

bool Actor::LinearSweep(const Vec3& motion, SweepHit* hit, const SweepPasses* passes) const {
    const btVector3 offset = ToBullet(motion);
    if (offset.isZero()) {
        FirstOverlap overlap(m_body.get());
        m_world.contactTest(m_body.get(), overlap);
        return Report(overlap, hit);
    }
    FirstSweepHit sweep(m_body.get(), passes);
    ForEachConvexShape([&](const btConvexShape& shape, const btTransform& from) {
        const btTransform to(from.getBasis(), from.getOrigin() + offset);
        m_world.convexSweepTest(&shape, from, to, sweep);
    });
    return Report(sweep, hit);
}

}  // namespace physics
