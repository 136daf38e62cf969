/*
 * Carries the engine's graphics objects through the device's life. Creation makes the fonts, the
 * shared sprite, the line stores, the effects, the render targets and the post-processing; a reset
 * refreshes them and sets the render states again. A loss gives up what is tied to the device but
 * keeps the managers and render target objects, while destruction deletes most of them. All four
 * callbacks work on the engine's globals and on g_FrameResources, which the frame renderer reads
 * later. Creation and reset hand the first failure they check back to the framework and skip the
 * steps after it.
 */
#include "main/device_callbacks.h"

#include <cmath>

#include "basics/logging.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/lines.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/model_info/shared_effect_table.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/render/post_process.h"
#include "engine/render/render_globals.h"
#include "engine/render/sky_box_binding.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/editor_link/editor_page.h"
#include "flow/project/system_effect_file.h"
#include "main/entry_globals.h"
#include "main/frame_resources.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/effect/standard_parameters.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

namespace {

void LoadFrameEffects(gfx::Device& device) {
    g_FrameResources.shadowEffect = LoadProgramEffect(device, u"ShadowMap.fx", "Error creating the shadowmapping effect.\n");
    g_FrameResources.skyBoxEffect = LoadProgramEffect(device, u"SkyBox.fx", "Error creating the skybox effect.\n");
    // A plain copy of the pointer that g_FrameResources holds, so it has to be set again whenever
    // the effect is loaded.
    SkyBoxEffect = g_FrameResources.skyBoxEffect.get();
}

void CreateRenderTargets() {
    for (CRenderTarget** target : {&PIPRenderTarget, &ReflectionRenderTarget, &LevelRenderTarget, &TextScaleRenderTarget}) {
        // A target that already exists is kept, so creating the device again neither leaks nor
        // replaces it.
        if (!*target) *target = new CRenderTarget;
    }
}

void ResetRenderTargets() {
    LogSystemMessage("OnResetDevice: Reset PIP.\n");
    ReleaseRenderTarget(PIPRenderTarget);
    LogSystemMessage("OnResetDevice: Reset ReflectionRT.\n");
    ReleaseRenderTarget(ReflectionRenderTarget);
    // The collision target is not made by CreateRenderTargets and may be absent, so its log line
    // appears only when it exists; the other four are logged on every reset.
    if (CollisionRenderTarget) {
        LogSystemMessage("OnResetDevice: Reset Collision RT.\n");
        CollisionRenderTarget->Release();
    }
    LogSystemMessage("OnResetDevice: Reset LevelRT.\n");
    ReleaseRenderTarget(LevelRenderTarget);
    LogSystemMessage("OnResetDevice: Reset TextScaleRT.\n");
    ReleaseRenderTarget(TextScaleRenderTarget);
}

// Writes log lines only; no effect is changed here.
void ResetEffects() {
    // Only the effects that exist are named: the shared GUI, skinning, bloom and light effects
    // never do, as no file is named for them.
    if (g_FrameResources.shadowEffect) LogSystemMessage("OnResetDevice: Reset Shadow Effect.\n");
    if (g_FrameResources.skyBoxEffect) LogSystemMessage("OnResetDevice: Reset SkyBox Effect.\n");
    LogSystemMessage("OnResetDevice: Reset Mesh Effects.\n");
}

void ResetManagers(gfx::Device& device, const gfx::SurfaceDesc& backBuffer) {
    LogSystemMessage("OnResetDevice: Reset BaseGame.\n");
    if (g_pBaseGame) PagesOnDestroyLostReset();
    LogSystemMessage("OnResetDevice: Reset Texture Manager.\n");
    if (g_pTextureManager) g_pTextureManager->OnResetDevice();
    LogSystemMessage("OnResetDevice: Reset Mesh Manager.\n");
    if (g_pMeshCache) g_pMeshCache->OnResetDevice();
    LogSystemMessage("OnResetDevice: Reset VertexBuffers.\n");
    ResetLineBuffers(device);
    LogSystemMessage("OnResetDevice: Reset 2D Line Manager.\n");
    ResetLineManagers2D();
    LogSystemMessage("OnResetDevice: Reset 3D Line Manager.\n");
    ResetLineManagers3D();
    LogSystemMessage("OnResetDevice: Reset Sprites.\n");
    if (g_pSharedSprite) g_pSharedSprite->OnResetDevice();
    LogSystemMessage("OnResetDevice: Reset GUI Manager.\n");
    // The GUI manager takes the new back-buffer size here, since a reset may have changed it.
    if (g_pDXGUIManager) g_pDXGUIManager->OnResetDevice(backBuffer.width, backBuffer.height);
}

// Render and sampler states do not survive a Direct3D 9 reset, so they are set on each one. The
// linear filters apply to sampler 0 only.
void SetRenderStates(gfx::Device& device) {
    LogSystemMessage("OnResetDevice: Set RenderStates.\n");
    device.SetRenderState(gfx::RenderState::DitherEnable, 1);
    device.SetRenderState(gfx::RenderState::ZEnable, 1);
    device.SetRenderState(gfx::RenderState::CullMode, gfx::kCullCounterClockwise);
    device.SetRenderState(gfx::RenderState::NormalizeNormals, 1);
    device.SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::kFilterLinear);
    device.SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::kFilterLinear);
}

os::Result ResetShadowMap(gfx::Device& device) {
    gfx::Effect* effect = g_FrameResources.shadowEffect.get();
    // A missing shadow effect counts as success: the reset goes on and no shadow map is made,
    // which RenderShadowMap checks for before it draws.
    if (effect == nullptr) return os::S_OK;
    LogSystemMessage("OnResetDevice: Create ShadowMap.\n");
    effect->SetVector(gfx::param::kSpotLightDiffuse, gfx::Vec4{1.0f, 1.0f, 1.0f, 1.0f});
    // The cone is passed as a cosine: 0.5 radians gives about 0.878.
    effect->SetFloat(gfx::param::kSpotLightCosTheta, std::cos(0.5f));
    return CreateShadowMap(device);
}

}  // namespace

