/*
 * Renders one frame as up to three FrameRender passes: the level into its own target, the shadow
 * map from a spot light, then the main scene. OnFrameRender saves the camera first and hands that
 * copy to the level and main passes, so what one pass leaves on the device does not reach the
 * next. The shadow pass leaves its texture and the light's matrices in g_FrameResources and
 * g_ModelRenderState for the main scene, and they are unbound again before the frame ends.
 */
#include <cmath>

#include "engine/graphics/camera_look_at.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light.h"
#include "engine/graphics/light_manager.h"
#include "engine/graphics/render_target.h"
#include "engine/models/models_globals.h"
#include "engine/render/frame_state.h"
#include "engine/render/render_globals.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "main/device_callbacks.h"
#include "main/entry_globals.h"
#include "main/frame_render.h"
#include "main/frame_resources.h"
#include "platform/gfx/effect/standard_parameters.h"

namespace {

constexpr float kShadowNear = 5.84375f;
constexpr float kShadowFar = 74800.0f;

struct CameraMatrices {
    gfx::Matrix view = gfx::MatrixIdentity();
    gfx::Matrix projection = gfx::MatrixIdentity();
};

CameraMatrices SaveCamera(gfx::Device& device) {
    CameraMatrices saved;
    device.GetTransform(gfx::TransformState::View, &saved.view);
    device.GetTransform(gfx::TransformState::Projection, &saved.projection);
    return saved;
}

void RestoreCamera(gfx::Device& device, const CameraMatrices& saved) {
    device.SetTransform(gfx::TransformState::View, saved.view);
    device.SetTransform(gfx::TransformState::Projection, saved.projection);
}

// The fixed-function state the passes start from: the camera's transforms over the whole
// back buffer.
void HandDeviceCamera(gfx::Device& device, const CameraMatrices& camera) {
    device.SetTransform(gfx::TransformState::World, gfx::MatrixIdentity());
    RestoreCamera(device, camera);
    // Asked of the device each time, so the viewport follows a back buffer that changed size.
    const gfx::SurfaceDesc backBuffer = device.GetBackBufferDesc();
    device.SetViewport(gfx::Viewport{0, 0, backBuffer.width, backBuffer.height, 0.0f, 1.0f});
}

void RenderLevelTarget(gfx::Device& device, double time, float elapsed, const CameraMatrices& camera) {
    // Even with nothing to draw, the camera and viewport are set, so the later passes start from
    // the same state either way.
    if (LevelRenderTarget == nullptr || !LevelTargetEnabled || g_pBaseGame == nullptr) {
        HandDeviceCamera(device, camera);
        return;
    }
    const gfx::Rect viewport = g_pBaseGame->GetViewportRect();
    // The target takes the size of the game's viewport rectangle, not of the back buffer; the
    // globals publish that size.
    LevelTargetWidth = gfx::RectWidth(viewport);
    LevelTargetHeight = gfx::RectHeight(viewport);
    // The target opens the scene: the pass draws into a texture without a scene bracket of
    // its own, and draws outside a scene are refused.
    const bool begun = LevelRenderTarget->Begin(LevelTargetWidth, LevelTargetHeight, true, true, 1.0f, 1.0f, 1.0f, 0.0f);
    // The first flag keeps the post-processing chain and a second scene bracket out of this pass;
    // the second makes FrameRender set LevelTargetPass.
    FrameRender(device, kPassRenderToTexture | kPassLevelTarget, time, elapsed, camera.view, camera.projection);
    HandDeviceCamera(device, camera);
    // Only a target that did begin is ended, as Begin opened the scene that End closes.
    if (begun) LevelRenderTarget->End();
    // The main scene draws this frame with its last sprite batch, so it must have the texture
    // before that pass.
    LevelRenderTarget->ApplyToFrame(&g_FrameResources.levelTargetFrame);
}

// Every shadow-casting light is marked active; the last one casts the frame's shadow.
CLight* ChooseShadowLight() {
    if (g_pLightManager == nullptr) return nullptr;
    CLight* shadowLight = nullptr;
    for (int32_t n = 0; n < kLightSlotCount; ++n) {
        CLight* light = g_pLightManager->GetUsedLight(n);
        // The first empty slot ends the walk, so lights behind a gap are not looked at.
        if (light == nullptr) break;
        // Set for lights that cast no shadow too, which clears a mark left from an earlier frame.
        light->SetShadowActive(light->CastsShadow());
        if (light->CastsShadow()) shadowLight = light;
    }
    return shadowLight;
}

// Draws the shadow map from the light and gives the light's view back; false when no
// shadow pass ran.
bool RenderShadowMap(gfx::Device& device, const CLight& light, double time, float elapsed, gfx::Matrix& lightView) {
    FrameRenderResources& frame = g_FrameResources;
    // Without the effect the map was never made.
    if (!frame.shadowEffect || !frame.shadowTexture || !frame.shadowDepthSurface) return false;
    // The outer cone is measured from the axis, so the field of view is twice as wide: 0.5 radians
    // gives 1.0. The aspect ratio of 1 makes the view square.
    frame.lightProjection = gfx::MatrixPerspectiveFovLH(2.0f * light.GetOuterCone(), 1.0f, kShadowNear, kShadowFar);
    // The camera globals are kept here and put back by SetCameraLookAt after the pass, which draws
    // from the light.
    const CVector3 eye = CameraEye;
    const CVector3 target = CameraTarget;
    const CVector3 position = light.GetPosition();
    const CVector3 direction = light.GetDirection();
    // The light looks at the point where its range ends: from (0, 10, 0) along (1, 0, 0) with
    // range 50, that is (50, 10, 0).
    const gfx::Vec3 at{position.x + direction.x * light.GetRange(), position.y + direction.y * light.GetRange(),
                       position.z + direction.z * light.GetRange()};
    lightView = gfx::MatrixLookAtLH(gfx::Vec3{position.x, position.y, position.z}, at, gfx::Vec3{0.0f, 1.0f, 0.0f});
    gfx::Surface* savedTarget = nullptr;
    gfx::Surface* savedDepth = nullptr;
    gfx::Surface* shadowSurface = nullptr;
    // As in Direct3D 9, both getters add a reference, which the two releases at the end give back.
    device.GetRenderTarget(0, &savedTarget);
    device.GetDepthStencilSurface(&savedDepth);
    if (os::Succeeded(frame.shadowTexture->GetSurfaceLevel(0, &shadowSurface))) {
        device.SetRenderTarget(0, shadowSurface);
        // Once bound, the surface is held by the device, so the local reference can go at once.
        gfx::ReleaseAndClear(shadowSurface);
    }
    device.SetDepthStencilSurface(frame.shadowDepthSurface);
    FrameRender(device, kPassShadowMap, time, elapsed, lightView, frame.lightProjection);
    SetCameraLookAt(eye, target, CVector3(0.0f, 1.0f, 0.0f));
    // A null depth surface is a valid setting and is restored as it was, but render target 0 may
    // not be null, hence the test on the next line.
    device.SetDepthStencilSurface(savedDepth);
    if (savedTarget) device.SetRenderTarget(0, savedTarget);
    gfx::ReleaseAndClear(savedDepth);
    gfx::ReleaseAndClear(savedTarget);
    return true;
}

void BindShadowToScene(const gfx::Matrix& view, const gfx::Matrix& lightView) {
    FrameRenderResources& frame = g_FrameResources;
    const gfx::Matrix inverseView = gfx::MatrixInverse(view).value_or(gfx::MatrixIdentity());
    // Reads from left to right: camera space to world, world to the light's view, then the light's
    // projection. A point in camera space thus lands in the shadow map.
    const gfx::Matrix viewToLight =
        gfx::MatrixMultiply(gfx::MatrixMultiply(inverseView, lightView), frame.lightProjection);
    frame.shadowEffect->SetTexture(gfx::param::kShadowTexture, frame.shadowTexture);
    frame.shadowEffect->SetMatrix(gfx::param::kMatViewToLightProj, viewToLight);
    // The same texture and matrix go to the model render state, so model drawing can use them
    // without this effect.
    g_ModelRenderState.shadowTexture = frame.shadowTexture;
    g_ModelRenderState.viewToLightProjection = viewToLight;
}

// Leaves no shadow texture bound, as the next shadow pass draws into that same texture and it must
// not be read and written at once.
void UnbindShadow() {
    if (g_FrameResources.shadowEffect) g_FrameResources.shadowEffect->SetTexture(gfx::param::kShadowTexture, nullptr);
    g_ModelRenderState.shadowTexture = nullptr;
}

}  // namespace

void OnFrameRender(gfx::Device& device, double time, float elapsedTime) {
    // The framework has no settings dialog to draw in the game's place.
    const CameraMatrices camera = SaveCamera(device);
    // Copied every frame, so an effect loaded with a new device is picked up.
    g_ModelRenderState.shadowEffect = g_FrameResources.shadowEffect.get();
    RenderLevelTarget(device, time, elapsedTime, camera);
    const CLight* shadowLight = ChooseShadowLight();
    gfx::Matrix lightView = gfx::MatrixIdentity();
    bool shadowed = false;
    // Only a spot light gets a map. If the last shadow-casting light is of another kind, the frame
    // has no shadow map, even with a spot light in an earlier slot.
    if (shadowLight != nullptr && shadowLight->GetKind() == kLightSpot) {
        shadowed = RenderShadowMap(device, *shadowLight, time, elapsedTime, lightView);
    }
    RestoreCamera(device, camera);
    // Without a shadow pass lightView is still the identity and must not be bound.
    if (shadowed) BindShadowToScene(camera.view, lightView);
    FrameRender(device, kPassMainScene, time, elapsedTime, camera.view, camera.projection);
    UnbindShadow();
    RestoreCamera(device, camera);
}
