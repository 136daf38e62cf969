#include "platform/physics/view_sweep/sphere_cast.h"

#include <cmath>

namespace physics {

namespace {

// The gap at which Bullet's cast counts two shapes as touching.
constexpr double kTouchingGap = 0.001;
constexpr double kCoincident = 1e-5;

}  // namespace

SphereCast CastSphereAtSphere(const btVector3& from, btScalar radius, const btVector3& motion, const btVector3& centre,
                              btScalar stillRadius, SphereContact& contact) {
    const double qx = from.x() - centre.x(), qy = from.y() - centre.y(), qz = from.z() - centre.z();
    const double mx = motion.x(), my = motion.y(), mz = motion.z();
    const double apart = std::sqrt(qx * qx + qy * qy + qz * qz);
    const double reach = static_cast<double>(radius) + stillRadius;
    if (apart <= kCoincident * reach) return SphereCast::Undecided;
    // Bullet's cast drops motion that does not close on the other along the line of centres.
    const double closing = -(mx * qx + my * qy + mz * qz) / apart;
    if (closing <= SIMD_EPSILON) return SphereCast::Missed;
    double fraction = 0.0;
    if (apart - reach > kTouchingGap) {
        const double mm = mx * mx + my * my + mz * mz;
        const double mq = mx * qx + my * qy + mz * qz;
        // A sphere that passes the other closer than the gap counts as touching it, where it
        // first comes within the gap.
        double discriminant = mq * mq - mm * (apart * apart - reach * reach);
        if (discriminant < 0.0) discriminant = mq * mq - mm * (apart * apart - (reach + kTouchingGap) * (reach + kTouchingGap));
        if (discriminant < 0.0) return SphereCast::Missed;
        fraction = (-mq - std::sqrt(discriminant)) / mm;
        if (fraction > 1.0) return SphereCast::Missed;
    }
    const btVector3 at(static_cast<btScalar>(qx + fraction * mx), static_cast<btScalar>(qy + fraction * my),
                       static_cast<btScalar>(qz + fraction * mz));
    const btVector3 normal = at.normalized();
    contact = {static_cast<btScalar>(fraction), normal, centre + normal * stillRadius};
    return SphereCast::Met;
}

}  // namespace physics
