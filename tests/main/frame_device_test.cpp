/*
 * Drives the device callbacks and whole frames with the player's real effect files, and checks
 * what is made, lost, made again and deleted. MakeDevice from the base fixture runs creation and
 * the first reset; tests then call the lost, reset and destroy callbacks themselves, in the order
 * the framework would. Results are read from the global resource pointers, the system log, the
 * null device's resource counts and draw log, and the events noted by the recording game. Missing
 * effects are simulated with a copied program folder, which has to be chosen before the device is
 * made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/render_target.h"
#include "engine/model_info/shared_effect_table.h"
#include "engine/render/render_globals.h"
#include "main/device_callbacks.h"
#include "main/entry_globals.h"
#include "main/frame_resources.h"
#include "platform/framework/device_creation.h"
#include "platform/os/text.h"
#include "tests/main/frame_fixture.h"

namespace {

class FrameDevice : public zovk::test::FrameFixture {
protected:
    // A program folder holding the player's effects but the one named.
    void UseEffectsWithout(const char* missing) {
        const std::filesystem::path program = folder.Path() / "program";
        std::filesystem::create_directories(program);
        std::filesystem::copy(PlayerFolder() / "fx", program / "fx", std::filesystem::copy_options::recursive);
        std::filesystem::remove(program / "fx" / missing);
        // The closing slash is needed: the effect paths are formed by putting "fx\..." straight
        // after this text, as the expected log lines show.
        programFolder = os::Utf8ToUtf16(program.string() + "/");
    }
};

TEST_F(FrameDevice, WithoutTheShadowEffectTheShadowPassIsLeftOut) {
    UseEffectsWithout("ShadowMap.fx");
    gfx::NullDevice& device = MakeDevice();
    EXPECT_NE(SystemLog().find("Error: Error creating the shadowmapping effect. (" + os::Utf16ToUtf8(programFolder) +
                               "fx\\ShadowMap.fx)\n"),
              std::string::npos)
        << SystemLog();
    EXPECT_EQ(SystemLog().find("OnResetDevice: Create ShadowMap.\n"), std::string::npos);
    EXPECT_EQ(g_FrameResources.shadowEffect, nullptr);
    EXPECT_EQ(g_FrameResources.shadowTexture, nullptr);
    EXPECT_NE(g_FrameResources.skyBoxEffect, nullptr);
    // A spot light that casts a shadow gives the frames a reason for a shadow pass, so its absence
    // is due to the missing effect and not to a lack of lights.
    lights->Place(0, kLightSpot, true);
    for (int frame = 0; frame < 3; ++frame) OnFrameRender(device, 0.0, 0.0f);
    // The space after 0x2 keeps the search exact: without it, flags such as 0x20 or 0x24 would
    // match too.
    for (const std::string& event : TakeEvents()) EXPECT_EQ(event.find("flags=0x2 "), std::string::npos) << event;
}

TEST_F(FrameDevice, WithoutThePostEffectsTheDeviceIsNotMade) {
    UseEffectsWithout("Post/Post/PP_ColorInverse.fx");
    // MakeDevice expects success and throws without a device, so this test sets the folder and
    // calls CreateDevice itself.
    game->SetProgramFolder(programFolder.c_str());
    EXPECT_TRUE(os::Failed(framework::CreateDevice(0, true, 64, 48, {}, {})));
    EXPECT_NE(SystemLog().find("Error creating the post-processing effect. (" + os::Utf16ToUtf8(programFolder) +
                               "fx\\Post\\Post\\PP_ColorInverse.fx)\n"),
              std::string::npos)
        << SystemLog();
    // No device, so no destroy call: the teardown deletes what the creation made before it failed.
    OnDestroyDevice();
}

TEST_F(FrameDevice, LossReleasesEveryDefaultPoolResourceAndResetMakesThemAgain) {
    gfx::NullDevice& device = MakeDevice();
    LevelTargetEnabled = true;
    // Frames with the level target switched on give it a texture, so the loss has a render target
    // to release. The check that the count is above zero gives the later zero its meaning.
    for (int frame = 0; frame < 2; ++frame) OnFrameRender(device, 0.0, 0.0f);
    ASSERT_NE(LevelRenderTarget->GetTexture(), nullptr);
    ASSERT_GT(device.GetLiveResources().liveDefaultPool, 0u);

    OnLostDevice();
    EXPECT_EQ(device.GetLiveResources().liveDefaultPool, 0u);
    EXPECT_EQ(g_FrameResources.shadowTexture, nullptr);
    EXPECT_EQ(g_FrameResources.textSprite, nullptr);
    // The device itself is reset between the two callbacks: the default pool must be empty before
    // it, and new resources can be made only after it.
    ASSERT_EQ(device.Reset(device.GetPresentParameters()), os::S_OK);

    EXPECT_EQ(OnResetDevice(device, device.GetBackBufferDesc()), os::S_OK);
    EXPECT_NE(g_FrameResources.shadowTexture, nullptr);
    EXPECT_NE(g_FrameResources.shadowDepthSurface, nullptr);
    EXPECT_NE(g_FrameResources.textSprite, nullptr);
    uint32_t cull = 0;
    device.GetRenderState(gfx::RenderState::CullMode, &cull);
    EXPECT_EQ(cull, gfx::kCullCounterClockwise);
    // The level target's texture is looked for after a frame has been drawn, not straight after
    // the reset.
    OnFrameRender(device, 0.0, 0.0f);
    EXPECT_NE(LevelRenderTarget->GetTexture(), nullptr);
}

// The reset's lines, from the first reset after the device was made, in the order of its steps.
std::vector<std::string> ResetLines(const std::string& log) {
    std::vector<std::string> lines;
    const std::string mark = "OnResetDevice: ";
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        // Cuts out the text between the mark and the line's end. For "OnResetDevice: Reset PIP."
        // at position 0 the mark takes 15 characters and the newline is at 25, so 25 - 0 - 15 = 10
        // characters remain: "Reset PIP."
        const std::string line = log.substr(at + mark.size(), log.find('\n', at) - at - mark.size());
        // This line opens a reset, so meeting it again means that a second one has begun. The
        // first time, the list is still empty and the line is kept.
        if (!lines.empty() && line == "Dialog resource manager.") break;
        lines.push_back(line);
    }
    return lines;
}

TEST_F(FrameDevice, TheResetLogsEachOfItsStepsInOrder) {
    const std::vector<std::string> expected = {
        "Dialog resource manager.", "Settings dialog.", "Reset fonts.", "Reset Shadow Effect.",
        "Reset SkyBox Effect.", "Reset Mesh Effects.", "Reset PIP.", "Reset ReflectionRT.", "Reset LevelRT.",
        "Reset TextScaleRT.", "Reset BaseGame.", "Reset Texture Manager.", "Reset Mesh Manager.",
        "Reset VertexBuffers.", "Reset 2D Line Manager.", "Reset 3D Line Manager.", "Reset Sprites.",
        "Reset GUI Manager.", "Create Text Sprite.", "Set RenderStates.", "Create ShadowMap.",
        "Create ShadowMap Texture.", "Create ShadowMap Stencil.", "Create ShadowMap Projection.", "Create SkyBox.",
        "ResetDevice SPP."};
    gfx::NullDevice& device = MakeDevice();
    EXPECT_EQ(ResetLines(SystemLog()), expected) << SystemLog();
    OnLostDevice();
    // Marks the end of the log so far, so that only the lines of the second reset are compared.
    const size_t before = SystemLog().size();
    ASSERT_EQ(OnResetDevice(device, device.GetBackBufferDesc()), os::S_OK);
    EXPECT_EQ(ResetLines(SystemLog().substr(before)), expected) << "every reset logs the same steps";
}

TEST_F(FrameDevice, DestroyingTheDeviceDeletesTheTargetsAndNullsTheirPointers) {
    MakeDevice();
    EXPECT_EQ(SkyBoxEffect, g_FrameResources.skyBoxEffect.get()) << "the game reaches the effect while it lives";
    ASSERT_NE(GetSharedEffect(1), nullptr) << "the program's effects are shared";
    // Loss comes before destruction, the same order in which a live device goes. The pointers must
    // end up null because the teardown shuts the framework down with these callbacks still
    // registered.
    OnLostDevice();
    OnDestroyDevice();
    for (CRenderTarget* target : {PIPRenderTarget, ReflectionRenderTarget, LevelRenderTarget, TextScaleRenderTarget}) {
        EXPECT_EQ(target, nullptr);
    }
    EXPECT_EQ(g_FrameResources.shadowEffect, nullptr);
    EXPECT_EQ(g_FrameResources.skyBoxEffect, nullptr);
    EXPECT_EQ(SkyBoxEffect, nullptr);
    // Shared effects are numbered from 1, so the last valid index is the capacity itself.
    for (int32_t index = 1; index <= kSharedEffectCapacity; ++index) EXPECT_EQ(GetSharedEffect(index), nullptr);
    EXPECT_TRUE(SkipNextFrame);
}

TEST_F(FrameDevice, TheSkyBoxIsDrawnOnlyWhenOnAndTextured) {
    gfx::NullDevice& device = MakeDevice();
    gfx::CubeTexture* cube = nullptr;
    ASSERT_EQ(device.CreateCubeTexture(4, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &cube), os::S_OK);
    OnFrameRender(device, 0.0, 0.0f);
    const auto skyBoxDraws = [&] {
        size_t count = 0;
        for (const gfx::NullDevice::DrawCall& draw : device.GetDrawLog()) {
            // A cube has six faces of two triangles, hence 12 primitives. The vertex stride and
            // the list type are compared too, to tell the sky box from other draws of the same
            // size.
            const bool sky = draw.primitiveCount == 12 && draw.stride == sizeof(SkyBoxVertex) &&
                             draw.type == gfx::PrimitiveType::TriangleList;
            if (sky) ++count;
        }
        return count;
    };
    struct Case {
        bool enabled;
        bool textured;
        size_t draws;
    };
    // Either condition alone draws nothing; both together draw the box exactly once.
    for (const Case& c : {Case{true, false, 0}, Case{false, true, 0}, Case{true, true, 1}}) {
        SkyBoxEnabled = c.enabled;
        g_FrameResources.skyBoxEffect->SetTexture("skyBox", c.textured ? gfx::EffectTexture(cube) : nullptr);
        OnFrameRender(device, 0.0, 0.0f);
        EXPECT_EQ(skyBoxDraws(), c.draws) << c.enabled << c.textured;
    }
    // The effect lets go of the texture before the test gives up its own reference, so that
    // nothing still points to it when it is released.
    g_FrameResources.skyBoxEffect->SetTexture("skyBox", nullptr);
    cube->Release();
}

}  // namespace
