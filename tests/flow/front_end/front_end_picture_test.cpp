/*
 * Renders front-end pages from a written file through the OpenGL backend and reads the pixels
 * back. LoadPage writes the elements, loads them and shows page 3; Draw updates, renders the page
 * and then the queued texts, and returns the target's pixels. At and Lit then ask about single
 * pixels and boxes. The screen is 64 x 64 and positions are percentages, so 25 means pixel 16, the
 * width of one test square.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/font_cache.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/text_queue.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "game/game_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/draw2d/text_helper.h"
#include "platform/gfx/gl/gl_graphics_system.h"
#include "tests/engine/graphics/sprite_fixture.h"
#include "tests/game/entities/probe_world.h"
#include "tests/platform/gfx/gl/opengl_required.h"
#include "tests/support/front_end_file_writer.h"

namespace {

using testsupport::FrontEndElementRecord;

constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 64;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

// A page of the project's front-end file drawn by the front end on the OpenGL backend into a
// 64 x 64 target: the sprites of group 1 are solid 16 x 16 squares, 1 red and 2 green.
class FrontEndPicture : public zovk::test::SpriteFixture {
protected:
    void MakeDevice() override {
        auto graphics = gfx::CreateGraphicsSystem(gfx::Backend::OpenGL);
        // The raw pointer is taken before the system is moved away, because the reason for a
        // failed context is read from it afterwards.
        const auto* gl = dynamic_cast<const gfx::GlGraphicsSystem*>(graphics.get());
        ASSERT_TRUE(framework::SetGraphicsSystem(std::move(graphics)));
        const os::Result made = framework::CreateDevice(0, true, 64, 64, {}, {});
        if (made == os::D3DERR_NOTAVAILABLE && gl) {
            zovk::test::WithoutOpenGl("no OpenGL context: " + gl->GetLastError());
            return;
        }
        ASSERT_EQ(made, os::S_OK);
    }

    void SetUp() override {
        SpriteFixture::SetUp();
        // MakeDevice can fail or end without a device, and everything below needs one.
        if (HasFatalFailure() || IsSkipped()) return;
        WriteSolidTexture("red.png", 16, 16, {255, 0, 0, 255});
        WriteSolidTexture("green.png", 16, 16, {0, 255, 0, 255});
        testsupport::SpriteSheet sheet;
        sheet.textures = {{u"red.png"}, {u"green.png"}};
        // Sprite ids count from 1 and texture indexes from 0, so sprite 1 takes red.png and sprite
        // 2 green.png.
        sheet.records = {Square(1, 0), Square(2, 1)};
        WriteSheet("project", "game.pas", sheet);
        ASSERT_TRUE(manager->LoadSprites(u"game.pas", 1, false));
        g_pSpriteManager = manager.get();
        g_pVariableList = &variables;
        ASSERT_EQ(CreateDefaultFonts(*framework::GetDevice()), os::S_OK);
        EditorModeFlag = false;
        front->SetDefaultPages();
        front->SetScreenSize(kWidth, kHeight);
    }

    // The front end gives up its sprites while the sprite manager is still reachable, and the
    // fonts and the target go before the base class takes down what it set up.
    void TearDown() override {
        ClearText();
        front->ReleaseSprites();
        g_pSpriteManager = nullptr;
        g_pVariableList = nullptr;
        EditorModeFlag = true;
        DestroyFonts();
        m_target.Release();
        SpriteFixture::TearDown();
    }

    void LoadPage(std::vector<FrontEndElementRecord> elements) {
        testsupport::FrontEndFile file;
        // Pages are found by index, so four are needed for the elements to stand on page 3.
        file.pages.resize(4);
        file.pages[3].elements = std::move(elements);
        file.Bytes().WriteToFile(folder.Path(), "game.zvf");
        front->Load(folder.Wide(u"game.zvf"));
        front->Initialise();
        front->SwitchToPage(3);
    }

    // One frame of the front end: its update queues the texts, then its page and the texts
    // are drawn in the last sprite pass, on black.
    std::vector<uint32_t> Draw(bool withTexts = true) {
        front->Update();
        // The update has queued the texts by now, so emptying the queue here leaves the sprites
        // alone on the picture.
        if (!withTexts) ClearText();
        EXPECT_TRUE(m_target.Begin(kWidth, kHeight, true, false, 0, 0, 0, 1));
        CurrentSpriteLayer = 1;
        CurrentSpriteSpace = kSpriteSpaceScreen;
        g_pSharedSprite->Begin(gfx::kSpriteAlphaBlend);
        front->Render();
        g_pSharedSprite->End();
        for (int32_t font = 0; font < GetFontCount(); ++font) {
            // A font number may have no cached font. Each one present gets its own helper and
            // draws only the texts queued for it.
            if (!GetCachedFont(font)) continue;
            gfx::TextHelper helper(GetCachedFont(font), nullptr, 15);
            helper.Begin();
            DrawQueuedTexts(helper, font);
            helper.End();
        }
        m_target.End();
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(m_target.ReadBack(bytes));
        std::vector<uint32_t> pixels(bytes.size() / 4);
        for (size_t i = 0; i < pixels.size(); ++i) {
            // The bytes come as blue, green, red, alpha, so putting the first lowest gives
            // 0xAARRGGBB, the layout of kRed and kGreen.
            pixels[i] = bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                        static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
        }
        return pixels;
    }

    static uint32_t At(const std::vector<uint32_t>& pixels, int32_t x, int32_t y) {
        // Alpha is forced to full, so comparisons with the colour constants look at the colour
        // alone.
        return pixels[static_cast<size_t>(y) * kWidth + x] | 0xFF000000;
    }

    // Whether a light pixel lies within the box.
    static bool Lit(const std::vector<uint32_t>& pixels, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        for (int32_t y = top; y < bottom; ++y) {
            for (int32_t x = left; x < right; ++x) {
                // Both blue and red must be above half. The solid red and green squares fail this,
                // so only light text counts.
                if ((At(pixels, x, y) & 0xFF) > 0x80 && ((At(pixels, x, y) >> 16) & 0xFF) > 0x80) return true;
            }
        }
        return false;
    }

    static FrontEndElementRecord Sprite(int32_t id, float x, float y) {
        FrontEndElementRecord element;
        element.spriteId = id;
        element.position[0] = x;
        element.position[1] = y;
        return element;
    }

    static testsupport::SheetFrameRecord Square(int32_t spriteId, int32_t textureIndex) {
        testsupport::SheetFrameRecord record;
        record.spriteId = spriteId;
        record.textureIndex = textureIndex;
        record.width = 16;
        record.height = 16;
        return record;
    }

    std::unique_ptr<CFrontEnd> front = std::make_unique<CFrontEnd>();
    probe::Variables variables;
    CRenderTarget m_target;
};

// Each element has its own quarter of the screen. The red square at 25, 25 covers pixels 16 to 31.
// The centred one ignores its x of 90 and covers 24 to 39, with y from 48. The row starts at y 32
// and repeats at x 0, 16 and 32. The text begins at 62.5 percent, pixel 40.
TEST_F(FrontEndPicture, APageShowsItsSpritesValuesAndTextsWhereTheFilePlacesThem) {
    Variable& lives = variables.Add(4, u"lives");
    lives.intValue = 3;
    FrontEndElementRecord centred = Sprite(2, 90, 75);
    centred.centred = true;
    FrontEndElementRecord row = Sprite(2, 0, 50);
    // Slot 0 of the property is the variable's id and slot 5 the kind of target.
    row.property[0] = 4;
    row.property[5] = static_cast<int32_t>(PropertyTargetKind::Variable);
    row.displayFormat = 1;
    FrontEndElementRecord text;
    text.text = u"WWW";
    text.position[0] = 62.5f;
    LoadPage({Sprite(1, 25, 25), centred, row, text});
    const std::vector<uint32_t> pixels = Draw();
    EXPECT_EQ(At(pixels, 17, 17), kRed);
    EXPECT_EQ(At(pixels, 31, 31), kRed);
    EXPECT_EQ(At(pixels, 15, 17), kBlack);
    EXPECT_EQ(At(pixels, 25, 49), kGreen) << "centred on the screen";
    EXPECT_EQ(At(pixels, 39, 63), kGreen);
    EXPECT_EQ(At(pixels, 41, 56), kBlack);
    // Samples the middle of each 16 pixel copy: x 8, 24 and 40. The next middle, 56, has to stay
    // black.
    for (int32_t copy = 0; copy < 3; ++copy) EXPECT_EQ(At(pixels, copy * 16 + 8, 40), kGreen) << copy;
    EXPECT_EQ(At(pixels, 56, 40), kBlack) << "three lives, three copies";
    EXPECT_TRUE(Lit(pixels, 40, 0, 64, 16)) << "the text";
    EXPECT_FALSE(Lit(pixels, 0, 0, 16, 16));
}

// With a maximum of 100, format 6 crops the width: 50 gives 8 of 16 pixels, 150 is held at 16 and
// -20 shows nothing. Format 8 crops the height, so 25 gives 4. Format 1 repeats across, 3 giving
// 48 wide, and format 2 repeats downwards, 2 giving 32 high. Format 3 shows the whole sprite even
// for 0.
TEST_F(FrontEndPicture, ValueDisplaysCropAndCountTheirSprite) {
    Variable& value = variables.Add(4, u"value");
    const struct {
        int32_t format;
        int32_t v;
        int32_t litWidth, litHeight;
    } cases[] = {{6, 50, 8, 16},    {6, 150, 16, 16}, {6, -20, 0, 0}, {8, 25, 16, 4}, {10, 50, 8, 16},
                 {11, 100, 16, 16}, {1, 3, 48, 16},   {1, 0, 0, 0},   {2, 2, 16, 32}, {3, 0, 16, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " of " << c.v);
        value.intValue = c.v;
        FrontEndElementRecord shown = Sprite(1, 0, 0);
        shown.property[0] = 4;
        shown.property[5] = static_cast<int32_t>(PropertyTargetKind::Variable);
        shown.displayFormat = c.format;
        shown.maximum = 100;
        front->SetDefaultPages();
        LoadPage({shown});
        // The value's text would cover the sprite.
        const std::vector<uint32_t> pixels = Draw(false);
        // The sprite starts in the top left corner, so counting red pixels along the top row and
        // the left column gives its size.
        int32_t width = 0, height = 0;
        while (width < kWidth && At(pixels, width, 0) == kRed) ++width;
        while (height < kHeight && At(pixels, 0, height) == kRed) ++height;
        EXPECT_EQ(width, c.litWidth);
        EXPECT_EQ(height, c.litHeight);
    }
}

}  // namespace
