/*
 * Runs a launched bullet's frame, from flight to removal. Update sweeps ahead for fast hits,
 * steers, scales and moves the bullet, then tests whether its flight has ended and feeds the
 * emitters. The steps are joined by m_finished: CheckExpiry raises it, Move refuses to go on once
 * it is set, and the impact emitter runs only from then on. A bullet can outlast its flight, since
 * removal waits for the impact effect.
 */
#include <algorithm>

#include "basics/angles.h"
#include "basics/frame_time.h"
#include "basics/side_tests.h"
#include "basics/vector_helpers.h"
#include "engine/graphics/sprite.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "game/definitions/sound_bank.h"
#include "game/entities/entity_of_actor.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/kinds/bullet_team_filter.h"
#include "game/kinds/weapon.h"
#include "game/particles/emitted_particle.h"
#include "game/particles/particle_emitter.h"
#include "game/particles/particle_layer.h"
#include "platform/physics/actor.h"

namespace {

constexpr float kUnsetAge = 0.0001f;
constexpr float kShortestScaleChange = 0.0001f;
constexpr float kFixedPointReach = 1.0f;
constexpr float kPercent = 0.01f;

}  // namespace

// Turns +Z by the rotation and then by the offset. Both are passed along as what the kept result
// depends on, so steering only has to change m_rotation.
[[gnu::hot]] CVector3 Bullet::Forward() const {
    return m_lastForward.Get(m_rotation, m_rotationOffset,
                             [this] { return TurnByAngles(TurnByAngles({0, 0, 1}, m_rotation), m_rotationOffset); });
}

[[gnu::hot]] void Bullet::Update() {
    if (!m_launched) return;
    CEntity::Update();
    // Age is still 0 on the first frame, so this keeps the launch scale that ChangeScale counts
    // from. Taken after ChangeScale had run, it would pick up a scale already altered.
    if (m_age < kUnsetAge) m_initialScale = m_scale;
    m_age += GetFrameTime();
    if (!m_soundCue && m_soundCueId >= 0 && g_pSoundBank) m_soundCue = g_pSoundBank->FindCue(m_soundCueId);
    // Taken before steering: the sweep and the emitters use the heading the frame began with,
    // while Move asks for it again after the turn.
    const CVector3 forward = Forward();
    SweepAhead(forward);
    if (m_homingType >= 1 && m_homingType <= 5) SteerAtTarget();
    ChangeScale();
    // With the speed at 0, CheckExpiry adds no more distance for a bullet that has stopped.
    if (!Move()) m_speed = 0.0f;
    const bool finishedBefore = m_finished != 0;
    const float frameTime = GetFrameTime();
    CheckExpiry(frameTime);
    UpdateEmitters(forward, frameTime);
    // True only in the frame the flight ends, so the actor's collision is switched once and not on
    // each frame the impact plays.
    if (m_finished && !finishedBefore) {
        SetEnabled(false);
        SwitchActorCollision();
        if (m_trailEmitter) m_trailEmitter->SetStopped(true);
    }
    // Without an impact emitter m_impactLive stays 0, so such a bullet goes to removal in the very
    // frame it ends.
    if (m_finished && !m_impactLive) RemoveWhenImpactEnds();
}

// Looks along the coming motion before Move makes it, so that a thin obstacle is not jumped over.
// The motion is speed times frame time: 200 at 0.02 s sweeps 4 units.
[[gnu::hot]] void Bullet::SweepAhead(const CVector3& forward) {
    if (!g_pCurrentLevelObjects || !IsEnabled() || !m_actor || m_actor->IsCollisionDisabled()) return;
    if (m_velocity.Length() <= GetCollisionRadius()) return;
    const CVector3 motion = forward * (m_speed * GetFrameTime());
    physics::SweepHit hit;
    // Friends and sibling shots are passed through, so the sweep meets what a contact counts for.
    const BulletSweepPasses passes(*this);
    if (!m_actor->LinearSweep({motion.x, motion.y, motion.z}, &hit, &passes)) return;
    CEntity* other = EntityOfActor(hit.actor);
    if (!other) return;
    const CVector3 normal(hit.normal.x, hit.normal.y, hit.normal.z);
    // Both entities hear of the hit, the bullet first, each with its own position as the point and
    // with the same normal.
    OnCollision(other, m_position, normal);
    CVector3 otherPosition;
    other->GetWorldPosition(otherPosition);
    other->OnCollision(this, otherPosition, normal);
}

// Turns yaw and pitch toward the target by one step each. The target starts as the bullet's own
// position, which stays in use when there is neither a fixed point nor an entity to follow.
void Bullet::SteerAtTarget() {
    CVector3 position;
    GetWorldPosition(position);
    CVector3 target = position;
    if (m_homingType == static_cast<int32_t>(HomingType::FixedPoint)) {
        if (m_hasFixedTargetPoint) target = m_fixedTargetPoint;
    } else if (m_homingTarget) {
        m_homingTarget->GetWorldPosition(target);
    }
    const CVector3 direction = NormaliseVector3(target - position);
    // Taking a quarter turn off the yaw gives a sideways axis, and off the pitch an upright one.
    // Left and right are judged about the upright axis, above and below about the sideways one.
    const CVector3 side = TurnByAngles(TurnByAngles({0, 0, 1}, m_rotation - CVector3(kPi / 2, 0, 0)), m_rotationOffset);
    const CVector3 up = TurnByAngles(TurnByAngles({0, 0, 1}, m_rotation - CVector3(0, kPi / 2, 0)), m_rotationOffset);
    const CVector3 forward = Forward();
    const CVector3 ahead = position + direction;
    // The step does not depend on the angle left: 1.5 radians per second at 0.02 s turns 0.03 each
    // frame.
    const float turn = GetFrameTime() * m_bulletTurnRate;
    if (IsPointLeft(position, forward, ahead, up)) m_rotation.x += turn;
    if (IsPointRight(position, forward, ahead, up)) m_rotation.x -= turn;
    if (IsPointBelow(position, forward, ahead, side)) m_rotation.y -= turn;
    if (IsPointAbove(position, forward, ahead, side)) m_rotation.y += turn;
}

