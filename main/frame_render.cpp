/*
 * Draws one pass into the target bound on the device, with the flags choosing what it holds.
 * FrameRender publishes the pass state in globals, clears, opens a scene where needed, draws the
 * models and, outside the shadow pass, everything else through RenderScenePasses. The game's
 * render methods take no arguments and depend on those globals, so the state must be set before
 * any of them runs. When post-processing has steps, a screen pass is drawn into the chain, and
 * FinishChain brings out the result before the texts go on top. OnFrameRender calls this up to
 * three times a frame.
 */
#include "main/frame_render.h"

#include <algorithm>
#include <cmath>

#include "basics/logging.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light.h"
#include "engine/graphics/light_manager.h"
#include "engine/graphics/lines.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/text_queue.h"
#include "engine/models/model_render_state.h"
#include "engine/models/models_globals.h"
#include "engine/render/frame_state.h"
#include "engine/render/post_process.h"
#include "engine/render/render_globals.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "main/entry_globals.h"
#include "main/frame_resources.h"
#include "platform/framework/stats.h"
#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/draw2d/text_helper.h"
#include "platform/gfx/effect/standard_parameters.h"
#include "platform/os/text.h"

namespace {

// In the channel order of PackBackgroundColour this is blue 255 with alpha, red and green 0.
constexpr uint32_t kShadowClearColour = 0x000000FF;
constexpr int32_t kTextLineHeight = 15;

using RenderPass = void (CBaseGame::*)();

bool HasChain() { return GetPostProcessStepCount() > 0; }

// The format must take the description first and the name second. Both strings are kept in locals,
// so the pointers stay valid during the log call.
void LogFailure(const char16_t* format, os::Result result) {
    const std::u16string description = os::Utf8ToUtf16(os::ResultDescription(result));
    const std::u16string name = os::Utf8ToUtf16(os::ResultName(result));
    LogSystemMessageW(format, description.c_str(), name.c_str());
}

void RunPass(RenderPass pass) {
    // Without a game the pass still clears and opens its scene, but draws none of the game's
    // content.
    if (g_pBaseGame) (g_pBaseGame->*pass)();
}

// One sprite batch of the shared sprite object around a render pass; extra draws in the
// same batch after the pass.
template <typename Extra>
void SpriteBatch(uint32_t spriteFlags, int32_t layer, int32_t space, RenderPass pass, Extra extra) {
    // The same game method runs for several batches, and these two globals tell it which layer and
    // space to draw, so they are set before the pass.
    CurrentSpriteLayer = layer;
    CurrentSpriteSpace = space;
    // A batch a render target opened is taken over and closed here, like any other.
    if (g_pSharedSprite) g_pSharedSprite->Begin(spriteFlags);
    RunPass(pass);
    // Runs before End, so its sprites belong to this batch.
    extra();
    if (g_pSharedSprite) g_pSharedSprite->End();
}

void SpriteBatch(uint32_t spriteFlags, int32_t layer, int32_t space, RenderPass pass) {
    SpriteBatch(spriteFlags, layer, space, pass, [] {});
}

void SetSpriteWorldView(const gfx::Matrix& view) {
    if (g_pSharedSprite == nullptr) return;
    // World sprites are already placed in world space, so the world matrix is the identity; the
    // view lets the sprite object sort them by depth.
    const gfx::Matrix identity = gfx::MatrixIdentity();
    g_pSharedSprite->SetWorldViewLH(&identity, &view);
}

void SetDepthWrite(gfx::Device& device, bool on) { device.SetRenderState(gfx::RenderState::ZWriteEnable, on ? 1 : 0); }

// The shadow effect's set-up for this pass; the light in slot 0 places the shadow pass.
void PrepareShadowEffect(int32_t flags, const gfx::Matrix& view, const gfx::Matrix& projection) {
    gfx::Effect* effect = g_FrameResources.shadowEffect.get();
    if (effect == nullptr) return;
    const gfx::Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const CLight* light = g_pLightManager ? g_pLightManager->GetLight(0) : nullptr;
    if ((flags & kPassShadowMap) != 0 && light != nullptr && light->GetKind() == kLightSpot) {
        // Overrides the main pass number that SetPassState wrote, so this function has to run
        // after it.
        g_ModelRenderState.passNumber = kShadowRenderPass;
        const CVector3 position = light->GetPosition();
        effect->SetMatrix(gfx::param::kMatProj, projection);
        effect->SetMatrix(gfx::param::kMatWorldView,
                          gfx::MatrixMultiply(gfx::MatrixTranslation(position.x, -position.y, position.z), view));
        effect->SetVector(gfx::param::kMaterialTint, white);
        effect->SetTechnique("RenderShadow");
    } else if ((flags & kPassShadowMap) == 0) {
        // Reached in every pass but the shadow pass. A shadow pass without a spot light in slot 0
        // keeps the technique set before.
        effect->SetTechnique("RenderScene");
    }
    effect->SetVector(gfx::param::kMaterialTint, white);
    effect->CommitChanges();
}

void ClearPass(gfx::Device& device, int32_t flags) {
    const uint32_t colour = (flags & kPassShadowMap) ? kShadowClearColour : PackBackgroundColour(BackgroundColour);
    const os::Result result = device.Clear(gfx::kClearTarget | gfx::kClearZBuffer, colour, 1.0f, 0);
    // A failed clear does not stop the pass: it is logged, SceneCleared keeps its old value and
    // drawing goes on.
    if (os::Failed(result)) {
        LogFailure(u"FrameRender: Clear %s - %s\n", result);
        return;
    }
    SceneCleared = true;
}

void DrawSkyBox(gfx::Device& device, const gfx::Matrix& view, const gfx::Matrix& projection) {
    gfx::Effect* effect = g_FrameResources.skyBoxEffect.get();
    if (effect == nullptr || !SkyBoxEnabled) return;
    gfx::EffectTexture skyBox;
    // An effect without a sky texture draws nothing, which leaves the clear colour as the
    // background.
    if (os::Failed(effect->GetTexture(gfx::param::kSkyBox, skyBox)) || skyBox.IsNull()) return;
    effect->SetMatrix(gfx::param::kMatViewProj, gfx::MatrixMultiply(view, projection));
    effect->SetMatrix(gfx::param::kMatWorld, gfx::MatrixIdentity());
    device.SetFVF(gfx::kFvfXyzw | gfx::kFvfDiffuse | gfx::kFvfTex1);
    gfx::DrawEffectPasses(*effect, [&] {
        // The vertices are read straight from the array in memory, so there is no vertex buffer to
        // lose with the device.
        return device.DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, kSkyBoxTriangles,
                                      g_FrameResources.skyBoxVertices.data(), sizeof(SkyBoxVertex));
    });
}

