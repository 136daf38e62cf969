/*
 * Turns the actions a weapon receives into shots, reloads or changes of its pose at the mount.
 * HandleAction sorts them: a firing call must pass MayFire before Shoot, which starts a stream
 * burst or launches a bullet through FireInDirection, and CountShot then books it. The stream
 * timer, shot count, clip and time of the last shot carry over between calls and decide whether
 * the next one may fire. StartReload just starts the countdown that Update finishes.
 */
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "basics/angles.h"
#include "basics/frame_time.h"
#include "basics/vector_helpers.h"
#include "engine/camera/camera.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/definitions/weapon_def.h"
#include "game/entities/entity_action.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/kinds/weapon.h"
#include "game/kinds/weapon_action.h"
#include "game/particles/particle_emitter.h"
#include "platform/os/crt_random.h"

namespace {

constexpr float kFireDeadZone = 0.2398f;
constexpr float kReleasedValue = 0.09f;
constexpr float kCuePriority = 0.5f;

// Held for the whole of every FireInDirection.
std::mutex g_weaponFireLock;

CVector3 CameraAngles() {
    // Without a camera the view counts as looking along +z.
    CVector3 direction{0, 0, 1};
    if (g_pGameCamera) g_pGameCamera->CalculateDirection(&direction);
    return direction.DirectionToAngles();
}

}  // namespace

void Weapon::HandleAction(int32_t code, float value, float previousValue, float /*multiplier*/, const CVector2& stick,
                          const CVector2& previousStick, bool pressed) {
    if (!IsEnabled()) return;
    const CVector3 cameraAngles = CameraAngles();
    if (m_streamEmitter && OwnerDown()) m_streamEmitter->SetStopped(true);
    if (IsFiringCall(code)) {
        if (MayFire(code, value, previousStick, previousValue)) Shoot(code, stick, cameraAngles);
        // A firing call ends here even when no shot leaves, so a refused shot does not move the
        // weapon at its mount.
        return;
    }
    if (code == ActionCode(EntityAction::Unused)) return;
    // A reload asked for while one is running, or without clips, does not restart the timer and
    // goes on to SteerAtMount like other codes.
    if (code == ActionCode(EntityAction::Reload) && m_definition && m_definition->HasClips() &&
        m_reloadTimeRemaining <= 0) {
        StartReload();
        return;
    }
    SteerAtMount(code, value, previousValue, stick, previousStick, pressed);
}

// A weapon without an owner does not count as down, so it can still fire.
bool Weapon::OwnerDown() const { return m_owner && (m_owner->GetHealth() <= 0 || !m_owner->IsEnabled()); }

bool Weapon::IsFiringCall(int32_t code) const {
    if (code == 0 || OwnerDown()) return false;
    // While a stream burst runs, any nonzero code counts as firing, which keeps the timer and the
    // aim of the stream going.
    return IsFireCode(code) || IsDirectionalFireCode(code) || m_streamTimer > 0;
}

