/*
 * Translates an entity and its model info into the description from which a physics actor is made.
 * The world pose comes from the entity, body settings and density from the model info, and the
 * single shape from both, chosen by the collision primitive. Nothing is created or changed here;
 * the result is a plain value for the caller.
 */
#include "flow/physics/physx_actor_description.h"

#include <algorithm>

#include "engine/model_info/collision_shape.h"
#include "engine/model_info/model_info.h"
#include "engine/physics/physics_pose.h"
#include "game/entities/entity.h"

namespace {

physics::Vec3 ToPhysics(const CVector3& v) { return {v.x, v.y, v.z}; }

// Only an entity whose model turns physics on takes its pose from the solver; every other one is
// placed by the game each frame, so its body only has to be met.
physics::BodyDesc BodyOf(const CModelInfo& info) {
    physics::BodyDesc body;
    body.linearDamping = info.m_linearDamping;
    body.angularDamping = info.m_angularDamping;
    body.kinematic = !info.m_physicsEnabled;
    return body;
}

// The collision scale stretched by the entity's own scale, axis by axis.
CVector3 ShapeSize(const CEntity& entity, const CModelInfo& info) {
    const CVector3 collision = info.GetCollisionScale();
    const CVector3& scale = entity.GetScale();
    return {collision.x * scale.x, collision.y * scale.y, collision.z * scale.z};
}

// Gives no shape for an unknown primitive, for a sphere whose radius is not positive, and for a
// box or capsule when no material is passed.
std::optional<physics::ShapeDesc> ShapeOf(const CEntity& entity, const CModelInfo& info,
                                          std::optional<physics::MaterialIndex> material) {
    const float radius = entity.GetCollisionRadius();
    const CVector3 size = ShapeSize(entity, info);
    std::optional<physics::ShapeDesc> shape;
    switch (info.GetCollisionPrimitive()) {
        case kCollisionSphere: {
            const float sphereRadius = radius * entity.GetScale().x;
            if (sphereRadius > 0.0f) shape = physics::SphereShape(sphereRadius);
            break;
        }
        case kCollisionSphereAndBox:
            // The box is described by half its extents, so a size of 4 along an axis is passed as
            // 2.
            if (material) shape = physics::BoxShape(ToPhysics(size * 0.5f));
            break;
        case kCollisionSphereAndCapsule:
            // The radius is already scaled; the caps come off the length.
            if (material) shape = physics::CapsuleShape(radius, std::max(size.x - 2.0f * radius, 0.0f));
            break;
        default:
            break;
    }
    if (!shape) return std::nullopt;
    // Turning a sphere about its centre changes nothing, so only the other shapes take the
    // collision rotation.
    if (shape->type != physics::ShapeType::Sphere) shape->localPose = PoseFromAngles(info.GetCollisionRotation());
    shape->mass = info.m_mass;
    shape->material = material.value_or(physics::kDefaultMaterial);
    return shape;
}

physics::Mat34 WorldPoseOf(const CEntity& entity) {
    CVector3 position, rotation;
    entity.GetWorldPosition(position);
    entity.GetWorldRotation(rotation);
    // The angles give the rotation part; the translation is then filled in from the world
    // position.
    physics::Mat34 pose = PoseFromAngles(rotation);
    pose.translation = ToPhysics(position);
    return pose;
}

}  // namespace

physics::ActorDesc PhysXActorDescription(const CEntity& entity, bool isStatic,
                                         std::optional<physics::MaterialIndex> material) {
    physics::ActorDesc description;
    const CModelInfo* info = entity.GetModelInfo();
    // Without model info the caller gets a default description with no shape added.
    if (!info) return description;
    // A static actor is described without a body, so damping and the kinematic flag apply only to
    // the others.
    if (!isStatic) description.body = BodyOf(*info);
    description.density = info->m_density;
    description.globalPose = WorldPoseOf(entity);
    if (const auto shape = ShapeOf(entity, *info, material)) description.shapes.push_back(*shape);
    return description;
}
