/*
 * Builds the Bullet shape for a described primitive or triangle mesh and gives the caller
 * ownership.
 */
#include "platform/physics/bullet_shapes.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "platform/physics/bullet_convert.h"

namespace physics {

std::unique_ptr<btCollisionShape> MakeBulletShape(const ShapeDesc& shape) {
    switch (shape.type) {
        case ShapeType::Sphere: return std::make_unique<btSphereShape>(shape.radius);
        case ShapeType::Box: return std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
        // Bullet's capsule also stands along its local y axis.
        case ShapeType::Capsule: return std::make_unique<btCapsuleShape>(shape.radius, shape.height);
        case ShapeType::Plane: {
            const btVector3 normal = ToBullet(shape.normal);
            // Dividing both by the length keeps the same plane: normal (0, 2, 0) with distance 6
            // becomes (0, 1, 0) with 3. The normal must not be zero.
            return std::make_unique<btStaticPlaneShape>(normal.normalized(), shape.distance / normal.length());
        }
        case ShapeType::TriangleMesh: break;
    }
    return nullptr;
}

std::unique_ptr<btCollisionShape> MakeBulletShape(const TriangleMeshShapeDesc& shape) {
    // The scaled shape only refers to the mesh's own shape, so the mesh must outlive it.
    return std::make_unique<btScaledBvhTriangleMeshShape>(shape.mesh->GetBulletShape(), ToBullet(shape.scale));
}

}  // namespace physics
