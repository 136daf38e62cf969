/*
 * Runs level post-processing on a real OpenGL device and compares the pixels read back with
 * colours worked out on the CPU. Run turns a level's settings into the global step chain, paints a
 * scene into the scene targets, lets the chain write to the back buffer and returns that picture.
 * The scenes are made of cleared rectangles, so the input of each pixel is known exactly. The
 * chain and its targets are global state, which the fixture creates, resets and clears around each
 * test; without a device the tests return early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "basics/asset_folders.h"
#include "engine/render/post_process.h"
#include "engine/render/post_process_state.h"
#include "engine/render/render_globals.h"
#include "flow/flow_globals.h"
#include "flow/level/level_post_process.h"
#include "game/level/level_map.h"
#include "platform/os/text.h"
#include "tests/platform/gfx/gl/gl_fixture.h"

namespace {

using zovk::test::Picture;
using zovk::test::PixelNear;

struct Rgb {
    float r, g, b;
};

// Splits 0xAARRGGBB into channels from 0 to 1 and drops alpha: 0xFF336699 gives 0.2, 0.4 and 0.6.
Rgb FromArgb(uint32_t argb) {
    return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f};
}

// The way back from FromArgb, with full alpha. Values are clamped before scaling, so a result
// outside 0 to 1 cannot spill into the next channel, and rounded to the nearest step: 0.2 gives
// 51, which is 0x33.
uint32_t ToArgb(Rgb c) {
    const auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// The weights add up to 1, so a grey keeps its value. kLeft gives 0.0425 + 0.2862 + 0.0433, about
// 0.37, which is grey level 95.
float Luminance(Rgb c) { return 0.2125f * c.r + 0.7154f * c.g + 0.0721f * c.b; }

// The scene: two colours, left and right, so that each step is seen on two inputs.
constexpr uint32_t kLeft = 0xFF336699;
// Its luminance is about 0.68 against 0.37 for the left colour, so the bloom test's threshold of
// 0.5 falls between them.
constexpr uint32_t kRight = 0xFFDDAA44;

// A level's post steps run by the frame's chain over that scene on the OpenGL backend, with
// the effects the player ships.
class LevelLookPicture : public zovk::test::GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (!device) return;
        // The asset folder becomes the one that holds the file ZOVK_SOURCE_FX names, with the
        // closing slash that parent_path leaves off.
        const std::string program = std::filesystem::path(ZOVK_SOURCE_FX).parent_path().string() + "/";
        SetAssetFolders(nullptr, nullptr, os::Utf8ToUtf16(program).c_str());
        ClearPostProcessChain();
        gfx::Surface* backBuffer = nullptr;
        ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), os::S_OK);
        const gfx::SurfaceDesc desc = backBuffer->GetDesc();
        // GetRenderTarget hands out a reference that has to be given back; the description was
        // copied out before that.
        backBuffer->Release();
        ASSERT_EQ(PostProcessCreate(*device, desc), os::S_OK);
        ASSERT_EQ(PostProcessReset(*device, desc), os::S_OK);
    }

    void TearDown() override {
        // SetUp stops early without a device, so there is nothing to release then. The chain and
        // the flow globals are cleared either way, because they outlive the test.
        if (device) {
            PostProcessLost();
            PostProcessDestroy();
        }
        ClearPostProcessChain();
        ResetFlowGlobals();
        GlDeviceTest::TearDown();
    }

    // Clear fills just the viewport, which paints a rectangle without geometry or a shader. The
    // small viewport stays set afterwards, so Run has to restore the full one.
    void ClearRect(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t colour) {
        device->SetViewport({x, y, width, height, 0.0f, 1.0f});
        device->Clear(gfx::kClearTarget, colour, 1.0f, 0);
    }

    void ClearHalf(uint32_t x, uint32_t colour) { ClearRect(x, 0, kWidth / 2, kHeight, colour); }

    void PaintHalves() {
        ClearHalf(0, kLeft);
        ClearHalf(kWidth / 2, kRight);
    }

    // Scene target k alone as render target 0, for painting it.
    void BindSceneTargetAlone(int32_t k) {
        const PostProcessScene& scene = g_PostProcessScene;
        // The other targets of the pass are unbound first, since a clear would fill them as well.
        // With two targets per pass, k = 3 would be surfaces[1][1].
        for (int32_t target = 1; target < scene.targetsPerPass; ++target) device->SetRenderTarget(target, nullptr);
        device->SetRenderTarget(0, scene.surfaces[k / scene.targetsPerPass][k % scene.targetsPerPass]);
    }

    Picture Run(const CLevelMap& level, const std::function<void()>& paint = {},
                const PostProcessScreen& screen = {false, 0, 0, static_cast<float>(kWidth),
                                                   static_cast<float>(kHeight)}) {
        // The order matters: the chain is built before the scene begins, and the scene targets are
        // bound before painting, so that the paint lands in them and not in the back buffer.
        ClearPostProcessChain();
        BuildLevelPostProcessChain(level, screen);
        EXPECT_GT(GetPostProcessStepCount(), 0);
        BeginPostProcessScene(*device);
        EXPECT_EQ(device->BeginScene(), os::S_OK);
        BindPostProcessSceneTargets(*device);
        if (paint) {
            paint();
        } else {
            PaintHalves();
        }
        device->SetViewport({0, 0, kWidth, kHeight, 0.0f, 1.0f});
        EXPECT_EQ(device->EndScene(), os::S_OK);
        // The chain's picture goes to the back buffer in a scene of its own.
        EndPostProcessScene(*device);
        // EndPostProcessScene leaves its own scene open, so this second EndScene closes it before
        // the target is read.
        EXPECT_EQ(device->EndScene(), os::S_OK);
        return ReadTarget(*device);
    }
};

TEST_F(LevelLookPicture, EachStepOfALevelChangesThePictureAsItShould) {
    // Each case pairs one setting with the formula its effect should follow; the formula gets the
    // input colour and the row.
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
             // The level is the exponent's factor: an input of 0.2 becomes 1 - exp(-0.4), about
             // 0.33.
             s.toneMappingLevel = 2.0f;
         },
         [](Rgb c, uint32_t) {
             return Rgb{1 - std::exp(-2 * c.r), 1 - std::exp(-2 * c.g), 1 - std::exp(-2 * c.b)};
         }},
        {"scan lines",
         [](LevelSettings& s) {
             s.scanLinesOn = 1;
             // Scan lines take their strength from the tone mapping level: 0.75 leaves even rows
             // alone and cuts odd rows to a quarter.
             s.toneMappingLevel = 0.75f;
         },
         [](Rgb c, uint32_t row) {
             return row % 2 == 0 ? c : Rgb{c.r * 0.25f, c.g * 0.25f, c.b * 0.25f};
         }},
    };
    if (!device) return;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLevelMap level;
        c.set(level.m_settings);
        const Picture picture = Run(level);
        // Rows 0 and 20 are even, 1 and 47 odd, so the scan-line case meets both. The columns keep
        // away from the edge between the two colours, and a difference of 3 per channel allows for
        // rounding.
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
    EXPECT_GT(sum(picture.At(kWidth - 8, 24)), sum(kRight) + 6);
    // This column still belongs to the left half, so extra light there has to come from across the
    // edge. The left colour sums to 51 + 102 + 153 = 306, and the pixel must pass 312.
    EXPECT_GT(sum(picture.At(kWidth / 2 - 2, 24)), sum(kLeft) + 6) << "the glow spills over the edge";
}

// Columns one pixel wide, black and white in turn: a blur turns them grey.
uint32_t Stripe(uint32_t x) { return x % 2 == 0 ? 0xFF000000 : 0xFFFFFFFF; }

TEST_F(LevelLookPicture, DepthOfFieldBlursThePictureAwayFromTheFocalPlaneAndKeepsItSharpOnIt) {
    if (!device) return;
    CLevelMap level;
    level.m_settings.depthOfFieldOn = 1;
    // Distance 0 puts the focal plane at depth 1.
    level.m_settings.depthOfFieldDistance = 0.0f;
    const Picture picture = Run(level, [&] {
        BindSceneTargetAlone(kPostProcessChainCount - 1);
        // The last scene target carries the depth: blue 0xFF is 1 and puts the left half on the
        // focal plane, while 0 puts the right half far from it. Target 0 is bound next, as it
        // takes the picture itself.
        ClearHalf(0, 0x000000FF);
        ClearHalf(kWidth / 2, 0x00000000);
        BindSceneTargetAlone(0);
        for (uint32_t x = 0; x < kWidth; ++x) ClearRect(x, 0, 1, kHeight, Stripe(x));
    });
    for (uint32_t row : {8u, 24u, 40u}) {
        for (uint32_t x : {4u, 5u, 20u, 21u}) EXPECT_TRUE(PixelNear(picture, x, row, Stripe(x), 3)) << "sharp on the plane";
        // Off it the columns melt into one grey, darker towards the picture's edges.
        for (uint32_t x : {kWidth - 20, kWidth - 5}) {
            // One channel is enough for a grey. The range shuts out columns that stayed black or
            // white, and the comparison with the neighbour, 255 apart in the input, shows that the
            // stripes are gone.
            const uint32_t grey = picture.At(x, row) & 0xFF;
            EXPECT_TRUE(grey > 0x20 && grey < 0xE0) << x << ", " << row << ": " << grey;
            EXPECT_TRUE(zovk::test::Near(picture.At(x, row), picture.At(x + 1, row), 8, false)) << x << ", " << row;
        }
    }
}

// Blocks of 8 x 8 pixels, each of its own colour.
uint32_t Block(uint32_t column, uint32_t row) {
    // Block (0, 0) is 30, 40, 20 and its right neighbour 80, 40, 40. The steps are far larger than
    // the tolerance of 3, so a picture shifted by one block would fail.
    return 0xFF000000u | (column * 50 + 30) << 16 | (row * 60 + 40) << 8 | ((column + row) * 20 + 20);
}

TEST_F(LevelLookPicture, UpScalingShowsTheTopLeftOfThePictureEnlargedByTheWholeFactor) {
    if (!device) return;
    constexpr uint32_t kBlock = 8;
    const struct {
        int32_t windowHeight;
        int32_t factor;
    } cases[] = {{kHeight * 2, 2}, {kHeight * 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        CLevelMap level;
        // The window is two or four times as high as the picture, and that ratio is the factor
        // expected below.
        const PostProcessScreen screen{true, c.windowHeight, kHeight, static_cast<float>(kWidth),
                                       static_cast<float>(kHeight)};
        const Picture picture = Run(
            level,
            [&] {
                for (uint32_t row = 0; row < kHeight / kBlock; ++row) {
                    for (uint32_t column = 0; column < kWidth / kBlock; ++column) {
                        ClearRect(column * kBlock, row * kBlock, kBlock, kBlock, Block(column, row));
                    }
                }
            },
            screen);
        EXPECT_EQ(PostProcessUpscale, c.factor);
        // The middle of every block the enlarged picture shows.
        const uint32_t shown = kBlock * static_cast<uint32_t>(c.factor);
        // With factor 2 a block covers 16 pixels and is sampled at 8, 24 and so on, away from
        // edges that filtering may soften. The loops end once a block's middle falls outside the
        // picture, so blocks pushed out by the enlargement are not asked for.
        for (uint32_t row = 0; row * shown + shown / 2 < kHeight; ++row) {
            for (uint32_t column = 0; column * shown + shown / 2 < kWidth; ++column) {
                EXPECT_TRUE(PixelNear(picture, column * shown + shown / 2, row * shown + shown / 2, Block(column, row), 3))
                    << column << ", " << row;
            }
        }
    }
}

}  // namespace
