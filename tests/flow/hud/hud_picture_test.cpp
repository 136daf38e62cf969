/*
 * Draws a loaded HUD through the OpenGL backend into a 320 x 192 target and checks single pixels
 * of the result. MakeDevice puts a real device in place of the fixture's null one, the test loads
 * a file and sets the game value, and Draw runs one frame and reads the target back. Draw uses the
 * font of text element 0, so a file with a text must be loaded before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/graphics/font_cache.h"
#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/draw2d/text_helper.h"
#include "platform/gfx/gl/gl_graphics_system.h"
#include "tests/flow/hud/hud_fixture.h"
#include "tests/platform/gfx/gl/gl_fixture.h"
#include "tests/platform/gfx/gl/opengl_required.h"

namespace {

using namespace zovk::test;

constexpr uint32_t kWidth = 320;
constexpr uint32_t kHeight = 192;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;

// The OpenGL tests' read-back of a render target.
struct TargetReader : GlDeviceTest {
    using GlDeviceTest::ReadTarget;
};

// The HUD drawn by the OpenGL backend as the frame draws it: the screen sprite batch of
// layer 1, then the queued texts.
class HudPicture : public HudFixture {
protected:
    void MakeDevice() override {
        auto graphics = gfx::CreateGraphicsSystem(gfx::Backend::OpenGL);
        // Taken before the move below empties the pointer; it is needed afterwards to report why
        // no context could be made.
        const auto* gl = dynamic_cast<const gfx::GlGraphicsSystem*>(graphics.get());
        ASSERT_TRUE(framework::SetGraphicsSystem(std::move(graphics)));
        const os::Result made = framework::CreateDevice(0, true, kWidth, kHeight, {}, {});
        // Only a missing OpenGL context goes this way; other failures reach the assertion below
        // and fail the test.
        if (made == os::D3DERR_NOTAVAILABLE && gl) {
            WithoutOpenGl("no OpenGL context: " + gl->GetLastError());
            return;
        }
        ASSERT_EQ(made, os::S_OK);
    }

    Picture Draw() {
        gfx::Device& device = *framework::GetDevice();
        // SetUp leaves the recording batch as the shared sprite, which would keep the icons out of
        // the target.
        DrawWithTheDevicesSprite();
        // Matching the design size to the target keeps the scale at 1, so 25 percent of 320 is
        // pixel 80.
        g_pBaseGame->Settings.DesignWidth = kWidth;
        g_pBaseGame->Settings.DesignHeight = kHeight;
        hud.Update();
        device.Clear(gfx::kClearTarget | gfx::kClearZBuffer, kBlack, 1.0f, 0);
        device.BeginScene();
        g_pSharedSprite->Begin(gfx::kSpriteDoNotAddRefTexture | gfx::kSpriteSortDepthFrontToBack |
                               gfx::kSpriteAlphaBlend);
        hud.Render();
        g_pSharedSprite->End();
        gfx::Sprite* textSprite = nullptr;
        EXPECT_EQ(device.CreateSprite(&textSprite), os::S_OK);
        const int32_t font = hud.GetTextElement(0)->font;
        gfx::TextHelper helper(GetCachedFont(font), textSprite, 15);
        helper.Begin();
        DrawQueuedTexts(helper, font);
        helper.End();
        textSprite->Release();
        device.EndScene();
        return TargetReader::ReadTarget(device);
    }

    // Strong green with little red: the text's 0xFF00FF00 passes, while the red icons, the black
    // ground and faint glyph edges do not.
    static bool Green(uint32_t argb) { return ((argb >> 8) & 0xFF) > 128 && ((argb >> 16) & 0xFF) < 64; }
};

TEST_F(HudPicture, AValueTextAndASpriteDisplayAppearWhereTheFilePlacesThem) {
    testsupport::HudFile file;
    testsupport::HudSpriteRecord lives;
    lives.spriteId = kIcon;
    lives.placement.x = 25.0f;  // 80 pixels
    lives.placement.y = 50.0f;  // 96 pixels
    lives.placement.colour = 0xFFFF0000;
    lives.displayFormat = 1;
    lives.value = GameVariable(u"Level");
    file.sprites = {lives};
    testsupport::HudTextRecord score;
    score.text = {u""};
    score.value = lives.value;
    score.displayFormat = 3;
    score.x = 10.0f;
    score.y = 10.0f;
    score.colour = 0xFF00FF00;
    score.pointSize = 14;
    score.weight = 700;
    file.texts = {score};
    Load(file);
    // Set after the load, so the picture shows that the value is fetched when the HUD runs and not
    // when the file is read.
    level = 3;
    const Picture picture = Draw();
    ASSERT_EQ(picture.width, kWidth);

    // Three 20 x 16 icons from (80, 96), and nothing either side.
    for (uint32_t x : {81u, 99u, 101u, 139u}) EXPECT_TRUE(PixelNear(picture, x, 104, kRed, 8));
    // Three icons cover x from 80 to 139 and y from 96 to 111; these points and the two below lie
    // just outside.
    for (uint32_t x : {78u, 141u}) EXPECT_TRUE(PixelNear(picture, x, 104, kBlack, 8));
    EXPECT_TRUE(PixelNear(picture, 90, 94, kBlack, 8));
    EXPECT_TRUE(PixelNear(picture, 90, 113, kBlack, 8));

    // "0003" from (32, 19): green strokes inside its box and none outside it.
    int inside = 0, outside = 0;
    // Stops at row 96, where the icons begin, so the count covers the text's half alone.
    for (uint32_t y = 0; y < kHeight / 2; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            if (!Green(picture.At(x, y))) continue;
            (x >= 32 && x < 120 && y >= 19 && y < 45 ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

}  // namespace
