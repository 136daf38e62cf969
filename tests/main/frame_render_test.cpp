/*
 * Drives the frame renderer on a null device and compares the passes, sprite batches, texts and
 * clears it produces with expected lists. The fixture's game records an event as each pass is
 * called, and TakeEvents hands over the list and empties it, so a test has to drop the events of
 * earlier frames before it compares. Some tests call FrameRender with one set of pass flags,
 * others OnFrameRender, which picks the passes itself from the lights and the level target. The
 * onPass hook looks at device and global state in the middle of a frame, which can't be seen once
 * the frame has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/lines.h"
#include "engine/graphics/render_target.h"
#include "engine/models/models_globals.h"
#include "engine/render/frame_state.h"
#include "engine/render/post_process.h"
#include "engine/render/render_globals.h"
#include "main/device_callbacks.h"
#include "main/entry_globals.h"
#include "main/frame_render.h"
#include "main/frame_resources.h"
#include "platform/os/text.h"
#include "tests/main/frame_fixture.h"

namespace {

using zovk::test::Events;

class FrameRendering : public zovk::test::FrameFixture {
protected:
    // The first frame after start draws nothing; this one goes by.
    void SkipFirstFrame(gfx::NullDevice& device) {
        FrameRender(device, kPassMainScene, 0.0, 0.0f, gfx::MatrixIdentity(), gfx::MatrixIdentity());
        TakeEvents();
    }
    // Compares the start of the event up to the flags, so the layer, space and model numbers that
    // follow don't matter.
    bool RanPass(const Events& seen, int32_t flags) const {
        const std::string models = os::FormatNarrow("RenderModels flags=0x%X", flags);
        for (const std::string& event : seen) {
            if (event.rfind(models, 0) == 0) return true;
        }
        return false;
    }
};

// The batches every scene pass but the shadow one draws after its models, for a pass's flags
// (and the model number the deferred models raise).
Events SceneBatches(int32_t flags) {
    const auto pass = [flags](const char* name, int layer, int space, int model) {
        return os::FormatNarrow("%s flags=0x%X layer=%d space=%d model=%d", name, flags, layer, space, model);
    };
    // The model number is 0 until the flagged models raise it to 1, and the last interface batch
    // still sees that 1. Layer and space are part of the expected text, so a batch drawn with the
    // right sprite flags but the wrong globals also fails.
    return {"sprite:begin 0x140", pass("RenderSpritesAndInterface", 0, 1, 0), "sprite:end",
            "sprite:begin 0x144", pass("RenderSpritesAndInterface", 0, 0, 0), "sprite:end",
            "sprite:begin 0x194", pass("RenderSpritesAndInterface", 1, 0, 0), "sprite:end",
            "sprite:begin 0x194", pass("RenderEffects", 1, 0, 0),             "sprite:end",
            "sprite:begin 0x184", pass("RenderEffects", 0, 0, 0),             "sprite:end",
            pass("RenderFlaggedModels", 0, 0, 1),
            "sprite:begin 0x150", pass("RenderSpritesAndInterface", 1, 1, 1), "sprite:end"};
}

Events Join(Events first, const Events& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(FrameRendering, EachPassFlagDrawsItsPassesAndBatchesInOrder) {
    gfx::NullDevice& device = MakeDevice();
    RecordSprites();
    SkipFirstFrame(device);
    const Events texts = {"text:begin 0x30", "text:end"};
    struct Case {
        int32_t flags;
        bool spotInSlotZero;
        Events expected;
    };
    // Without a post-process chain the texts follow the models of the main scene directly; the
    // level target pass draws the same batches but no texts, and the shadow pass draws models
    // alone.
    const Case cases[] = {
        {kPassMainScene, false,
         Join(Join({"RenderModels flags=0x1 layer=1 space=1 model=0"}, texts), SceneBatches(kPassMainScene))},
        {kPassRenderToTexture | kPassLevelTarget, false,
         Join({"RenderModels flags=0x30 layer=1 space=1 model=0"}, SceneBatches(0x30))},
        {kPassShadowMap, false, {"RenderModels flags=0x2 layer=1 space=1 model=0"}},
        {kPassShadowMap, true, {"RenderModels flags=0x2 layer=1 space=1 model=2"}},
    };
    for (const Case& c : cases) {
        // The spot light turns the shadow pass's model number from 0 into 2, even though it casts
        // no shadow itself. Nothing takes it out of its slot again, so this case has to stay last.
        if (c.spotInSlotZero) lights->Place(0, kLightSpot, false);
        // The models' event reports these two globals, and the batches of the case before have
        // changed them. Setting them here makes the expected layer=1 space=1 independent of the
        // order of cases.
        CurrentSpriteLayer = 1;
        CurrentSpriteSpace = 1;
        FrameRender(device, c.flags, 0.0, 0.0f, gfx::MatrixIdentity(), gfx::MatrixIdentity());
        EXPECT_EQ(TakeEvents(), c.expected) << "flags 0x" << std::hex << c.flags;
        EXPECT_FALSE(device.IsInScene());
    }
}

TEST_F(FrameRendering, WithAChainTheTextsComeAfterItsPictureOnTheBackBuffer) {
    gfx::NullDevice& device = MakeDevice();
    RecordSprites();
    SkipFirstFrame(device);
    AddPostProcessStep(FindPostProcessEffect(u"Post\\PP_ColorInverse.fx"), 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(GetPostProcessStepCount(), 1);
    gfx::Surface* backBuffer = nullptr;
    // The surface comes with a reference, which the test gives back at its end. Holding it also
    // keeps the pointer valid for the comparisons below.
    ASSERT_EQ(device.GetRenderTarget(0, &backBuffer), os::S_OK);
    // Starts as true, so the test also fails if the hook never sees the models being drawn.
    bool sceneOnBackBuffer = true;
    game->onPass = [&](const std::string& pass) {
        if (pass != "RenderModels") return;
        gfx::Surface* bound = nullptr;
        device.GetRenderTarget(0, &bound);
        // With a step in the chain the scene must go to another target. The surface bound during
        // the model pass is compared with the back buffer, and its reference is released before
        // the pass goes on.
        sceneOnBackBuffer = bound == backBuffer;
        gfx::ReleaseAndClear(bound);
    };
    CurrentSpriteLayer = 1;
    CurrentSpriteSpace = 1;
    FrameRender(device, kPassMainScene, 0.0, 0.0f, gfx::MatrixIdentity(), gfx::MatrixIdentity());
    // Here the texts move from behind the models to the very end, after the scene batches, so the
    // effects of the chain don't touch them.
    const Events expected = Join(Join({"RenderModels flags=0x1 layer=1 space=1 model=0"}, SceneBatches(kPassMainScene)),
                                 {"text:begin 0x30", "text:end"});
    EXPECT_EQ(TakeEvents(), expected);
    EXPECT_FALSE(sceneOnBackBuffer);
    gfx::Surface* after = nullptr;
    device.GetRenderTarget(0, &after);
    EXPECT_EQ(after, backBuffer);
    EXPECT_FALSE(device.IsInScene());
    gfx::ReleaseAndClear(after);
    gfx::ReleaseAndClear(backBuffer);
}

TEST_F(FrameRendering, ClearsWithTheBackgroundColourOrTheShadowColour) {
    gfx::NullDevice& device = MakeDevice();
    SkipFirstFrame(device);
    struct Case {
        int32_t flags;
        float background[4];
        uint32_t cleared;
    };
    // Channels are clamped to 0..1, scaled by 255 and rounded, with alpha in the top byte: 1.2
    // gives FF, 0.5 gives 127.5 and so 80, -0.1 gives 00, which with alpha 0 makes 0x00FF8000. The
    // shadow pass ignores the background, here white, and clears to its own colour.
    const Case cases[] = {
        {kPassMainScene, {1.2f, 0.5f, -0.1f, 0.0f}, 0x00FF8000},
        {kPassMainScene, {75.0f / 255.0f, 75.0f / 255.0f, 85.0f / 255.0f, 0.0f}, 0x004B4B55},
        {kPassMainScene, {0.0f, 0.0f, 1.0f, 1.0f}, 0xFF0000FF},
        {kPassShadowMap, {1.0f, 1.0f, 1.0f, 1.0f}, 0x000000FF},
    };
    for (const Case& c : cases) {
        std::copy(std::begin(c.background), std::end(c.background), BackgroundColour);
        FrameRender(device, c.flags, 0.0, 0.0f, gfx::MatrixIdentity(), gfx::MatrixIdentity());
        EXPECT_EQ(device.GetLastClear().colour, c.cleared) << c.background[0];
    }
}

TEST_F(FrameRendering, TheFirstFrameAndTheFrameAfterADestroyDrawNothingButTheClear) {
    gfx::NullDevice& first = MakeDevice();
    // The count is taken before the frame because making the device may already have cleared; the
    // first frame must add nothing to it, not even a clear.
    const uint32_t clears = first.GetCounters().clears;
    FrameRender(first, kPassMainScene, 0.0, 0.0f, gfx::MatrixIdentity(), gfx::MatrixIdentity());
    EXPECT_EQ(first.GetCounters().clears, clears);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(SceneCleared) << "the background video waits for the first cleared scene";

    // Replacing the device sets SkipNextFrame. The first frame on the new device still clears,
    // unlike the first frame of the run, but begins no scene; it also uses up the flag, so the
    // frame after it draws its models again.
    gfx::NullDevice& second = MakeDevice();
    EXPECT_TRUE(SkipNextFrame);
    FrameRender(second, kPassMainScene, 0.0, 0.0f, gfx::MatrixIdentity(), gfx::MatrixIdentity());
    EXPECT_EQ(second.GetCounters().clears, 1u);
    EXPECT_TRUE(SceneCleared);
    EXPECT_EQ(second.GetCounters().scenesBegun, 0u);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(SkipNextFrame);
    FrameRender(second, kPassMainScene, 0.0, 0.0f, gfx::MatrixIdentity(), gfx::MatrixIdentity());
    EXPECT_TRUE(RanPass(TakeEvents(), kPassMainScene));
}

TEST_F(FrameRendering, TheLastShadowCastingLightCastsTheShadowWhenItIsASpotLight) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, bool>> lights;  // kind, casts a shadow
        bool shadowPass;
    };
    // The last casting light decides alone. In the fourth case the spot light casts too, but the
    // point light in the slot after it takes its place and there is no shadow pass at all.
    const Case cases[] = {
        {"no lights", {}, false},
        {"a spot light that casts none", {{kLightSpot, false}}, false},
        {"a casting spot light", {{kLightSpot, true}}, true},
        {"a casting point light after it", {{kLightSpot, true}, {kLightPoint, true}}, false},
        {"a casting spot light after a point light", {{kLightPoint, true}, {kLightSpot, true}}, true},
    };
    gfx::NullDevice& device = MakeDevice();
    // Uses up the frame that draws nothing, so that the first case already gets a full one.
    OnFrameRender(device, 0.0, 0.0f);
    for (const Case& c : cases) {
        delete lights;
        // A new manager for each case leaves no lights from the case before in its slots. Both the
        // global and the fixture's pointer must change, as the old manager is gone.
        g_pLightManager = lights = new zovk::test::ShadowLightManager;
        std::vector<CLight*> placed;
        for (size_t slot = 0; slot < c.lights.size(); ++slot) {
            placed.push_back(lights->Place(static_cast<int32_t>(slot), c.lights[slot].first, c.lights[slot].second));
        }
        bool shadowBound = false;
        // The shadow texture is bound just while the main scene draws, so it has to be looked at
        // from inside that pass. After the frame the effect must have let go of it, which is
        // checked below.
        game->onPass = [&](const std::string& pass) {
            gfx::EffectTexture shadow;
            const bool main = (RenderPassFlags & kPassMainScene) != 0;
            if (pass == "RenderModels" && main && g_FrameResources.shadowEffect &&
                os::Succeeded(g_FrameResources.shadowEffect->GetTexture("textureShadow", shadow))) {
                shadowBound = !shadow.IsNull() && g_ModelRenderState.shadowTexture.texture != nullptr;
            }
        };
        TakeEvents();
        OnFrameRender(device, 0.0, 0.0f);
        EXPECT_EQ(RanPass(TakeEvents(), kPassShadowMap), c.shadowPass) << c.name;
        EXPECT_EQ(shadowBound, c.shadowPass) << c.name;
        gfx::EffectTexture after;
        g_FrameResources.shadowEffect->GetTexture("textureShadow", after);
        EXPECT_TRUE(after.IsNull()) << c.name;
        for (size_t slot = 0; slot < placed.size(); ++slot) {
            // Choosing one light for the shadow must not switch off the flag of the others.
            EXPECT_EQ(placed[slot]->IsShadowActive(), c.lights[slot].second) << c.name << " slot " << slot;
        }
    }
    const gfx::Matrix expected = gfx::MatrixPerspectiveFovLH(0.8f, 1.0f, 5.84375f, 74800.0f);
    // Compares all sixteen elements row by row; i = 6, for example, is row 1, column 2.
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(g_FrameResources.lightProjection.m[i / 4][i % 4], expected.m[i / 4][i % 4]);
}

TEST_F(FrameRendering, WithTheLevelTargetOnEachLineSetIsDrawnInOnePassOnly) {
    gfx::NullDevice& device = MakeDevice();
    OnFrameRender(device, 0.0, 0.0f);
    const ScreenLineVertex line[2] = {{0, 0, 0, 1, 0xFFFFFFFF}, {10, 10, 0, 1, 0xFFFFFFFF}};
    std::vector<std::string> seen;
    game->onPass = [&](const std::string& pass) {
        // Layer 1 in space 1 is the last interface batch of a pass, so the counts show which lines
        // the pass has left undrawn.
        if (pass != "RenderSpritesAndInterface" || CurrentSpriteLayer != 1 || CurrentSpriteSpace != 1) return;
        seen.push_back(os::FormatNarrow("0x%X: %u %u", RenderPassFlags, GetLineSet(0)->buffer2D.GetLineCount(),
                                        GetLineSet(1)->buffer2D.GetLineCount()));
    };
    for (const bool levelTarget : {true, false}) {
        LevelTargetEnabled = levelTarget;
        // One line goes into each set before every frame, since drawing a set empties it.
        AddLines2D(line, 1, 0);
        AddLines2D(line, 1, 1);
        OnFrameRender(device, 0.0, 0.0f);
    }
    // With the level target on, pass 0x30 has drawn set 0 and left the line of set 1, which the
    // direct scene 0x1 then draws. With it off, the single pass 0x1 draws both sets.
    const std::vector<std::string> expected = {"0x30: 0 1", "0x1: 0 0", "0x1: 0 0"};
    EXPECT_EQ(seen, expected);
    EXPECT_NE(LevelRenderTarget->GetTexture(), nullptr);
}

}  // namespace
