#pragma once
// Where a sphere moving in a straight line first touches a sphere that stands still, in closed
// form. It takes what Bullet's cast of the two takes: a sphere already within Bullet's tolerance
// of the other is met at once if it moves towards it, and never if it moves away or across.
// Centres that (nearly) coincide have no line between them: that case is left to Bullet.
// Only the layer's own sources include this.
#include <btBulletDynamicsCommon.h>

namespace physics {

struct SphereContact {
    btScalar fraction;  // of the motion
    btVector3 normal;   // on the still sphere, towards the moving one
    btVector3 point;    // on the still sphere
};

enum class SphereCast { Met, Missed, Undecided };

SphereCast CastSphereAtSphere(const btVector3& from, btScalar radius, const btVector3& motion,
                              const btVector3& centre, btScalar stillRadius, SphereContact& contact);

}  // namespace physics