// The stream upkeep comes before the gates on purpose of order: it has to happen on calls that end
// up refused as well. The definition may be null up to the check after the chamber time, so the
// earlier tests guard it themselves.
bool Weapon::MayFire(int32_t code, float value, const CVector2& previousStick, float previousValue) {
    if (m_streamEmitter && m_owner) KeepStreamAimed();
    // Read after KeepStreamAimed has taken off the frame time, so a burst that runs out in this
    // call already counts as over.
    const bool streaming = m_streamTimer > 0;
    const bool ownerIsNPC = m_owner && m_owner->GetKind() == KindNumber(EntityKind::NPC);
    // The trigger is idle, or an NPC's stream burst has run out. The shot count goes back to 0,
    // which lets an NPC that keeps firing begin another burst.
    if (m_owner &&
        ((std::fabs(value) < kFireDeadZone && !streaming) || (ownerIsNPC && !streaming && m_streamEmitter))) {
        m_bulletsFired = 0;
        m_burstEnded = 1;
        if (m_streamEmitter) m_streamEmitter->SetStopped(true);
    }
    // Under held fire the timer runs on below 0 until the stream has used its maximum time. With a
    // minimum of 1 and a maximum of 3, a burst started at 1 is stopped at -2, after 3 in all.
    if (m_owner && m_streamEmitter && std::fabs(value) > kFireDeadZone && m_definition &&
        m_definition->GetMaximumStreamTime() > 0 &&
        m_streamTimer <= -std::fabs(m_definition->GetMaximumStreamTime() - m_definition->GetMinimumStreamTime())) {
        m_streamEmitter->SetStopped(true);
    }
    if (m_definition && m_definition->HasClips() && m_currentClipAmmo <= 0) {
        m_streamTimer = -1.0f;
        return false;
    }
    // A limit of 0 or less means any number of bullets may be in flight.
    if (m_definition && m_definition->GetMaxActiveBullets() > 0 &&
        CountFlyingBullets() >= m_definition->GetMaxActiveBullets()) {
        return false;
    }
    // This looks at the previous input: if that was at rest, the call is a new press and the shots
    // per press count from 0 again. A directional code needs both axes at rest, since either can
    // hold the stick out.
    const bool released = IsDirectionalFireCode(code)
                              ? std::fabs(previousStick.x) < kFireDeadZone && std::fabs(previousStick.y) < kFireDeadZone
                              : std::fabs(previousValue) < kReleasedValue;
    if (released && m_streamTimer < 0) {
        m_bulletsFired = 0;
        m_burstEnded = 0;
    }
    // Strictly later: a chamber time of 0 still allows only one shot per clock value.
    const double chamberTime = m_definition ? m_definition->GetChamberTime() : 0.0;
    if (!(g_WeaponClock() - m_timeLastFired > chamberTime)) return false;
    if (!m_definition) return false;
    const int32_t perPress = m_definition->GetBulletsPerPress();
    // With 3 per press, the fourth shot of a held press is refused until a release restarts the
    // count; 0 sets no limit.
    if (perPress != 0 && m_bulletsFired >= perPress) return false;
    if (!m_definition->GetBulletTemplate()) return false;
    return std::fabs(value) >= kFireDeadZone;
}

void Weapon::KeepStreamAimed() {
    // One frame time goes off per firing call that gets here, so the timer stands still when no
    // such call comes.
    m_streamTimer -= GetFrameTime();
    AimEmitter(*m_streamEmitter, m_rotation);
}

// MayFire must have returned true first: the definition is used here and in CountShot without a
// null check.
void Weapon::Shoot(int32_t code, const CVector2& stick, const CVector3& cameraAngles) {
    if (m_streamEmitter) {
        const float minimum = m_definition->GetMinimumStreamTime(), maximum = m_definition->GetMaximumStreamTime();
        const bool player = m_owner && m_owner->GetKind() == KindNumber(EntityKind::Player);
        // A player's burst gets the minimum, which held fire can stretch; other owners get a
        // random length. With 1 and 3, a draw of half the range gives 2. The max with 0 keeps a
        // maximum below the minimum from shortening the burst.
        m_streamTimer =
            player ? minimum
                   : minimum + (static_cast<float>(os::Random()) / 32767.0f) * std::max(maximum - minimum, 0.0f);
        m_streamEmitter->Activate();
        m_streamEmitter->Start();
    } else {
        FireInDirection(code, stick, cameraAngles);
    }
    CountShot();
    RunBehaviours(BehaviourSlot::WeaponFired, nullptr);
    if (m_owner && g_pBehaviourManager) {
        g_pBehaviourManager->RunBehaviour(m_owner->GetBehaviour(SlotNumber(BehaviourSlot::WeaponFired)), m_owner,
                                          nullptr);
    }
}

void Weapon::CountShot() {
    m_burstEnded = 0;
    m_timeLastFired = g_WeaponClock();
    ++m_bulletsFired;
    // Without clips no ammunition is spent at all. With clips, unlimited ammunition spares the
    // total but the clip still runs down, so such a weapon has to reload too.
    if (!m_definition->HasClips()) return;
    if (!m_unlimitedAmmo) --m_currentAmmo;
    --m_currentClipAmmo;
    if (m_currentClipAmmo <= 0 && m_definition->GetClipMode() == ClipMode::AutomaticReload) AutoReload();
}

void Weapon::StartReload() {
    // The clip is not filled yet; CountReloadDown does that when the time is up. The timer is set
    // before the sound lookup, so a missing cue does not hold up the reload.
    m_reloadTimeRemaining = static_cast<float>(m_definition->GetReloadTime());
    SoundCue* cue = g_pSoundBank ? g_pSoundBank->FindCue(m_definition->GetReloadSoundId()) : nullptr;
    if (!cue) return;
    cue->priority = kCuePriority;
    cue->position = FirePoint();
    cue->Play();
}

