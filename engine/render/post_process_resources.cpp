/*
 * Makes and frees what the image effects need. PostProcessCreate loads the effects and chooses the
 * scene layout and format; PostProcessReset then makes the screen-sized targets from those
 * choices, so it has to come second. PostProcessLost gives up the targets but keeps the effects,
 * ready for another reset, while PostProcessDestroy drops both. The results stay in
 * g_PostProcessScene, g_RenderTargetChains and g_PostProcessEffects.
 */
#include <string>

#include "basics/asset_folders.h"
#include "engine/render/effect_file.h"
#include "engine/render/post_process.h"
#include "engine/render/post_process_effect.h"
#include "engine/render/post_process_state.h"
#include "engine/render/render_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/display_mode.h"
#include "platform/os/text.h"

namespace {

// A device that binds fewer targets at once draws the scene targets in more passes.
void ChooseSceneLayout(uint32_t simultaneousTargets, PostProcessScene& scene) {
    if (simultaneousTargets >= 3) {
        scene.passes = 1;
        scene.targetsPerPass = 3;
    } else if (simultaneousTargets == 2) {
        // Three targets over two passes: the first pass writes colour and normal, the second only
        // position.
        scene.passes = 2;
        scene.targetsPerPass = 2;
    } else {
        scene.passes = 3;
        scene.targetsPerPass = 1;
    }
}

// Floating-point scene targets where the adapter can render into them at its display format.
gfx::Format ChooseSceneFormat(const gfx::Caps& caps) {
    const gfx::GraphicsSystem* graphics = framework::GetGraphicsSystem();
    gfx::DisplayMode mode;
    // If a step fails or there is no graphics system, the format falls back to 8 bits a channel,
    // which holds only values from 0 to 1.
    if (graphics && os::Succeeded(graphics->GetAdapterDisplayMode(caps.adapterOrdinal, &mode)) &&
        os::Succeeded(graphics->CheckDeviceFormat(caps.adapterOrdinal, caps.deviceType, mode.format,
                                                  gfx::kUsageRenderTarget, gfx::ResourceType::Texture,
                                                  gfx::Format::A16B16G16R16F))) {
        return gfx::Format::A16B16G16R16F;
    }
    return gfx::Format::A8R8G8B8;
}

os::Result CreateTarget(gfx::Device& device, const PostProcessScene& scene, gfx::Format format,
                        gfx::Texture*& texture) {
    return device.CreateTexture(scene.width, scene.height, 1, gfx::kUsageRenderTarget, format, gfx::Pool::Default,
                                &texture);
}

os::Result CreateTargets(gfx::Device& device, PostProcessScene& scene) {
    for (int32_t i = 0; i < kPostProcessChainCount; ++i) {
        os::Result result = CreateTarget(device, scene, scene.format, scene.textures[i]);
        // The chain textures have 8 bits a channel even when the scene targets are floating-point.
        for (gfx::Texture*& texture : g_RenderTargetChains[i].textures) {
            // After a failure the rest of this chain is skipped and the first error is returned.
            // Textures already made stay in the globals until ReleaseTargets.
            if (os::Succeeded(result)) result = CreateTarget(device, scene, gfx::Format::A8R8G8B8, texture);
        }
        if (os::Failed(result)) return result;
    }
    return os::S_OK;
}

// Scene target k is written by pass k / targetsPerPass as its target k % targetsPerPass.
os::Result TakeSceneSurfaces(PostProcessScene& scene) {
    for (int32_t k = 0; k < kPostProcessChainCount; ++k) {
        // With two targets a pass, k = 2 lands in pass 2 / 2 = 1 as target 2 % 2 = 0.
        // ChooseSceneLayout sets targetsPerPass to at least 1, which the division relies on.
        gfx::Surface*& surface = scene.surfaces[k / scene.targetsPerPass][k % scene.targetsPerPass];
        const os::Result result = scene.textures[k]->GetSurfaceLevel(0, &surface);
        if (os::Failed(result)) return result;
    }
    return os::S_OK;
}

// Clears the pointers it releases, which turns ArePostProcessTargetsReady false. The back buffer
// kept for the frame goes too.
void ReleaseTargets() {
    PostProcessScene& scene = g_PostProcessScene;
    for (auto& pass : scene.surfaces) {
        for (gfx::Surface*& surface : pass) gfx::ReleaseAndClear(surface);
    }
    for (gfx::Texture*& texture : scene.textures) gfx::ReleaseAndClear(texture);
    for (CRenderTargetChain& chain : g_RenderTargetChains) {
        for (gfx::Texture*& texture : chain.textures) gfx::ReleaseAndClear(texture);
    }
    gfx::ReleaseAndClear(scene.backBuffer);
}

}  // namespace

