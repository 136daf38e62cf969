/*
 * Fills in shape descriptions, tells whether one can be used and works out its volume. The makers
 * check nothing and leave the other fields at their defaults, so bad sizes are found by IsUsable.
 */
#include "platform/physics/shape.h"

#include <numbers>

namespace physics {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float SphereVolume(float radius) { return 4.0f / 3.0f * kPi * radius * radius * radius; }

}  // namespace

ShapeDesc SphereShape(float radius) {
    ShapeDesc shape;
    shape.type = ShapeType::Sphere;
    shape.radius = radius;
    return shape;
}

ShapeDesc BoxShape(const Vec3& halfExtents) {
    ShapeDesc shape;
    shape.type = ShapeType::Box;
    shape.halfExtents = halfExtents;
    return shape;
}

ShapeDesc CapsuleShape(float radius, float height) {
    ShapeDesc shape;
    shape.type = ShapeType::Capsule;
    shape.radius = radius;
    shape.height = height;
    return shape;
}

// The normal is stored at the length given, and IsUsable asks only that it is not zero.
ShapeDesc PlaneShape(const Vec3& normal, float distance) {
    ShapeDesc shape;
    shape.type = ShapeType::Plane;
    shape.normal = normal;
    shape.distance = distance;
    return shape;
}

bool IsUsable(const ShapeDesc& shape) {
    // Zero passes, since it asks for the mass to come from density and volume.
    if (shape.mass < 0.0f) return false;
    const Vec3& e = shape.halfExtents;
    const Vec3& n = shape.normal;
    switch (shape.type) {
        case ShapeType::Sphere: return shape.radius > 0.0f;
        case ShapeType::Box: return e.x > 0.0f && e.y > 0.0f && e.z > 0.0f;
        // A height of 0 is allowed: the two caps then meet and form a sphere.
        case ShapeType::Capsule: return shape.radius > 0.0f && shape.height >= 0.0f;
        case ShapeType::Plane: return n.x != 0.0f || n.y != 0.0f || n.z != 0.0f;
        case ShapeType::TriangleMesh: return false;  // described by TriangleMeshShapeDesc
    }
    return false;
}

float Volume(const ShapeDesc& shape) {
    const Vec3& e = shape.halfExtents;
    switch (shape.type) {
        case ShapeType::Sphere: return SphereVolume(shape.radius);
        // Half extents double along three axes, hence the 8: (1, 2, 3) is a 2 x 4 x 6 box of 48.
        case ShapeType::Box: return 8.0f * e.x * e.y * e.z;
        // The two caps make one sphere and the middle is a cylinder: radius 1 and height 2 give
        // about 4.19 + 6.28 = 10.47.
        case ShapeType::Capsule: return SphereVolume(shape.radius) + kPi * shape.radius * shape.radius * shape.height;
        case ShapeType::Plane:
        case ShapeType::TriangleMesh: return 0.0f;
    }
    return 0.0f;
}

}  // namespace physics
