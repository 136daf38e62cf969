/*
 * Queues texts, checks the queue's limits and draws the texts of one font through a sprite that
 * records its draws. The queue is global, so each test starts with it emptied and empties it
 * again. Scaled texts are stored at their place divided by the scale, and the drawing transform
 * multiplies it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/text_queue.h"
#include "platform/gfx/draw2d/font.h"
#include "platform/gfx/draw2d/text_helper.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/graphics/recording_sprite.h"

namespace {

class TextQueue : public ::testing::Test {
protected:
    void SetUp() override { ClearText(); }
    void TearDown() override { ClearText(); }
};

TEST_F(TextQueue, HoldsAt128TextsOfAt127Characters) {
    const std::u16string longText(200, u'x');
    // 130 texts of 200 characters go in; the last two are dropped and the kept ones are cut to
    // 127. Entry 127 came from i = 127, hence y 254.
    for (int i = 0; i < 130; ++i) AddText(longText.c_str(), i, 2 * i, 1.0f, 0.5f, 0.25f, 1.0f, i % 3);
    ASSERT_EQ(GetQueuedTextCount(), 128);
    const QueuedText* last = GetQueuedText(127);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(std::u16string(last->text).size(), 127u);
    EXPECT_EQ(last->x, 127);
    EXPECT_EQ(last->y, 254);
    EXPECT_EQ(last->font, 127 % 3);
    EXPECT_EQ(last->scale[2], 1.0f);
    EXPECT_EQ(GetQueuedText(128), nullptr);
    ClearText();
    EXPECT_EQ(GetQueuedTextCount(), 0);
}

TEST_F(TextQueue, ScaledTextStoresItsPlaceDividedByTheScale) {
    // 101 / 2 = 50.5 and 51 / 2 = 25.5 lose their fractions and are stored as 50 and 25.
    AddScaledText(u"Score", 101, 51, 2.0f, 2.0f, 1.0f, 1, 1, 1, 1, 0);
    // A scale of 0 gives no usable quotient, and in the next call 10 / 1e-30 is far past the range
    // of an int.
    AddScaledText(u"Gone", 10, 10, 0.0f, 1.0f, 1.0f, 1, 1, 1, 1, 0);
    AddScaledText(u"Gone", 10, 10, 1.0f, 1e-30f, 1.0f, 1, 1, 1, 1, 0);
    ASSERT_EQ(GetQueuedTextCount(), 1) << "a scale that leaves no place drops the text";
    EXPECT_EQ(GetQueuedText(0)->x, 50);
    EXPECT_EQ(GetQueuedText(0)->y, 25);
    EXPECT_EQ(GetQueuedText(0)->scale[0], 2.0f);
}

using QueuedTextDrawing = zovk::test::GraphicsFixture;

TEST_F(QueuedTextDrawing, EachTextOfTheFontIsOneLineAtItsPlaceDepthAndScale) {
    gfx::FontDesc desc;
    desc.height = -12;
    gfx::Font* font = nullptr;
    ASSERT_EQ(gfx::CreateFont(&Null(), desc, &font), os::S_OK);
    zovk::test::RecordingSprite sprite;
    gfx::TextHelper helper(font, &sprite, 15);
    ClearText();
    AddScaledText(u"AB", 40, 20, 2.0f, 2.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 3);
    AddText(u"other font", 0, 0, 1, 1, 1, 1, 4);
    AddText(u"C", 5, 6, 0.0f, 1.0f, 0.0f, 0.5f, 3);
    DrawQueuedTexts(helper, 3);
    // The draws are already recorded, so the queue can be emptied before an assertion below ends
    // the test early.
    ClearText();
    ASSERT_EQ(sprite.draws.size(), 3u) << "A, B and C";
    EXPECT_EQ(sprite.draws[0].colour, 0xFFFF0000u);
    // Alpha 0.5 becomes 0x80 and green 1 becomes 0xFF in the ARGB value.
    EXPECT_EQ(sprite.draws[2].colour, 0x8000FF00u);
    EXPECT_GE(sprite.draws[0].position.x, 20.0f);
    EXPECT_GT(sprite.draws[1].position.x, sprite.draws[0].position.x);
    // The batch scales the stored place back: 20 x 2 = 40 on the screen.
    const gfx::Matrix& transform = sprite.draws[0].transform;
    EXPECT_EQ(transform.m[0][0], 2.0f);
    EXPECT_EQ(transform.m[3][2], 0.4f);
    EXPECT_EQ(sprite.draws[2].transform.m[0][0], 1.0f);
    font->Release();
}

}  // namespace
