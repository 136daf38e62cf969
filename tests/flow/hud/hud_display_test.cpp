/*
 * Checks what the HUD draws and which texts it queues for given elements and values. A test fills
 * a HudFile with records, loads it, sets level or gameTime, and then reads the result through
 * Rendered for sprites or QueuedTexts for texts. Both start from an empty record, so a result
 * covers one frame only. Rendering leaves pop-up time alone, while QueuedTexts runs an Update and
 * so moves it on. The expected positions come from a screen of 1280 by 768.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/font_cache.h"
#include "tests/flow/hud/hud_fixture.h"

namespace {

using namespace zovk::test;
using testsupport::HudFile;
using testsupport::HudPopUpRecord;
using testsupport::HudSpriteRecord;
using testsupport::HudTextRecord;
using testsupport::HudTouchRecord;

class HudDisplay : public HudFixture {
protected:
    // One sprite element at (x, y) percent showing the level variable, or plain.
    void LoadSprite(HudSpriteRecord sprite) { LoadSprites({sprite}); }
    void LoadSprites(const std::vector<HudSpriteRecord>& sprites, const std::vector<HudPopUpRecord>& popUps = {}) {
        HudFile file;
        file.sprites = sprites;
        file.popUps = popUps;
        Load(file);
    }
    static HudSpriteRecord Sprite(int32_t id, float x, float y, int32_t format = 0, bool showsLevel = false) {
        HudSpriteRecord sprite;
        sprite.spriteId = id;
        sprite.placement.x = x;
        sprite.placement.y = y;
        sprite.displayFormat = format;
        // Without this the element has no value to show and is drawn as a plain sprite.
        if (showsLevel) sprite.value = GameVariable(u"Level");
        return sprite;
    }

    std::vector<RecordingSprite::DrawCall> Rendered() {
        // Draw calls pile up in the batch, so earlier ones are dropped first; the result is a copy
        // that later calls leave alone.
        batch.draws.clear();
        hud.Render();
        return batch.draws;
    }
    static std::vector<float> Xs(const std::vector<RecordingSprite::DrawCall>& draws) {
        std::vector<float> xs;
        for (const auto& draw : draws) xs.push_back(draw.position.x);
        return xs;
    }
    // The size of the source rectangle is what cropping changes.
    static int32_t Width(const RecordingSprite::DrawCall& draw) { return draw.source.right - draw.source.left; }
    static int32_t Height(const RecordingSprite::DrawCall& draw) { return draw.source.bottom - draw.source.top; }

    std::vector<std::u16string> QueuedTexts() {
        // Each call is also one frame of pop-up time, so calling this in a loop lets time pass.
        // The texts are copied because the next call clears the queue.
        ClearText();
        hud.Update();
        std::vector<std::u16string> texts;
        for (int32_t i = 0; i < GetQueuedTextCount(); ++i) texts.emplace_back(GetQueuedText(i)->text);
        return texts;
    }
};

TEST_F(HudDisplay, APlainSpriteDrawsWhereItsPercentagesPlaceItOrCentred) {
    HudSpriteRecord centred = Sprite(kIcon, 10.0f, 50.0f);
    centred.centred = 1;
    LoadSprites({Sprite(kIcon, 50.0f, 25.0f), centred});
    const auto draws = Rendered();
    ASSERT_EQ(draws.size(), 2u);
    // 50 percent of 1280 is 640 and 25 percent of 768 is 192. Centring ignores the 10 percent
    // given for x and puts the icon, 20 wide, at 640 - 10 = 630; y still follows its percentage.
    EXPECT_FLOAT_EQ(draws[0].position.x, 640.0f);
    EXPECT_FLOAT_EQ(draws[0].position.y, 192.0f);
    EXPECT_FLOAT_EQ(draws[1].position.x, 630.0f);
    EXPECT_FLOAT_EQ(draws[1].position.y, 384.0f);
}

TEST_F(HudDisplay, RowsAndColumnsDrawACopyForEachUnitOfTheValue) {
    HudSpriteRecord row = Sprite(kIcon, 0.0f, 10.0f, 1, true);
    row.centred = 1;
    HudSpriteRecord column = Sprite(kIcon, 5.0f, 10.0f, 2, true);
    LoadSprites({row, column});
    level = 3;
    auto draws = Rendered();
    ASSERT_EQ(draws.size(), 6u);
    // Three copies of 20 make a row of 60, which starts at 640 - 30 = 610 when centred as a whole.
    EXPECT_EQ(Xs({draws.begin(), draws.begin() + 3}), (std::vector<float>{610.0f, 630.0f, 650.0f}));
    for (int i = 0; i < 3; ++i) {
        // 5 percent of 1280 is 64. The copies start at 10 percent of 768, which is 76.8, and go
        // down by the icon's height of 16: 76.8, 92.8, 108.8.
        EXPECT_FLOAT_EQ(draws[static_cast<size_t>(3 + i)].position.x, 64.0f);
        EXPECT_FLOAT_EQ(draws[static_cast<size_t>(3 + i)].position.y, 76.8f + 16.0f * static_cast<float>(i));
    }
    // Zero and negative values give no copies at all, not even a first one.
    for (int32_t nothing : {0, -2}) {
        level = nothing;
        EXPECT_TRUE(Rendered().empty()) << nothing;
    }
    // A runaway value is bounded rather than stalling the frame.
    level = 2000000000;
    EXPECT_LE(Rendered().size(), 2048u);
}

TEST_F(HudDisplay, FrameFormatsShowTheChosenFrameOnceAndKeepTheCurrentOne) {
    // The sprite's frame n starts where frame n - 1 ends, so that the value n shows the n-th
    // frame counted from 1; the value 0 shows the first.
    const struct {
        // The bar has five frames. Format 3 takes the value as the frame number, while 4 and 12
        // take a share: 50 of 100 gives 2.5, rounded to the third frame at index 2, and 4 of 10
        // gives 2, the second frame at index 1.
        int32_t format;
        float maximum;
        int32_t value;
        int32_t frameShown;
    } cases[] = {
        {3, 100, 2, 1},  {3, 100, -3, 0},  {3, 100, 9, 0},                   // past the last: the current frame
        {4, 100, 50, 2}, {4, 100, 250, 0}, {12, 10, 4, 1}, {12, 10, 25, 0},  // frame 5 of 5 is past the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.value);
        HudSpriteRecord bar = Sprite(kBar, 0.0f, 0.0f, c.format, true);
        bar.maximum = c.maximum;
        LoadSprite(bar);
        level = c.value;
        const auto draws = Rendered();
        ASSERT_EQ(draws.size(), 1u);
        // Frames are 10 wide and lie side by side, so index 2 starts at 20.
        EXPECT_EQ(draws[0].source.left, 10 * c.frameShown);
        // The chosen frame is used for this draw only, and the sprite's own current frame stays
        // the first.
        EXPECT_EQ(hud.GetSpriteElement(0)->sprite->GetCurrentFrameIndex(), 0);
    }
}

TEST_F(HudDisplay, BarFormatsCropTheFrameToTheValuesShare) {
    const struct {
        // The full frame is 10 by 64. Formats 6 and 10 crop the width: 50 of 100 leaves 5, 150 is
        // held at 10, and 5 of 20 gives 2.5, cut to 2. Formats 8 and 11 crop the height: 25 of 100
        // leaves 16, and 64 of 128 leaves 32.
        int32_t format;
        float maximum;
        int32_t value;
        int32_t width, height;
    } cases[] = {
        {6, 100, 50, 5, 64},  {6, 100, 150, 10, 64}, {10, 20, 5, 2, 64},
        {8, 100, 25, 10, 16}, {11, 100, 50, 10, 32}, {11, 128, 64, 10, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.value);
        HudSpriteRecord bar = Sprite(kBar, 0.0f, 0.0f, c.format, true);
        bar.maximum = c.maximum;
        LoadSprite(bar);
        level = c.value;
        const auto draws = Rendered();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(Width(draws[0]), c.width);
        EXPECT_EQ(Height(draws[0]), c.height);
        // Cropping keeps the left and top edges and moves only the right or bottom one.
        EXPECT_EQ(draws[0].source.left, 0);
        EXPECT_EQ(draws[0].source.top, 0);
    }
}

TEST_F(HudDisplay, FractionFormatsTakeTheFloatValue) {
    HudSpriteRecord wide = Sprite(kBar, 0.0f, 0.0f, 7);
    wide.value = GameVariable(u"Game Time");
    // The copy shows the same Game Time and differs only in its format.
    HudSpriteRecord frame = wide;
    frame.displayFormat = 5;
    LoadSprites({wide, frame});
    gameTime = 0.5f;
    const auto draws = Rendered();
    ASSERT_EQ(draws.size(), 2u);
    // A value of 0.5 is taken as the share itself, without a maximum: half of 10 is 5.
    EXPECT_EQ(Width(draws[0]), 5);
    EXPECT_EQ(draws[1].source.left, 20);  // 2.5 of 5 frames rounds to the third
}

TEST_F(HudDisplay, NothingIsDrawnForAMaximumOfZeroANegativeShareOrAFormatOutsideTheTable) {
    const struct {
        // A maximum of 0 has no share to compute, and a negative maximum or value gives a share
        // below 0. With a value to show, formats 0 and 13 lie on either side of the table's 1 to
        // 12.
        int32_t format;
        float maximum;
        int32_t value;
    } cases[] = {
        {10, 0, 5}, {11, 0, 5}, {12, 0, 5}, {10, -4, 5}, {6, 100, -20}, {11, 100, -1}, {0, 100, 5}, {13, 100, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.maximum << " " << c.value);
        HudSpriteRecord bar = Sprite(kBar, 0.0f, 0.0f, c.format, true);
        bar.maximum = c.maximum;
        LoadSprite(bar);
        level = c.value;
        EXPECT_TRUE(Rendered().empty());
    }
}

TEST_F(HudDisplay, AValueThatReachesNothingDrawsNothing) {
    HudSpriteRecord sprite = Sprite(kIcon, 0.0f, 0.0f, 1);
    // The target names no existing variable. That is not the same as the value 0: the text
    // disappears as well, although its record still has words of its own.
    sprite.value = {4, -1, -1, -1, -1, static_cast<int32_t>(PropertyTargetKind::Variable)};
    HudTextRecord text;
    text.value = sprite.value;
    HudFile file;
    file.sprites = {sprite};
    file.texts = {text};
    Load(file);
    EXPECT_TRUE(Rendered().empty());
    EXPECT_TRUE(QueuedTexts().empty());
}

TEST_F(HudDisplay, TextsAreQueuedAtTheirPercentagesWithTheirColourAndValues) {
    HudFile file;
    HudTextRecord fixed;
    // The bytes are alpha, red, green and blue from the top: 0x80 is 128, 0xFF is 255, 0x40 is 64,
    // and blue is 0.
    fixed.colour = 0x80FF4000;
    HudTextRecord value;
    value.text = {u""};
    value.value = GameVariable(u"Level");
    value.displayFormat = 11;
    value.centred = 1;
    // Without words or a value nothing is queued, so three elements give two entries.
    HudTextRecord empty;
    empty.text = {u""};
    file.texts = {fixed, value, empty};
    Load(file);
    level = 3725;
    EXPECT_EQ(QueuedTexts(), (std::vector<std::u16string>{u"Score", u"3725:2:5"}));
    const QueuedText& first = *GetQueuedText(0);
    EXPECT_NEAR(first.x, 128, 1);
    EXPECT_EQ(first.y, 153);
    EXPECT_FLOAT_EQ(first.r, 1.0f);
    EXPECT_FLOAT_EQ(first.g, 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(first.b, 0.0f);
    EXPECT_FLOAT_EQ(first.a, 128.0f / 255.0f);
    EXPECT_EQ(first.font, hud.GetTextElement(0)->font);
    const QueuedText& centred = *GetQueuedText(1);
    // The text starts half its measured width to the left of the screen's middle at 640.
    EXPECT_EQ(centred.x, 640 - GetFontTextWidth(u"3725:2:5", centred.font) / 2);
}

TEST_F(HudDisplay, RescaledFontsFollowTheResolutionScale) {
    HudFile file;
    file.texts = {HudTextRecord{}};
    Load(file);
    // The design size is half the screen in both directions, so the scale is 2.
    g_pBaseGame->Settings.DesignWidth = 640;
    g_pBaseGame->Settings.DesignHeight = 384;
    hud.RescaleFonts();
    const HUDTextElement& element = *hud.GetTextElement(0);
    ASSERT_TRUE(GetFontRecord(element.scaledFont).has_value());
    EXPECT_EQ(GetFontRecord(element.scaledFont)->pointSize, 24);
    EXPECT_EQ(GetFontRecord(element.scaledFont)->weight, 400);
    // Called for the queue it fills, which must now use the scaled font and not the one loaded
    // first.
    QueuedTexts();
    EXPECT_EQ(GetQueuedText(0)->font, element.scaledFont);
}

TEST_F(HudDisplay, NothingIsShownInEditorMode) {
    HudFile file;
    file.sprites = {Sprite(kIcon, 0.0f, 0.0f)};
    file.texts = {HudTextRecord{}};
    Load(file);
    // The flag is set after loading, so it is Render and Update that hold back, not Load.
    EditorModeFlag = true;
    EXPECT_TRUE(Rendered().empty());
    EXPECT_TRUE(QueuedTexts().empty());
}

TEST_F(HudDisplay, PopUpTextsRunTheirPopUpDownOnceEachPerFrame) {
    HudFile file;
    HudTextRecord text;
    text.popUpUid = 9;
    // Both texts hang on pop-up 9 and each takes one tick off it per frame, so 3 seconds pass in
    // 90 frames instead of 180.
    file.texts = {text, text};
    // Format -1 shows the sprite whether or not its pop-up has been triggered; the plain one
    // beside it has to wait for the trigger.
    HudSpriteRecord always = Sprite(kIcon, 0.0f, 0.0f, -1);
    always.popUpUid = 5;
    HudSpriteRecord spriteOnly = Sprite(kIcon, 0.0f, 0.0f);
    spriteOnly.popUpUid = 5;
    file.sprites = {always, spriteOnly};
    file.popUps = {HudPopUpRecord{9, {u"Bonus"}, 0, 3.0f}, HudPopUpRecord{5, {u"Icons"}, 0, 3.0f}};
    Load(file);
    EXPECT_TRUE(QueuedTexts().empty()) << "not shown before the trigger";
    EXPECT_EQ(Rendered().size(), 1u) << "the always-shown format shows before the trigger";

    hud.TriggerPopUp(9);
    int frames = 0;
    while (!QueuedTexts().empty() && frames < 1000) ++frames;
    EXPECT_NEAR(frames, 90, 1) << "3 seconds at two ticks a frame";

    hud.TriggerPopUp(5);
    // Only texts run a pop-up's time down, and 5 has none, so it outlasts its 3 seconds through
    // 600 frames, which are 10 seconds.
    for (int i = 0; i < 600; ++i) QueuedTexts();
    EXPECT_EQ(Rendered().size(), 2u) << "a pop-up without texts stays shown";
}

TEST_F(HudDisplay, TriggeringAgainRestartsThePopUpAndAnUnknownUidStartsNothing) {
    HudFile file;
    HudTextRecord text;
    text.popUpUid = 9;
    file.texts = {text};
    file.popUps = {HudPopUpRecord{9, {u"Bonus"}, 0, 3.0f}};
    Load(file);
    hud.TriggerPopUp(9);
    for (int i = 0; i < 60; ++i) QueuedTexts();
    // A single text takes one tick per frame, so 60 frames use up 1 of the 3 seconds.
    EXPECT_NEAR(hud.GetPopUp(0).timeLeft, 2.0f, 1e-3f);
    hud.TriggerPopUp(9);
    // The time goes back to the full 3 seconds; it is not added to the 2 that were left.
    EXPECT_FLOAT_EQ(hud.GetPopUp(0).timeLeft, 3.0f);
    // An unknown uid must neither disturb the pop-up that is running nor log an error.
    hud.TriggerPopUp(77);
    EXPECT_FLOAT_EQ(hud.GetPopUp(0).timeLeft, 3.0f);
    // The element points at the HUD's own pop-up and not at a copy, so a trigger reaches it
    // directly.
    EXPECT_EQ(hud.GetTextElement(0)->popUp, &hud.GetPopUp(0));
    EXPECT_FALSE(NewlyLogged("Error"));
}

TEST_F(HudDisplay, TouchControlsDrawOnlyForTheTouchDeviceWithTheKnobHeldOnThePad) {
    HudFile file;
    HudTouchRecord touch;
    touch.base = {kPad, 1, {640.0f, 384.0f, 0.5f}};
    touch.knob = {kKnob, 1, {0.0f, 0.0f, 0.5f}};
    touch.base.placement.x = 50.0f;
    touch.base.placement.y = 50.0f;
    touch.knob.placement = touch.base.placement;
    file.touchControls = {touch};
    Load(file);
    // The offset is 50 long, twice the radius of 25, so it is halved in both directions: 650 + 15
    // = 665, and 399 - 20 = 379 because up lowers the screen's y.
    hud.GetTouchControl(0)->knobOffset = CVector2{30.0f, 40.0f};
    InputDevice = 2;
    EXPECT_TRUE(Rendered().empty());
    InputDevice = 3;
    const auto draws = Rendered();
    // The pad is drawn first and the knob second, with the knob's depth 0.002 away from the 0.5
    // both were placed at.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(draws[0].position.x, 640.0f);
    EXPECT_FLOAT_EQ(draws[0].position.y, 384.0f);
    // At rest the knob lies at (650, 399); radius 25 holds (30, 40) to (15, 20), y up.
    EXPECT_FLOAT_EQ(draws[1].position.x, 665.0f);
    EXPECT_FLOAT_EQ(draws[1].position.y, 379.0f);
    EXPECT_NEAR(draws[1].position.z, 0.502f, 1e-6f);
}

}  // namespace
