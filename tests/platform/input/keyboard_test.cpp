/*
 * Drives a keyboard device with synthetic SDL events and checks its two ways of reporting: a queue
 * of buffered events and a snapshot of which keys are down. SetUp creates the device through the
 * fixture's directInput, and a test then gives it a data format and acquires it, by hand or
 * through Ready, before it reads. Pushed keys feed both the queue and the snapshot, so several
 * tests compare the two after the same pushes. The rest pin what happens without a buffer, without
 * acquisition and after the focus is lost.
 */
#include <array>
#include <string>
#include <vector>

#include "platform/input/key_codes.h"
#include "tests/support/sdl_input.h"

namespace {

using input::BufferedEvent;
using input::DataFormat;
using namespace zovk::test;

class KeyboardTest : public InputTest {
protected:
    void SetUp() override {
        ASSERT_NE(directInput, nullptr);
        ASSERT_EQ(directInput->CreateKeyboard(&keyboard), os::S_OK);
    }

    std::vector<BufferedEvent> Read(size_t room, os::Result* result = nullptr) {
        std::vector<BufferedEvent> events(room);
        // Starts at 99 so that a call which left the count unwritten would return 99 entries
        // rather than pass for an empty read.
        uint32_t count = 99;
        const os::Result read = keyboard->GetBufferedData(events, &count);
        if (result != nullptr) *result = read;
        // Cuts the vector to the events delivered: with room for 16 and three events waiting, the
        // caller gets three.
        events.resize(count);
        return events;
    }

    // A failed GetState is recorded as a test failure but does not stop the test; the zeroed state
    // then makes the key read as up.
    bool Down(uint8_t code) {
        input::KeyboardState state{};
        EXPECT_EQ(keyboard->GetState(state), os::S_OK);
        return (state[code] & input::kKeyDownBit) != 0;
    }

