/*
 * Checks how the graphics backend is chosen and what happens when OpenGL is not available. The
 * option is parsed first, then weighed against the default, and creating the device finally shows
 * which backend was really used. A choice by option or default may fall back to the null device
 * with a line in the log, whereas a graphics system set directly by the caller fails instead. The
 * last test draws with OpenGL where the machine has it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/framework/device_creation.h"
#include "platform/framework/init.h"
#include "platform/framework/options.h"
#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_graphics_system.h"
#include "platform/gfx/null/null_device.h"
#include "tests/platform/framework/framework_fixture.h"
#include "tests/platform/gfx/gl/opengl_required.h"

namespace {

TEST(GraphicsBackendOption, NamesEitherBackendInAnyCase) {
    // When the option is repeated the last one wins. An unknown name or a missing value leaves the
    // choice empty, so that the default can still apply.
    const struct {
        std::vector<std::string> arguments;
        std::optional<gfx::Backend> backend;
    } cases[] = {
        {{"-gfxbackend:opengl"}, gfx::Backend::OpenGL},
        {{"--gfxbackend=NULL"}, gfx::Backend::Null},
        {{"-gfxbackend:OpenGL", "-gfxbackend:null"}, gfx::Backend::Null},
        {{"-gfxbackend:vulkan"}, std::nullopt},
        {{"-gfxbackend", "-gfxbackend:"}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(framework::ParseOptions(c.arguments).graphicsBackend, c.backend);
}

class GraphicsBackendChoice : public zovk::test::FrameworkTest {
protected:
    // Looks for part of a line, so a test need not know the reason that the log gives after it.
    bool Logged(const std::string& text) const {
        const std::vector<std::string>& log = zovk::test::FrameworkLog();
        return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

TEST_F(GraphicsBackendChoice, TheOptionWinsOverTheDefaultWhichIsTheNullBackendUntilSet) {
    const struct {
        std::vector<const char*> options;
        bool setOpenGlDefault;
        bool openGl;
    } cases[] = {
        {{}, false, false},
        {{}, true, true},
        {{"-gfxbackend:null"}, true, false},
        {{"-gfxbackend:opengl"}, false, true},
    };
    // Each row goes through its own Init and Shutdown, because the command line is read in Init.
    for (const auto& c : cases) {
        CommandLine(c.options);
        framework::Init();
        // The default is set after Init and still gives way to the option: in the third row it is
        // OpenGL, but the null backend is used.
        if (c.setOpenGlDefault) framework::SetDefaultGraphicsBackend(gfx::Backend::OpenGL);
        EXPECT_EQ(framework::GetGraphicsSystem()->NeedsOpenGlWindow(), c.openGl) << c.options.size();
        framework::Shutdown();
    }
}

TEST_F(GraphicsBackendChoice, WithoutOpenGlThePlayersChoiceFallsBackToTheNullDevice) {
    // SDL's dummy driver has no OpenGL at all.
    zovk::test::ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    framework::Init();
    framework::SetDefaultGraphicsBackend(gfx::Backend::OpenGL);
    // Creation succeeds although OpenGL does not; only the type of the device and the log show the
    // change.
    ASSERT_EQ(framework::CreateDevice(0, true, 32, 32, {}, {}), os::S_OK);
    EXPECT_NE(dynamic_cast<gfx::NullDevice*>(framework::GetDevice()), nullptr);
    EXPECT_TRUE(Logged("Device: OpenGL cannot be used ("));
}

TEST_F(GraphicsBackendChoice, ASystemSetByTheCallerIsNotReplaced) {
    zovk::test::ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    framework::Init();
    // Ownership of the system passes to the framework.
    ASSERT_TRUE(framework::SetGraphicsSystem(std::make_unique<gfx::GlGraphicsSystem>()));
    EXPECT_TRUE(os::Failed(framework::CreateDevice(0, true, 32, 32, {}, {}))) << "no window for it";
    // There is no silent change to the null device here: creation fails, no device is left behind
    // and no fallback is logged.
    EXPECT_EQ(framework::GetDevice(), nullptr);
    EXPECT_FALSE(Logged("OpenGL cannot be used"));
}

TEST_F(GraphicsBackendChoice, TheOpenGlBackendDrawsInTheFrameworksWindow) {
    CommandLine({"-gfxbackend:opengl"});
    framework::Init();
    ASSERT_EQ(framework::CreateDevice(0, true, 40, 30, {}, {}), os::S_OK);
    // This has to come before the cast below. After a fallback the device is a null device, and
    // the cast would give a null pointer and fail the test on a machine that merely lacks OpenGL.
    if (Logged("OpenGL cannot be used")) {
        zovk::test::WithoutOpenGl("no OpenGL context on this machine");
        return;
    }
    auto* device = dynamic_cast<gfx::GlDevice*>(framework::GetDevice());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetBackBufferDesc().width, 40u);
    EXPECT_EQ(device->Clear(gfx::kClearTarget, 0xFF00FF00, 1.0f, 0), os::S_OK);
    EXPECT_EQ(device->Present(), os::S_OK);
    // The prefix shows that the description comes from the OpenGL system; the text after it
    // depends on the machine.
    EXPECT_NE(framework::GetGraphicsSystem()->GetAdapterDescription(0).find("OpenGL: "), std::string::npos);
}

}  // namespace
