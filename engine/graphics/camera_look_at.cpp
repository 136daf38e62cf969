/*
 * Builds the view and keeps it with its angles in state local to this file, which the getters read
 * back, while the eye and target go to the shared graphics globals.
 */
#include "engine/graphics/camera_look_at.h"

#include "basics/angles.h"
#include "basics/logging.h"
#include "engine/graphics/graphics_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"

namespace {

CVector3 LookAtAngles(0.0f, 0.0f, 0.0f);
gfx::Matrix LookAtView = gfx::MatrixIdentity();

}  // namespace

bool SetCameraLookAt(const CVector3& eye, const CVector3& target, const CVector3& up) {
    CameraEye = eye;
    CameraTarget = target;
    const gfx::Matrix view = gfx::MatrixLookAtLH(eye, target, up);
    LookAtView = view;
    MatrixToYawPitchRoll(view, &LookAtAngles.x, &LookAtAngles.y, &LookAtAngles.z);
    gfx::Device* device = framework::GetDevice();
    // Eye, target, view and angles are already updated here, so false means just that the device's
    // transform was left alone.
    if (device == nullptr) {
        LogSystemMessage("Error: %s\n", "Error: No D3DDevice.");
        return false;
    }
    device->SetTransform(gfx::TransformState::View, view);
    return true;
}

CVector3 GetCameraLookAtAngles() { return LookAtAngles; }

// The reference shows the next view after another SetCameraLookAt; copy it to hold on to one.
const gfx::Matrix& GetCameraLookAtView() { return LookAtView; }