// The order matters: LoadFrameEffects must run before the sky box is bound again, and the game's
// model info is set up last, so a failure in the fonts, the sprite or the post-processing never
// reaches it.
os::Result OnCreateDevice(gfx::Device& device, const gfx::SurfaceDesc& backBuffer) {
    LogSystemMessageW(u"Creating D3DDevice\n");
    const os::Result fonts = CreateDefaultFonts(device);
    if (os::Failed(fonts)) {
        LogSystemMessage("Error creating the font.\n");
        return fonts;
    }
    // Any earlier sprite is released first, because CreateSprite overwrites the pointer and its
    // reference would be lost.
    gfx::ReleaseAndClear(g_pSharedSprite);
    const os::Result sprite = device.CreateSprite(&g_pSharedSprite);
    if (os::Failed(sprite)) return sprite;
    CreateLineStores(device);
    if (g_pDXGUIText) g_pDXGUIText->CreateGlyphs();
    // No file is named for the shared GUI, skinning, bloom and light effects, so the shared
    // table is all the system load makes.
    SystemLoad(&device);
    CreateRenderTargets();
    LoadFrameEffects(device);
    // By now SkyBoxEffect points at the effect just loaded.
    BindSkyBoxAgain();
    std::u16string failedFile;
    const os::Result post = PostProcessCreate(device, backBuffer, &failedFile);
    if (os::Failed(post)) {
        // PostProcessCreate names the file it failed on; the name is UTF-16 and this log call
        // takes narrow text, hence the conversion.
        LogSystemMessage("Error creating the post-processing effect. (%s)\n",
                         os::Utf16ToUtf8(os::PrintableName(failedFile)).c_str());
        return post;
    }
    if (g_pBaseGame) g_pBaseGame->InitialiseModelInfo();
    return os::S_OK;
}

// Three steps can fail: the text sprite, the shadow map and the post-processing. A failed text
// sprite leaves the render states unset, and a failed shadow map leaves the sky box vertices and
// the post-processing untouched.
os::Result OnResetDevice(gfx::Device& device, const gfx::SurfaceDesc& backBuffer) {
    // The framework has no dialog parts of its own to reset, but the reset's log keeps its steps.
    LogSystemMessage("OnResetDevice: Dialog resource manager.\n");
    LogSystemMessage("OnResetDevice: Settings dialog.\n");
    LogSystemMessage("OnResetDevice: Reset fonts.\n");
    ResetFonts();
    ResetEffects();
    ResetRenderTargets();
    ResetManagers(device, backBuffer);
    LogSystemMessage("OnResetDevice: Create Text Sprite.\n");
    const os::Result textSprite = CreateTextSprite(device);
    if (os::Failed(textSprite)) return textSprite;
    SetRenderStates(device);
    const os::Result shadow = ResetShadowMap(device);
    if (os::Failed(shadow)) return shadow;
    LogSystemMessage("OnResetDevice: Create SkyBox.\n");
    SetUpSkyBoxVertices();
    LogSystemMessage("OnResetDevice: ResetDevice SPP.\n");
    // The last step's result is the result of the whole reset.
    return PostProcessReset(device, backBuffer);
}

// Gives up the device's resources so that a reset can succeed; Direct3D 9 refuses to reset while
// resources of the default pool are still held.
void OnLostDevice() {
    LoseFonts();
    ReleaseFrameTargets();
    for (CRenderTarget* target :
         {PIPRenderTarget, ReflectionRenderTarget, LevelRenderTarget, TextScaleRenderTarget, CollisionRenderTarget}) {
        // The loop variable is a copy, so the globals keep their target objects and only what
        // those hold on the device goes.
        ReleaseRenderTarget(target);
    }
    if (g_pBaseGame) PagesOnDestroyLostReset();
    if (g_pTextureManager) g_pTextureManager->OnLostDevice();
    if (g_pMeshCache) g_pMeshCache->OnLostDevice();
    LoseLineStores();
    if (g_pSharedSprite) g_pSharedSprite->OnLostDevice();
    if (g_pDXGUIManager) g_pDXGUIManager->OnLostDevice();
    PostProcessLost();
}

// Goes further than a loss: the line managers, the shared sprite, the shared effects and four of
// the render targets are deleted or released outright. The GUI manager outlives the device and is
// only told of a loss.
void OnDestroyDevice() {
    ReleaseLineBuffers();
    DestroyFonts();
    if (g_pDXGUIText) g_pDXGUIText->ReleaseGlyphs();
    if (g_pDXGUIManager) g_pDXGUIManager->OnLostDevice();
    DeleteLineManagers();
    gfx::ReleaseAndClear(g_pSharedSprite);
    ClearSharedEffects();
    ReleaseFrameResources();
    DeleteRenderTarget(PIPRenderTarget);
    DeleteRenderTarget(ReflectionRenderTarget);
    // Play clean-up deletes it; the device only takes its texture.
    ReleaseRenderTarget(CollisionRenderTarget);
    DeleteRenderTarget(LevelRenderTarget);
    DeleteRenderTarget(TextScaleRenderTarget);
    if (g_pBaseGame) PagesOnDestroyLostReset();
    // Makes the next FrameRender call that gets as far as its clear stop right after it, so
    // nothing is drawn in that pass.
    SkipNextFrame = true;
    PostProcessDestroy();
}
