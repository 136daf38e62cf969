/*
 * Builds six clip planes by combining columns of a view-projection matrix, then tests spheres
 * against them. Normalising puts d in the same unit as the radius, which the sphere test relies
 * on.
 */
#include "basics/frustum.h"

#include <cmath>

namespace {

// Column j of the matrix (Mij is row i, column j), 0-based.
FrustumPlane Column(const gfx::Matrix& m, int j) { return {m.m[0][j], m.m[1][j], m.m[2][j], m.m[3][j]}; }

FrustumPlane Sum(const FrustumPlane& p, const FrustumPlane& q, float sign) {
    return {p.a + sign * q.a, p.b + sign * q.b, p.c + sign * q.c, p.d + sign * q.d};
}

FrustumPlane Normalised(const FrustumPlane& p) {
    const float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    // A plane left at zero gives 0 + radius in the sphere test, so it rejects no sphere of
    // non-negative radius.
    if (length == 0.0f) return {};
    return {p.a / length, p.b / length, p.c / length, p.d / length};
}

}  // namespace

Frustum FrustumFromViewProjection(const gfx::Matrix& m) {
    const FrustumPlane c1 = Column(m, 0);
    const FrustumPlane c2 = Column(m, 1);
    const FrustumPlane c3 = Column(m, 2);
    const FrustumPlane c4 = Column(m, 3);
    // With row vectors, column j yields clip coordinate j. Inside means -w <= x <= w, likewise for
    // y, and 0 <= z <= w, which is why near is the third column alone.
    return {Normalised(Sum(c4, c1, 1.0f)),
            Normalised(Sum(c4, c1, -1.0f)),
            Normalised(Sum(c4, c2, -1.0f)),
            Normalised(Sum(c4, c2, 1.0f)),
            Normalised(c3),
            Normalised(Sum(c4, c3, -1.0f))};
}

bool IsSphereInFrustum(const Frustum& frustum, const CVector3& centre, float radius) {
    for (const FrustumPlane& p : frustum) {
        if (p.a * centre.x + p.b * centre.y + p.c * centre.z + p.d + radius < 0.0f) return false;
    }
    return true;
}
