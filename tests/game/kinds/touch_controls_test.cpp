/*
 * Checks how a touch on a HUD control becomes a pair of axis values. The fixture puts controls on
 * a recording HUD and writes touches straight into the global slots; ReadTouchControl then looks
 * for a control of the asked type on which a touch began, while TouchControlHit tests one control
 * by its index. Slots and input manager are globals, so the fixture clears them after each test.
 */
#include "game/kinds/touch_controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"
#include "tests/game/recording_hud.h"

namespace {

// Touch controls of 40 x 40 pixels from (100, 100) on a HUD, read through the touch slots.
class TouchControls : public ::testing::Test {
protected:
    void SetUp() override { g_pInputManager = &m_input; }
    void TearDown() override {
        g_pInputManager = nullptr;
        for (TouchSlot& slot : g_TouchSlots) slot = {};
    }

    // The HUD, the control and the sprite are handed plain pointers while the vectors own the
    // objects through unique_ptr. A growing vector moves only the pointers, so a reference from an
    // earlier call stays good.
    HUDTouchControl& Add(int32_t type, bool withSprite = true) {
        auto& frame = m_frames.emplace_back(std::make_unique<CSpriteFrame>());
        frame->SetSourceRect(0, 40, 0, 40);
        frame->SetPosition(100.0f, 100.0f, 0.0f, kSpriteSpaceScreen);
        auto& sprite = m_sprites.emplace_back(std::make_unique<CSprite>());
        sprite->AddFrame(frame.get(), 0.1f);
        auto& control = m_controls.emplace_back(std::make_unique<HUDTouchControl>());
        control->control = type;
        control->baseSprite = withSprite ? sprite.get() : nullptr;
        hud.controls.push_back(control.get());
        return *control;
    }

    static void Touch(int32_t slot, int32_t state, TouchPoint down, TouchPoint current) {
        g_TouchSlots[slot] = TouchSlot{state, down, current};
    }

    zovk::test::RecordingHud hud;
    // Start values that no test expects back, so a zero afterwards shows that the read wrote it.
    float x = -9.0f, y = -9.0f;

private:
    CInputManager m_input;
    std::vector<std::unique_ptr<CSpriteFrame>> m_frames;
    std::vector<std::unique_ptr<CSprite>> m_sprites;
    std::vector<std::unique_ptr<HUDTouchControl>> m_controls;
};

TEST_F(TouchControls, AStickDraggedPastTheDeadDistanceGivesItsDirectionWithYUp) {
    HUDTouchControl& stick = Add(0);
    // The drag is (30, -40) in screen pixels, 50 long. With y turned up that gives (30/50, 40/50)
    // = (0.6, 0.8), and the knob shifts by the whole drag.
    Touch(0, 2, {110, 110}, {140, 70});
    EXPECT_TRUE(ReadTouchControl(0, &x, &y));
    EXPECT_FLOAT_EQ(x, 0.6f);
    EXPECT_FLOAT_EQ(y, 0.8f);
    EXPECT_FLOAT_EQ(stick.knobOffset.x, 30.0f);
    EXPECT_FLOAT_EQ(stick.knobOffset.y, 40.0f);

    Touch(0, 2, {110, 110}, {120, 110});
    EXPECT_TRUE(ReadTouchControl(0, &x, &y));
    EXPECT_EQ(x, 0.0f) << "within 24 pixels the stick gives nothing";
    EXPECT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(stick.knobOffset.x, 10.0f);
}

TEST_F(TouchControls, OnlyATouchThatBeganOnTheControlOfTheTypeMovesIt) {
    HUDTouchControl& stick = Add(0);
    HUDTouchControl& other = Add(1);
    stick.knobOffset = other.knobOffset = CVector2{5.0f, 5.0f};
    Touch(0, 2, {10, 10}, {140, 70});
    EXPECT_FALSE(ReadTouchControl(0, &x, &y));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(stick.knobOffset.x, 0.0f) << "its knob goes back";
    EXPECT_EQ(other.knobOffset.x, 5.0f) << "a control of another type is left alone";
    Touch(0, 1, {110, 110}, {140, 70});
    EXPECT_FALSE(ReadTouchControl(0, &x, &y)) << "a stick moves only while dragged";
}

TEST_F(TouchControls, AButtonIsDownWhileATouchThatBeganOnItLasts) {
    Add(4);
    for (int32_t state : {1, 2}) {
        // (105, 139) lies just inside the control's edge at 140 and (300, 300) far outside: for a
        // button only the starting point counts.
        Touch(3, state, {105, 139}, {300, 300});
        EXPECT_TRUE(ReadTouchControl(4, &x, &y)) << state;
        EXPECT_EQ(x, 1.0f);
        EXPECT_EQ(y, 0.0f);
    }
    EXPECT_FALSE(ReadTouchControl(5, &x, nullptr));
    Touch(3, 0, {105, 139}, {300, 300});
    EXPECT_FALSE(ReadTouchControl(4, &x, &y));
    EXPECT_EQ(x, 0.0f);
}

TEST_F(TouchControls, ControlsWithoutASpriteOrPastTheFirst32AreNotRead) {
    Add(4, false);
    Touch(0, 1, {110, 110}, {110, 110});
    EXPECT_FALSE(ReadTouchControl(4, &x, &y));
    EXPECT_FALSE(TouchControlHit(110, 110, 0));
    // Index 0 has no sprite and 1 to 31 use up the first 32, so the control of type 4 lands at
    // index 32, where it can be hit but not read. Index 40 is past the list.
    for (int i = 1; i < 32; ++i) Add(5);
    Add(4);
    EXPECT_TRUE(TouchControlHit(110, 110, 32));
    EXPECT_FALSE(ReadTouchControl(4, &x, &y));
    EXPECT_FALSE(TouchControlHit(110, 110, 40));
}

TEST(TouchControlsWithoutHud, ReadNothing) {
    float x = 3.0f, y = 3.0f;
    EXPECT_FALSE(ReadTouchControl(0, &x, &y));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_FALSE(TouchControlHit(0, 0, 0));
}

}  // namespace
