/*
 * Checks that a window can still be made on a machine with no display, by falling back to SDL's
 * offscreen driver. The fixture hides both kinds of display, and each test then sets or clears
 * SDL_VIDEODRIVER before it creates the window, since that is when the driver is chosen. The log
 * tells a fallback from a driver that was asked for.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/window.h"
#include "platform/os/message_box.h"
#include "tests/platform/framework/framework_fixture.h"

namespace {

using zovk::test::FrameworkLog;
using zovk::test::ScopedEnvironment;

constexpr const char* kFallbackLine = "Video: no display, using the offscreen driver.\n";

class FrameworkVideoFallback : public zovk::test::FrameworkTest {
protected:
    // No display of any kind, whatever the machine running the tests has.
    ScopedEnvironment m_display{"DISPLAY", nullptr};
    ScopedEnvironment m_wayland{"WAYLAND_DISPLAY", nullptr};
};

TEST_F(FrameworkVideoFallback, WithoutDisplayTheWindowLivesOffscreen) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    ASSERT_EQ(framework::CreateWindow(u"Quillmoor"), os::S_OK);
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    // Exactly one line: the fallback is reported once, however many drivers were tried.
    ASSERT_EQ(FrameworkLog().size(), 1u);
    EXPECT_EQ(FrameworkLog()[0], kFallbackLine);
    EXPECT_NE(framework::GetWindow(), nullptr);
    EXPECT_EQ(framework::GetWindowTitle(), u"Quillmoor");
    // No size was given, so these are the framework's defaults.
    EXPECT_EQ(framework::GetClientSize().width, 640);
    EXPECT_EQ(framework::GetClientSize().height, 480);
}

TEST_F(FrameworkVideoFallback, ADriverThatFailsFallsBackToo) {
    // A driver named outright that cannot start, as DISPLAY is unset.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
    ASSERT_EQ(framework::CreateWindow(u"Quillmoor"), os::S_OK);
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    ASSERT_EQ(FrameworkLog().size(), 1u);
    EXPECT_EQ(FrameworkLog()[0], kFallbackLine);
}

TEST_F(FrameworkVideoFallback, TheRequestedOffscreenDriverIsNoFallback) {
    // SDL_VIDEODRIVER is left as the base fixture has it. The driver is offscreen here too, but as
    // a request, so nothing is logged.
    ASSERT_EQ(framework::CreateWindow(u"Quillmoor"), os::S_OK);
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    EXPECT_TRUE(FrameworkLog().empty());
}

TEST_F(FrameworkVideoFallback, OffscreenBoxesGoToStandardError) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    ASSERT_EQ(framework::CreateWindow(u"Quillmoor"), os::S_OK);
    testing::internal::CaptureStderr();
    os::ShowMessageBox(u"Quillmoor", u"The game data could not be found.", os::MessageBoxIcon::Error);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("The game data could not be found."), std::string::npos);
}

TEST_F(FrameworkVideoFallback, ShutdownForgetsTheForcedDriver) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    ASSERT_EQ(framework::CreateWindow(u"Quillmoor"), os::S_OK);
    framework::Shutdown();
    // SDL_GetHint also looks at the environment variable of the same name, so the result is null
    // only while that variable stays unset as above.
    EXPECT_EQ(SDL_GetHint(SDL_HINT_VIDEODRIVER), nullptr);
    EXPECT_EQ(framework::GetWindow(), nullptr);
}

}  // namespace
