/*
 * Keeps a weapon at its owner's mount and drives its work for each update. Update settles the pose
 * first, then advances the particles, passes the owner's stick directions to HandleAction and
 * counts the reload down. UpdatePose combines the owner's pose, the mount tag and the offsets
 * gathered by SteerAtMount, and places both emitters at FirePoint. AimEmitter serves the firing
 * code, which turns a running stream with it.
 */
#include <algorithm>
#include <cmath>

#include "basics/angles.h"
#include "basics/frame_time.h"
#include "basics/point_transforms.h"
#include "basics/vector_helpers.h"
#include "engine/camera/camera.h"
#include "engine/model_info/tag_point.h"
#include "engine/models/skinned_model.h"
#include "game/definitions/weapon_def.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/kinds/weapon.h"
#include "game/kinds/weapon_action.h"
#include "game/particles/particle_emitter.h"

namespace {

constexpr float kStickDeadZone = 0.2398f;
constexpr float kPadDeadZone = 0.1f;
constexpr float kSpriteNudge = 0.1f;

// A small step along the camera's view, or none without a camera, for weapons whose owner is a
// sprite.
CVector3 CameraNudge() {
    CVector3 direction{0, 0, 0};
    if (g_pGameCamera) g_pGameCamera->CalculateDirection(&direction);
    return direction * kSpriteNudge;
}

}  // namespace

void Weapon::Update() {
    CEntity::Update();
    // The pose comes before the particles and the sticks, so both the effects and any shot fired
    // below start from this update's place.
    UpdatePose();
    const float dt = GetFrameTime();
    if (m_streamEmitter) m_streamEmitter->UpdateParticles(dt);
    if (m_muzzleEmitter) m_muzzleEmitter->UpdateParticles(dt);
    // A disabled weapon still follows its owner and lets its particles play on, but its stream is
    // stopped and its reload stands still.
    if (!IsEnabled()) {
        if (m_streamEmitter) m_streamEmitter->SetStopped(true);
        return;
    }
    if (m_owner && m_owner->GetHealth() > 0) RelayOwnerSticks();
    // This runs again on each update while the ammunition is gone, not once when it runs out.
    if (m_currentAmmo <= 0 && !m_unlimitedAmmo) RunBehaviours(BehaviourSlot::WeaponOutOfAmmo, nullptr);
    if (m_definition && m_definition->HasClips()) CountReloadDown();
}

// The owner's twelve direction entries: both sticks' +x, -x, +y, -y, then the pad's.
void Weapon::RelayOwnerSticks() {
    const ControlState& now = m_owner->Controls();
    const ControlState& before = m_owner->PreviousControls();
    const int32_t* block = m_owner->ControlBlock();
    for (int32_t entry = 0; entry < kControlAxisEntries; ++entry) {
        const int32_t code = block[entry];
        if (!IsWeaponAction(code)) continue;
        // Entry 6 gives pair 1 and axis 1 and is even, so it is +y of the second stick, read from
        // sticks[2] and sticks[3]. Entry 11 gives pair 2, the pad, and axis 1 and is odd, so it is
        // the pad's -y.
        const int32_t pair = entry / 4, axis = (entry / 2) % 2;
        const bool pad = pair == 2;
        const CVector2 stick = pad ? CVector2(static_cast<float>(now.pad[0]), static_cast<float>(now.pad[1]))
                                   : CVector2(now.sticks[pair * 2], now.sticks[pair * 2 + 1]);
        const CVector2 previous = pad ? CVector2(static_cast<float>(before.pad[0]), static_cast<float>(before.pad[1]))
                                      : CVector2(before.sticks[pair * 2], before.sticks[pair * 2 + 1]);
        const float value = axis == 0 ? stick.x : stick.y;
        const float previousValue = axis == 0 ? previous.x : previous.y;
        const float deadZone = pad ? kPadDeadZone : kStickDeadZone;
        const bool outward = entry % 2 == 0 ? value > deadZone : value < -deadZone;
        // A direction that is held is sent on every update, and MayFire sets the pace of the
        // shots. The whole stick goes along because directional codes aim with both axes.
        if (outward) HandleAction(code, value, previousValue, 1.0f, stick, previous, true);
    }
}

void Weapon::CountReloadDown() {
    const float before = m_reloadTimeRemaining;
    m_reloadTimeRemaining -= GetFrameTime();
    // The timer keeps falling below 0 when no reload runs, so the clip is filled just on the step
    // that crosses 0. From 0.01 a frame of 0.02 gives -0.01 and fills it; the next update starts
    // below 0 and returns.
    if (before <= 0 || m_reloadTimeRemaining > 0) return;
    // The total includes the rounds in the clip, as CountShot takes from both. With 5 left and a
    // clip of 30, the clip gets 5.
    m_currentClipAmmo = std::min(m_currentAmmo, m_definition->GetClipAmmo());
    RunBehaviours(BehaviourSlot::WeaponReloaded, nullptr);
}

