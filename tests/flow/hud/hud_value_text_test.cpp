/*
 * Checks how a HUD element's bound value becomes text. Each table row pairs a typed slot with the
 * text HudValueText must return: the first test varies the display format for numbers, the second
 * shows that the remaining types give the same text under several formats, and the last checks the
 * length limit. Slots hold raw pointers to locals of the test, so those locals are declared before
 * the table and outlive it.
 */
#include "flow/hud/hud_value_text.h"

#include <gtest/gtest.h>

#include <string>

#include "basics/vector3.h"
#include "game/kinds/player.h"

namespace {

// The pointer is untyped, so the caller must match it to the type: Int takes an int32_t, Float a
// float, Time a double, and CurrentEnemy the address of a CEntity pointer.
PropertySlot Slot(DataType type, void* value) {
    PropertySlot slot;
    slot.dataType = type;
    slot.value = value;
    return slot;
}

TEST(HudValueText, NumbersFollowTheDisplayFormat) {
    int32_t i = 3725;
    float f = 1.25f;
    double t = 3725.4;
    // Formats 3, 5, 6 and 7 pad with zeros to one digit more than their number, so 5 turns 3725
    // into 003725. Padding drops the fraction: 1.25 becomes 0001. Formats 8, 9 and 10 give one,
    // two and three decimals.
    const struct {
        PropertySlot slot;
        int32_t format;
        std::u16string text;
    } cases[] = {
        {Slot(DataType::Int, &i), 0, u"3725"},
        {Slot(DataType::Int, &i), -4, u"3725"},
        {Slot(DataType::Int, &i), 3, u"3725"},
        {Slot(DataType::Int, &i), 5, u"003725"},
        {Slot(DataType::Int, &i), 7, u"00003725"},
        {Slot(DataType::Int, &i), 9, u"3725.00"},
        {Slot(DataType::Int, &i), 11, u"3725:2:5"},
        {Slot(DataType::Int, &i), 12, u"HH:MM:SS:3725"},
        {Slot(DataType::Int, &i), 13, u""},
        {Slot(DataType::Float, &f), 2, u"1.25"},
        {Slot(DataType::Float, &f), 3, u"0001"},
        {Slot(DataType::Float, &f), 8, u"1.2"},
        {Slot(DataType::Float, &f), 9, u"1.25"},
        {Slot(DataType::Float, &f), 10, u"1.250"},
        {Slot(DataType::Time, &t), 11, u"3725:2:5"},
        {Slot(DataType::Time, &t), 6, u"0003725"},
        {Slot(DataType::Time, &t), 12, u"HH:MM:SS:3725"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HudValueText(c.slot, c.format), c.text) << static_cast<int>(c.slot.dataType) << " " << c.format;
    }
}

TEST(HudValueText, OtherTypesIgnoreTheFormat) {
    // 2 rather than 1, because a non-zero byte has to read as true.
    uint8_t yes = 2, no = 0;
    char16_t name[64] = u"Level One";
    CVector3 position{1.0f, -2.5f, 3.25f};
    float area[6] = {1, 2, 3, 4, 5, 6};
    int32_t movement = 14;
    int32_t devices[] = {0, 1, 2, 3, 4, -1};
    Player enemy;
    CEntity* current = &enemy;
    CEntity* none = nullptr;
    const struct {
        PropertySlot slot;
        std::u16string text;
    } cases[] = {
        {Slot(DataType::Bool, &yes), u"true"},
        {Slot(DataType::Bool, &no), u"false"},
        {Slot(DataType::String, name), u"Level One"},
        {Slot(DataType::Point, &position), u"1.00, -2.50, 3.25"},
        {Slot(DataType::Scale, &position), u"1.00, -2.50, 3.25"},
        {Slot(DataType::ActiveArea, area), u"X:1.00 - 4.00, Y:2.00 - 5.00, Z:3.00 - 6.00"},
        {Slot(DataType::CurrentEnemy, &current), std::u16string(enemy.GetName())},
        {Slot(DataType::CurrentEnemy, &none), u""},
        {Slot(DataType::MovementType, &movement), u"14"},
        {Slot(DataType::InputDevice, &devices[0]), u"Keyboard/Mouse"},
        {Slot(DataType::InputDevice, &devices[1]), u"Joystick"},
        {Slot(DataType::InputDevice, &devices[2]), u"Xbox/PC Joystick"},
        {Slot(DataType::InputDevice, &devices[3]), u"Touch"},
        {Slot(DataType::InputDevice, &devices[4]), u""},
        {Slot(DataType::InputDevice, &devices[5]), u""},
        {Slot(DataType::Int, nullptr), u""},
        {Slot(DataType::Unset, &movement), u""},
    };
    for (const auto& c : cases) {
        for (int32_t format : {0, 5, 11}) {
            EXPECT_EQ(HudValueText(c.slot, format), c.text) << static_cast<int>(c.slot.dataType) << " " << format;
        }
    }
}

TEST(HudValueText, ALongTextIsCutToTheElementsField) {
    // The 50 zero units after the 150 letters end the string, so the cut must come from the limit
    // and not from the buffer's end.
    char16_t text[200] = {};
    for (int i = 0; i < 150; ++i) text[i] = u'a';
    EXPECT_EQ(HudValueText(Slot(DataType::String, text), 0).size(), static_cast<size_t>(kHudValueTextUnits));
}

}  // namespace
