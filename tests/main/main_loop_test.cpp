/*
 * Runs the real main loop on the null device and checks how it starts, ends and refuses to start.
 * A test sets the command line, initialises the framework, puts in a frame callback that counts,
 * and then calls MainLoop, which returns once the quitafterframe option has closed the window. The
 * refusal tests bring the framework into a state where looping isn't allowed and look at the
 * return value, the exit code and the frame count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/project/project.h"
#include "main/main_loop.h"
#include "platform/framework/callbacks.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/init.h"
#include "platform/framework/main_loop_guards.h"
#include "platform/framework/timing.h"
#include "platform/framework/window.h"
#include "platform/gfx/null/null_device.h"
#include "tests/flow/game_fixture.h"

namespace {

class MainLoopTest : public zovk::test::GameFixture {
protected:
    static void Start(std::vector<const char*> options) {
        // The first argument is the program's name, as in argv, so the options have to start at
        // the second. Init comes after the command line is set because it is what reads it.
        options.insert(options.begin(), "zovk");
        framework::SetCommandLine(static_cast<int>(options.size()), options.data());
        framework::Init();
    }
    void CountFrames() {
        framework::SetCallbackFrameRender([this](gfx::Device&, double, float) { ++frames; });
    }

    int frames = 0;
};

TEST_F(MainLoopTest, RunsFramesUntilTheWindowClosesThenShutsTheBaseGameDown) {
    Start({"-quitafterframe:3"});
    CountFrames();
    ASSERT_EQ(framework::CreateDevice(0, true, 64, 64, {}, {}), os::S_OK);
    // Neither object is deleted here: the loop's shutdown does that, and the null page checked
    // below shows it.
    g_pBaseGame = new CBaseGame;
    g_EditorPages.pages[0] = new CProject;

    EXPECT_EQ(MainLoop(), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(dynamic_cast<gfx::NullDevice&>(*framework::GetDevice()).GetCounters().presents, 3u);
    EXPECT_FALSE(framework::IsInsideMainLoop());
    EXPECT_EQ(framework::GetWindow(), nullptr);
    // The game's update ran and holds the frames apart.
    EXPECT_TRUE(framework::GetConstantFrameTime());
    EXPECT_EQ(framework::GetTimePerFrame(), 0.01665f);
    // Shut down: the page of the project is gone and recorded the clean close.
    EXPECT_EQ(g_EditorPages.pages[0], nullptr);
    EXPECT_NE(Registry().find("CloseSuccessful=dword:1\n"), std::string::npos) << Registry();
    EXPECT_EQ(framework::GetExitCode(), 0);
}

TEST_F(MainLoopTest, MakesADefaultDeviceWhenNoneWasAskedFor) {
    Start({"-quitafterframe:1"});
    CountFrames();
    // There is a window but no device, so the loop has to make the device itself before its one
    // frame.
    ASSERT_TRUE(os::Succeeded(framework::CreateWindow(u"Loop")));
    EXPECT_EQ(MainLoop(), 0);
    EXPECT_TRUE(framework::HasDevice());
    EXPECT_EQ(frames, 1);
}

TEST_F(MainLoopTest, RefusesToRunWhereTheFrameworkCannotLoop) {
    enum class Setup { InsideMainLoop, FailedDevice };
    const struct {
        const char* name;
        Setup setup;
        int exitCodeBefore;
        int exitCodeAfter;
    } cases[] = {
        {"inside the main loop", Setup::InsideMainLoop, 0, 1},
        {"inside the main loop, code 11", Setup::InsideMainLoop, 11, 1},
        {"inside the main loop, code 5 kept", Setup::InsideMainLoop, 5, 5},
        {"device creation failed", Setup::FailedDevice, 0, 1},
        {"device creation failed, code 7 kept", Setup::FailedDevice, 7, 7},
    };
    for (const auto& c : cases) {
        // Starts from a fresh framework, so that neither the inside-the-loop mark nor the failed
        // device of one case reaches the next.
        framework::Shutdown();
        Start({"-quitafterframe:1"});
        CountFrames();
        frames = 0;
        if (c.setup == Setup::InsideMainLoop) {
            ASSERT_EQ(framework::CreateDevice(0, true, 64, 64, {}, {}), os::S_OK) << c.name;
            framework::SetInsideMainLoop(true);
        } else {
            // Turns down every device setting offered, so that creation finds none to use and
            // fails.
            const auto refuseAll = [](const gfx::Caps&, gfx::Format, gfx::Format, bool) { return false; };
            ASSERT_TRUE(os::Failed(framework::CreateDevice(0, true, 64, 64, refuseAll, {}))) << c.name;
        }
        // Set after the device step, which could change the code itself. A refusal turns 0 and 11
        // into 1 but keeps other codes, such as 5 and 7.
        framework::SetExitCode(c.exitCodeBefore);
        EXPECT_EQ(MainLoop(), os::E_FAIL) << c.name;
        EXPECT_EQ(framework::GetExitCode(), c.exitCodeAfter) << c.name;
        EXPECT_EQ(frames, 0) << c.name;
    }
}

TEST_F(MainLoopTest, RefusesToRunInsideADeviceHandler) {
    Start({});
    int result = 0;
    framework::SetCallbackDeviceCreated([&](gfx::Device&, const gfx::SurfaceDesc&) {
        // Called while CreateDevice is still running. The loop must refuse, yet the creation
        // around it must still succeed.
        result = MainLoop();
        return os::S_OK;
    });
    ASSERT_EQ(framework::CreateDevice(0, true, 64, 64, {}, {}), os::S_OK);
    EXPECT_EQ(result, os::E_FAIL);
    EXPECT_EQ(framework::GetExitCode(), 1);
    EXPECT_FALSE(framework::IsInsideMainLoop());
}

}  // namespace
