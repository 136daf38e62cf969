/*
 * Checks how the flow's GetElapsedTime turns the framework's frame time into game time: slow
 * motion scales it first, then a result of one second or more is replaced by 0.0166. A frame of
 * known length is rendered before each reading, and the slow motion comes from the fields of the
 * global base game. The TimeScale tests need no device and work on a local CBaseGame.
 */
#include <gtest/gtest.h>

#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/render_step.h"
#include "platform/framework/timing.h"
#include "tests/flow/game_fixture.h"

namespace {

class ElapsedTime : public zovk::test::GameFixture {
protected:
    // One rendered frame that lasts exactly this long.
    static void RunFrameOf(float seconds) {
        // The constant time has to be set before the render step, which is what makes it the
        // elapsed time.
        framework::SetConstantFrameTime(true, seconds);
        framework::Render3DEnvironment();
        ASSERT_EQ(framework::GetElapsedTime(), seconds);
    }
};

TEST_F(ElapsedTime, ScalesTheFrameBySlowMotionAndCountsLongFramesAsOneSixtieth) {
    // The limit is tested after scaling: 1.5 s at 0.5 gives 0.75 and stays, while 0.5 s at 2 gives
    // exactly 1.0 and becomes 0.0166. The last case, 0.01665, shows that frames slightly above
    // 0.0166 are not cut down to it.
    const struct {
        float frame;
        float slowMotionTime;
        float slowMotionScale;
        bool realTime;
        float expected;
    } cases[] = {
        {1.5f, 0.0f, 1.0f, false, 0.0166f},
        {1.5f, 2.0f, 0.5f, false, 0.75f},
        // Real time ignores slow motion, so the long frame counts as 0.0166 again.
        {1.5f, 2.0f, 0.5f, true, 0.0166f},
        {1.0f, 0.0f, 1.0f, false, 0.0166f},
        {0.99f, 0.0f, 1.0f, false, 0.99f},
        // A scale above 1 can make a short frame long.
        {0.5f, 1.0f, 2.0f, false, 0.0166f},
        {0.04f, 1.0f, 0.25f, false, 0.01f},
        {0.04f, 1.0f, 0.25f, true, 0.04f},
        // Slow motion that has run out no longer scales.
        {0.04f, 0.0f, 0.25f, false, 0.04f},
        {0.01665f, 0.0f, 1.0f, false, 0.01665f},
    };
    ASSERT_EQ(framework::CreateDevice(0, true, 64, 64, {}, {}), os::S_OK);
    g_pBaseGame = new CBaseGame;
    for (const auto& c : cases) {
        RunFrameOf(c.frame);
        g_pBaseGame->SlowMotionTime = c.slowMotionTime;
        g_pBaseGame->SlowMotionScale = c.slowMotionScale;
        EXPECT_FLOAT_EQ(GetElapsedTime(c.realTime), c.expected)
            << c.frame << " s, slow motion " << c.slowMotionTime << " s at " << c.slowMotionScale
            << (c.realTime ? ", real time" : "");
    }
}

TEST_F(ElapsedTime, WithoutABaseGameTheFrameIsUnscaled) {
    ASSERT_EQ(framework::CreateDevice(0, true, 64, 64, {}, {}), os::S_OK);
    RunFrameOf(1.5f);
    EXPECT_FLOAT_EQ(GetElapsedTime(false), 0.0166f);
    RunFrameOf(0.25f);
    EXPECT_FLOAT_EQ(GetElapsedTime(false), 0.25f);
}

// The time must be above zero for the scale to count, so 0 and -1 both give 1, while 0.001 already
// gives the scale.
TEST(TimeScale, IsTheSlowMotionScaleOnlyWhileSlowMotionLasts) {
    const struct {
        float time;
        float scale;
        float expected;
    } cases[] = {
        {0.0f, 0.25f, 1.0f},
        {-1.0f, 0.25f, 1.0f},
        {0.001f, 0.25f, 0.25f},
        {3.0f, 2.0f, 2.0f},
    };
    for (const auto& c : cases) {
        CBaseGame game;
        game.SetSlowMotion(c.time, c.scale);
        EXPECT_FLOAT_EQ(game.GetTimeScale(), c.expected) << c.time << " s at " << c.scale;
    }
}

TEST(TimeScale, ResetTimeEffectsEndsMicroPauseAndSlowMotion) {
    CBaseGame game;
    game.SetSlowMotion(2.0f, 0.5f);
    game.MicroPauseTime = 0.3f;
    game.ResetTimeEffects();
    EXPECT_EQ(game.MicroPauseTime, 0.0f);
    EXPECT_EQ(game.SlowMotionTime, 0.0f);
    EXPECT_EQ(game.SlowMotionScale, 1.0f);
    EXPECT_EQ(game.GetTimeScale(), 1.0f);
}

}  // namespace
