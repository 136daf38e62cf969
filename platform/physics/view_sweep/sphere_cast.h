#pragma once
// Where a sphere moving in a straight line first touches a sphere that stands still, in closed
// form, as Bullet's cast of the two finds it. That cast stops anywhere within its touching gap of
// the other, so the closed form gives the range of fractions its answer lies in. Wherever float
// rounding could tip the cast's answer (a graze within the gap, a start at the gap, a touch at the
// end of the motion, motion across the line of centres) the closed form leaves it to Bullet.
// Only the layer's own sources include this.
#include <btBulletDynamicsCommon.h>

namespace physics {

struct SphereContact {
    btScalar earliest;  // of the motion: Bullet's cast meets the sphere in [earliest, latest]
    btScalar latest;
    btVector3 normal;  // on the still sphere, towards the moving one, at latest
    btVector3 point;   // on the still sphere
};

enum class SphereCast { Met, Missed, Undecided };

SphereCast CastSphereAtSphere(const btVector3& from, btScalar radius, const btVector3& motion,
                              const btVector3& centre, btScalar stillRadius, SphereContact& contact);

}  // namespace physics