[[gnu::hot]] void Bullet::ChangeScale() {
    if (m_scaleChangeDuration <= kShortestScaleChange) return;
    const float t = std::min(m_age / m_scaleChangeDuration, 1.0f);
    // The change is added, not multiplied: from scale 2, a change of 50 halfway through gives 2 +
    // 50 * 0.01 * 0.5 = 2.25. Once the duration has passed, t stays at 1 and the scale holds.
    m_scale = m_initialScale + m_scaleChange * (kPercent * t);
}

[[gnu::hot]] void Bullet::CheckExpiry(float frameTime) {
    m_distanceTravelled += frameTime * m_speed;
    // Passing the range ends the flight, reaching it exactly does not: at 2 units a frame and
    // range 4, the bullet ends on the third frame.
    if (m_distanceTravelled > m_range) {
        m_health = 0;
        m_finished = 1;
    } else if (GetHealth() <= 0) {
        m_health = 0;
        m_finished = 1;
    } else if (m_homingType == static_cast<int32_t>(HomingType::FixedPoint) && m_hasFixedTargetPoint) {
        CVector3 position;
        GetWorldPosition(position);
        // Health is left alone here, so it is Update's end-of-flight step that stops the trail,
        // not the health test in UpdateEmitters.
        if (Distance3D(position, m_fixedTargetPoint) < kFixedPointReach) m_finished = 1;
    }
}

float Bullet::EffectRadius() {
    float radius = m_sprite ? m_sprite->GetRadius() : 0.0f;
    if (m_model) radius = m_model->GetBoundingRadius();
    return radius;
}

[[gnu::hot]] void Bullet::UpdateEmitters(const CVector3& forward, float dt) {
    const float radius = (m_impactEmitter && m_finished) || m_trailEmitter ? EffectRadius() : 0.0f;
    if (m_impactEmitter && m_finished) {
        // The impact sits one radius ahead and the trail one behind: at z 10, heading along +Z
        // with radius 2, they are at 12 and 8.
        m_impactEmitter->SetPosition(m_position + forward * radius);
        m_impactEmitter->UpdateParticles(dt);
        m_impactLive = m_impactEmitter->HasLiveParticles() ? 1 : 0;
    }
    if (m_trailEmitter) {
        if (GetHealth() <= 0) m_trailEmitter->SetStopped(true);
        m_trailEmitter->SetPosition(m_position - forward * radius);
        m_trailEmitter->UpdateParticles(dt);
    }
}

// The first layer decides for the whole emitter. One that is not one-shot counts as playing at any
// age.
bool Bullet::ImpactStillPlays() const {
    if (!m_impactEmitter || m_impactEmitter->GetLayerCount() == 0) return false;
    const ParticleLayer& first = m_impactEmitter->GetLayer(0);
    return m_impactEmitter->GetAge() < first.m_life || !first.m_oneShot;
}

void Bullet::RemoveWhenImpactEnds() {
    if (ImpactStillPlays()) return;
    SetEnabled(false);
    // A bullet that a particle still carries is disabled and leaves its weapon, but is not killed
    // here.
    if (!m_carryingParticle || !m_carryingParticle->carriesEntity) {
        Kill();
        m_killCountdown = kKillCountdownFrames;
    }
    LeaveWeapon();
}

// A shot's owner hands it the bullet multipliers, an enemy's its enemy one too.
[[gnu::hot]] float Bullet::SpeedFactor() const {
    return m_bulletSpeedMultiplier * (IsFiredByEnemy() ? m_enemyBulletSpeedMultiplier : 1.0f);
}

// Returns false for a finished bullet and for one its active area has ended; Update then stops it.
[[gnu::hot]] bool Bullet::Move() {
    if (m_finished) return false;
    // In three dimensions the direction is the forward vector, which the bullet keeps.
    const bool flat = m_twoDimensional != 0;
    // In two dimensions the bullet heads along +Y instead of +Z, and its pitch is left out.
    const CVector3 direction =
        flat ? TurnByAngles(TurnByAngles({0, 1, 0}, CVector3(m_rotation.x, 0, m_rotation.z)), m_rotationOffset)
             : Forward();
    m_position += direction * (m_speed * SpeedFactor() * GetFrameTime());
    ProcessControls(false);
    if (IsInActiveArea()) return true;
    return LeaveActiveArea(direction);
}

// Only action 1 ends the movement. An action without a case of its own lets the bullet fly on
// outside the area.
bool Bullet::LeaveActiveArea(const CVector3& direction) {
    ReleaseCarryingParticle();
    switch (m_activeArea.areaAction) {
        case 1:
            SetEnabled(false);
            if (!m_carryingParticle) {
                Kill();
                m_killCountdown = kKillCountdownFrames;
            }
            return false;
        case 2:
            WrapInActiveArea();
            return true;
        case 3:
            // Move works from the rotation, so the heading is put into m_velocity before the
            // reflection.
            m_velocity = direction;
            ReflectAtActiveArea();
            return true;
        case 4:
            ClampToActiveArea();
            // The x angle is the yaw: this action turns the bullet half round, the next one a
            // quarter.
            m_rotation.x += kPi;
            return true;
        case 5:
            ClampToActiveArea();
            m_rotation.x += kPi / 2;
            return true;
        case 6:
            ClampToActiveArea();
            return true;
        default:
            return true;
    }
}
