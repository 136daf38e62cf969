#include <btBulletDynamicsCommon.h>

#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/actor.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/first_sweep_hit.h"
#include "platform/physics/scene_world.h"
#include "platform/physics/view_sweep/sphere_cast.h"
#include "platform/physics/view_sweep/view_plane_grid.h"

namespace physics {

namespace {

// One shape's sweep as Bullet's convex sweep test sets it up: its bounds about its origin and its
// ray, tested against each leaf the grid offers as the broadphase's ray test tests its tree.
class ShapeSweep {
public:
    ShapeSweep(const btConvexShape& shape, const btTransform& from, const btTransform& to)
        : m_shape(shape), m_from(from), m_to(to) {
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
        btTransform rotation;
        rotation.setIdentity();
        rotation.setRotation(from.getRotation());
        shape.calculateTemporalAabb(rotation, btVector3(0, 0, 0), angular, 1.0f, m_low, m_high);
        const btVector3 along = to.getOrigin() - from.getOrigin();
        const btVector3 direction = along.fuzzyZero() ? btVector3(0, 0, 0) : along.normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_inverse[axis] = direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
            m_signs[axis] = m_inverse[axis] < btScalar(0);
        }
        m_length = direction.dot(along);
    }

    ViewBox Box(const ViewPlaneGrid& grid) const { return grid.SweptBox(m_from.getOrigin(), m_length, m_low, m_high); }

    bool MeetsLeaf(const btDbvtProxy& proxy) const {
        const btDbvtVolume& volume = proxy.leaf->volume;
        const btVector3 bounds[2] = {volume.Mins() - m_high, volume.Maxs() - m_low};
        btScalar entry = 1.0f;
        return btRayAabb2(m_from.getOrigin(), m_inverse, m_signs, bounds, entry, 0.0f, m_length);
    }

    // Spheres against bodies of spheres alone in closed form; anything else by Bullet's cast.
    void CastAt(const btCollisionObject& object, FirstSweepHit& sweep) const {
        const Actor& other = *ActorOf(&object);
        if (m_shape.getShapeType() != SPHERE_SHAPE_PROXYTYPE || !other.HasOnlySpheres()) {
            btCollisionWorld::objectQuerySingle(&m_shape, m_from, m_to, const_cast<btCollisionObject*>(&object),
                                                object.getCollisionShape(), object.getWorldTransform(), sweep, 0.0f);
            return;
        }
        const btScalar radius = static_cast<const btSphereShape&>(m_shape).getRadius();
        other.ForEachConvexShape([&](const btConvexShape& sphere, const btTransform& pose) {
            const btScalar stillRadius = static_cast<const btSphereShape&>(sphere).getRadius();
            SphereContact contact;
            const SphereCast cast = CastSphereAtSphere(m_from.getOrigin(), radius, m_to.getOrigin() - m_from.getOrigin(),
                                                       pose.getOrigin(), stillRadius, contact);
            if (cast == SphereCast::Undecided) {
                btCollisionWorld::objectQuerySingle(&m_shape, m_from, m_to, const_cast<btCollisionObject*>(&object), &sphere,
                                                    pose, sweep, 0.0f);
            }
            if (cast != SphereCast::Met || !(contact.fraction < sweep.m_closestHitFraction)) return;
            btCollisionWorld::LocalConvexResult result(&object, nullptr, contact.normal, contact.point, contact.fraction);
            sweep.addSingleResult(result, true);
        });
    }

private:
    const btConvexShape& m_shape;
    const btTransform& m_from;
    const btTransform& m_to;
    btVector3 m_low, m_high;
    btVector3 m_inverse;
    unsigned int m_signs[3];
    btScalar m_length;
};

}  // namespace

bool Actor::SweepAlongView(const Vec3& motion, SweepHit* hit) const {
    const btVector3 offset = ToBullet(motion);
    if (offset.fuzzyZero()) return LinearSweep(motion, hit);
    ViewPlaneGrid& grid = m_world.ViewGrid();
    grid.Face(offset.normalized());
    FirstSweepHit sweep(m_body.get(), nullptr);
    ForEachConvexShape([&](const btConvexShape& shape, const btTransform& from) {
        const btTransform to(from.getBasis(), from.getOrigin() + offset);
        const ShapeSweep cast(shape, from, to);
        grid.VisitMeeting(cast.Box(grid), [&](btDbvtProxy& proxy) {
            if (!cast.MeetsLeaf(proxy) || !sweep.needsCollision(&proxy)) return;
            cast.CastAt(*static_cast<const btCollisionObject*>(proxy.m_clientObject), sweep);
        });
    });
    return Report(sweep, hit);
}

}  // namespace physics