void Weapon::UpdatePose() {
    ProcessControls(false);
    if (!m_owner) return;
    const CVector3 mountOffset = m_definition ? m_definition->GetMountRotationOffset() : CVector3(0, 0, 0);
    const CVector3 definitionOffset = m_definition ? m_definition->GetPositionOffset() : CVector3(0, 0, 0);
    CVector3 position, ownerRotation;
    m_owner->GetWorldPosition(position);
    m_owner->GetWorldRotation(ownerRotation);
    position += definitionOffset;
    CVector3 mountRotation = ownerRotation;
    // A mount tag replaces the position outright, so the definition's position offset counts just
    // where no tag applies. The sprite block comes second and wins if the owner has both a model
    // and a sprite.
    if (m_mountTag && m_owner->GetModel()) {
        position = m_mountTag->GetWorldPosition(m_owner->GetModel());
        mountRotation = m_mountTag->GetWorldRotation(m_owner->GetModel());
    }
    if (m_mountTag && m_owner->GetSprite()) {
        position = m_mountTag->GetSpritePosition(m_owner->GetSprite());
        mountRotation = m_mountTag->GetSpriteRotation(m_owner->GetSprite());
    }
    if (m_owner->GetSprite()) position += CameraNudge();
    // The offsets from steering are added after the mount is known, so they survive from one
    // update to the next while the mount moves.
    m_position = position + m_positionOffset;
    m_rotation = mountRotation.AddAngles(mountOffset).AddAngles(m_weaponRotationOffset);
    const CVector3 firePoint = FirePoint();
    const CVector3 fireDirection = ownerRotation.AddAngles(m_rotation);
    if (m_streamEmitter) {
        const Bullet* bullet = m_definition ? m_definition->GetBulletTemplate() : nullptr;
        const CVector3 bulletOffset =
            bullet ? static_cast<const CEntity*>(bullet)->GetRotationOffset() : CVector3(0, 0, 0);
        m_streamEmitter->SetRotationOffset(bulletOffset.AddAngles(m_owner->GetRotationOffset()));
    }
    if (m_muzzleEmitter) m_muzzleEmitter->SetRotationOffset(m_rotationOffset);
    for (ParticleEmitter* emitter : {m_streamEmitter, m_muzzleEmitter}) {
        if (!emitter) continue;
        emitter->SetPosition(firePoint);
        emitter->SetRotation(fireDirection);
    }
}

// Without a fire tag this is the weapon's own position. With one, the weapon's own model or sprite
// is preferred and the owner's stands in, and a sprite overrides a model. It reads m_position, so
// UpdatePose has to set that first.
CVector3 Weapon::FirePoint() const {
    CVector3 point = m_position;
    if (!m_fireTag) return point;
    CSkinnedModel* model = m_model ? m_model : (m_owner ? m_owner->GetModel() : nullptr);
    if (model) point = m_fireTag->GetWorldPosition(model);
    const CSprite* sprite = m_sprite ? m_sprite : (m_owner ? m_owner->GetSprite() : nullptr);
    if (sprite) point = m_fireTag->GetSpritePosition(sprite);
    return point;
}

// The emitter's launch velocity keeps its length and points along the weapon's heading.
void Weapon::AimEmitter(ParticleEmitter& emitter, const CVector3& rotation) const {
    // The speed has to be read before the velocity is replaced below. In two dimensions at a
    // heading of 0, a velocity of (3, 4, 0) has length 5 and becomes (0, 5, 0).
    const float length = emitter.GetLaunchVelocity().Length();
    CVector3 direction;
    if (IsTwoDimensional()) {
        CVector2 flat;
        RotateVector2D(&flat, {0, 1}, std::fmod(rotation.z, 2 * kPi));
        direction = {flat.x, flat.y, 0};
        // The flat case turns the emitter as well; in three dimensions its rotation stays as
        // UpdatePose set it.
        emitter.SetRotation(direction.DirectionToAngles());
    } else {
        const CVector3 angles = rotation.AddAngles(m_owner ? m_owner->GetRotationOffset() : CVector3(0, 0, 0));
        RotatePointAboutPivot(&direction, {0, 0, 1}, &angles);
    }
    emitter.SetLaunchVelocity(direction * length);
}
