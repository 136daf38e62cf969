/*
 * Checks when the base game's render passes reach the entities, using one probe entity that counts
 * how often its effects and its sprite are drawn. Drawn runs both passes once and returns the rise
 * of the two counters, so each expectation reads as effects, then sprites. The outcome depends on
 * globals that the tests set: the editor flag and current page, the pass flags and the level
 * target. Two plain tests cover size conversion and a device change, and reset the flow globals
 * themselves.
 */
#include <gtest/gtest.h>

#include "engine/graphics/sprite.h"
#include "engine/render/frame_state.h"
#include "engine/render/render_globals.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/project/behaviour_library.h"
#include "flow/project/project.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "tests/game/entities/probe_world.h"

namespace {

// A base game whose passes reach one probe entity with a sprite and effects.
class RenderPasses : public probe::World {
protected:
    void SetUp() override {
        World::SetUp();
        entity = &Create<probe::Scenery>(0).Place(1);
        entity->SetSprite(&sprite);
    }
    void TearDown() override {
        // The sprite belongs to the fixture, so the entity lets go of it before the world is taken
        // down.
        entity->SetSprite(nullptr);
        // The tests create pages with new and leave them in the global table. They are freed here,
        // and the slots cleared so that no later test meets a dangling page.
        for (CEditorPage*& page : g_EditorPages.pages) {
            delete page;
            page = nullptr;
        }
        RenderPassFlags = 0;
        LevelTargetPass = false;
        World::TearDown();
    }
    // Effects and sprites drawn by one call of each pass.
    std::pair<int32_t, int32_t> Drawn() {
        const auto before = std::pair{entity->drawn.effects, entity->drawn.sprites};
        game.RenderEffects();
        game.RenderSpritesAndInterface();
        return {entity->drawn.effects - before.first, entity->drawn.sprites - before.second};
    }

    CBaseGame game;
    CSprite sprite;
    probe::Scenery* entity = nullptr;
};

TEST_F(RenderPasses, InEditorModeTheCurrentPageDecides) {
    EditorModeFlag = true;
    EXPECT_EQ(Drawn(), (std::pair<int32_t, int32_t>{0, 0}));
    g_EditorPages.pages[4] = new CBehaviourLibrary;
    g_EditorPages.current = 4;
    // The behaviour library lets effects through but no sprites; the project page further down
    // stops both.
    EXPECT_EQ(Drawn(), (std::pair<int32_t, int32_t>{1, 0}));
    g_EditorPages.current = 0;
    g_EditorPages.pages[0] = new CProject;
    EXPECT_EQ(Drawn(), (std::pair<int32_t, int32_t>{0, 0}));
    EditorModeFlag = false;
    // Outside the editor the project page is still current but no longer has a say.
    EXPECT_EQ(Drawn(), (std::pair<int32_t, int32_t>{1, 1}));
}

TEST_F(RenderPasses, AtAFixedResolutionTheDirectScenePassDrawsNothing) {
    EditorModeFlag = false;
    game.Settings.UseFixedResolution = 1;
    RenderPassFlags = kPassMainScene;
    EXPECT_EQ(Drawn(), (std::pair<int32_t, int32_t>{0, 0}));
    LevelTargetPass = true;
    EXPECT_EQ(Drawn(), (std::pair<int32_t, int32_t>{1, 1}));
    game.Settings.UseFixedResolution = 0;
    // The pass flag is still set, so it is the fixed resolution that makes the direct scene pass
    // draw nothing.
    LevelTargetPass = false;
    EXPECT_EQ(Drawn(), (std::pair<int32_t, int32_t>{1, 1}));
}

TEST(RenderSizes, PercentagesAndPixelsAgainstAReferenceOrTheProjectSize) {
    CBaseGame game;
    // 50 percent of 1280 is 640 and 25 percent of 720 is 180; z is passed through unscaled.
    const CVector3 pixels = game.PercentToPixels({50, 25, 0.5f}, 1280, 720);
    EXPECT_FLOAT_EQ(pixels.x, 640);
    EXPECT_FLOAT_EQ(pixels.y, 180);
    EXPECT_FLOAT_EQ(pixels.z, 0.5f);
    const CVector3 percent = game.PixelsToPercent({640, 180, 0}, 1280, 720);
    EXPECT_FLOAT_EQ(percent.x, 50);
    EXPECT_FLOAT_EQ(percent.y, 25);
    EditorModeFlag = false;
    game.Settings.UseFixedResolution = 1;
    game.Settings.ProjectWidth = 640;
    game.Settings.ProjectHeight = 360;
    // A reference of 0 by 0 stands for the project size, here 640 by 360, so 50 percent gives 320
    // and 180.
    const CVector3 fixed = game.PercentToPixels({50, 50, 0}, 0, 0);
    EXPECT_FLOAT_EQ(fixed.x, 320);
    EXPECT_FLOAT_EQ(fixed.y, 180);
    // The project size over the given size: 640 / 1280 and 360 / 720 are both 0.5.
    const CVector2 scale = game.GetResolutionScale(1280, 720);
    EXPECT_FLOAT_EQ(scale.x, 0.5f);
    EXPECT_FLOAT_EQ(scale.y, 0.5f);
    ResetFlowGlobals();
}

TEST(EditorPages, ADeviceChangeReachesEveryPageAndMarksFiveFrames) {
    auto* project = new CProject;
    g_EditorPages.pages[0] = project;
    // Zeroed first, so that the 5 below can only come from the call.
    DeviceResetGuard = 0;
    PagesOnDestroyLostReset();
    EXPECT_TRUE(project->DeviceChanged());
    EXPECT_EQ(DeviceResetGuard, 5);
    delete project;
    g_EditorPages.pages[0] = nullptr;
    ResetFlowGlobals();
}

}  // namespace