// With the level target on, each set is drawn in one pass only: set 0 into the target, set 1
// on the screen.
void FlushLineStores(gfx::Device& device, int32_t flags) {
    // A pass that opts out of the scene bracket draws no lines, and neither does a texture pass
    // other than the level target's.
    if ((flags & kPassNoSceneBracket) != 0) return;
    if ((flags & kPassRenderToTexture) != 0 && !LevelTargetPass) return;
    if (LevelTargetEnabled) {
        FlushLineSet(device, LevelTargetPass ? 0 : 1);
        return;
    }
    FlushLineSet(device, 0);
    FlushLineSet(device, 1);
}

// The frame was given the target's texture after this frame's level-target pass.
void DrawLevelTargetFrame() {
    // Skipped in the level-target pass itself, which would otherwise read the texture it is
    // drawing into.
    if (LevelTargetPass || !LevelTargetEnabled || LevelRenderTarget == nullptr) return;
    if (LevelRenderTarget->GetTextureRecord() == nullptr) return;
    CSpriteFrame& frame = g_FrameResources.levelTargetFrame;
    const float zoom = static_cast<float>(g_LevelTargetPlacement.zoom);
    frame.SetPosition(g_LevelTargetPlacement.x, g_LevelTargetPlacement.y, 0.0f, kSpriteSpaceScreen);
    frame.SetScale(zoom, zoom);
    frame.Render(false);
}

