/*
 * Redirects a frame into the scene targets and brings the processed picture back to the back
 * buffer. BeginPostProcessScene has to come first, because it keeps render target 0 before
 * BindPostProcessSceneTargets replaces it. EndPostProcessScene then runs the steps, restores the
 * back buffer and draws chain 0's picture on it. It must be called with no scene open, and the
 * scene it begins itself is still open when it returns.
 */
#include "engine/render/post_process.h"
#include "engine/render/post_process_run.h"
#include "engine/render/post_process_state.h"
#include "engine/render/render_globals.h"
#include "platform/gfx/effect/standard_parameters.h"

namespace {

constexpr uint32_t kBackBufferClearColour = 0x002D32AA;
constexpr uint32_t kSceneClearColour = 0x00424B79;

void UnbindSceneTargets(gfx::Device& device) {
    // Target 0 is left out because it may not be null; the chain or the back buffer replaces it.
    for (int32_t target = 1; target < g_PostProcessScene.targetsPerPass; ++target) {
        device.SetRenderTarget(static_cast<uint32_t>(target), nullptr);
    }
}

// The back buffer goes back to render target 0 and is no longer kept.
bool RestoreBackBuffer(gfx::Device& device) {
    PostProcessScene& scene = g_PostProcessScene;
    if (scene.backBuffer == nullptr) return false;
    const os::Result result = device.SetRenderTarget(0, scene.backBuffer);
    gfx::ReleaseAndClear(scene.backBuffer);
    return os::Succeeded(result);
}

// Chain 0's last picture; the colour scene itself when no step wrote chain 0 this frame.
gfx::Texture* ResultPicture() {
    const CRenderTargetChain& colour = g_RenderTargetChains[0];
    return colour.firstRender ? g_PostProcessScene.textures[0] : colour.PreviousTarget();
}

void DrawResult(gfx::Device& device) {
    PostProcessScene& scene = g_PostProcessScene;
    gfx::Texture* source = ResultPicture();
    if (!scene.effect || !scene.technique || source == nullptr) return;
    // The first coordinates span the whole texture, so the steps must leave chain 0's picture at
    // full size, for example by following a factor of 0.25 with one of 4.
    ScreenQuad quad = MakeScreenQuad(scene.width, scene.height, 0.5f);
    for (ScreenVertex& vertex : quad) vertex.u1 = vertex.v1 = 0.0f;
    gfx::Effect& effect = *scene.effect;
    effect.SetTechnique(scene.technique->name);
    effect.SetTexture(gfx::param::kSceneTexture, source);
    device.SetFVF(kScreenVertexFvf);
    gfx::DrawEffectPasses(effect, [&] {
        return device.DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, quad.data(), sizeof(ScreenVertex));
    });
}

}  // namespace

void BeginPostProcessScene(gfx::Device& device) {
    PostProcessScene& scene = g_PostProcessScene;
    device.Clear(gfx::kClearTarget | gfx::kClearZBuffer, kBackBufferClearColour, 1.0f, 0);
    // A frame that began the scene and never ended it must not keep the back buffer for good.
    gfx::ReleaseAndClear(scene.backBuffer);
    // A null here makes RestoreBackBuffer return false, and the result is then not drawn.
    if (os::Failed(device.GetRenderTarget(0, &scene.backBuffer))) scene.backBuffer = nullptr;
}

void BindPostProcessSceneTargets(gfx::Device& device) {
    const PostProcessScene& scene = g_PostProcessScene;
    if (scene.surfaces[0][0] == nullptr) return;
    for (int32_t target = 0; target < scene.targetsPerPass; ++target) {
        device.SetRenderTarget(static_cast<uint32_t>(target), scene.surfaces[0][target]);
    }
    device.Clear(gfx::kClearTarget | gfx::kClearZBuffer, kSceneClearColour, 1.0f, 0);
}

void EndPostProcessScene(gfx::Device& device) {
    // Together with the flip after each pass, this makes a chain written once a frame use the same
    // texture every time: next goes from 0 to 1, textures[1] is written, and next returns to 0.
    for (CRenderTargetChain& chain : g_RenderTargetChains) chain.Flip();
    // The extra targets must be off before the steps run, since the steps read those same
    // textures.
    UnbindSceneTargets(device);
    RunPostProcessChain(device);
    const bool restored = RestoreBackBuffer(device);
    if (os::Failed(device.BeginScene())) return;
    if (restored) DrawResult(device);
}
