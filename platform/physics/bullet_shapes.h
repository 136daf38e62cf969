#pragma once
// Bullet shapes for the layer's shape descriptions. Only the layer's own sources include this.
#include <memory>

#include "platform/physics/shape.h"

class btCollisionShape;

namespace physics {

// For a usable description.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ShapeDesc& shape);
std::unique_ptr<btCollisionShape> MakeBulletShape(const TriangleMeshShapeDesc& shape);

}  // namespace physics
