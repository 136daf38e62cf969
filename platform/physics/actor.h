#pragma once
// Actors of a scene. Only static actors of one triangle-mesh shape are made so far: the
// rotation of the shape's local pose goes into the pose, its scale into a scaled shape,
// since a Bullet transform is rigid.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/physics/pose.h"
#include "platform/physics/triangle_mesh.h"

class btCollisionShape;
class btRigidBody;

namespace physics {

struct TriangleMeshShapeDesc {
    std::shared_ptr<TriangleMesh> mesh;
    Mat34 localPose;
    Vec3 scale{1.0f, 1.0f, 1.0f};  // along the mesh's own axes, before the local pose
};

struct ActorDesc {
    TriangleMeshShapeDesc shape;
    Mat34 globalPose;
    bool hasBody = false;  // a body would make it dynamic, which a triangle mesh cannot be
    float density = 0.0f;
    void* userData = nullptr;
    std::string name;
};

class Actor {
public:
    ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    bool IsDynamic() const { return false; }
    float GetDensity() const { return m_density; }
    void* GetUserData() const { return m_userData; }
    void SetUserData(void* userData) { m_userData = userData; }
    const std::string& GetName() const { return m_name; }
    const TriangleMeshShapeDesc& GetShape() const { return m_shape; }

    // For the layer's scene.
    btRigidBody* GetBulletBody() const { return m_body.get(); }

private:
    friend class Scene;
    explicit Actor(const ActorDesc& desc);

    TriangleMeshShapeDesc m_shape;
    float m_density;
    void* m_userData;
    std::string m_name;
    std::unique_ptr<btCollisionShape> m_scaled;
    std::unique_ptr<btRigidBody> m_body;
};

// What a ray met first.
struct RaycastHit {
    Actor* actor = nullptr;
    Vec3 point{0.0f, 0.0f, 0.0f};
    Vec3 normal{0.0f, 0.0f, 0.0f};
    float distance = 0.0f;
};

}  // namespace physics
