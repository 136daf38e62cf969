/*
 * Keeps the camera's list of shots, places the camera when one is chosen, and offers the view,
 * frustum and shake steps that the per-frame update builds on. Choosing a shot sets position,
 * target and field of view at once unless they are to be kept, and the frame update then eases
 * from there. The frustum is taken from the device, so the view has to be set there first. The
 * published pointers lead into the camera itself, and its destructor takes them back.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <utility>

#include "engine/camera/camera_globals.h"
#include "engine/camera/camera_view.h"
#include "platform/framework/device_creation.h"

namespace {

const CVector3 kWorldUp(0.0f, 1.0f, 0.0f);

// Clears a published pointer only while it leads to this field, so destroying one camera leaves
// the vectors another has published since.
template <typename T>
void ForgetIfWithin(const T*& published, const T* field) {
    if (published == field) published = nullptr;
}

}  // namespace

CCamera::CCamera() : m_cameraMatrix(gfx::MatrixIdentity()), m_viewMatrix(gfx::MatrixIdentity()) {}

CCamera::~CCamera() {
    ForgetIfWithin(g_pCameraPosition, &m_position);
    ForgetIfWithin(g_pCameraDirection, &m_direction);
    ForgetIfWithin(g_pCameraLookVector, &m_lookVector);
    ForgetIfWithin(g_pCameraTarget, &m_target);
}

CCameraShot* CCamera::AddCameraShot(int32_t id) { return AppendCameraShot(std::make_unique<CCameraShot>(id)); }

// The list holds pointers, so a shot keeps its address while others are added or removed.
CCameraShot* CCamera::AppendCameraShot(std::unique_ptr<CCameraShot> shot) {
    m_shots.push_back(std::move(shot));
    return m_shots.back().get();
}

bool CCamera::RemoveCameraShot(CCameraShot* shot) {
    const auto found = std::find_if(m_shots.begin(), m_shots.end(),
                                    [shot](const std::unique_ptr<CCameraShot>& held) { return held.get() == shot; });
    if (found == m_shots.end()) return false;
    // Cleared before the erase frees the shot, or the next update would follow a dangling pointer.
    if (m_pActiveShot == shot) m_pActiveShot = nullptr;
    m_shots.erase(found);
    return true;
}

CCameraShot* CCamera::FindCameraShot(int32_t id) const {
    for (const std::unique_ptr<CCameraShot>& shot : m_shots) {
        if (shot->m_id == id) return shot.get();
    }
    return nullptr;
}

void CCamera::SelectCameraShot(int32_t index, bool keep) {
    if (index < 0 || index >= GetCameraShotCount()) return;
    SetCameraShot(m_shots[static_cast<size_t>(index)].get(), keep);
}

void CCamera::SetCameraShot(CCameraShot* shot, bool keep) {
    StopShake();
    m_pActiveShot = shot;
    if (shot != nullptr && !keep) PlaceForShot(*shot);
    BuildViewMatrix();
}

// A static shot's position must be set before the target derived from it, while a moving shot's
// position is derived from the target afterwards. With static movement and tracking, position (0,
// 0, 0), a forward of (0, 0, 1), distance 100 and offset (0, 5, 0) give the target (0, 5, 100).
void CCamera::PlaceForShot(const CCameraShot& shot) {
    CVector3 angles = shot.m_rotation;
    if (shot.m_movementStyle == kShotRotate) angles.AddAnglesInPlace(m_followAngles);
    if (shot.m_movementStyle == kShotStatic) m_position = shot.m_position;
    const CVector3 reach = angles.ForwardFromAngles() * shot.m_trackingDistance;
    if (shot.m_trackingStyle == kTrackStatic) m_target = m_position + reach + shot.m_targetOffset;
    if (shot.m_movementStyle != kShotStatic) m_position = m_target - reach;
    m_deadZone = CameraDeadZone{};
    m_fieldOfView = shot.m_fieldOfView;
}

void CCamera::SetFollowTarget(const CVector3& point) {
    if (m_pActiveShot != nullptr && m_pActiveShot->m_trackingStyle != kTrackStatic) {
        m_target = point + m_pActiveShot->m_targetOffset;
    }
}

CVector3* CCamera::GetLookVector() {
    m_lookVector = m_target - m_position;
    return &m_lookVector;
}

CVector3* CCamera::CalculateDirection(CVector3* out) const {
    *out = gfx::Vec3Normalize(m_target - m_position);
    return out;
}

void CCamera::BuildViewMatrix() {
    m_viewMatrix = gfx::MatrixLookAtLH(m_position, m_target, kWorldUp);
    YawPitchOfView(m_viewMatrix, &m_yaw, &m_pitch);
}

void CCamera::UpdateFrustum() {
    const gfx::Device* device = framework::GetDevice();
    if (device == nullptr) return;
    gfx::Matrix view;
    gfx::Matrix projection;
    // Both matrices are read before the frustum is touched, so a failed read keeps the old one
    // whole.
    if (os::Failed(device->GetTransform(gfx::TransformState::View, &view)) ||
        os::Failed(device->GetTransform(gfx::TransformState::Projection, &projection))) {
        return;
    }
    m_frustum = FrustumFromViewProjection(gfx::MatrixMultiply(view, projection));
}

bool CCamera::IsSphereVisible(const CVector3& centre, float radius) const {
    return IsSphereInFrustum(m_frustum, centre, radius);
}

void CCamera::PublishVectors() {
    g_pCameraPosition = &m_position;
    g_pCameraDirection = &m_direction;
    g_pCameraLookVector = GetLookVector();
    g_pCameraTarget = &m_target;
}

void CCamera::StartShake(float severity, float duration, bool roll) {
    m_shakeTimeLeft = duration;
    m_shakeSeverity = severity;
    m_shakeRoll = roll;
}

void CCamera::StopShake() {
    m_shakeTimeLeft = 0.0f;
    m_shakeSeverity = 0.0f;
    m_shakeRoll = false;
}
