#pragma once
// Shape descriptions of an actor, each placed by its local pose in the actor's frame.
#include <memory>

#include "platform/physics/material.h"
#include "platform/physics/pose.h"
#include "platform/physics/triangle_mesh.h"

namespace physics {

enum class ShapeType { Plane, Sphere, Box, Capsule, TriangleMesh };

struct ShapeDesc {
    ShapeType type = ShapeType::Sphere;
    Mat34 localPose;
    float radius = 0.0f;                   // sphere, capsule
    Vec3 halfExtents{0.0f, 0.0f, 0.0f};    // box
    float height = 0.0f;                   // capsule: between its cap centres, along local y
    Vec3 normal{0.0f, 1.0f, 0.0f};         // plane: the points p with normal . p = distance
    float distance = 0.0f;
    float mass = 0.0f;  // 0: the density times the shape's volume; planes have none
    float density = 0.0f;  // 0: the actor's
    MaterialIndex material = kDefaultMaterial;
};

ShapeDesc SphereShape(float radius);
ShapeDesc BoxShape(const Vec3& halfExtents);
ShapeDesc CapsuleShape(float radius, float height);
ShapeDesc PlaneShape(const Vec3& normal, float distance);

// False for a radius or half extent not above 0, a negative mass or capsule height, or a
// plane without a normal.
bool IsUsable(const ShapeDesc& shape);
// Zero for a plane.
float Volume(const ShapeDesc& shape);

// A cooked mesh: the rotation of the local pose turns it, its scale stretches it along the
// mesh's own axes (a Bullet transform is rigid, so the scale goes into a scaled shape).
struct TriangleMeshShapeDesc {
    std::shared_ptr<TriangleMesh> mesh;
    Mat34 localPose;
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

}  // namespace physics
