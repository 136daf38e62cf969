#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/device/render_state.h"
#include "platform/gfx/draw2d/font.h"
#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/draw2d/text_helper.h"
#include "tests/platform/gfx/gl/gl_fixture.h"
#include "tests/support/expected_picture.h"

namespace {

using zovk::test::Near;
using zovk::test::Picture;

constexpr uint32_t kClear = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Glyphs whose boxes leave room beside their ink: the A's upper corners, the r's right side.
constexpr const char16_t* kText = u"EAr";
// As the frame draws its texts: depth 0.4, in front of a backdrop at 0.9.
constexpr float kTextDepth = 0.4f;
constexpr float kBackdropDepth = 0.9f;

// A bold line of text over a backdrop of small squares in two colours, each drawn with depth
// testing and writing on, as a frame has them: the backdrop's sprites in a batch without
// blending, the text through the text helper's blended batch.
class GlText : public zovk::test::GlDeviceTest {
protected:
    using Step = std::function<void(GlText&)>;

    void SetUp() override {
        GlDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gfx::FontDesc desc;
        desc.height = -30;
        desc.weight = 700;
        std::char_traits<char16_t>::copy(desc.faceName, u"Arial", 6);
        ASSERT_EQ(gfx::CreateFont(device.get(), desc, &m_font), os::S_OK);
        ASSERT_EQ(device->CreateSprite(&m_sprite), os::S_OK);
        std::vector<uint32_t> squares(static_cast<size_t>(kWidth) * kHeight);
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) squares[y * kWidth + x] = ((x / 3 + y / 3) % 2) ? 0xFF3050A0 : 0xFFA0C040;
        }
        m_backdrop = MakeTexture(kWidth, kHeight, squares);
    }

    void TearDown() override {
        if (m_backdrop) m_backdrop->Release();
        if (m_sprite) m_sprite->Release();
        if (m_font) m_font->Release();
        GlDeviceTest::TearDown();
    }

    static void DrawText(GlText& test) {
        gfx::TextHelper helper(test.m_font, test.m_sprite, 15);
        ASSERT_EQ(helper.Begin(), os::S_OK);
        helper.SetInsertionPos(2, 4);
        helper.SetForegroundColor(gfx::ColourValue{1.0f, 1.0f, 1.0f, 1.0f});
        helper.SetTranslation(gfx::Vec3{0.0f, 0.0f, kTextDepth});
        ASSERT_EQ(helper.DrawTextLine(kText), os::S_OK);
        ASSERT_EQ(helper.End(), os::S_OK);
    }

    static void DrawBackdrop(GlText& test) {
        ASSERT_EQ(test.m_sprite->Begin(gfx::kSpriteDoNotAddRefTexture | gfx::kSpriteSortDepthFrontToBack), os::S_OK);
        test.m_sprite->SetTransform(gfx::MatrixIdentity());
        const gfx::Vec3 position{0.0f, 0.0f, kBackdropDepth};
        ASSERT_EQ(test.m_sprite->Draw(test.m_backdrop, nullptr, nullptr, &position, kWhite), os::S_OK);
        ASSERT_EQ(test.m_sprite->End(), os::S_OK);
    }

    // On a device reset first, the device defers the depth of draws that its buffer cannot
    // hide; after it had to write what it deferred, it defers none for a while.
    Picture Draw(const std::vector<Step>& steps, bool reset = true) {
        if (reset) {
            EXPECT_EQ(device->Reset(Parameters()), os::S_OK);
        }
        device->SetRenderState(gfx::RenderState::ZEnable, 1);
        device->SetRenderState(gfx::RenderState::ZWriteEnable, 1);
        EXPECT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, kClear, 1.0f, 0), os::S_OK);
        EXPECT_EQ(device->BeginScene(), os::S_OK);
        for (const Step& step : steps) step(*this);
        EXPECT_EQ(device->EndScene(), os::S_OK);
        return ReadTarget(*device);
    }

    gfx::Font* m_font = nullptr;
    gfx::Sprite* m_sprite = nullptr;
    gfx::Texture* m_backdrop = nullptr;
};

// Written under the build folder, four times its size, for a person to look at.
void Save(const Picture& picture, const char* name) {
    constexpr uint32_t kZoom = 4;
    testsupport::ArgbPicture large{static_cast<int>(picture.width * kZoom), static_cast<int>(picture.height * kZoom), {}};
    for (uint32_t y = 0; y < picture.height * kZoom; ++y) {
        for (uint32_t x = 0; x < picture.width * kZoom; ++x) large.pixels.push_back(picture.At(x / kZoom, y / kZoom));
    }
    testsupport::SavePicture(large, std::filesystem::path(ZOVK_PICTURE_OUTPUT) / name);
}

std::string At(uint32_t x, uint32_t y, uint32_t actual, uint32_t expected) {
    char text[80];
    std::snprintf(text, sizeof(text), "(%u, %u) is 0x%08X, not 0x%08X", x, y, actual, expected);
    return text;
}

// Wherever the text alone leaves the target as cleared, inside its glyphs' boxes and between
// them, the backdrop shows, whichever was drawn first; where its ink is whole, the ink shows.
TEST_F(GlText, TextCoversOnlyItsInkAndTheBackdropShowsAroundIt) {
    const Picture ink = Draw({&GlText::DrawText});
    const Picture backdrop = Draw({&GlText::DrawBackdrop});
    // The text's extent, found from its ink.
    uint32_t left = kWidth, right = 0, top = kHeight, bottom = 0, wholeInk = 0;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            if (ink.At(x, y) == kClear) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
            wholeInk += Near(ink.At(x, y), kWhite, 2, false) ? 1 : 0;
        }
    }
    ASSERT_LT(left, right) << "the text drew no ink";
    ASSERT_GT(wholeInk, 100u);
    uint32_t besideInk = 0;
    for (uint32_t y = top; y <= bottom; ++y) {
        for (uint32_t x = left; x <= right; ++x) besideInk += ink.At(x, y) == kClear ? 1 : 0;
    }
    ASSERT_GT(besideInk, 200u) << "the glyphs leave room beside their ink";

    const struct {
        const char* order;
        std::vector<Step> steps;
        bool reset;
        const char* file;
    } cases[] = {
        {"text, its depth deferred until the backdrop behind it", {&GlText::DrawText, &GlText::DrawBackdrop}, true,
         "text_then_backdrop.png"},
        {"text, its depth written at once, then the backdrop", {&GlText::DrawText, &GlText::DrawBackdrop}, false,
         "text_then_backdrop.png"},
        {"the backdrop, then the text over it", {&GlText::DrawBackdrop, &GlText::DrawText}, true,
         "backdrop_then_text.png"},
    };
    for (const auto& c : cases) {
        const Picture drawn = Draw(c.steps, c.reset);
        Save(drawn, c.file);
        uint32_t hidden = 0, lostInk = 0;
        std::string first;
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                const bool clear = ink.At(x, y) == kClear;
                const uint32_t expected = clear ? backdrop.At(x, y) : kWhite;
                if (!clear && !Near(ink.At(x, y), kWhite, 2, false)) continue;
                if (Near(drawn.At(x, y), expected, 2, false)) continue;
                (clear ? hidden : lostInk) += 1;
                if (first.empty()) first = At(x, y, drawn.At(x, y), expected);
            }
        }
        EXPECT_EQ(hidden, 0u) << c.order << ": backdrop pixels hidden beside the ink, first " << first;
        EXPECT_EQ(lostInk, 0u) << c.order << ": ink pixels not shown, first " << first;
    }
}

}  // namespace
