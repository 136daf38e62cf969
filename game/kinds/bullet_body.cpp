/*
 * Gives a shot its physics body at launch. CreateBody reads the template's model info, poses an
 * actor at the bullet's world place, chooses the shape by the model's collision primitive and asks
 * the scene for the actor, while the helpers turn vectors, angles and surface values into the
 * physics types. The bullet must already have its position and rotation, because the pose is read
 * from them once, here.
 */
#include <algorithm>
#include <optional>

#include "basics/point_transforms.h"
#include "engine/model_info/collision_shape.h"
#include "engine/model_info/model_info.h"
#include "engine/physics/physics_globals.h"
#include "game/kinds/bullet.h"
#include "platform/gfx/math/math_matrix.h"
#include "platform/physics/actor.h"
#include "platform/physics/scene.h"

namespace {

constexpr float kBulletDensity = 10.0f;
constexpr float kAngularDamping = 0.5f;
constexpr float kBoxDensity = 1.0f;
// Creation is tried again a few times, counted rather than timed, so that a scripted run or a
// replay makes the same bodies however busy the machine is.
constexpr int kCreationAttempts = 3;

physics::Vec3 ToPhysics(const CVector3& v) { return {v.x, v.y, v.z}; }

// Angles are in radians: x is the yaw, y the pitch and z the roll.
physics::Mat34 PoseOf(const CVector3& position, const CVector3& rotation) {
    const gfx::Matrix turn = gfx::MatrixRotationYawPitchRoll(rotation.x, rotation.y, rotation.z);
    physics::Mat34 pose;
    // Row vectors turn by the matrix's rows; the pose's rows turn column vectors.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) pose.rows[r][c] = turn.m[c][r];
    }
    pose.translation = ToPhysics(position);
    return pose;
}

// Every shot used to add a material; once the scene's table is full a shot takes the default.
physics::MaterialIndex MaterialFor(const CModelInfo& info) {
    physics::Material material;
    // A restitution above 1 would add energy at each bounce, so 1.4 is cut to 1.
    material.restitution = std::min(info.m_restitution, 1.0f);
    material.staticFriction = info.m_staticFriction;
    material.dynamicFriction = info.m_dynamicFriction;
    return PhysicsScene->CreateMaterial(material).value_or(physics::kDefaultMaterial);
}

// Stops at the first success and returns null once the attempts are used up.
physics::Actor* CreateTrying(const physics::ActorDesc& description) {
    physics::Actor* actor = nullptr;
    for (int attempt = 0; attempt < kCreationAttempts && !actor; ++attempt) actor = PhysicsScene->CreateActor(description);
    return actor;
}

}  // namespace

// Without model info, a positive radius or a scene, or when every attempt fails, the bullet gets
// no actor from here and still flies: Move needs none, and SweepAhead returns early.
void Bullet::CreateBody(const Bullet& bulletTemplate) {
    const CModelInfo* info = bulletTemplate.m_modelInfo;
    const float radius = bulletTemplate.GetCollisionRadius();
    if (!info || radius <= 0 || !PhysicsScene) return;
    CVector3 position, rotation;
    GetWorldPosition(position);
    GetWorldRotation(rotation);
    const CVector3 turn = rotation.AddAngles(m_rotationOffset);
    CVector3 offset;
    RotatePointAbout(&offset, info->GetCollisionOffset(), turn);
    // The collision offset is turned with the shot before it is added, so the actor's origin
    // follows the model's offset point and not the entity's own position.
    const physics::Mat34 pose = PoseOf(position + offset, turn);
    physics::ActorDesc description;
    description.globalPose = pose;
    description.density = kBulletDensity;
    // A shot flies where Move puts it unless its model turns physics on.
    description.body = physics::BodyDesc{.mass = 0,
                                         .linearDamping = 0,
                                         .angularDamping = kAngularDamping,
                                         .wakeUpCounter = physics::kSleepInterval,
                                         .kinematic = !info->m_physicsEnabled};
    description.userData = this;
    const CVector3 scale = bulletTemplate.m_scale;
    const CVector3 collisionScale = info->GetCollisionScale();
    const CVector3 extent{collisionScale.x * scale.x, collisionScale.y * scale.y, collisionScale.z * scale.z};
    const bool templateHasActor = bulletTemplate.m_actor != nullptr;
    switch (info->GetCollisionPrimitive()) {
        case kCollisionSphere: {
            // Only the scale's x and y count, by their combined length: scale (3, 4, 1) with
            // radius 2 gives 5 * 2 = 10.
            physics::ShapeDesc sphere = physics::SphereShape(CVector3(scale.x, scale.y, 0).Length() * radius);
            sphere.mass = info->m_mass;
            sphere.material = MaterialFor(*info);
            description.shapes.push_back(sphere);
            break;
        }
        case kCollisionSphereAndBox:
            if (!templateHasActor) {
                // The box is described by half its size on each axis, so an extent of 4 is passed
                // as 2.
                physics::ShapeDesc box = physics::BoxShape(ToPhysics(extent * 0.5f));
                box.localPose = pose;
                box.density = kBoxDensity;
                description.shapes.push_back(box);
            }
            break;
        case kCollisionSphereAndCapsule:
            if (!templateHasActor) {
                // The round ends take one radius each off the length: extent 10 with radius 2
                // leaves 6, and extent 3 leaves 0 where the plain difference would be -1.
                physics::ShapeDesc capsule = physics::CapsuleShape(radius, std::max(0.0f, extent.x - 2 * radius));
                capsule.localPose = pose;
                description.shapes.push_back(capsule);
            }
            break;
        default:
            break;
    }
    if (physics::Actor* actor = CreateTrying(description)) SetActor(actor);
}
