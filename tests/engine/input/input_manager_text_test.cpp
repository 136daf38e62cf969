/*
 * Types into a small character buffer through ReadTextInput and checks the text, its length and
 * the memory behind it. A frame runs in a fixed order: StartFrame reads the keyboard,
 * ReadTextInput applies that frame's key presses to the buffer, and EndFrame closes the frame. The
 * buffer and its length belong to the caller and carry over from frame to frame, so later typing
 * continues the same text.
 */
#include <array>
#include <string>
#include <vector>

#include "platform/input/key_codes.h"
#include "platform/input/result_codes.h"
#include "tests/engine/input/input_manager_fixture.h"

namespace {

using namespace zovk::test;

class TextInputTest : public InputManagerTest {
protected:
    void SetUp() override {
        InputManagerTest::SetUp();
        ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    }

    // One frame's typing into the name field: its text and whether Enter ended it.
    bool Type(const std::vector<SDL_Scancode>& keys, uint16_t capacity = kCapacity) {
        for (SDL_Scancode key : keys) TypeKey(key);
        // Must come before ReadTextInput, which has no events to work on until the keyboard has
        // been read.
        StartFrame();
        const bool ended = manager.ReadTextInput(field.data(), &length, capacity);
        manager.EndFrame();
        return ended;
    }
    std::u16string Text() const { return std::u16string(field.data()); }

    // Counts one place that is never typed into, so 5 allows four characters.
    static constexpr uint16_t kCapacity = 5;
    // Room past the field, to see that nothing is written beyond it.
    std::array<char16_t, 12> field{};
    uint16_t length = 0;
};

TEST_F(TextInputTest, KeysEditTheTextAndEnterEndsIt) {
    // The second case has a key after Enter, which must be ignored; the third starts with a
    // backspace on an empty text, which must do nothing.
    const struct {
        std::vector<SDL_Scancode> keys;
        std::u16string text;
        bool ended;
    } cases[] = {
        {{SDL_SCANCODE_A, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_B}, u"B", false},
        {{SDL_SCANCODE_A, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_B}, u"", true},
        {{SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_Z, SDL_SCANCODE_1}, u"Z1", false},
        // Keys whose names are longer than one character add nothing.
        {{SDL_SCANCODE_SPACE, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_F1, SDL_SCANCODE_X}, u"X", false},
    };
    for (const auto& c : cases) {
        // Type continues from what the field holds, so each case has to start from an empty one.
        field.fill(0);
        length = 0;
        EXPECT_EQ(Type(c.keys), c.ended);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(length, c.text.size());
    }
}

TEST_F(TextInputTest, TheTextStopsShortOfItsCapacity) {
    // The filler shows any stray write; the zero in front makes the text empty to begin with.
    field.fill(u'#');
    field[0] = 0;
    EXPECT_FALSE(Type({SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R, SDL_SCANCODE_T, SDL_SCANCODE_Y,
                       SDL_SCANCODE_U, SDL_SCANCODE_I}));
    EXPECT_EQ(length, kCapacity - 1);
    // Built with an explicit count, because a full text has no zero after it: index 4 still holds
    // the filler.
    EXPECT_EQ(std::u16string(field.data(), kCapacity - 1), u"QWER");
    for (size_t i = kCapacity - 1; i < field.size(); ++i) EXPECT_EQ(field[i], u'#') << i;
    EXPECT_FALSE(Type({SDL_SCANCODE_BACKSPACE}));
    EXPECT_EQ(length, kCapacity - 2);
    // Backspace does write a zero: the length goes from 4 to 3 and index 3 is cleared.
    EXPECT_EQ(field[kCapacity - 2], 0);
}

TEST_F(TextInputTest, ALengthBeyondTheCapacityIsNeverWrittenAt) {
    field.fill(u'#');
    // Past the capacity of 5 but still inside the array of 12, so a wrong write would show up as a
    // changed character.
    length = 9;
    EXPECT_FALSE(Type({SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_A}));
    // Backspace still lowers the length from 9 to 8 but clears nothing, and A is refused because 8
    // is beyond the capacity too.
    EXPECT_EQ(length, 8);
    for (char16_t unit : field) EXPECT_EQ(unit, u'#');
}

TEST_F(TextInputTest, TheFramesOwnKeyReadServesTextAndKeyTestsAlike) {
    PushKey(SDL_SCANCODE_K, true);
    StartFrame();
    EXPECT_FALSE(manager.ReadTextInput(field.data(), &length, kCapacity));
    EXPECT_EQ(Text(), u"K");
    EXPECT_TRUE(manager.IsKeyPressed(input::DIK_K));
    manager.EndFrame();
    StartFrame();
    EXPECT_FALSE(manager.ReadTextInput(field.data(), &length, kCapacity));
    // K is still held, but the second frame brings no new event, so it is not typed again.
    EXPECT_EQ(Text(), u"K");
}

class ScriptedTextInputTest : public ScriptedInputManagerTest {};

TEST_F(ScriptedTextInputTest, AKeyWithoutANameStopsTheEditWithAMessage) {
    script->keyboard->keyNames[input::DIK_A] = std::u16string(1, u'A');
    ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    script->keyboard->events = {{input::DIK_A, 0x80}, {input::DIK_B, 0x80}, {input::DIK_A, 0x80}};
    // The first name lookup works and the second, for B, fails. The edit stops there, so the last
    // A is not added and the text is not AA.
    script->keyboard->Answer("GetKeyName", os::S_OK);
    script->keyboard->Answer("GetKeyName", input::DIERR_NOTFOUND);
    manager.ReadKeyboard();
    std::array<char16_t, 8> text{};
    uint16_t count = 0;
    EXPECT_FALSE(manager.ReadTextInput(text.data(), &count, 8));
    EXPECT_EQ(std::u16string(text.data()), u"A");
    EXPECT_NE(SystemLog().find("Error: GetProperty\n"), std::string::npos);
}

}  // namespace