// Sky box, sprite batches, effects, deferred models, lines and the screen sprites.
void RenderScenePasses(gfx::Device& device, const gfx::Matrix& view, const gfx::Matrix& projection) {
    DrawSkyBox(device, view, projection);
    SpriteDepthOffset = 0.0f;
    // Depth writes are on for the two unblended layers, so that what is drawn later is hidden
    // behind them.
    SetDepthWrite(device, true);
    // Front to back suits unblended sprites: the nearest ones fill the depth buffer first and
    // hidden pixels are rejected early.
    SpriteBatch(gfx::kSpriteDoNotAddRefTexture | gfx::kSpriteSortDepthFrontToBack, 0, kSpriteSpaceScreen,
                &CBaseGame::RenderSpritesAndInterface);
    SpriteBatch(gfx::kSpriteDoNotAddRefTexture | gfx::kSpriteSortDepthFrontToBack | gfx::kSpriteObjectSpace, 0,
                kSpriteSpaceWorld, &CBaseGame::RenderSpritesAndInterface);
    // Blended sprites still test depth but do not write it, else a see-through sprite would hide
    // what is drawn behind it later.
    SetDepthWrite(device, false);
    // Blending needs the farthest sprites drawn first, hence back to front here.
    constexpr uint32_t kBlendedWorld = gfx::kSpriteDoNotAddRefTexture | gfx::kSpriteSortDepthBackToFront |
                                       gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace;
    SetSpriteWorldView(view);
    SpriteBatch(kBlendedWorld, 1, kSpriteSpaceWorld, &CBaseGame::RenderSpritesAndInterface);
    SpriteBatch(kBlendedWorld, 1, kSpriteSpaceWorld, &CBaseGame::RenderEffects);
    SetDepthWrite(device, true);
    SetSpriteWorldView(view);
    SpriteBatch(gfx::kSpriteDoNotAddRefTexture | gfx::kSpriteSortDepthBackToFront | gfx::kSpriteObjectSpace, 0,
                kSpriteSpaceWorld, &CBaseGame::RenderEffects);
    SetDepthWrite(device, false);
    if (g_ModelRenderState.passNumber == kMainRenderPass) {
        // Tells the models that this is the deferred pass. The number stays until SetPassState
        // resets it at the next FrameRender, so these models are drawn once per pass, after the
        // world sprites and effects.
        g_ModelRenderState.passNumber = kDeferredRenderPass;
        RunPass(&CBaseGame::RenderFlaggedModels);
    }
    SetDepthWrite(device, true);
    FlushLineStores(device, RenderPassFlags);
    // Comes last, so the interface and the level target's picture lie over the scene and the
    // lines.
    SpriteBatch(gfx::kSpriteDoNotAddRefTexture | gfx::kSpriteSortDepthFrontToBack | gfx::kSpriteAlphaBlend, 1,
                kSpriteSpaceScreen, &CBaseGame::RenderSpritesAndInterface, DrawLevelTargetFrame);
}

void EndPassScene(gfx::Device& device) {
    const os::Result result = device.EndScene();
    if (os::Failed(result)) LogFailure(u"FrameRender: EndScene %s - %s\n", result);
}

// The chain's result, the texts after it, and the chain's own scene closed.
void FinishChain(gfx::Device& device, int32_t flags) {
    // Such passes never began a chain scene, so there is none to end; the level target still gets
    // its texts here.
    const bool intoTarget = (flags & (kPassShadowMap | kPassRenderToTexture)) != 0;
    // Must come before the texts, so that post-processing does not alter them.
    if (!intoTarget) EndPostProcessScene(device);
    if ((flags & kPassShadowMap) == 0) RenderTexts();
    if (!intoTarget) device.EndScene();
}

void SetPassState(int32_t flags, const gfx::Matrix& view, const gfx::Matrix& projection) {
    RenderPassFlags = flags;
    g_ModelRenderState.view = view;
    g_ModelRenderState.projection = projection;
    // A view that cannot be inverted gives the identity instead of an undefined matrix.
    InverseViewMatrix = gfx::MatrixInverse(view).value_or(gfx::MatrixIdentity());
    g_ModelRenderState.passNumber = kMainRenderPass;
}

}  // namespace

// Takes red, green, blue, alpha and packs alpha, red, green, blue from the top byte down. Each
// channel is clamped and rounded: {0.5, 0, 1, 1} gives 128, 0, 255, 255 and so 0xFF8000FF.
uint32_t PackBackgroundColour(const float colour[4]) {
    const auto channel = [](float value) -> uint32_t {
        if (value >= 1.0f) return 255;
        if (value <= 0.0f) return 0;
        return static_cast<uint32_t>(value * 255.0f + 0.5f);
    };
    return channel(colour[3]) << 24 | channel(colour[0]) << 16 | channel(colour[1]) << 8 | channel(colour[2]);
}

