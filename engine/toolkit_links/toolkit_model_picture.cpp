// The model thumbnail's picture: the model loaded on its own, lit by one fixed-function light and
// seen from above one of its front corners, framed by its bounding sphere.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/graphics/camera_look_at.h"
#include "engine/model_info/default_effect.h"
#include "engine/model_info/model_info.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "engine/toolkit_links/toolkit_assets.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/math/math_vector_transform.h"

namespace {

constexpr uint32_t kAmbientLight = 0x00A0A0A0;
constexpr int32_t kThumbnailModelInfoId = -1;
constexpr float kNearest = 0.1f;

// The light points along +z, the way the camera also looks from its place at centre.z - 2r, so it
// falls on the sides turned to the viewer. This runs before DrawModel, because the device must
// hold the material and light when the model renders.
void SetFixedFunctionLight(gfx::Device& device) {
    gfx::MaterialColours material;
    material.ambient = {0.75f, 0.0f, 0.0f, 0.0f};
    device.SetMaterial(material);
    device.SetRenderState(gfx::RenderState::Ambient, kAmbientLight);
    gfx::Light light;
    light.type = gfx::LightType::Directional;
    light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.ambient = {0.4f, 0.4f, 0.4f, 1.0f};
    light.direction = gfx::Vec3Normalize({0.0f, 0.0f, 1.0f});
    light.range = 5000.0f;
    light.attenuation0 = 1.0f;
    device.SetLight(0, light);
    device.LightEnable(0, true);
}

gfx::Vec3 AsVec3(const CVector3& v) { return {v.x, v.y, v.z}; }

// The middle of the bounding box's first and last corners, in the world.
CVector3 BoxCentre(const CSkinnedModel& model) {
    // Corners (-1, 0, -1) and (1, 2, 1) under an identity world matrix give the centre (0, 1, 0).
    const gfx::Vec3 first = gfx::Vec3TransformCoord(AsVec3(model.m_boundingBoxMin), model.m_worldMatrix);
    const gfx::Vec3 last = gfx::Vec3TransformCoord(AsVec3(model.m_boundingBoxMax), model.m_worldMatrix);
    const CVector3 centre((first.x + last.x) * 0.5f, (first.y + last.y) * 0.5f, (first.z + last.z) * 0.5f);
    // A NaN or infinity would spread into the view and the projection, so the origin is used
    // instead.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) return {0.0f, 0.0f, 0.0f};
    return centre;
}

// A point or an empty model would put the eye on the target and the near plane past the far.
float FramingRadius(CSkinnedModel& model) {
    const float radius = model.GetBoundingRadius();
    return std::isfinite(radius) && radius > 0.0f ? radius : 1.0f;
}

// Runs after the model has been placed and updated, because BoxCentre reads m_worldMatrix.
// SetCameraLookAt comes before GetCameraLookAtView, whose matrix gives the depth.
void LookAtModel(gfx::Device& device, CSkinnedModel& model, float aspect) {
    const CVector3 centre = BoxCentre(model);
    const float r = FramingRadius(model);
    // The eye sits sqrt(1 + 1 + 4) = 2.449 radii from the centre, so the depth below is about
    // 2.449r.
    SetCameraLookAt(CVector3(centre.x + r, centre.y + r, centre.z - 2.0f * r), centre, CVector3(0.0f, 1.0f, 0.0f));
    const gfx::Matrix& view = GetCameraLookAtView();
    const float depth = gfx::Vec3TransformCoord(AsVec3(centre), view).z;
    // For r = 1 the planes lie at 0.449 and 4.449, leaving one radius of slack on either side of
    // the sphere. For r = 0.01 the near plane is held at 0.1 while the far plane would come to
    // 0.044, so the second max lifts it to 0.2 and keeps the pair in order.
    const float zNear = std::max(kNearest, depth - 2.0f * r);
    const float zFar = std::max(depth + 2.0f * r, zNear * 2.0f);
    const gfx::Matrix projection = gfx::MatrixPerspectiveFovLH(std::numbers::pi_v<float> / 4.0f, aspect, zNear, zFar);
    device.SetTransform(gfx::TransformState::Projection, projection);
    g_ModelRenderState.view = view;
    g_ModelRenderState.projection = projection;
}

// The model holds only a raw pointer to info, so the inner block ends the model before the
// parameters are cleared and info is deleted. A failed load draws nothing but still reaches that
// clean-up.
void DrawModel(gfx::Device& device, const char16_t* fileName, float aspect) {
    const auto info = std::make_unique<CModelInfo>(kThumbnailModelInfoId);
    info->SetModelFileName(fileName);
    info->SetEffectIndex(DefaultEffectIndex());
    info->AutoSetDefaultEditableParameters(0);
    {
        CSkinnedModel model;
        if (os::Succeeded(model.Load(fileName, 1))) {
            model.m_modelInfo = info.get();
            model.SetPosition(CVector3(0.0f, 0.0f, 0.0f));
            model.SetRotation(CVector3(0.0f, 0.0f, 0.0f));
            model.SetUniformScale(1.0f);
            model.Update(0.0);
            LookAtModel(device, model, aspect);
            device.SetTransform(gfx::TransformState::World, gfx::MatrixIdentity());
            model.Render(&device);
        }
    }
    info->ClearParameters();
    info->ReleaseTextures();
}

}  // namespace

void CToolkitAssets::DrawModelPicture(const char16_t* fileName, float aspect) {
    gfx::Device* device = framework::GetDevice();
    if (device == nullptr || fileName == nullptr) return;
    SetFixedFunctionLight(*device);
    DrawModel(*device, fileName, aspect);
}