bool ArePostProcessTargetsReady() {
    for (int32_t i = 0; i < kPostProcessChainCount; ++i) {
        // Needs the scene texture and both textures of the chain for each index, so targets made
        // only in part count as not ready.
        const CRenderTargetChain& chain = g_RenderTargetChains[i];
        if (!g_PostProcessScene.textures[i] || !chain.textures[0] || !chain.textures[1]) return false;
    }
    return true;
}

os::Result PostProcessCreate(gfx::Device& device, const gfx::SurfaceDesc&, std::u16string* failedFile) {
    PostProcessScene& scene = g_PostProcessScene;
    const std::u16string path = os::FormatWide(u"%sfx\\scene.fx", AssetFolderPath(AssetFolder::Program));
    os::Result result = CreateEffectFromFileLogged(&device, path, scene.effect);
    if (os::Failed(result)) {
        if (failedFile) *failedFile = path;
        return result;
    }
    ChooseSceneLayout(device.GetCaps().numSimultaneousRenderTargets, scene);
    scene.format = ChooseSceneFormat(device.GetCaps());
    for (int32_t i = 0; i < kPostProcessEffectCount; ++i) {
        // A free entry is passed over and its record gets no effect.
        if (PostProcessEffectNames[i][0] == u'\0') continue;
        result = g_PostProcessEffects[i].Init(device, PostProcessEffectNames[i]);
        if (os::Failed(result)) {
            if (failedFile) *failedFile = CPostProcessEffect::PathOf(PostProcessEffectNames[i]);
            return result;
        }
    }
    // Points into scene.effect, so PostProcessDestroy nulls it together with the effect.
    scene.technique = scene.effect->GetTechniqueByName("RenderNoLight");
    return os::S_OK;
}

os::Result PostProcessReset(gfx::Device& device, const gfx::SurfaceDesc& backBuffer) {
    for (CPostProcessEffect& record : g_PostProcessEffects) record.OnResetDevice(backBuffer.width, backBuffer.height);
    // The old targets go first because CreateTarget writes over their pointers. The size is stored
    // before CreateTargets, which reads it from the scene, and the surfaces come last, as they are
    // taken from the new textures.
    ReleaseTargets();
    PostProcessScene& scene = g_PostProcessScene;
    scene.width = backBuffer.width;
    scene.height = backBuffer.height;
    const os::Result result = CreateTargets(device, scene);
    if (os::Failed(result)) return result;
    return TakeSceneSurfaces(scene);
}

void PostProcessLost() {
    // The effects only point at the textures that go now.
    if (g_PostProcessScene.effect) ClearEffectTextures(*g_PostProcessScene.effect);
    for (CPostProcessEffect& record : g_PostProcessEffects) {
        if (record.effect) ClearEffectTextures(*record.effect);
    }
    ReleaseTargets();
}

// After this a new PostProcessCreate has to load the effects before a reset is of use again.
void PostProcessDestroy() {
    ReleaseTargets();
    PostProcessScene& scene = g_PostProcessScene;
    scene.effect.reset();
    scene.technique = nullptr;
    for (CPostProcessEffect& record : g_PostProcessEffects) record.Release();
}