// Borrows the entity's own handling to learn how far an action moves or turns it. Starting from a
// zero pose, what the base class leaves in m_position and m_rotation is the change itself. A move
// of 2 along x thus adds 2 to m_positionOffset.x, and UpdatePose adds that offset to the mount's
// position.
void Weapon::SteerAtMount(int32_t code, float value, float previousValue, const CVector2& stick,
                          const CVector2& previousStick, bool pressed) {
    const CVector3 position = m_position, rotation = m_rotation;
    m_position = {0, 0, 0};
    m_rotation = {0, 0, 0};
    CEntity::HandleAction(code, value, previousValue, 1.0f, stick, previousStick, pressed);
    m_positionOffset += m_position;
    m_weaponRotationOffset.AddAnglesInPlace(m_rotation);
    // The set-direction codes give an angle to take, not one to add, so they overwrite the sum
    // just made on their axis.
    if (code == ActionCode(EntityAction::SetDirectionYaw)) m_weaponRotationOffset.x = m_rotation.x;
    if (code == ActionCode(EntityAction::SetDirectionPitch)) m_weaponRotationOffset.y = m_rotation.y;
    if (code == ActionCode(EntityAction::SetDirectionRoll) || code == ActionCode(EntityAction::SetDirection2D)) {
        m_weaponRotationOffset.z = m_rotation.z;
    }
    // The real pose comes back, because the action was meant for the offsets alone.
    m_position = position;
    m_rotation = rotation;
}

void Weapon::FireInDirection(int32_t code, const CVector2& aim, const CVector3& cameraAngles) {
    // The lock covers both the launch and the turn. A std::mutex cannot be taken twice by one
    // thread, so nothing that Fire sets off may call FireInDirection again.
    const std::lock_guard<std::mutex> hold(g_weaponFireLock);
    Bullet* bullet = Fire();
    if (bullet) TurnBullet(*bullet, code, aim, cameraAngles);
}

void Weapon::TurnBullet(Bullet& bullet, int32_t code, const CVector2& aim, const CVector3& cameraAngles) {
    const bool flat = bullet.IsTwoDimensional();
    const CVector3 now = bullet.GetRotation();
    switch (DirectionOfFireCode(code)) {
        case FireDirection::Yaw: {
            const float t = std::atan2(aim.y, aim.x);
            // A stick pushed up, (0, 1), has t = pi/2 and adds no yaw of its own; pushed right,
            // (1, 0), it has t = 0 and adds a quarter turn. The camera's yaw is added after that,
            // so the aim follows the view.
            bullet.SetRotation(flat ? CVector3(0, 0, t - kPi / 2) : CVector3(kPi / 2 - t, now.y, now.z));
            bullet.SetRotationX(bullet.GetRotation().x + cameraAngles.x + kPi / 2);
            break;
        }
        case FireDirection::Pitch: {
            // The negated x mirrors the stick: a push to the right gives pi/2 here and -pi/2 in
            // the roll case, while a push up gives 0 in both.
            const float t = std::atan2(aim.y, -aim.x) - kPi / 2;
            bullet.SetRotation(flat ? CVector3(0, 0, t) : CVector3(now.x, now.y - kPi / 2 + t, now.z));
            bullet.SetRotationY(bullet.GetRotation().y + cameraAngles.y);
            break;
        }
        case FireDirection::Roll: {
            const float t = std::atan2(aim.y, aim.x) - kPi / 2;
            // The up vector rolled by t is turned back into angles, so the yaw and pitch of the
            // bullet follow the roll.
            const CVector3 u = TurnByAngles({0, 1, 0}, {0, 0, t}).DirectionToAngles();
            bullet.SetRotation(flat ? CVector3(0, 0, t)
                                    : CVector3(now.x + u.x + kPi / 2, now.y + u.y, now.z - kPi / 2 + t));
            bullet.SetRotationZ(bullet.GetRotation().z + cameraAngles.z);
            break;
        }
        case FireDirection::Flat:
            // This replaces the whole rotation and leaves the camera out, whether the bullet is
            // two-dimensional or not. Up is 0 and right is -pi/2.
            bullet.SetRotation({0, 0, std::atan2(aim.y, aim.x) - kPi / 2});
            break;
        case FireDirection::None:
            break;
    }
}
