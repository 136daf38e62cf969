/*
 * Checks how level settings and the screen's size become a chain of post-process steps. Tests fill
 * in a level, build the chain, then read the steps back from shared state, along with the global
 * upscale factor. They cover the effect table, the order of steps, the parameters each step
 * receives and the choice of upscaling steps. Because the chain and the factor outlive a test, the
 * fixture clears them around each one.
 */
#include "flow/level/level_post_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/post_process.h"
#include "flow/flow_globals.h"
#include "game/level/level_map.h"

namespace {

struct Step {
    std::u16string effect;
    float p[8];
};

class LevelPostProcessChain : public ::testing::Test {
protected:
    void SetUp() override { ClearPostProcessChain(); }
    void TearDown() override {
        ClearPostProcessChain();
        ResetFlowGlobals();
    }

    static int32_t Effect(const char16_t* name) { return FindBuiltInPostEffect(name); }

    // Starts from an empty chain on each call, so a test can build several in a loop. The last
    // chain stays in place afterwards, which lets callers go on to read the parameters of its
    // steps.
    std::vector<int32_t> BuiltEffects(const PostProcessScreen& screen = {}) {
        ClearPostProcessChain();
        BuildLevelPostProcessChain(level, screen);
        std::vector<int32_t> effects;
        for (int32_t i = 0; i < GetPostProcessStepCount(); ++i) effects.push_back(GetPostProcessStep(i)->effectIndex);
        return effects;
    }

