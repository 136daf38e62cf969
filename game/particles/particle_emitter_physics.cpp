/*
 * Gives the emitter and its particles physics bodies and keeps them in place. Both kinds come from
 * MakeActor, shaped by the emitter's model information, and are posed by PlaceActor. The wake
 * methods are the way in for emission: they make a body where there is none, and otherwise wake
 * the old one and move it to the current pose.
 */
#include <algorithm>

#include "engine/model_info/collision_shape.h"
#include "engine/model_info/model_info.h"
#include "engine/physics/physics_globals.h"
#include "game/particles/particle_emitter.h"
#include "platform/gfx/math/math_quaternion.h"
#include "platform/physics/actor.h"
#include "platform/physics/scene.h"

namespace {

constexpr float kActorDensity = 10.0f;
constexpr float kAngularDamping = 0.5f;
constexpr float kSmallestRadius = 0.00001f;

physics::Vec3 ToPhysics(const CVector3& v) { return {v.x, v.y, v.z}; }

// Awake for the next moments and colliding again.
void Wake(physics::Actor& actor) {
    actor.WakeUp(physics::kSleepInterval);
    // A body may have had its collision switched off since it was last used, so waking alone would
    // not make it collide.
    actor.SetCollisionDisabled(false);
}

}  // namespace

// The collision radius, which the keyframes' collision sizes scale, grown by the emitter's scale.
float ParticleEmitter::SphereRadius() const { return CVector3(m_scale.x, m_scale.y, 0).Length() * GetCollisionRadius(); }

physics::Actor* ParticleEmitter::MakeActor(const CVector3& position, bool kinematic) {
    const float radius = GetCollisionRadius();
    // No body is made without model information, a scene or a radius above the tiny limit; callers
    // must accept null.
    if (!m_modelInfo || !PhysicsScene || radius <= kSmallestRadius) return nullptr;
    const CVector3 scaled = m_modelInfo->GetCollisionScale();
    const CVector3 extent{scaled.x * m_scale.x, scaled.y * m_scale.y, scaled.z * m_scale.z};
    physics::ActorDesc description;
    switch (m_modelInfo->GetCollisionPrimitive()) {
        case kCollisionSphere:
            description.shapes.push_back(physics::SphereShape(SphereRadius()));
            break;
        case kCollisionSphereAndBox:
            description.shapes.push_back(physics::BoxShape(ToPhysics(extent * 0.5f)));
            break;
        case kCollisionSphereAndCapsule:
            // The length is what remains between the two round ends: an extent of 10 with radius 2
            // gives 6, and an extent of 3 gives 0 instead of -1.
            description.shapes.push_back(physics::CapsuleShape(radius, std::max(0.0f, extent.x - 2 * radius)));
            break;
        default:
            return nullptr;
    }
    description.body = physics::BodyDesc{.mass = 0,
                                         .linearDamping = 0,
                                         .angularDamping = kAngularDamping,
                                         .wakeUpCounter = physics::kSleepInterval,
                                         .kinematic = kinematic};
    description.density = kActorDensity;
    description.globalPose.translation = ToPhysics(position);
    // Particle bodies also point to the emitter, not to their particle.
    description.userData = this;
    return PhysicsScene->CreateActor(description);
}

// The emitter follows its body only when its model turns physics on.
void ParticleEmitter::CreateEmitterActor() {
    // The model information is tested here as well because this argument is worked out before
    // MakeActor makes its own check. Without physics enabled the body is kinematic.
    if (physics::Actor* actor = MakeActor(m_position, !m_modelInfo || !m_modelInfo->m_physicsEnabled)) SetActor(actor);
}

// A particle's body is placed where the particle flies, every frame.
void ParticleEmitter::CreateParticleActor(EmittedParticle& particle) {
    particle.actor = MakeActor(particle.position, true);
}

void ParticleEmitter::SyncEmitterActor() {
    if (m_actor) PlaceActor(*m_actor, m_position, m_rotation);
}

void ParticleEmitter::SyncParticleActor(EmittedParticle& particle) {
    if (particle.actor) PlaceActor(*particle.actor, particle.position, particle.rotation);
}

void ParticleEmitter::PlaceActor(physics::Actor& actor, const CVector3& position, const CVector3& rotation) const {
    // Cleanup clears the model information; a body still around then stays where it is.
    if (!m_modelInfo) return;
    const CVector3 turn = rotation + m_modelInfo->GetCollisionRotation();
    const gfx::Quaternion orientation = gfx::QuaternionRotationYawPitchRoll(turn.x, turn.y, turn.z);
    // The offset is added along the world's axes and does not turn with the rotation.
    actor.SetGlobalPosition(ToPhysics(position + m_modelInfo->GetCollisionOffset()));
    actor.SetGlobalOrientation({orientation.x, orientation.y, orientation.z, orientation.w});
    // Set at each placing, so the radius follows later changes: a scale of 3 by 4 has length 5,
    // which turns a collision radius of 2 into 10.
    actor.SetSphereRadius(SphereRadius());
}

void ParticleEmitter::WakeParticleActor(EmittedParticle& particle) {
    if (!particle.actor) {
        // A new body already starts awake and at the particle's position, so the steps below are
        // left out.
        CreateParticleActor(particle);
        return;
    }
    Wake(*particle.actor);
    // The body still has the pose it was last given, so it is moved to where the particle is now.
    SyncParticleActor(particle);
}

void ParticleEmitter::WakeEmitterActor() {
    if (!m_actor) {
        CreateEmitterActor();
        return;
    }
    Wake(*m_actor);
    SyncEmitterActor();
}
