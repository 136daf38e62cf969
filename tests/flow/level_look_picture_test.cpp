/*
 * Draws a two-coloured scene, runs a level's post-processing chain over it on the OpenGL backend
 * and compares pixels read back with the same effect worked out on the CPU. SetUp creates the
 * post-process resources to match the back buffer, and Run rebuilds the chain from the level's
 * settings for each picture. Without a device SetUp stops early, so the tests return at once and
 * TearDown skips the resources that were never created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "app/asset_folders.h"
#include "app/post_process.h"
#include "flow/game_globals_reset.h"
#include "flow/level_post_process.h"
#include "game/level_map.h"
#include "platform/os/text.h"
#include "tests/platform/gfx/gl/gl_fixture.h"

namespace {

using zovk::test::Picture;
using zovk::test::PixelNear;

struct Rgb {
    float r, g, b;
};

// Alpha is dropped here and ToArgb puts back full alpha. 0xFF336699 becomes 0.2, 0.4, 0.6.
Rgb FromArgb(uint32_t argb) {
    return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f};
}

uint32_t ToArgb(Rgb c) {
    // Clamped before scaling, since a value above 1 would spill into the next channel's bits when
    // shifted. 0.8 gives 204, or 0xCC.
    const auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// The weights add up to 1, so a grey keeps its value. The left colour gives 0.0425 + 0.2862 +
// 0.0433, about 0.372, or 95 of 255.
float Luminance(Rgb c) { return 0.2125f * c.r + 0.7154f * c.g + 0.0721f * c.b; }

// The scene: two colours, left and right, so that each step is seen on two inputs.
constexpr uint32_t kLeft = 0xFF336699;
constexpr uint32_t kRight = 0xFFDDAA44;

// A level's post steps run by the frame's chain over that scene on the OpenGL backend, with
// the effects the player ships.
class LevelLookPicture : public zovk::test::GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (!device) return;
        const std::string program = std::filesystem::path(ZOVK_SOURCE_FX).parent_path().string() + "/";
        SetAssetFolders(nullptr, nullptr, os::Utf8ToUtf16(program).c_str());
        ClearPostProcessChain();
        gfx::Surface* backBuffer = nullptr;
        ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), os::S_OK);
        // The description is copied out so that the reference GetRenderTarget handed over can be
        // released straight away.
        const gfx::SurfaceDesc desc = backBuffer->GetDesc();
        backBuffer->Release();
        ASSERT_EQ(PostProcessCreate(*device, desc), os::S_OK);
        ASSERT_EQ(PostProcessReset(*device, desc), os::S_OK);
    }

    void TearDown() override {
        if (device) {
            PostProcessLost();
            PostProcessDestroy();
        }
        ClearPostProcessChain();
        ClearAssetFolders();
        ResetGameGlobals();
        GlDeviceTest::TearDown();
    }

    // The viewport confines the clear to one half, and it stays set afterwards, so Run has to
    // restore the full one before the scene ends.
    void ClearHalf(uint32_t x, uint32_t colour) {
        device->SetViewport({x, 0, kWidth / 2, kHeight, 0.0f, 1.0f});
        device->Clear(gfx::kClearTarget, colour, 1.0f, 0);
    }

    Picture Run(const CLevelMap& level) {
        ClearPostProcessChain();
        BuildLevelPostProcessChain(level, {false, 0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)});
        // A chain without steps would leave the scene as it was drawn, and the comparison would
        // then say nothing about the effect.
        EXPECT_GT(GetPostProcessStepCount(), 0);
        BeginPostProcessScene(*device);
        EXPECT_EQ(device->BeginScene(), os::S_OK);
        BindPostProcessSceneTargets(*device);
        ClearHalf(0, kLeft);
        ClearHalf(kWidth / 2, kRight);
        device->SetViewport({0, 0, kWidth, kHeight, 0.0f, 1.0f});
        EXPECT_EQ(device->EndScene(), os::S_OK);
        // The chain's picture goes to the back buffer in a scene of its own.
        EndPostProcessScene(*device);
        EXPECT_EQ(device->EndScene(), os::S_OK);
        return ReadTarget(*device);
    }
};

TEST_F(LevelLookPicture, EachStepOfALevelChangesThePictureAsItShould) {
    struct Case {
        const char* name;
        std::function<void(LevelSettings&)> set;
        std::function<Rgb(Rgb, uint32_t row)> expected;
    };
    const Case cases[] = {
        {"monochrome slot",
         [](LevelSettings& s) { s.postProcessEffect[2] = FindPostProcessEffect(u"Post\\PP_ColorMonochrome.fx"); },
         [](Rgb c, uint32_t) {
             const float grey = Luminance(c);
             return Rgb{grey, grey, grey};
         }},
        {"inverse slot",
         [](LevelSettings& s) { s.postProcessEffect[0] = FindPostProcessEffect(u"Post\\PP_ColorInverse.fx"); },
         [](Rgb c, uint32_t) {
             return Rgb{1 - c.r, 1 - c.g, 1 - c.b};
         }},
        {"tone mapping",
         [](LevelSettings& s) {
             s.toneMappingOn = 1;
             // Tone mapping follows 1 - exp(-level * c): at level 2 the left colour's red of 0.2
             // becomes 1 - exp(-0.4), about 0.33, or 84 of 255.
             s.toneMappingLevel = 2.0f;
         },
         [](Rgb c, uint32_t) {
             return Rgb{1 - std::exp(-2 * c.r), 1 - std::exp(-2 * c.g), 1 - std::exp(-2 * c.b)};
         }},
        {"scan lines",
         [](LevelSettings& s) {
             s.scanLinesOn = 1;
             // This case sets the tone mapping level but not toneMappingOn. Odd rows are expected
             // to keep 1 - 0.75, a quarter of their colour, and even rows all of it.
             s.toneMappingLevel = 0.75f;
         },
         [](Rgb c, uint32_t row) {
             return row % 2 == 0 ? c : Rgb{c.r * 0.25f, c.g * 0.25f, c.b * 0.25f};
         }},
    };
    if (!device) return;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new level for each case, so that no setting carries over from the one before.
        CLevelMap level;
        c.set(level.m_settings);
        const Picture picture = Run(level);
        // The rows mix even and odd for the scan lines, and the columns lie 4 pixels in from
        // either side, well away from the edge between the colours.
        for (uint32_t row : {0u, 1u, 20u, 47u}) {
            EXPECT_TRUE(PixelNear(picture, 4, row, ToArgb(c.expected(FromArgb(kLeft), row)), 3));
            EXPECT_TRUE(PixelNear(picture, kWidth - 4, row, ToArgb(c.expected(FromArgb(kRight), row)), 3));
        }
    }
}

TEST_F(LevelLookPicture, BloomBrightensTheBrightSideAndSpillsAcrossTheEdge) {
    if (!device) return;
    CLevelMap level;
    level.m_settings.bloomOn = 1;
    // Only the right colour is above the threshold.
    level.m_settings.brightPassThreshold = 0.5f;
    const Picture picture = Run(level);
    const auto sum = [](uint32_t argb) { return ((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF); };
    // The right colour's channels add up to 459 and the left's to 306, so the sums must pass 465
    // and 312. The second pixel lies just left of the edge, where only light from the right half
    // can have raised it.
    EXPECT_GT(sum(picture.At(kWidth - 8, 24)), sum(kRight) + 6);
    EXPECT_GT(sum(picture.At(kWidth / 2 - 2, 24)), sum(kLeft) + 6) << "the glow spills over the edge";
}

}  // namespace