    CLevelMap level;
};

TEST_F(LevelPostProcessChain, EveryBuiltInStepFindsItsEffectInTheTable) {
    for (const char16_t* name :
         {u"PP_ColorDownFilter4.fx", u"PP_ColorBrightPass.fx", u"PP_ColorBloomH.fx", u"PP_ColorBloomV.fx",
          u"PP_ColorUpFilter4.fx", u"PP_ColorCombine4.fx", u"PP_ColorGBlurH.fx", u"PP_ColorGBlurV.fx",
          u"PP_DofCombine.fx", u"PP_ColorToneMap.fx", u"PP_ScanLines.fx", u"PP_ColorUp4.fx", u"PP_ColorUp2.fx"}) {
        EXPECT_GE(Effect(name), 0) << std::string(name, name + std::char_traits<char16_t>::length(name));
    }
    // The short built-in name need not match the file name: this one leads to the table entry of
    // PP_ColorUpFilter2.fx.
    EXPECT_EQ(Effect(u"PP_ColorUp2.fx"), FindPostProcessEffect(u"Post\\PP_ColorUpFilter2.fx"));
    // An unknown name gives -1, which is why the loop above accepts zero and up.
    EXPECT_EQ(Effect(u"PP_Missing.fx"), -1);
}

TEST_F(LevelPostProcessChain, ALevelWithNothingOnHasAnEmptyChainAndNoUpscale) {
    // Starting from 8 proves that the build writes the factor itself, even when it adds no steps.
    PostProcessUpscale = 8;
    EXPECT_TRUE(BuiltEffects().empty());
    EXPECT_EQ(PostProcessUpscale, 1);
}

TEST_F(LevelPostProcessChain, StepsComeInOrderCustomBloomDepthToneScanUpscale) {
    // Negative entries leave a slot unused, whatever their value, while 0 is a valid effect index.
    // These four slots therefore give two steps, 3 and then 0.
    level.m_settings.postProcessEffect = {-1, 3, -5, 0};
    level.m_settings.bloomOn = level.m_settings.depthOfFieldOn = 1;
    level.m_settings.toneMappingOn = level.m_settings.scanLinesOn = 1;
    const int32_t down = Effect(u"PP_ColorDownFilter4.fx"), up = Effect(u"PP_ColorUpFilter4.fx");
    const std::vector<int32_t> expected = {3,
                                           0,  // custom slots 1 and 3
                                           down,
                                           down,
                                           Effect(u"PP_ColorBrightPass.fx"),
                                           Effect(u"PP_ColorBloomH.fx"),
                                           Effect(u"PP_ColorBloomV.fx"),
                                           up,
                                           Effect(u"PP_ColorCombine4.fx"),
                                           down,
                                           Effect(u"PP_ColorGBlurH.fx"),
                                           Effect(u"PP_ColorGBlurV.fx"),
                                           up,
                                           Effect(u"PP_DofCombine.fx"),
                                           Effect(u"PP_ColorToneMap.fx"),
                                           Effect(u"PP_ScanLines.fx")};
    // Sixteen steps fill the chain: the up-scaling step finds no room, so nothing is enlarged.
    EXPECT_EQ(BuiltEffects({true, 1080, 360, 0.0f, 0.0f}), expected);
    EXPECT_EQ(PostProcessUpscale, 1);
}

TEST_F(LevelPostProcessChain, ParametersReachTheirPairs) {
    LevelSettings& s = level.m_settings;
    // Only the first slot is used, so the chain is this custom step, then tone mapping, then scan
    // lines. Indices 0, 1 and 2 below rely on that.
    s.postProcessEffect = {2, -1, -1, -1};
    s.postProcessParameters[0][0] = 0.1f;
    s.postProcessParameters[0][1] = 0.2f;
    s.postProcessParameters[0][2] = 0.3f;
    s.postProcessParameters[0][3] = 0.4f;
    s.toneMappingOn = s.scanLinesOn = 1;
    s.toneMappingLevel = 0.6f;
    // With the first value false the two heights have no effect. The last two values are the ones
    // expected back in the scan lines' second parameter.
    BuildLevelPostProcessChain(level, {false, 0, 0, 1280.0f, 720.0f});
    ASSERT_EQ(GetPostProcessStepCount(), 3);
    const PostProcessStep* custom = GetPostProcessStep(0);
    EXPECT_EQ(custom->parameter0.x, 0.1f);
    EXPECT_EQ(custom->parameter0.y, 0.2f);
    EXPECT_EQ(custom->parameter0.z, 0.3f);
    EXPECT_EQ(custom->parameter0.w, 0.4f);
    EXPECT_EQ(custom->parameter1.x, 0.0f);
    // Tone mapping and scan lines both take the tone-mapping level; the scan lines the screen.
    EXPECT_EQ(GetPostProcessStep(1)->parameter0.x, 0.6f);
    const PostProcessStep* scan = GetPostProcessStep(2);
    EXPECT_EQ(scan->parameter0.x, 0.6f);
    EXPECT_EQ(scan->parameter1.x, 1280.0f);
    EXPECT_EQ(scan->parameter1.y, 720.0f);
}

TEST_F(LevelPostProcessChain, DepthOfFieldFocusFallsWithDistanceAndStopsAtMinusOne) {
    level.m_settings.depthOfFieldOn = 1;
    // The focus is 1 minus the distance over 1000, held at -1 from below. A distance of 500 gives
    // 0.5, and 3000 would give -2 but stops at -1.
    const struct { float distance, focus; } cases[] = {{0.0f, 1.0f}, {1000.0f, 0.0f}, {3000.0f, -1.0f}, {500.0f, 0.5f}};
    for (const auto& c : cases) {
        level.m_settings.depthOfFieldDistance = c.distance;
        // Depth of field alone makes five steps, with the combining step last at index 4. The
        // assertion stops the test before that index is read from a shorter chain.
        ASSERT_EQ(BuiltEffects().size(), 5u);
        const PostProcessStep* combine = GetPostProcessStep(4);
        EXPECT_NEAR(combine->parameter0.z, c.focus, 1e-6f) << c.distance;
        EXPECT_EQ(combine->parameter0.w, -1.0f);
        EXPECT_EQ(combine->parameter0.x, 0.0f);
    }
}

TEST_F(LevelPostProcessChain, BloomTakesThresholdAndBlur) {
    level.m_settings.bloomOn = 1;
    level.m_settings.brightPassThreshold = 0.3f;
    level.m_settings.bloomBlur = 2.5f;
    // With bloom alone the bright pass is step 2, after two down-filter steps. The horizontal and
    // vertical blurs are steps 3 and 4, and the combining step is 6. Both blurs take the same blur
    // value.
    ASSERT_EQ(BuiltEffects().size(), 7u);
    EXPECT_EQ(GetPostProcessStep(2)->parameter0.x, 0.3f);
    EXPECT_EQ(GetPostProcessStep(3)->parameter0.x, 2.5f);
    EXPECT_EQ(GetPostProcessStep(4)->parameter0.x, 2.5f);
    EXPECT_EQ(GetPostProcessStep(6)->parameter0.x, 1.0f) << "the blurred picture is added at full weight";
}

TEST_F(LevelPostProcessChain, FixedResolutionUpscalesByWholeFactors) {
    const int32_t four = Effect(u"PP_ColorUp4.fx"), two = Effect(u"PP_ColorUp2.fx");
    // The factor is the product of the steps chosen. Heights 1080 and 360 have a ratio of 3 and
    // get one doubling, while 720 and 80 have a ratio of 9 and get 4 times 2, which is 8. Heights
    // 1080 and 768 do not reach a ratio of 2, so nothing is added. A project height of 0 also
    // gives no steps and a factor of 1.
    const struct {
        int32_t window, project;
        std::vector<int32_t> steps;
        int32_t factor;
    } cases[] = {
        {1080, 360, {two}, 2},
        {1080, 768, {}, 1},
        {720, 180, {four}, 4},
        {720, 80, {four, two}, 8},
        {2000, 100, {four, four}, 16},
        {4000, 100, {four, four, four}, 64},
        {1080, 0, {}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuiltEffects({true, c.window, c.project, 0.0f, 0.0f}), c.steps) << c.window << "/" << c.project;
        EXPECT_EQ(PostProcessUpscale, c.factor) << c.window << "/" << c.project;
    }
    // The same heights gave three steps above, so the empty chain here comes from the flag alone.
    EXPECT_TRUE(BuiltEffects({false, 4000, 100, 0.0f, 0.0f}).empty());
    EXPECT_EQ(PostProcessUpscale, 1);
}

}  // namespace
