/*
 * Checks that the depth a sprite batch writes hides later draws behind it, even when other draws,
 * state changes, partial clears or surface switches come in between. Each case runs as a step
 * between a red sprite at depth 0.5 and a green draw at 0.7, and the colour left on a few pixels
 * tells which depth the buffer held. The steps share one device, so a step that changes its state
 * puts it back before returning; otherwise the green draw would test something else.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/gfx/draw2d/sprite.h"
#include "tests/platform/gfx/gl/gl_coloured_vertices.h"
#include "tests/platform/gfx/gl/gl_fixture.h"

namespace {

using zovk::test::DrawScreen;
using zovk::test::Picture;
using zovk::test::PixelNear;
using zovk::test::Quad;

constexpr uint32_t kGrey = 0xFF202020;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

// A red sprite of 8 by 8 pixels at (8, 8), depth 0.5, tested and written against a buffer
// cleared to 1, then whatever a case does, then a wider square over pixels 0 .. 31 at depth
// 0.7 that must stay behind the sprite's depth wherever that depth was kept.
class GlSpriteDepth : public zovk::test::GlDeviceTest {
public:
    using Step = std::function<void(GlSpriteDepth&)>;

    // Public, as DrawSprite is, because the cases' lambdas hold a GlSpriteDepth&, and C++ gives a
    // derived test class no access to protected members through a reference to its base.
    gfx::GlDevice& On() { return *device; }

    void DrawSprite(float x, float y, float z, uint32_t colour) {
        ASSERT_EQ(m_sprite->Begin(gfx::kSpriteAlphaBlend), os::S_OK);
        const gfx::Vec3 position{x, y, z};
        ASSERT_EQ(m_sprite->Draw(m_texture, nullptr, nullptr, &position, colour), os::S_OK);
        ASSERT_EQ(m_sprite->End(), os::S_OK);
    }

protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so it has to be
        // asked for here before the device is used.
        if (IsSkipped() || HasFatalFailure()) return;
        m_texture = SolidTexture(8, 8, 0xFFFFFFFF);
        ASSERT_EQ(device->CreateSprite(&m_sprite), os::S_OK);
    }

    void TearDown() override {
        // Both pointers are still null when SetUp returned early. They are released ahead of the
        // base teardown, so that they do not outlast the device.
        if (m_sprite) m_sprite->Release();
        if (m_texture) m_texture->Release();
        GlDeviceTest::TearDown();
    }

    // Each case on a device reset, so that what an earlier case wrote leaves this one deferring.
    Picture Draw(const Step& between, const Step& behind) {
        EXPECT_EQ(device->Reset(Parameters()), os::S_OK);
        EXPECT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, kGrey, 1.0f, 0), os::S_OK);
        EXPECT_EQ(device->BeginScene(), os::S_OK);
        DrawSprite(8.0f, 8.0f, 0.5f, kRed);
        between(*this);
        behind(*this);
        EXPECT_EQ(device->EndScene(), os::S_OK);
        return ReadTarget(*device);
    }

    static void SquareBehind(GlSpriteDepth& test) { DrawScreen(test.On(), Quad(0, 0, 32, 32, 0.7f, kGreen)); }
    // Three 8 pixel sprites side by side fill pixels 0 .. 23 of rows 8 .. 15, the middle one
    // exactly on the red sprite. The outer two reach the checked neighbours (7, 8) and (16, 15),
    // so the same four expectations serve the square and the sprites.
    static void SpriteBehind(GlSpriteDepth& test) {
        for (float x : {0.0f, 8.0f, 16.0f}) test.DrawSprite(x, 8.0f, 0.7f, kGreen);
    }

    gfx::Texture* m_texture = nullptr;
    gfx::Sprite* m_sprite = nullptr;
};

// Whatever comes between the sprite and the square, the square stays behind the sprite.
TEST_F(GlSpriteDepth, TheDepthASpriteWroteHoldsForEveryLaterDrawThatTestsIt) {
    const struct {
        const char* what;
        Step between;
    } cases[] = {
        {"nothing", [](GlSpriteDepth&) {}},
        {"a sprite elsewhere at the same depth", [](GlSpriteDepth& t) { t.DrawSprite(24.0f, 24.0f, 0.5f, kBlue); }},
        {"a sprite elsewhere without depth",
         [](GlSpriteDepth& t) {
             t.On().SetRenderState(gfx::RenderState::ZEnable, 0);
             t.DrawSprite(40.0f, 8.0f, 0.9f, kBlue);
             t.On().SetRenderState(gfx::RenderState::ZEnable, 1);
         }},
        {"a clear of another part of the depth buffer",
         [](GlSpriteDepth& t) {
             // Clear keeps to the viewport, here pixels 40 .. 55 by 0 .. 15, so the depth under
             // the red sprite is untouched. The full viewport must be back before the green draw.
             ASSERT_EQ(t.On().SetViewport(gfx::Viewport{40, 0, 16, 16, 0.0f, 1.0f}), os::S_OK);
             ASSERT_EQ(t.On().Clear(gfx::kClearZBuffer, 0, 1.0f, 0), os::S_OK);
             ASSERT_EQ(t.On().SetViewport(gfx::Viewport{0, 0, kWidth, kHeight, 0.0f, 1.0f}), os::S_OK);
         }},
        {"the depth buffer unbound and bound again",
         [](GlSpriteDepth& t) {
             gfx::Surface* depth = nullptr;
             ASSERT_EQ(t.On().GetDepthStencilSurface(&depth), os::S_OK);
             ASSERT_EQ(t.On().SetDepthStencilSurface(nullptr), os::S_OK);
             DrawScreen(t.On(), Quad(40, 0, 48, 8, 0.9f, kBlue));
             ASSERT_EQ(t.On().SetDepthStencilSurface(depth), os::S_OK);
             depth->Release();
         }},
        {"another render target drawn and the back buffer again",
         [](GlSpriteDepth& t) {
             gfx::Surface* back = nullptr;
             ASSERT_EQ(t.On().GetRenderTarget(0, &back), os::S_OK);
             gfx::Texture* other = nullptr;
             ASSERT_EQ(t.On().CreateTexture(kWidth, kHeight, 1, gfx::kUsageRenderTarget, gfx::Format::A8R8G8B8,
                                               gfx::Pool::Default, &other),
                       os::S_OK);
             gfx::Surface* level = nullptr;
             other->GetSurfaceLevel(0, &level);
             ASSERT_EQ(t.On().SetRenderTarget(0, level), os::S_OK);
             // Only the colour target was switched, so this sprite, on the red sprite's pixels, is
             // tested against the stored 0.5 and fails at 0.9. Had it passed, it would have left
             // 0.9 behind and the green at 0.7 would then show.
             t.DrawSprite(8.0f, 8.0f, 0.9f, kBlue);
             ASSERT_EQ(t.On().SetRenderTarget(0, back), os::S_OK);
             level->Release();
             other->Release();
             back->Release();
         }},
    };
    for (const auto& c : cases) {
        for (const Step& behind : {Step(&SquareBehind), Step(&SpriteBehind)}) {
            const Picture picture = Draw(c.between, behind);
            EXPECT_TRUE(PixelNear(picture, 8, 8, kRed)) << c.what;
            EXPECT_TRUE(PixelNear(picture, 15, 15, kRed)) << c.what;
            EXPECT_TRUE(PixelNear(picture, 7, 8, kGreen)) << c.what;
            EXPECT_TRUE(PixelNear(picture, 16, 15, kGreen)) << c.what;
        }
    }
}

// Depth passes when less or equal: blue at 0.5 or 0.25 replaces the red, blue at 0.6 does not.
// After a clear to 1 the square at 0.7 passes everywhere and both pixels turn green; after a clear
// to 0.6 it fails everywhere, leaving red and grey.
TEST_F(GlSpriteDepth, SpritesAtOrBeforeTheSpritesDepthShowOverItAndAWholeClearReplacesIt) {
    const struct {
        const char* what;
        Step between;
        uint32_t over, beside;  // at (8, 8) and (7, 8) once the square is drawn
    } cases[] = {
        {"a sprite over it at the same depth", [](GlSpriteDepth& t) { t.DrawSprite(8.0f, 8.0f, 0.5f, kBlue); }, kBlue,
         kGreen},
        {"a sprite before it", [](GlSpriteDepth& t) { t.DrawSprite(8.0f, 8.0f, 0.25f, kBlue); }, kBlue, kGreen},
        {"a sprite behind it", [](GlSpriteDepth& t) { t.DrawSprite(8.0f, 8.0f, 0.6f, kBlue); }, kRed, kGreen},
        {"the whole depth buffer cleared",
         [](GlSpriteDepth& t) { ASSERT_EQ(t.On().Clear(gfx::kClearZBuffer, 0, 1.0f, 0), os::S_OK); }, kGreen, kGreen},
        {"the whole depth buffer cleared before the square",
         [](GlSpriteDepth& t) { ASSERT_EQ(t.On().Clear(gfx::kClearZBuffer, 0, 0.6f, 0), os::S_OK); }, kRed, kGrey},
        {"the whole depth buffer cleared before a sprite in front of it",
         [](GlSpriteDepth& t) {
             // The red sprite's colour stays but its depth is now 0.6. Blue at 0.4 passes on
             // pixels 0 .. 7, and the square at 0.7 then fails against both depths.
             ASSERT_EQ(t.On().Clear(gfx::kClearZBuffer, 0, 0.6f, 0), os::S_OK);
             t.DrawSprite(0.0f, 8.0f, 0.4f, kBlue);
         },
         kRed, kBlue},
    };
    for (const auto& c : cases) {
        const Picture picture = Draw(c.between, &SquareBehind);
        EXPECT_TRUE(PixelNear(picture, 8, 8, c.over)) << c.what;
        EXPECT_TRUE(PixelNear(picture, 7, 8, c.beside)) << c.what;
    }
}

}  // namespace
