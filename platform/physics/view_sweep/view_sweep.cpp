#include <btBulletDynamicsCommon.h>

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <vector>

#include "platform/physics/actor.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/first_sweep_hit.h"
#include "platform/physics/scene_world.h"
#include "platform/physics/view_sweep/sphere_cast.h"
#include "platform/physics/view_sweep/view_plane_grid.h"

namespace physics {

namespace {

class ShapeSweep;

// A sphere the closed form meets, with what Bullet's cast of it needs (a lone sphere's shape and
// pose are looked up only if that cast is wanted).
struct SphereMet {
    SphereContact contact;
    const btCollisionObject* object;
    const ShapeSweep* sweep;
    const btConvexShape* sphere;  // null for the body's lone sphere
    btTransform pose;
};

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

    // A sphere swept against a body of one sphere reads only the grid's entry, and its leaf once
    // met (the leaf of a body the solver moved lags its pose, and Bullet's sweep asks the leaf). A
    // contact at the start (within the touching gap) goes the whole way, since Bullet's cast of a
    // compound may leave out a child whose bounds only the gap brings near.
    void CastAtLeaf(const ViewLeaf& leaf, FirstSweepHit& sweep, std::vector<SphereMet>& contacts) const {
        if (m_shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE && leaf.radius > 0) {
            const btScalar radius = static_cast<const btSphereShape&>(m_shape).getRadius();
            const btVector3 centre(leaf.centre[0], leaf.centre[1], leaf.centre[2]);
            SphereContact contact;
            const SphereCast cast = CastSphereAtSphere(m_from.getOrigin(), radius, m_to.getOrigin() - m_from.getOrigin(),
                                                       centre, leaf.radius, contact);
            if (cast == SphereCast::Missed) return;
            if (cast == SphereCast::Met && contact.latest > 0) {
                if (MeetsLeaf(leaf)) contacts.push_back({contact, leaf.object, this, nullptr, btTransform::getIdentity()});
                return;
            }
        }
        if (MeetsLeaf(leaf)) CastAt(*leaf.object, sweep, contacts);
    }

    bool MeetsLeaf(const ViewLeaf& leaf) const {
        const btVector3 bounds[2] = {leaf.volumeLow - m_high, leaf.volumeHigh - m_low};
        btScalar entry = 1.0f;
        return btRayAabb2(m_from.getOrigin(), m_inverse, m_signs, bounds, entry, 0.0f, m_length);
    }

    // Spheres against bodies of spheres alone in closed form, kept aside as contacts; anything
    // else by Bullet's cast.
    void CastAt(const btCollisionObject& object, FirstSweepHit& sweep, std::vector<SphereMet>& contacts) const {
        const Actor& other = *ActorOf(&object);
        if (m_shape.getShapeType() != SPHERE_SHAPE_PROXYTYPE || !other.HasOnlySpheres()) {
            Cast(object, *object.getCollisionShape(), object.getWorldTransform(), sweep);
            return;
        }
        // One pointer's capture keeps the visit within std::function's own storage.
        const struct {
            const ShapeSweep& cast;
            const btCollisionObject& object;
            FirstSweepHit& sweep;
            std::vector<SphereMet>& contacts;
        } with{*this, object, sweep, contacts};
        other.ForEachConvexShapeCastMeets(m_shape, m_from, m_to, [at = &with](const btConvexShape& sphere, const btTransform& pose) {
            at->cast.CastSphereAt(at->object, sphere, pose, at->sweep, at->contacts);
        });
    }

    void CastSphereAt(const btCollisionObject& object, const btConvexShape& sphere, const btTransform& pose,
                      FirstSweepHit& sweep, std::vector<SphereMet>& contacts) const {
        const btScalar radius = static_cast<const btSphereShape&>(m_shape).getRadius();
        const btScalar stillRadius = static_cast<const btSphereShape&>(sphere).getRadius();
        SphereContact contact;
        const SphereCast cast = CastSphereAtSphere(m_from.getOrigin(), radius, m_to.getOrigin() - m_from.getOrigin(),
                                                   pose.getOrigin(), stillRadius, contact);
        if (cast == SphereCast::Undecided) Cast(object, sphere, pose, sweep);
        if (cast == SphereCast::Met) contacts.push_back({contact, &object, this, &sphere, pose});
    }

    void Cast(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
              FirstSweepHit& sweep) const {
        btCollisionWorld::objectQuerySingle(&m_shape, m_from, m_to, const_cast<btCollisionObject*>(&object), &shape, pose,
                                            sweep, 0.0f);
    }

private:
    const btConvexShape& m_shape;
    btTransform m_from;
    btTransform m_to;
    btVector3 m_low, m_high;
    btVector3 m_inverse;
    unsigned int m_signs[3];
    btScalar m_length;
};

void CastAgain(const SphereMet& met, FirstSweepHit& sweep) {
    if (met.sphere != nullptr) return met.sweep->Cast(*met.object, *met.sphere, met.pose, sweep);
    ActorOf(met.object)->ForEachConvexShape([&](const btConvexShape& sphere, const btTransform& pose) {
        met.sweep->Cast(*met.object, sphere, pose, sweep);
    });
}

// Takes the spheres met in closed form into the sweep's hits, nearest first. A contact whose
// range is clear of every other contact's and of the nearest hit so far is kept as it is; where
// ranges overlap, only Bullet's own cast of the sphere can tell which it meets first.
void KeepNearest(std::vector<SphereMet>& contacts, FirstSweepHit& sweep) {
    std::sort(contacts.begin(), contacts.end(),
              [](const SphereMet& a, const SphereMet& b) { return a.contact.earliest < b.contact.earliest; });
    for (size_t at = 0; at < contacts.size(); ++at) {
        const SphereMet& met = contacts[at];
        const bool anyHit = sweep.Hit().actor != nullptr;
        if (anyHit && met.contact.earliest > sweep.Hit().fraction) return;
        const bool clear = (at + 1 == contacts.size() || met.contact.latest < contacts[at + 1].contact.earliest) &&
                           (!anyHit || met.contact.latest < sweep.Hit().fraction);
        if (!clear) {
            CastAgain(met, sweep);
            continue;
        }
        btCollisionWorld::LocalConvexResult result(met.object, nullptr, met.contact.normal, met.contact.point,
                                                   met.contact.latest);
        sweep.addSingleResult(result, true);
    }
}

}  // namespace

bool Actor::SweepAlongView(const Vec3& motion, SweepHit* hit) const {
    const btVector3 offset = ToBullet(motion);
    if (offset.fuzzyZero()) return LinearSweep(motion, hit);
    ViewPlaneGrid& grid = m_world.ViewGrid();
    grid.Face(offset.normalized());
    FirstSweepHit sweep(m_body.get(), nullptr);
    std::vector<SphereMet> contacts;
    std::vector<ShapeSweep> casts;
    ForEachConvexShape([&](const btConvexShape& shape, const btTransform& from) {
        casts.emplace_back(shape, from, btTransform(from.getBasis(), from.getOrigin() + offset));
    });
    for (const ShapeSweep& cast : casts) {
        grid.VisitMeeting(cast.Box(grid), [&](const ViewLeaf& leaf) {
            if (sweep.Takes(leaf.object, leaf.group, leaf.mask)) cast.CastAtLeaf(leaf, sweep, contacts);
        });
    }
    KeepNearest(contacts, sweep);
    return Report(sweep, hit);
}

}  // namespace physics
