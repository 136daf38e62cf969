/*
 * Finds what an actor would touch if it moved by a straight offset, by putting its convex shapes
 * through Bullet's world queries. LinearSweep turns a zero offset into an overlap test and any
 * other into one cast per shape; either way a callback keeps the winning hit and Report copies it
 * out. The two shape walks hand a visitor each convex shape with its world pose, one over the
 * whole actor, the other only over children whose bounds a given cast meets.
 */
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/physics/actor.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/first_sweep_hit.h"
#include "platform/physics/scene_world.h"

namespace physics {

namespace {

// Keeps the overlapping actor made first; the world never offers the actor itself.
class FirstOverlap : public btCollisionWorld::ContactResultCallback {
public:
    explicit FirstOverlap(const btCollisionObject* self) : m_self(self) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // The actor can arrive as either a or b, so the other actor is whichever side is not
        // m_self.
        const bool selfIsA = a->getCollisionObject() == m_self;
        Actor* other = ActorOf(selfIsA ? b->getCollisionObject() : a->getCollisionObject());
        // With actor 7 kept, actor 3 replaces it, and a later actor 5 is then refused. The equal
        // case keeps the first contact point of an actor that reports several.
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

}  // namespace

bool Actor::LinearSweep(const Vec3& motion, SweepHit* hit, const SweepPasses* passes) const {
    const btVector3 offset = ToBullet(motion);
    // Only an exact zero on all three axes counts; the smallest real motion still goes to the
    // casts.
    if (offset.isZero()) {
        FirstOverlap overlap(m_body.get());
        m_world.contactTest(m_body.get(), overlap);
        return Report(overlap, hit);
    }
    FirstSweepHit sweep(m_body.get(), passes);
    // One callback serves all the shapes, so the hits compete: after a hit at fraction 0.4,
    // another shape's at 0.7 is dropped and one at 0.25 takes over.
    ForEachConvexShape([&](const btConvexShape& shape, const btTransform& from) {
        // The basis is the same at both ends, so the shape slides without turning.
        const btTransform to(from.getBasis(), from.getOrigin() + offset);
        m_world.convexSweepTest(&shape, from, to, sweep);
    });
    return Report(sweep, hit);
}

void Actor::ForEachConvexShape(const std::function<void(const btConvexShape&, const btTransform&)>& visit) const {
    const btTransform& pose = m_body->getWorldTransform();
    // The shape's pose within the actor applies first, then the body's pose in the world.
    if (m_soleShape != nullptr) return visit(*m_soleShape, pose * ToBullet(m_soleShapePose));
    for (int child = 0; child < m_compound->getNumChildShapes(); ++child) {
        const btCollisionShape* shape = m_compound->getChildShape(child);
        if (shape->isConvex()) visit(*static_cast<const btConvexShape*>(shape), pose * m_compound->getChildTransform(child));
    }
}

// On false, centre and radius are left as the caller had them. The shape's rotation is ignored,
// since it cannot change a sphere.
bool Actor::GetLoneSphere(btVector3& centre, float& radius) const {
    if (!m_onlySpheres || m_soleShape == nullptr) return false;
    centre = m_body->getWorldTransform()(ToBullet(m_soleShapePose.translation));
    radius = m_soleSphereRadius;
    return true;
}

void Actor::ForEachConvexShapeCastMeets(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                        const std::function<void(const btConvexShape&, const btTransform&)>& visit) const {
    // A lone shape is the body's own, and a compound without a tree tests every child.
    if (m_body->getCollisionShape() != m_compound.get() || m_compound->getDynamicAabbTree() == nullptr) {
        return ForEachConvexShape(visit);
    }
    // The cast's bounds at both ends, in the body's frame, as Bullet's compound cast takes them
    // (a sphere's bounds are its centre's, so its turn is not worked out).
    const btTransform& pose = m_body->getWorldTransform();
    const btTransform toBody = pose.inverse();
    btVector3 low, high, toLow, toHigh;
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        // Bullet's sphere returns its full radius as its margin.
        const btScalar reach = shape.getMargin();
        const btVector3 extent(reach, reach, reach);
        low = toBody(from.getOrigin()) - extent;
        high = toBody(from.getOrigin()) + extent;
        toLow = toBody(to.getOrigin()) - extent;
        toHigh = toBody(to.getOrigin()) + extent;
    } else {
        shape.getAabb(toBody * from, low, high);
        shape.getAabb(toBody * to, toLow, toHigh);
    }
    // Joins the boxes at both ends into one that covers a straight slide between them: x from -1
    // to 1 and from 4 to 6 becomes -1 to 6.
    low.setMin(toLow);
    high.setMax(toHigh);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
    for (int child = 0; child < m_compound->getNumChildShapes(); ++child) {
        const btCompoundShapeChild& part = m_compound->getChildList()[child];
        // The node's volume is the child's box in the compound's frame, hence the cast's bounds in
        // that frame too. Overlapping boxes do not prove a hit, so the visitor may get shapes the
        // cast misses.
        if (!part.m_childShape->isConvex() || !Intersect(part.m_node->volume, bounds)) continue;
        visit(*static_cast<const btConvexShape*>(part.m_childShape), pose * part.m_transform);
    }
}

}  // namespace physics