    std::unique_ptr<input::Device> keyboard;
};

TEST_F(KeyboardTest, EventsComeInOrderWithTheDownBitAndRepeatsAreNotEvents) {
    Ready(*keyboard, DataFormat::Keyboard, 16);
    PushKey(SDL_SCANCODE_A, true);
    // The third argument marks a repeat. Four pushes therefore give three events, and A appears
    // once as pressed and once as released.
    PushKey(SDL_SCANCODE_A, true, true);
    PushKey(SDL_SCANCODE_KP_ENTER, true);
    PushKey(SDL_SCANCODE_A, false);
    os::Result result = os::E_FAIL;
    const std::vector<BufferedEvent> expected = {
        {input::DIK_A, 0x80}, {input::DIK_NUMPADENTER, 0x80}, {input::DIK_A, 0}};
    EXPECT_EQ(Read(16, &result), expected);
    EXPECT_EQ(result, os::S_OK);
    EXPECT_FALSE(Down(input::DIK_A));
    EXPECT_TRUE(Down(input::DIK_NUMPADENTER));
    // The first read emptied the queue, while the snapshot above still holds the Enter key down.
    EXPECT_TRUE(Read(16).empty());
}

TEST_F(KeyboardTest, AFullBufferKeepsTheOldestEventsAndReportsTheLossOnce) {
    Ready(*keyboard, DataFormat::Keyboard, 4);
    const SDL_Scancode keys[] = {SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E,
                                 SDL_SCANCODE_R, SDL_SCANCODE_T, SDL_SCANCODE_Y};
    // Six presses meet a buffer of four: Q, W, E and R stay, T and Y are dropped.
    for (SDL_Scancode key : keys) PushKey(key, true);
    os::Result result = os::E_FAIL;
    const std::vector<BufferedEvent> kept = {
        {input::DIK_Q, 0x80}, {input::DIK_W, 0x80}, {input::DIK_E, 0x80}, {input::DIK_R, 0x80}};
    EXPECT_EQ(Read(16, &result), kept);
    // The overflow code comes together with the four kept events, so it must not be treated as a
    // failed read. Reading clears it, and the next call returns S_OK.
    EXPECT_EQ(result, input::DI_BUFFEROVERFLOW);
    EXPECT_TRUE(Read(16, &result).empty());
    EXPECT_EQ(result, os::S_OK);
    // The state knows every key, the lost events included.
    EXPECT_TRUE(Down(input::DIK_T));
    EXPECT_TRUE(Down(input::DIK_Y));
}

TEST_F(KeyboardTest, AReadTakesNoMoreEventsThanItHasRoomFor) {
    Ready(*keyboard, DataFormat::Keyboard, 16);
    for (SDL_Scancode key : {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3}) PushKey(key, true);
    // Three events wait and two fit; the third must stay queued for the next read.
    EXPECT_EQ(Read(2).size(), 2u);
    const std::vector<BufferedEvent> rest = {{input::DIK_3, 0x80}};
    EXPECT_EQ(Read(2), rest);
}

TEST_F(KeyboardTest, NothingIsGatheredUntilAcquiredAndUnbufferedReadsAreRefused) {
    // No buffer size is set, so the buffered read at the end is refused although the device is
    // acquired and its snapshot can be read.
    ASSERT_EQ(keyboard->SetDataFormat(DataFormat::Keyboard), os::S_OK);
    PushKey(SDL_SCANCODE_A, true);
    input::KeyboardState state{};
    EXPECT_EQ(keyboard->GetState(state), input::DIERR_NOTACQUIRED);
    ASSERT_EQ(keyboard->Acquire(), os::S_OK);
    EXPECT_FALSE(Down(input::DIK_A));
    os::Result result = os::S_OK;
    Read(16, &result);
    EXPECT_EQ(result, input::DIERR_NOTBUFFERED);
}

TEST_F(KeyboardTest, FormatsAndLevelsAreChecked) {
    // Without a data format the device cannot be acquired.
    EXPECT_EQ(keyboard->Acquire(), input::DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->SetDataFormat(DataFormat::Mouse), input::DIERR_INVALIDPARAM);
    // A valid level has exactly one of exclusive and non-exclusive, and exactly one of foreground
    // and background. These have neither, half a choice, or both sides of one.
    const uint32_t badLevels[] = {0, input::kForeground, input::kNonExclusive,
                                  input::kExclusive | input::kNonExclusive | input::kForeground,
                                  input::kNonExclusive | input::kForeground | input::kBackground};
    for (uint32_t level : badLevels) {
        EXPECT_EQ(keyboard->SetCooperativeLevel(nullptr, level), input::DIERR_INVALIDPARAM) << level;
    }
    EXPECT_EQ(keyboard->SetCooperativeLevel(nullptr, input::kExclusive | input::kBackground), os::S_OK);
}

TEST_F(KeyboardTest, LosingTheFocusTakesAForegroundKeyboardAwayUntilAcquiredAgain) {
    Ready(*keyboard, DataFormat::Keyboard, 16);
    PushKey(SDL_SCANCODE_A, true);
    PushFocusLost();
    input::KeyboardState state{};
    EXPECT_EQ(keyboard->GetState(state), input::DIERR_INPUTLOST);
    os::Result result = os::S_OK;
    Read(16, &result);
    EXPECT_EQ(result, input::DIERR_INPUTLOST);
    // Acquiring again starts clean: A is no longer down, and its event, queued before the loss and
    // never read, is gone.
    ASSERT_EQ(keyboard->Acquire(), os::S_OK);
    EXPECT_FALSE(Down(input::DIK_A));
    EXPECT_TRUE(Read(16).empty());
}

TEST_F(KeyboardTest, ABackgroundKeyboardKeepsReportingWithoutTheFocus) {
    ASSERT_EQ(keyboard->SetDataFormat(DataFormat::Keyboard), os::S_OK);
    ASSERT_EQ(keyboard->SetCooperativeLevel(nullptr, input::kNonExclusive | input::kBackground), os::S_OK);
    ASSERT_EQ(keyboard->Acquire(), os::S_OK);
    PushFocusLost();
    PushKey(SDL_SCANCODE_B, true);
    EXPECT_TRUE(Down(input::DIK_B));
}

TEST_F(KeyboardTest, KeyNamesFollowTheLayout) {
    ASSERT_EQ(keyboard->SetDataFormat(DataFormat::Keyboard), os::S_OK);
    const struct {
        uint32_t code;
        const char16_t* name;
    } named[] = {{input::DIK_A, u"A"},
                 {input::DIK_1, u"1"},
                 {input::DIK_MINUS, u"-"},
                 {input::DIK_RETURN, u"Return"},
                 {input::DIK_SPACE, u"Space"}};
    for (const auto& key : named) {
        std::u16string name;
        EXPECT_EQ(keyboard->GetKeyName(key.code, &name), os::S_OK) << key.code;
        EXPECT_EQ(name, key.name) << key.code;
    }
    // These codes have no name; 256 is also beyond what one byte holds. A failed lookup must leave
    // the caller's string as it was.
    for (uint32_t code : {0u, 0x54u, 256u}) {
        std::u16string name = u"kept";
        EXPECT_EQ(keyboard->GetKeyName(code, &name), input::DIERR_NOTFOUND) << code;
        EXPECT_EQ(name, u"kept");
    }
}

}  // namespace
