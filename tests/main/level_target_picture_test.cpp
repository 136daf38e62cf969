#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/lines.h"
#include "engine/render/render_globals.h"
#include "flow/flow_globals.h"
#include "main/device_callbacks.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/gl/gl_graphics_system.h"
#include "tests/main/frame_fixture.h"
#include "tests/platform/gfx/gl/gl_fixture.h"
#include "tests/platform/gfx/gl/opengl_required.h"

namespace {

constexpr int32_t kWindowWidth = 128;
constexpr int32_t kWindowHeight = 96;
// The project's fixed resolution, shown at twice its size.
constexpr int32_t kProjectWidth = 40;
constexpr int32_t kProjectHeight = 30;
constexpr int32_t kZoom = 2;

struct TargetReader : zovk::test::GlDeviceTest {
    using GlDeviceTest::ReadTarget;
};

// A project at a fixed resolution smaller than the window, drawn by the player's frame
// renderer on the OpenGL backend: the game draws into the level target, and the interface
// pass of the direct scene shows it.
class LevelTargetPicture : public zovk::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        auto graphics = gfx::CreateGraphicsSystem(gfx::Backend::OpenGL);
        const auto* gl = dynamic_cast<const gfx::GlGraphicsSystem*>(graphics.get());
        ASSERT_TRUE(framework::SetGraphicsSystem(std::move(graphics)));
        game->SetProgramFolder(programFolder.c_str());
        const os::Result made = framework::CreateDevice(0, true, kWindowWidth, kWindowHeight, {}, {});
        if (made == os::D3DERR_NOTAVAILABLE && gl) {
            zovk::test::WithoutOpenGl("no OpenGL context: " + gl->GetLastError());
            return;
        }
        ASSERT_EQ(made, os::S_OK) << SystemLog();
        EditorModeFlag = false;
        game->Settings.UseFixedResolution = 1;
        game->Settings.ProjectWidth = kProjectWidth;
        game->Settings.ProjectHeight = kProjectHeight;
        game->Settings.WindowWidth = kWindowWidth;
        game->Settings.WindowHeight = kWindowHeight;
        LevelTargetEnabled = true;
        PostProcessUpscale = kZoom;
        // The real interface pass, which places the target.
        game->onPass = [this](const std::string& pass) {
            if (pass == "RenderSpritesAndInterface") game->CBaseGame::RenderSpritesAndInterface();
        };
    }

    // The box of the window's pixels that are not the clear colour.
    struct Box {
        int32_t left = kWindowWidth, top = kWindowHeight, right = -1, bottom = -1;
    };
    static Box Drawn(const zovk::test::Picture& picture, uint32_t clear) {
        Box box;
        for (int32_t y = 0; y < kWindowHeight; ++y) {
            for (int32_t x = 0; x < kWindowWidth; ++x) {
                if (zovk::test::Near(picture.At(x, y), clear, 8, false)) continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
            }
        }
        return box;
    }
};

// A white line across the target, from corner to corner, is seen in the middle of the window,
// where the target stands at twice its size.
TEST_F(LevelTargetPicture, TheLevelTargetStandsInTheMiddleOfTheWindowAtItsZoom) {
    if (!framework::GetDevice()) return;
    BackgroundColour[0] = BackgroundColour[1] = BackgroundColour[2] = 0.0f;
    BackgroundColour[3] = 1.0f;
    gfx::Device& device = *framework::GetDevice();
    // The first frame of a run draws nothing.
    OnFrameRender(device, 0.0, 0.0f);
    // The first line set is drawn into the level target only.
    const ScreenLineVertex across[2] = {{0, 0, 0, 1, 0xFFFFFFFF},
                                        {kProjectWidth - 1, kProjectHeight - 1, 0, 1, 0xFFFFFFFF}};
    AddLines2D(across, 1, 0);
    OnFrameRender(device, 0.0, 0.0f);
    const Box box = Drawn(TargetReader::ReadTarget(device), 0xFF000000);

    constexpr int32_t kLeft = (kWindowWidth - kProjectWidth * kZoom) / 2;
    constexpr int32_t kTop = (kWindowHeight - kProjectHeight * kZoom) / 2;
    ASSERT_LE(box.left, box.right) << "nothing was drawn";
    EXPECT_NEAR(box.left, kLeft, 2);
    EXPECT_NEAR(box.top, kTop, 2);
    EXPECT_NEAR(box.right, kLeft + kProjectWidth * kZoom - 1, 2);
    EXPECT_NEAR(box.bottom, kTop + kProjectHeight * kZoom - 1, 2);
}

}  // namespace