void FrameRender(gfx::Device& device, int32_t flags, double, float, const gfx::Matrix& view,
                 const gfx::Matrix& projection) {
    ++FrameRenderCount;
    // The very first call draws nothing and does not even clear. The counter counts calls, not
    // frames, so call 20 comes sooner when a frame has several passes.
    if (FrameRenderCount == 1) return;
    if (FrameRenderCount == 20) LogSystemMessageW(u"FrameRender: Processing frame 20.\n");
    // First of all the set-up steps, since PrepareShadowEffect may change the pass number written
    // here.
    SetPassState(flags, view, projection);
    RenderToTexturePass = (flags & kPassRenderToTexture) != 0;
    LevelTargetPass = (flags & kPassLevelTarget) != 0;
    PrepareShadowEffect(flags, view, projection);
    ClearPass(device, flags);
    device.SetTransform(gfx::TransformState::World, gfx::MatrixIdentity());
    // Tested before the chain's scene begins, which would hold the back buffer.
    if (SkipNextFrame) {
        // Cleared by the first pass to get here, so exactly one pass is skipped; its target has
        // been cleared but holds no drawing.
        SkipNextFrame = false;
        return;
    }
    // The chain wraps screen passes only; the shadow map and texture passes go straight to their
    // own targets.
    const bool chained = HasChain() && (flags & (kPassShadowMap | kPassRenderToTexture)) == 0;
    if (chained) BeginPostProcessScene(device);
    // A texture pass runs inside the scene its render target opened, so a second BeginScene would
    // fail. The shadow pass does get its own bracket.
    const bool bracket = (flags & (kPassNoSceneBracket | kPassRenderToTexture)) == 0;
    if (bracket) {
        const os::Result begun = device.BeginScene();
        if (os::Failed(begun)) {
            LogFailure(u"FrameRender: BeginScene %s - %s\n", begun);
            // The chain has begun its scene by now, so it is finished even though nothing could be
            // drawn.
            if (HasChain()) FinishChain(device, flags);
            return;
        }
    }
    if (chained) BindPostProcessSceneTargets(device);
    // The entities are sorted into the model, sprite and effect passes once for all of them.
    if (g_pEntityManager) g_pEntityManager->BeginDrawBatches();
    RunPass(&CBaseGame::RenderModels);
    // Without a chain the texts are drawn here, inside the open scene; with one, FinishChain draws
    // them after the post-processing.
    if (!HasChain() && (flags & (kPassShadowMap | kPassNoSceneBracket | kPassRenderToTexture)) == 0) RenderTexts();
    // The shadow map needs the models only, so sky, sprites, effects and lines are left out.
    if ((flags & kPassShadowMap) == 0) RenderScenePasses(device, view, projection);
    if (g_pEntityManager) g_pEntityManager->EndDrawBatches();
    // The pass's scene is closed before the chain is finished.
    if (bracket) EndPassScene(device);
    if (HasChain()) FinishChain(device, flags);
}

void RenderTexts() {
    bool first = true;
    for (int32_t slot = 0; slot < GetFontCount(); ++slot) {
        gfx::Font* font = GetCachedFont(slot);
        // An empty slot does not use up the first flag, so the statistics appear in the first font
        // that exists, even if that is slot 2.
        if (font == nullptr) continue;
        gfx::TextHelper helper(font, g_FrameResources.textSprite, kTextLineHeight);
        helper.Begin();
        helper.SetInsertionPos(5, 5);
        helper.SetForegroundColor(gfx::ColourValue{1.0f, 1.0f, 0.0f, 1.0f});
        const bool showStats = g_pBaseGame && g_pBaseGame->Settings.ShowFrameStats != 0 && !EditorModeFlag;
        // Drawn before the queued texts, at the insertion position (5, 5) and in yellow.
        if (first && showStats) helper.DrawTextLine(os::Utf8ToUtf16(framework::GetFrameStats(true)).c_str());
        first = false;
        DrawQueuedTexts(helper, slot);
        helper.End();
    }
    // Emptied only after the loop, as each font slot draws its own share of the queue; a later
    // call in the same frame finds only texts queued since.
    ClearText();
}
