/*
 * Makes single device calls fail and checks what the input manager returns, what it logs and what
 * it still does afterwards. The scripted keyboard and mouse answer an operation with a queued
 * result once and then work again, so a retry after one bad answer succeeds. Failures while
 * setting up are set in the script before InitialiseStandardDevices; failures while reading are
 * queued after it. Several tests also check that nothing is logged, since some failures are meant
 * to be silent.
 */
#include <string>

#include "platform/input/key_codes.h"
#include "platform/input/result_codes.h"
#include "tests/engine/input/input_manager_fixture.h"

namespace {

using namespace zovk::test;

class InputManagerFailuresTest : public ScriptedInputManagerTest {
protected:
    bool Logged(const std::string& text) const { return SystemLog().find(text) != std::string::npos; }
};

TEST_F(InputManagerFailuresTest, WithoutAnInputSystemTheStandardDevicesFailQuietly) {
    // Has to be set before initialisation, which is when the manager asks for the input system.
    script->available = false;
    EXPECT_FALSE(manager.InitialiseStandardDevices(false, nullptr));
    EXPECT_EQ(SystemLog(), "");
    EXPECT_FALSE(manager.InitialiseOtherDevices(nullptr));
    // The readers must cope with devices that were never made, and report no events and no mouse.
    EXPECT_EQ(manager.ReadKeyboard(), 0);
    EXPECT_FALSE(manager.ReadMouse());
}

TEST_F(InputManagerFailuresTest, EachStandardDeviceStepNamesItsFailure) {
    const struct {
        bool keyboard;
        const char* operation;  // null: the device's creation
        const char* message;
    } steps[] = {
        {true, nullptr, "Error: Create keyboard device.\n"},
        {false, nullptr, "Error: Create mouse device.\n"},
        {true, "SetDataFormat", "Error: Keyboard data format.\n"},
        {true, "SetCooperativeLevel", "Error: Keyboard Cooperative Level.\n"},
        {true, "SetBufferSize", "Error: Keyboard Set Buffer Size.\n"},
    };
    for (const auto& step : steps) {
        *script = InputScript{};
        // Taken after the script is reset, because the reset replaces the devices; an earlier
        // reference would queue the failure on the wrong one.
        DeviceScript& device = step.keyboard ? *script->keyboard : *script->mouse;
        if (step.operation == nullptr) {
            device.createResult = os::E_FAIL;
        } else {
            device.Answer(step.operation, os::E_FAIL);
        }
        // A new manager for each step, so nothing set up in an earlier step is carried over.
        CInputManager fresh;
        EXPECT_FALSE(fresh.InitialiseStandardDevices(false, nullptr)) << step.message;
        EXPECT_TRUE(Logged(step.message)) << step.message;
        // The log is searched as a whole, so this also shows that no earlier step reported
        // success.
        EXPECT_FALSE(Logged("Standard Devices Initialised.")) << step.message;
    }
}

TEST_F(InputManagerFailuresTest, TheMousesSetUpAndBothAcquisitionsMayFail) {
    // The same two steps end the set-up when the keyboard refuses them, but are tolerated for the
    // mouse. A failed acquisition is tolerated for both, as the readers acquire a device again
    // themselves.
    script->mouse->Answer("SetDataFormat", os::E_FAIL);
    script->mouse->Answer("SetCooperativeLevel", os::E_FAIL);
    script->mouse->Answer("Acquire", os::E_FAIL);
    script->keyboard->Answer("Acquire", os::E_FAIL);
    EXPECT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    EXPECT_EQ(script->keyboard->Count("SetBufferSize 16"), 1);
    EXPECT_TRUE(Logged("Standard Devices Initialised.\n"));
}

TEST_F(InputManagerFailuresTest, KeyboardReadFailuresAreNamedAndGiveNoEvents) {
    // One message for each known result; E_FAIL stands for a result without a message of its own
    // and gets the general one.
    const struct {
        os::Result result;
        const char* message;
    } failures[] = {
        {input::DIERR_INPUTLOST, "Error: Keyboard: Input Lost\n"},
        {input::DIERR_INVALIDPARAM, "Error: Keyboard: Invalid Param\n"},
        {input::DIERR_NOTACQUIRED, "Error: Keyboard: Not Acquired\n"},
        {input::DIERR_NOTBUFFERED, "Error: Keyboard: Not Buffered\n"},
        {input::DIERR_NOTINITIALIZED, "Error: Not Initialised\n"},
        {os::E_FAIL, "Error: Keyboard: Failed to get device data\n"},
    };
    ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    // With a name for the key, an event wrongly kept after a failed read would show up as typed
    // text.
    script->keyboard->keyNames[input::DIK_A] = u"A";
    for (const auto& failure : failures) {
        script->keyboard->events = {{input::DIK_A, 0x80}};
        script->keyboard->Answer("GetBufferedData", failure.result);
        EXPECT_EQ(manager.ReadKeyboard(), 0) << failure.message;
        EXPECT_TRUE(Logged(failure.message)) << failure.message;
        char16_t text[4] = {};
        uint16_t length = 0;
        // Text input works on the events of the last ReadKeyboard, so a length of 0 proves that
        // the failed read left none behind.
        manager.ReadTextInput(text, &length, 4);
        EXPECT_EQ(length, 0) << failure.message;
    }
}

TEST_F(InputManagerFailuresTest, AKeyboardThatCannotBeAcquiredClearsTheFramesEventsSilently) {
    ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    script->keyboard->keyNames[input::DIK_A] = u"A";
    script->keyboard->events = {{input::DIK_A, 0x80}};
    // One event is now held by the manager, which the failed acquisition below has to clear.
    ASSERT_EQ(manager.ReadKeyboard(), 1);
    const std::string before = SystemLog();
    // ReadKeyboard acquires the device before reading, so this one refusal is enough to lose the
    // frame.
    script->keyboard->Answer("Acquire", input::DIERR_INPUTLOST);
    EXPECT_EQ(manager.ReadKeyboard(), 0);
    char16_t text[4] = {};
    uint16_t length = 0;
    manager.ReadTextInput(text, &length, 4);
    // If the old event were still there, A would be typed a second time.
    EXPECT_EQ(length, 0);
    // The log is compared as a whole, because this failure must add nothing to it.
    EXPECT_EQ(SystemLog(), before);
}

TEST_F(InputManagerFailuresTest, AnOverflowIsNoFailureButAFailedStateReadIs) {
    ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    script->keyboard->events = {{input::DIK_A, 0x80}, {input::DIK_A, 0}};
    // An overflow only says that events were dropped; the two that were delivered, a press and a
    // release, still count.
    script->keyboard->Answer("GetBufferedData", input::DI_BUFFEROVERFLOW);
    EXPECT_EQ(manager.ReadKeyboard(), 2);
    // The state of the whole keyboard is fetched separately from the buffered events, and without
    // it the read returns 0.
    script->keyboard->Answer("GetState", os::E_FAIL);
    EXPECT_EQ(manager.ReadKeyboard(), 0);
    EXPECT_TRUE(Logged("Error: Get Device State\n"));
}

TEST_F(InputManagerFailuresTest, ALostMouseIsAcquiredAgainAndReadOnce) {
    ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    // Movement 4 and -3, with buttons 0 and 2 down: a pressed button has its high bit set, 0x80.
    script->mouse->mouse = input::MouseDeviceState{4, -3, 0, {0x80, 0, 0x80, 0}};
    for (os::Result lost : {input::DIERR_NOTACQUIRED, input::DIERR_INPUTLOST}) {
        // Emptied each round, so that the list below holds the calls of one read only.
        script->mouse->calls.clear();
        script->mouse->Answer("GetState", lost);
        EXPECT_TRUE(manager.ReadMouse());
        // Exactly one acquisition and one more read: the lost answer is used up by the first
        // GetState, so the second succeeds.
        EXPECT_EQ(script->mouse->calls, (std::vector<std::string>{"GetState", "Acquire", "GetState"}));
    }
    EXPECT_EQ(manager.GetMouseDeltaX(), 4);
    EXPECT_EQ(manager.GetMouseDeltaY(), -3);
    EXPECT_TRUE(manager.GetMouseButton(0));
    EXPECT_FALSE(manager.GetMouseButton(1));
    EXPECT_TRUE(manager.GetMouseButton(2));
    EXPECT_FALSE(Logged("Mouse"));
}

TEST_F(InputManagerFailuresTest, AMouseReadThatStillFailsIsNamedUnlessTheAcquisitionFailed) {
    ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    // The device is lost and cannot be acquired again, so the read ends without a second GetState
    // and without a message.
    script->mouse->Answer("GetState", input::DIERR_INPUTLOST);
    script->mouse->Answer("Acquire", os::E_FAIL);
    EXPECT_FALSE(manager.ReadMouse());
    EXPECT_FALSE(Logged("Mouse"));
    // Only one failure is queued, and a second GetState would succeed. The read still fails, so
    // this result is reported at once and not retried.
    script->mouse->Answer("GetState", os::E_FAIL);
    EXPECT_FALSE(manager.ReadMouse());
    EXPECT_TRUE(Logged("Error: GetDeviceState (Mouse)\n"));
}

TEST_F(InputManagerFailuresTest, ReusingKeepsTheInputSystem) {
    ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    // With the input system gone, only a call that reuses the one already open can succeed; the
    // call with false needs a new one and fails.
    script->available = false;
    EXPECT_TRUE(manager.InitialiseStandardDevices(true, nullptr));
    EXPECT_FALSE(manager.InitialiseStandardDevices(false, nullptr));
}

TEST_F(InputManagerFailuresTest, AFifthUserIsRefused) {
    CInputManager fresh;
    for (uint16_t user = 0; user < CInputManager::kMaxUsers; ++user) {
        // Each call returns the next index from 0, even though the name is the same each time and
        // longer than a user's name may be.
        EXPECT_EQ(fresh.AddUser(u"A name longer than fifteen characters"), user);
    }
    EXPECT_EQ(fresh.AddUser(u"Player5"), CInputManager::kNoUser);
}

}  // namespace
