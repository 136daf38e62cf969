/*
 * Drives the framework one frame at a time and checks what a frame does and in which order. The
 * fixture's callbacks write their names, times and elapsed steps into shared vectors, while the
 * null device counts presents and can pretend to be lost. Start sets all this up and must run
 * before a test that needs a device; the tests then call Render3DEnvironment by hand and read the
 * vectors, the counters and the message queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/callbacks.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/messages.h"
#include "platform/framework/render_step.h"
#include "platform/framework/timing.h"
#include "platform/framework/window.h"
#include "platform/gfx/null/null_device.h"
#include "tests/platform/framework/framework_fixture.h"

namespace {

using Events = std::vector<std::string>;

class FrameworkRenderStep : public zovk::test::FrameworkTest {
protected:
    // The options must be set before Init reads them, and the callbacks before the device is
    // created. Whatever creation itself posted or recorded is dropped at the end, so a test sees
    // only what its own frames cause.
    void Start(std::vector<const char*> options = {}) {
        CommandLine(std::move(options));
        framework::Init();
        framework::SetCallbackFrameMove([this](double time, float elapsed) {
            m_events.push_back("move");
            m_times.push_back(time);
            m_elapsed.push_back(elapsed);
        });
        framework::SetCallbackFrameRender([this](gfx::Device&, double, float) { m_events.push_back("render"); });
        framework::SetCallbackDeviceLost([this] { m_events.push_back("lost"); });
        framework::SetCallbackDeviceReset([this](gfx::Device&, const gfx::SurfaceDesc&) {
            m_events.push_back("reset");
            return os::S_OK;
        });
        // A failed ASSERT returns from Start only; the test that called it carries on.
        ASSERT_EQ(framework::CreateDevice(0, true, 800, 600, {}, {}), os::S_OK);
        TakeMessages();
        m_events.clear();
    }

    // Needs a device to exist. The cast to a reference throws if the device is of another kind, so
    // a wrong backend cannot go unnoticed.
    static gfx::NullDevice& Null() { return dynamic_cast<gfx::NullDevice&>(*framework::GetDevice()); }

    Events m_events;
    std::vector<double> m_times;
    std::vector<float> m_elapsed;
};

TEST_F(FrameworkRenderStep, MovesThenRendersThenPresents) {
    Start();
    framework::Render3DEnvironment();
    framework::Render3DEnvironment();
    EXPECT_EQ(m_events, (Events{"move", "render", "move", "render"}));
    EXPECT_EQ(Null().GetCounters().presents, 2u);
}

TEST_F(FrameworkRenderStep, ConstantFrameTimeFixesEveryFrame) {
    Start();
    framework::SetConstantFrameTime(true, 0.01665f);
    for (int i = 0; i < 3; ++i) framework::Render3DEnvironment();
    ASSERT_EQ(m_elapsed.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_elapsed[i], 0.01665f);
        // Time has already moved on by one step in the first frame: the three times are 1, 2 and 3
        // steps, ending near 0.04995. The step is widened from float so that the expected value
        // carries the same rounding as the framework's.
        EXPECT_DOUBLE_EQ(m_times[i], (i + 1) * double{0.01665f});
    }
    EXPECT_EQ(framework::GetElapsedTime(), 0.01665f);
}

TEST_F(FrameworkRenderStep, QuitAfterFrameClosesAfterThatManyFrames) {
    Start({"-quitafterframe:3"});
    framework::Render3DEnvironment();
    framework::Render3DEnvironment();
    // Two of the three frames are done, so no close request may be waiting yet.
    EXPECT_FALSE(Contains(TakeMessages(), framework::WM_CLOSE));
    framework::Render3DEnvironment();
    std::vector<framework::Message> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, framework::WM_CLOSE);
    EXPECT_EQ(messages[0].window, framework::GetWindow());

    // Closing goes through the normal message path: handling WM_CLOSE destroys the window and
    // posts WM_QUIT.
    framework::DispatchMessage(messages[0]);
    messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, framework::WM_QUIT);
    EXPECT_EQ(framework::GetWindow(), nullptr);

    // A further frame after the window is gone must not ask to close again.
    framework::Render3DEnvironment();
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(FrameworkRenderStep, PausedTimeStandsStillAndPausedRenderingSkips) {
    Start();
    framework::SetConstantFrameTime(true, 0.5f);
    framework::Render3DEnvironment();
    framework::Pause(true, false);
    // With only time paused, the frame is still moved and presented, but with an elapsed step of 0
    // and the time held at 0.5.
    framework::Render3DEnvironment();
    EXPECT_EQ(m_elapsed.back(), 0.0f);
    EXPECT_EQ(m_times.back(), 0.5);
    framework::Pause(false, true);
    framework::Render3DEnvironment();
    // With rendering paused, the third frame adds neither a move nor a present, so both counts
    // stay at 2.
    EXPECT_EQ(m_elapsed.size(), 2u);
    EXPECT_EQ(Null().GetCounters().presents, 2u);
}

TEST_F(FrameworkRenderStep, ALostDeviceIsResetBeforeTheNextFrame) {
    Start();
    Null().SimulateLoss();
    framework::Render3DEnvironment();
    // The frame that meets the loss still moves and renders; only its present is not counted.
    // Recovery waits for the next frame, where lost and reset run before the move.
    EXPECT_EQ(m_events, (Events{"move", "render"}));
    EXPECT_EQ(Null().GetCounters().presents, 0u);
    m_events.clear();
    framework::Render3DEnvironment();
    EXPECT_EQ(m_events, (Events{"lost", "reset", "move", "render"}));
    EXPECT_EQ(Null().GetCounters().presents, 1u);
}

TEST_F(FrameworkRenderStep, NothingRendersWithoutADevice) {
    // Init alone, without Start, leaves the framework with no device.
    framework::Init();
    framework::SetCallbackFrameMove([this](double, float) { m_events.push_back("move"); });
    framework::Render3DEnvironment();
    EXPECT_TRUE(m_events.empty());
}

}  // namespace
