#include "platform/physics/view_sweep/sphere_cast.h"

#include <algorithm>
#include <cmath>

namespace physics {

namespace {

// The gap at which Bullet's cast counts two shapes as touching.
constexpr double kTouchingGap = 0.001;
constexpr double kCoincident = 1e-5;
// How far Bullet's float cast may be off a distance: a little, and more the farther from the
// origin the spheres stand.
constexpr double kFixedNoise = 1e-4;
constexpr double kNoisePerUnit = 4e-7;

struct Line {
    double q[3];  // from the still centre to the moving one
    double m[3];  // the motion

    double Dot(const double* a, const double* b) const { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
    double QQ() const { return Dot(q, q); }
    double MQ() const { return Dot(m, q); }
    double MM() const { return Dot(m, m); }
    double ApartAt(double fraction) const {
        const double at[3] = {q[0] + fraction * m[0], q[1] + fraction * m[1], q[2] + fraction * m[2]};
        return std::sqrt(Dot(at, at));
    }
    // Where the moving centre first comes within distance of the still one; false if never.
    bool Reaches(double distance, double& fraction) const {
        const double discriminant = MQ() * MQ() - MM() * (QQ() - distance * distance);
        if (discriminant < 0.0) return false;
        fraction = (-MQ() - std::sqrt(discriminant)) / MM();
        return true;
    }
};

double Largest(const btVector3& v) { return std::max({std::fabs(v.x()), std::fabs(v.y()), std::fabs(v.z())}); }

}  // namespace

SphereCast CastSphereAtSphere(const btVector3& from, btScalar radius, const btVector3& motion, const btVector3& centre,
                              btScalar stillRadius, SphereContact& contact) {
    const Line line{{from.x() - centre.x(), from.y() - centre.y(), from.z() - centre.z()},
                    {motion.x(), motion.y(), motion.z()}};
    const double reach = static_cast<double>(radius) + stillRadius;
    const double apart = std::sqrt(line.QQ());
    if (apart <= kCoincident * reach) return SphereCast::Undecided;
    const double noise = kFixedNoise + kNoisePerUnit * (Largest(from) + Largest(centre) + Largest(motion));
    // Bullet's cast drops motion that does not close on the other along the line of centres.
    const double closing = -line.MQ() / apart;
    const double closingNoise = SIMD_EPSILON + std::sqrt(line.MM()) * noise / apart;
    if (std::fabs(closing - SIMD_EPSILON) <= closingNoise) return SphereCast::Undecided;
    if (std::fabs(apart - reach - kTouchingGap) <= noise) return SphereCast::Undecided;
    double earliest = 0.0, latest = 0.0;
    if (closing < SIMD_EPSILON) return SphereCast::Missed;
    if (apart - reach > kTouchingGap) {
        const double nearest = line.ApartAt(-line.MQ() / line.MM()) - reach;
        if (nearest > kTouchingGap + noise) return SphereCast::Missed;
        if (nearest >= -noise) return SphereCast::Undecided;
        line.Reaches(reach + kTouchingGap, earliest);
        line.Reaches(reach, latest);
        const double speed = -(line.MQ() + latest * line.MM()) / line.ApartAt(latest);
        earliest = std::max(0.0, earliest - noise / speed);
        latest += noise / speed;
        if (earliest > 1.0) return SphereCast::Missed;
        if (latest > 1.0) return SphereCast::Undecided;
    }
    const btVector3 at(static_cast<btScalar>(line.q[0] + latest * line.m[0]),
                       static_cast<btScalar>(line.q[1] + latest * line.m[1]),
                       static_cast<btScalar>(line.q[2] + latest * line.m[2]));
    const btVector3 normal = at.normalized();
    contact = {static_cast<btScalar>(earliest), static_cast<btScalar>(latest), normal, centre + normal * stillRadius};
    return SphereCast::Met;
}

}  // namespace physics
