/*
 * Draws the same sprite and text batches on the OpenGL device and on the null device, which
 * rasterises in memory, then compares the two pictures pixel by pixel. DrawOnBoth runs a test's
 * lambda once for each device and keeps the results in m_null and m_gl, which Differences
 * compares, so it must come before the checks. Agreement alone would not catch both devices going
 * wrong alike, so the tests also check chosen pixels or count drawn ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/gfx/draw2d/font.h"
#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/null/null_device.h"
#include "tests/platform/gfx/gl/gl_fixture.h"

namespace {

using zovk::test::Near;
using zovk::test::Picture;
using zovk::test::PixelNear;

// A 4 x 4 picture of four colours in its quarters, the lower right one half transparent.
std::vector<uint32_t> Quarters() {
    std::vector<uint32_t> pixels(16);
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 4; ++x) {
            const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};
            // Halving the coordinates picks the quarter: texel (3, 2) gives 1 * 2 + 1 = 3, the
            // half transparent white.
            pixels[y * 4 + x] = colours[(y / 2) * 2 + x / 2];
        }
    }
    return pixels;
}

class GlSprites : public zovk::test::GlDeviceTest {
protected:
    using Drawing = std::function<void(gfx::Device&, gfx::Sprite&, gfx::Texture*)>;

    // The same batch drawn by the null device, rasterised in memory, and by this one.
    void DrawOnBoth(const std::vector<uint32_t>& texels, uint32_t side, const Drawing& drawing) {
        gfx::NullDevice null(gfx::Caps{}, Parameters());
        m_null = Draw(null, texels, side, drawing);
        m_gl = Draw(*device, texels, side, drawing);
    }

    // Makes, uses and releases the texture and sprite within one call, since the null device lives
    // only as long as DrawOnBoth and nothing made on it may outlive it.
    Picture Draw(gfx::Device& on, const std::vector<uint32_t>& texels, uint32_t side, const Drawing& drawing) {
        gfx::Texture* texture = MakeTextureOn(on, side, texels);
        gfx::Sprite* sprite = nullptr;
        EXPECT_EQ(on.CreateSprite(&sprite), os::S_OK);
        on.Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF202020, 1.0f, 0);
        on.BeginScene();
        drawing(on, *sprite, texture);
        on.EndScene();
        sprite->Release();
        texture->Release();
        return ReadTarget(on);
    }

    static gfx::Texture* MakeTextureOn(gfx::Device& on, uint32_t side, const std::vector<uint32_t>& texels) {
        gfx::Texture* texture = nullptr;
        EXPECT_EQ(on.CreateTexture(side, side, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &texture), os::S_OK);
        gfx::LockedRect locked;
        texture->LockRect(0, &locked, 0);
        for (uint32_t y = 0; y < side; ++y) {
            // Copied row by row because a locked row may be longer than side * 4 bytes; pitch
            // gives the true step between rows.
            std::memcpy(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(y) * locked.pitch, &texels[y * side],
                        side * 4);
        }
        texture->UnlockRect(0);
        return texture;
    }

    // Pixels where the two devices differ by more than the tolerance.
    size_t Differences(int tolerance) const {
        size_t count = 0;
        for (size_t i = 0; i < m_gl.pixels.size(); ++i) count += Near(m_gl.pixels[i], m_null.pixels[i], tolerance, false) ? 0 : 1;
        return count;
    }

    Picture m_null;
    Picture m_gl;
};

TEST_F(GlSprites, ATexturedSpriteLandsOnItsPixelsScaledAndTinted) {
    DrawOnBoth(Quarters(), 4, [](gfx::Device&, gfx::Sprite& sprite, gfx::Texture* texture) {
        sprite.Begin(gfx::kSpriteAlphaBlend);
        // The transform scales the position as well as the picture: (2, 1) becomes pixel (8, 4),
        // and each texel becomes a 4 by 4 block.
        sprite.SetTransform(gfx::MatrixScaling(4.0f, 4.0f, 1.0f));
        const gfx::Vec3 position{2.0f, 1.0f, 0.0f};
        sprite.Draw(texture, nullptr, nullptr, &position, 0xFFFFFFFF);
        // Without the identity the second sprite would be scaled too, landing at (160, 120) rather
        // than (40, 30).
        sprite.SetTransform(gfx::MatrixIdentity());
        const gfx::Rect green{2, 0, 4, 2};
        const gfx::Vec3 corner{40.0f, 30.0f, 0.0f};
        sprite.Draw(texture, &green, nullptr, &corner, 0xFF808080);
        sprite.End();
    });
    // The scaled sprite covers pixels 8 .. 23 across and 4 .. 19 down, four per texel.
    const struct {
        uint32_t x, y, colour;
    } cases[] = {{8, 4, 0xFFFF0000},   {15, 11, 0xFFFF0000}, {16, 4, 0xFF00FF00}, {8, 12, 0xFF0000FF},
                 {20, 16, 0xFF909090}, {7, 4, 0xFF202020},   {24, 4, 0xFF202020}, {40, 30, 0xFF008000},
                 {41, 31, 0xFF008000}, {42, 30, 0xFF202020}};
    // Two of the colours are computed: half transparent white over the grey gives about 0x80 +
    // 0x20 * 127 / 255 = 0x90 a channel, and green tinted by 0x80 gives 0xFF * 0x80 / 0xFF = 0x80.
    for (const auto& c : cases) EXPECT_TRUE(PixelNear(m_gl, c.x, c.y, c.colour, 2));
    EXPECT_EQ(Differences(2), 0u) << "both devices draw the same picture";
}

TEST_F(GlSprites, ACopyingBlendSetWhileTheBatchIsOpenReplacesAllButTheTransparentTexelsAndEndGivesTheBlendBack) {
    // A 2 x 2 picture: opaque red, half-transparent white, and two wholly transparent texels.
    const std::vector<uint32_t> texels{0xFFFF0000, 0x80FFFFFF, 0x00FFFFFF, 0x0000FF00};
    // Written on each run of the lambda; DrawOnBoth draws on OpenGL last, so the value checked is
    // that device's.
    uint32_t sourceAfter = 0;
    DrawOnBoth(texels, 2, [&sourceAfter](gfx::Device& on, gfx::Sprite& sprite, gfx::Texture* texture) {
        // Differs from the One set below, so finding it after End shows that the blend was put
        // back, not left as the batch had it.
        on.SetRenderState(gfx::RenderState::SrcBlend, static_cast<uint32_t>(gfx::Blend::DestColour));
        sprite.Begin(gfx::kSpriteAlphaBlend);
        // With One and Zero the source colour replaces the target: half transparent white lands as
        // full white, where alpha blending would give about 0x90 a channel. The wholly transparent
        // white texel would land as white too, so its pixels staying grey show that it was
        // dropped, not blended.
        on.SetRenderState(gfx::RenderState::SrcBlend, static_cast<uint32_t>(gfx::Blend::One));
        on.SetRenderState(gfx::RenderState::DestBlend, static_cast<uint32_t>(gfx::Blend::Zero));
        sprite.SetTransform(gfx::MatrixScaling(4.0f, 4.0f, 1.0f));
        const gfx::Vec3 position{4.0f, 4.0f, 0.0f};
        sprite.Draw(texture, nullptr, nullptr, &position, 0xFFFFFFFF);
        sprite.End();
        on.GetRenderState(gfx::RenderState::SrcBlend, &sourceAfter);
    });
    EXPECT_TRUE(PixelNear(m_gl, 17, 17, 0xFFFF0000)) << "opaque texels as they are";
    EXPECT_TRUE(PixelNear(m_gl, 21, 17, 0xFFFFFFFF)) << "copied, not blended to grey";
    EXPECT_TRUE(PixelNear(m_gl, 17, 21, 0xFF202020)) << "a transparent texel leaves the target";
    EXPECT_TRUE(PixelNear(m_gl, 21, 21, 0xFF202020));
    EXPECT_EQ(Differences(2), 0u) << "both devices draw the same picture";
    EXPECT_EQ(sourceAfter, static_cast<uint32_t>(gfx::Blend::DestColour)) << "the blend before Begin is back";
}

TEST_F(GlSprites, ObjectSpaceSpritesGoThroughTheDevicesTransformsAsOnTheNullDevice) {
    DrawOnBoth(Quarters(), 4, [](gfx::Device& on, gfx::Sprite& sprite, gfx::Texture* texture) {
        on.SetTransform(gfx::TransformState::View,
                        gfx::MatrixLookAtLH({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));
        on.SetTransform(gfx::TransformState::Projection, gfx::MatrixPerspectiveFovLH(0.8f, 4.0f / 3.0f, 0.1f, 100.0f));
        sprite.Begin(gfx::kSpriteObjectSpace | gfx::kSpriteSortDepthFrontToBack);
        sprite.SetTransform(gfx::MatrixRotationZ(0.3f));
        // The centre is the point of the picture placed at the origin, so the 4 by 4 picture turns
        // about its middle, at which the camera looks.
        const gfx::Vec3 centre{2.0f, 2.0f, 0.0f};
        sprite.Draw(texture, nullptr, &centre, nullptr, 0xFFFFFFFF);
        sprite.End();
    });
    size_t covered = 0;
    for (uint32_t pixel : m_gl.pixels) covered += pixel != 0xFF202020 ? 1 : 0;
    EXPECT_GT(covered, 100u);
    // Edges of a turned quad may fall on either side of a pixel centre by rounding alone.
    EXPECT_LE(Differences(2), 4u);
}

TEST_F(GlSprites, TextIsDrawnWhereTheNullDeviceDrawsIt) {
    DrawOnBoth(Quarters(), 4, [](gfx::Device& on, gfx::Sprite& sprite, gfx::Texture*) {
        gfx::FontDesc desc;
        desc.height = -16;
        desc.weight = 400;
        // Six units: the five letters of the name and its terminator.
        std::char_traits<char16_t>::copy(desc.faceName, u"Arial", 6);
        gfx::Font* font = nullptr;
        ASSERT_EQ(gfx::CreateFont(&on, desc, &font), os::S_OK);
        sprite.Begin(gfx::kSpriteAlphaBlend);
        gfx::Rect rect{4, 8, 60, 40};
        EXPECT_GT(font->DrawText(&sprite, u"Wig", -1, &rect, 0, 0xFFFFFF00), 0);
        sprite.End();
        font->Release();
    });
    size_t lit = 0;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            // Looks at red alone: the yellow text brings it up to 0xFF, while the cleared target's
            // 0x20 stays below the 0x80 threshold, as does faint edge ink.
            const bool bright = (m_gl.At(x, y) & 0x00FF0000) > 0x00800000;
            lit += bright ? 1 : 0;
            if (bright) {
                EXPECT_TRUE(x >= 4 && y >= 8 && y < 32) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(lit, 40u);
    EXPECT_EQ(Differences(3), 0u);
}

// A batch bigger than any before it: every one of its quads is drawn, each in its colour.
TEST_F(GlSprites, ABatchOfAQuadForEveryPixelFollowingASmallOneDrawsThemAll) {
    DrawOnBoth(std::vector<uint32_t>(16, 0xFFFFFFFF), 4, [](gfx::Device&, gfx::Sprite& sprite, gfx::Texture* texture) {
        const gfx::Rect texel{0, 0, 1, 1};
        const gfx::Vec3 origin{0.0f, 0.0f, 0.0f};
        sprite.Begin(0);
        sprite.Draw(texture, &texel, nullptr, &origin, 0xFF000000);
        sprite.End();
        sprite.Begin(0);
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                const gfx::Vec3 at{static_cast<float>(x), static_cast<float>(y), 0.0f};
                // Each pixel's place is coded into its colour, so a missing or misplaced quad
                // shows: (3, 2) gives 0xFF0C0A40. Both x * 4 and y * 5 must stay below 256, or
                // they spill into the next channel.
                sprite.Draw(texture, &texel, nullptr, &at, 0xFF000000 | (x * 4) << 16 | (y * 5) << 8 | 0x40);
            }
        }
        sprite.End();
    });
    EXPECT_TRUE(PixelNear(m_gl, 0, 0, 0xFF000040, 0));
    EXPECT_TRUE(PixelNear(m_gl, kWidth - 1, kHeight - 1, 0xFF000040 | ((kWidth - 1) * 4) << 16 | ((kHeight - 1) * 5) << 8, 0));
    EXPECT_EQ(Differences(0), 0u);
}

// The device gives the driver a few thousand quads at a time: batches that run past that,
// each starting where the last stopped, still draw every quad in its place and order. Each batch
// of one quad a pixel covers fewer pixels than the one before, so that the last quads of each,
// where it was cut, stay in sight.
TEST_F(GlSprites, BatchesRunningPastTheQuadsGivenTheDriverAtATimeDrawEveryQuadInPlace) {
    constexpr uint32_t kPixels = kWidth * kHeight;
    constexpr uint32_t kCovered[] = {3000, kPixels, kPixels - 700, kPixels - 1400};
    // Gives every quad its own colour: the batch goes in the top two bits of red and the pixel in
    // the 22 bits below, so pixel 5 of batch 2 is 0xFF800005. That holds for up to four batches
    // and pixel indices under 0x400000.
    const auto colour = [](uint32_t batch, uint32_t pixel) { return 0xFF000000 | batch * 0x400000 | pixel; };
    DrawOnBoth(std::vector<uint32_t>(16, 0xFFFFFFFF), 4, [&](gfx::Device&, gfx::Sprite& sprite, gfx::Texture* texture) {
        const gfx::Rect texel{0, 0, 1, 1};
        for (uint32_t batch = 0; batch < std::size(kCovered); ++batch) {
            sprite.Begin(0);
            for (uint32_t pixel = 0; pixel < kCovered[batch]; ++pixel) {
                const gfx::Vec3 at{static_cast<float>(pixel % kWidth), static_cast<float>(pixel / kWidth), 0.0f};
                sprite.Draw(texture, &texel, nullptr, &at, colour(batch, pixel));
            }
            sprite.End();
        }
    });
    // Batch 3 stops short of index kPixels - 1400 and batch 2 short of kPixels - 700, so the first
    // pixel shows batch 3, index kPixels - 701 the last quad of batch 2, and the last pixel the
    // last quad of batch 1. Batch 1 covers the whole target, so nothing of batch 0 is seen.
    EXPECT_TRUE(PixelNear(m_gl, 0, 0, colour(3, 0), 0));
    EXPECT_TRUE(PixelNear(m_gl, (kPixels - 701) % kWidth, (kPixels - 701) / kWidth, colour(2, kPixels - 701), 0));
    EXPECT_TRUE(PixelNear(m_gl, kWidth - 1, kHeight - 1, colour(1, kPixels - 1), 0));
    EXPECT_EQ(Differences(0), 0u);
}

}  // namespace
