/*
 * Draws the base game's share of a frame, one method per render pass. Each pass first asks
 * PassDraws, which joins the current editor page's permission with the fixed-resolution rule, and
 * then hands the drawing to whichever of the level, managers and interface objects exist. At a
 * fixed resolution in game mode the size queries answer with the project's size instead of the
 * back buffer's, so positions given in percent do not depend on the window.
 */
#include <algorithm>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/render/frame_state.h"
#include "engine/render/render_globals.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "flow/hud/hud.h"
#include "flow/level/new_level_editor.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/particles/particle_emitter.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"

namespace {

using PagePermission = bool (CEditorPage::*)() const;

}  // namespace

// Taking the permission as a member pointer lets one test serve the passes, each naming the query
// that applies to it. In editor mode a missing current page refuses the pass; outside it the
// permission is not asked.
bool CBaseGame::PassDraws(PagePermission permission) const {
    if (EditorModeFlag) {
        const CEditorPage* page = CurrentPage();
        if (!page || !(page->*permission)()) return false;
    }
    // At a fixed resolution the game draws into the level target, which the direct scene
    // pass then shows instead.
    return !((RenderPassFlags & kPassMainScene) && !LevelTargetPass && Settings.UseFixedResolution);
}

void CBaseGame::RenderModels() {
    if (!PassDraws(&CEditorPage::AllowModelPass)) return;
    if (CLevelMap* level = LevelContainerCurrentLevel()) level->RenderModels();
    if (g_pEntityManager) g_pEntityManager->RenderModels(GetCurrentLevelId());
}

void CBaseGame::RenderFlaggedModels() {
    if (!PassDraws(&CEditorPage::AllowFlaggedModelPass)) return;
    if (g_pEntityManager) g_pEntityManager->RenderFlaggedModels(GetCurrentLevelId());
}

void CBaseGame::RenderEffects() {
    if (!PassDraws(&CEditorPage::AllowEffectsPass)) return;
    if (CLevelMap* level = LevelContainerCurrentLevel()) level->RenderNodeSprites();
    if (g_pEntityManager) g_pEntityManager->RenderEffects(GetCurrentLevelId());
    if (g_pSharedParticleEmitter) g_pSharedParticleEmitter->RenderSprite();
}

void CBaseGame::RenderSpritesAndInterface() {
    if (EditorModeFlag && !(CurrentPage() && CurrentPage()->AllowSpriteAndInterfacePass())) return;
    // This comes before PassDraws because at a fixed resolution that test refuses the main scene
    // pass, and the border and the target's placement would then be left out.
    if (Settings.UseFixedResolution && !LevelTargetPass && !EditorModeFlag) {
        if (g_pFrontEnd) g_pFrontEnd->RenderBorder();
        PlaceLevelTarget();
    }
    if (!PassDraws(&CEditorPage::AllowSpriteAndInterfacePass)) return;
    if (CLevelMap* level = LevelContainerCurrentLevel()) level->RenderBackgroundLayers();
    if (g_pFrontEnd) g_pFrontEnd->Render();
    if (g_pHUD && ShowsHud()) g_pHUD->Render();
    if (g_pEntityManager) g_pEntityManager->RenderSprites();
    if (!EditorModeFlag && g_pDXGUIText) g_pDXGUIText->Render();
}

// The target's picture, enlarged by the chain's up-scaling zoom, stands in the middle of the
// window. Its frame enlarges about its own centre, so its corner is placed for the picture as
// drawn before the zoom.
void CBaseGame::PlaceLevelTarget() const {
    g_LevelTargetPlacement.zoom = std::max(PostProcessUpscale, 1);
    // With a 1920 by 1080 window, a 640 by 360 target and a zoom of 2, the corner is (640, 360);
    // enlarged about its centre, the picture covers 1280 by 720 from (320, 180). Halving in
    // integers before the cast keeps the corner on a whole pixel.
    g_LevelTargetPlacement.x = static_cast<float>((Settings.WindowWidth - LevelTargetWidth) / 2);
    g_LevelTargetPlacement.y = static_cast<float>((Settings.WindowHeight - LevelTargetHeight) / 2);
}

// Play mode shows the HUD whatever the front end says; in other modes the front end decides. The
// frame update asks the same question, so a hidden HUD is not updated either.
bool CBaseGame::ShowsHud() const {
    if (g_pGameState && g_pGameState->GetMode() == ModeNumber(GameMode::Play)) return true;
    return g_pFrontEnd && g_pFrontEnd->ShowsHud();
}

// An empty result means no current level, which keeps that case apart from every possible id.
std::optional<int32_t> CBaseGame::GetCurrentLevelId() const {
    const CLevelMap* level = LevelContainerCurrentLevel();
    if (!level) return std::nullopt;
    return level->m_levelId;
}

// The whole-number counterpart of GetRenderSize, with the same choice of source; without a device
// the rectangle is empty.
gfx::Rect CBaseGame::GetViewportRect() const {
    if (Settings.UseFixedResolution && !EditorModeFlag) return gfx::Rect{0, 0, Settings.ProjectWidth, Settings.ProjectHeight};
    const gfx::Device* device = framework::GetDevice();
    if (device == nullptr) return gfx::Rect{0, 0, 0, 0};
    const gfx::SurfaceDesc backBuffer = device->GetBackBufferDesc();
    return gfx::Rect{0, 0, static_cast<int32_t>(backBuffer.width), static_cast<int32_t>(backBuffer.height)};
}

// The size the percentages refer to: the project's at a fixed resolution in game mode, else
// the back buffer's.
CVector2 CBaseGame::GetRenderSize() const {
    if (Settings.UseFixedResolution && !EditorModeFlag) {
        return {static_cast<float>(Settings.ProjectWidth), static_cast<float>(Settings.ProjectHeight)};
    }
    const gfx::Device* device = framework::GetDevice();
    if (!device) return {0, 0};
    const gfx::SurfaceDesc backBuffer = device->GetBackBufferDesc();
    return {static_cast<float>(backBuffer.width), static_cast<float>(backBuffer.height)};
}

// A width of 0 or less selects the render size and ignores the height given. At 1280 by 720, (50,
// 25) percent becomes (640, 180) pixels; z passes through unscaled.
CVector3 CBaseGame::PercentToPixels(const CVector3& percent, float width, float height) const {
    const CVector2 size = width > 0 ? CVector2{width, height} : GetRenderSize();
    return {percent.x * 0.01f * size.x, percent.y * 0.01f * size.y, percent.z};
}

// The inverse of PercentToPixels, with the same rule for the width.
CVector3 CBaseGame::PixelsToPercent(const CVector3& pixels, float width, float height) const {
    const CVector2 size = width > 0 ? CVector2{width, height} : GetRenderSize();
    return {pixels.x / size.x * 100.0f, pixels.y / size.y * 100.0f, pixels.z};
}

// A 1920 by 1080 render size against a 1280 by 720 design gives 1.5 on both axes; neither design
// size may be 0.
CVector2 CBaseGame::GetResolutionScale(float designWidth, float designHeight) const {
    const CVector2 size = GetRenderSize();
    return {size.x / designWidth, size.y / designHeight};
}
