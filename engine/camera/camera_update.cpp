// The camera's frame: moving for the active shot, the view, the shake, and handing the
// view on.
#include <algorithm>
#include <cmath>
#include <optional>

#include "basics/catmull_rom.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_view.h"
#include "engine/graphics/camera_look_at.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/math/math_vector_transform.h"
#include "platform/os/crt_random.h"

namespace {

const gfx::Vec3 kUp{0.0f, 1.0f, 0.0f};
const gfx::Vec3 kAhead{0.0f, 0.0f, 1.0f};
constexpr float kSnapToZero = 0.001f;
// How far ahead a fixed-direction shot looks.
constexpr float kFixedLookDistance = 200.0f;

float ZeroIfTiny(float value) { return value > -kSnapToZero && value < kSnapToZero ? 0.0f : value; }

bool IsFollowStyle(int32_t style) { return style >= kShotFollow && style <= kShotLastFollow; }

// A path that ends, without a loop, turns its shot into a static one where it stands.
void EndPath(CCameraShot& shot) {
    shot.m_movementStyle = kShotStatic;
    shot.m_pathFinished = 1;
}

}  // namespace

void CCamera::Update(double frameTime, CVector3* up, bool snap) {
    // Set first, so the caller has a usable up vector even when the frame stops early.
    if (up != nullptr) *up = CVector3(kUp);
    if (m_pActiveShot == nullptr) return;
    CCameraShot& shot = *m_pActiveShot;
    CVector3 wanted = m_target;
    CVector3 angles = shot.m_rotation;
    // Stopping here leaves the view, the device, the shake's clock and the published vectors as
    // the last frame had them.
    if (!MoveForShot(shot, frameTime, wanted, angles)) return;
    if (shot.m_trackingStyle == kTrackFixedDirection) {
        m_target = wanted + angles.ForwardFromAngles() * kFixedLookDistance;
    }
    // The style is read again because a path that ended in this frame has just made the shot
    // static, and the camera then stays where it stands.
    if (shot.m_movementStyle != kShotStatic) {
        // With the rate at 5 and a frame of 0.02 seconds the step is 0.1, so a gap of 10 shrinks
        // to 9.
        const float step = static_cast<float>(m_rate * frameTime);
        m_position = snap ? wanted : m_position + (wanted - m_position) * step;
    }
    const CVector3 shotUp =
        gfx::Vec3TransformNormal(kUp, gfx::MatrixRotationYawPitchRoll(0.0f, 0.0f, shot.m_rotation.z));
    if (up != nullptr) *up = shotUp;
    BuildFrameView(shot, shotUp);
    m_direction = gfx::Vec3Normalize(m_target - m_position);
    m_fieldOfView += (shot.m_fieldOfView - m_fieldOfView) * static_cast<float>(m_rate * frameTime);
    const CVector3 shakenUp = ApplyShake(frameTime);
    SetFollowTarget(m_target);
    SetCameraLookAt(m_position, m_target, shakenUp);
    // The shaken view must reach the device before the frustum is taken, as UpdateFrustum reads it
    // back from there.
    if (gfx::Device* device = framework::GetDevice()) device->SetTransform(gfx::TransformState::View, m_viewMatrix);
    UpdateFrustum();
    PublishVectors();
}

bool CCamera::MoveForShot(CCameraShot& shot, double frameTime, CVector3& wanted, CVector3& angles) {
    // Kept for the look-ahead of a spline shot: from x 0 to a wanted x 2 the target lands at x 4.
    const CVector3 start = m_position;
    const int32_t style = shot.m_movementStyle;
    if (style == kShotSpline) {
        if (shot.m_pathLengths == nullptr) return false;
        AdvancePath(shot, frameTime);
        if (shot.m_pathFinished == 0 && shot.m_pathPoints != nullptr) {
            const CVector3* p = shot.m_pathPoints + shot.m_pathCurrentIndex;
            wanted = InterpolateCatmullRom(p[-1], p[0], p[1], p[2], shot.m_pathProgress);
            // Looking ahead along the way the camera moves.
            if (shot.m_trackingStyle == kTrackStatic) m_target = wanted + (wanted - start);
        }
    } else if (style == kShotVelocity) {
        // The shot's own record moves, so a shot left and selected again goes on from where it got
        // to.
        shot.m_position += shot.m_velocity * static_cast<float>(frameTime);
        wanted = shot.m_position;
    } else if (IsFollowStyle(style)) {
        Follow(shot, frameTime, wanted, angles);
    } else if (style == kShotStatic) {
        wanted = shot.m_position;
    }
    return true;
}

// A segment of length 0 is passed at once rather than divided by.
void CCamera::AdvancePath(CCameraShot& shot, double frameTime) {
    if (!shot.IsPathSegmentReadable(shot.m_pathCurrentIndex)) {
        EndPath(shot);
        return;
    }
    const float length = shot.m_pathLengths[shot.m_pathCurrentIndex];
    // Progress is a share of the segment: speed 50 for 0.02 seconds over length 10 adds 0.1.
    shot.m_pathProgress =
        length > 0.0f ? shot.m_pathProgress + static_cast<float>(shot.m_speed * frameTime / length) : 1.0f;
    if (shot.m_pathProgress < 1.0f) return;
    shot.m_pathFinished = 0;
    // What goes beyond the end carries over as a share of the next segment: 1.2 becomes 0.2.
    shot.m_pathProgress -= 1.0f;
    shot.m_pathCurrentIndex += 1;
    // The end index is not ridden: a path from 1 to 4 covers segments 1, 2 and 3.
    if (shot.m_pathCurrentIndex >= shot.m_pathEndIndex) {
        if (shot.m_pathLoop != 1) {
            EndPath(shot);
            return;
        }
        shot.m_pathCurrentIndex = shot.m_pathStartIndex;
    }
    // The index has moved, and the caller reads four points around it unless the path is marked
    // finished.
    if (!shot.IsPathSegmentReadable(shot.m_pathCurrentIndex)) EndPath(shot);
}

void CCamera::Follow(const CCameraShot& shot, double frameTime, CVector3& wanted, CVector3& angles) {
    m_position = CVector3(ZeroIfTiny(m_position.x), ZeroIfTiny(m_position.y), ZeroIfTiny(m_position.z));
    m_currentDistance = (m_position - m_target).Length();
    if (m_currentDistance > shot.m_distanceThreshold) {
        m_currentDistance -= (m_currentDistance - shot.m_trackingDistance) * static_cast<float>(m_rate * frameTime);
    }
    if (shot.m_movementStyle == kShotRotate) {
        // Update sets the direction after this step, so the dead zone compares with what the last
        // frame showed.
        const CameraDeadZoneInputs inputs{
            angles, shot.m_rotationThreshold, m_followAngles, GetCameraLookAtAngles(), m_direction, m_axisSwitch};
        angles = ApplyCameraDeadZone(inputs, m_deadZone);
    }
    wanted = m_target - angles.ForwardFromAngles() * shot.m_trackingDistance;
}

void CCamera::BuildFrameView(const CCameraShot& shot, const CVector3& up) {
    YawPitchOfView(gfx::MatrixLookAtLH(m_position, m_target, up), &m_yaw, &m_pitch);
    m_roll = shot.m_rotation.z;
    CVector3 turn(m_yaw, m_pitch, m_roll);
    // A rotating shot looks along the followed or settled angles, not along the line to its
    // target; the yaw and pitch stored above still come from that line.
    if (shot.m_movementStyle == kShotRotate) {
        const CVector3& followed = m_deadZone.catchingUp ? m_followAngles : m_deadZone.settled;
        turn = CVector3(followed.x, -followed.y, followed.z);
    }
    const gfx::Matrix rotation = gfx::MatrixRotationYawPitchRoll(turn.x, turn.y, turn.z);
    const gfx::Vec3 viewUp = gfx::Vec3TransformNormal(kUp, rotation);
    const CVector3 ahead = gfx::Vec3TransformNormal(kAhead, rotation);
    m_viewMatrix = gfx::MatrixLookAtLH(m_position, m_position + ahead, viewUp);
    // Taken before the shake is applied, so the camera matrix stays steady; a view without an
    // inverse keeps the previous one.
    if (const std::optional<gfx::Matrix> inverse = gfx::MatrixInverse(m_viewMatrix)) m_cameraMatrix = *inverse;
}

// Three draws every frame, shaking or not, so the game's random sequence does not depend
// on whether a shake runs.
gfx::Vec3 CCamera::ApplyShake(double frameTime) {
    m_shakeTimeLeft = std::max(0.0f, static_cast<float>(m_shakeTimeLeft - frameTime));
    // Separate statements fix the order of the draws, which call arguments would leave open.
    const int r1 = os::Random();
    const int r2 = os::Random();
    const int r3 = os::Random();
    const gfx::Matrix shake = ShakeRotation(m_shakeSeverity, m_shakeTimeLeft, r1, r2, r3);
    // Multiplied after the view, the shake turns the picture about the eye and does not move the
    // camera.
    m_viewMatrix = gfx::MatrixMultiply(m_viewMatrix, shake);
    return gfx::Vec3TransformNormal(kUp, shake);
}
