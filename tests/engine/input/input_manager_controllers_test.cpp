/*
 * Checks how the input manager finds, sets up and reads joysticks. Most tests describe controllers
 * in a script whose devices record each call as text and answer with queued results; the last two
 * plug virtual joysticks into SDL. The order is the same throughout: controllers exist first, then
 * the standard devices are initialised, then the other devices, and only then is the joystick
 * read.
 */
#include <string>

#include "platform/input/result_codes.h"
#include "tests/engine/input/input_manager_fixture.h"

namespace {

using namespace zovk::test;

// Recorded calls are the operation followed by its arguments. Offsets 0 and 4 are the X and Y
// axes, as the order of the messages in EachConfigurationStepNamesItsFailure shows.
const char* const kConfigured[] = {"SetAxisRange 0 -1000 1000", "SetAxisRange 4 -1000 1000", "SetBufferSize 1024",
                                   "Acquire"};

class ScriptedControllersTest : public ScriptedInputManagerTest {
protected:
    // A failed ASSERT leaves only this helper, so the calling test would still run on.
    void Initialise() { ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr)); }
    // Searches the whole log, so a line written earlier in the same test also counts.
    bool Logged(const std::string& text) const { return SystemLog().find(text) != std::string::npos; }
};

TEST_F(ScriptedControllersTest, OnlyTheFirstControllerIsConfiguredAcquiredAndRead) {
    std::shared_ptr<DeviceScript> first = script->AddController(10);
    std::shared_ptr<DeviceScript> second = script->AddController(11);
    first->joystick.x = 250;
    second->joystick.x = 999;
    Initialise();
    EXPECT_TRUE(manager.InitialiseOtherDevices(nullptr));
    for (const char* call : kConfigured) {
        EXPECT_EQ(first->Count(call), 1) << call;
        EXPECT_EQ(second->Count(call), 0) << call;
    }
    // The second controller is opened and given its data format, but goes no further than that.
    EXPECT_EQ(second->Count("SetDataFormat 4"), 1);
    input::JoystickState state{};
    EXPECT_TRUE(manager.ReadJoystick(&state));
    EXPECT_EQ(state.x, 250);
    EXPECT_EQ(second->Count("GetState"), 0);
}

TEST_F(ScriptedControllersTest, XInputPadsAreLeftOutAndAloneTheyMeanNoJoystick) {
    // The number holds the product 0x028E in its upper half and the vendor 0x045E in its lower
    // half, the same pair the SDL pads below use.
    std::shared_ptr<DeviceScript> pad = script->AddController(20, 0x028E045E);
    pad->xinput = true;
    Initialise();
    EXPECT_TRUE(manager.InitialiseOtherDevices(nullptr));
    EXPECT_TRUE(Logged("No Joystick devices found.\n"));
    EXPECT_EQ(pad->Count("Create"), 0);
    input::JoystickState state{};
    // A value put in beforehand: without a joystick the read still reports success and must leave
    // the caller's state alone.
    state.x = 77;
    EXPECT_TRUE(manager.ReadJoystick(&state));
    EXPECT_EQ(state.x, 77);
}

TEST_F(ScriptedControllersTest, EachConfigurationStepNamesItsFailure) {
    const struct {
        const char* operation;
        // Counted from 0: the axis range is set once for X and once for Y, so 1 lets X pass and
        // fails Y.
        int failingCall;  // which call of that operation fails
        const char* message;
    } steps[] = {
        {"SetAxisRange", 0, "Error: SetProperty (X)(Joystick)  "},
        {"SetAxisRange", 1, "Error: SetProperty (Y)(Joystick)  "},
        {"SetBufferSize", 0, "Error: SetProperty (Buffer)(Joystick)  "},
    };
    Initialise();
    for (const auto& step : steps) {
        // Only the first controller is configured, so the one from the previous step has to go
        // before the new one is added.
        script->controllers.clear();
        std::shared_ptr<DeviceScript> controller = script->AddController(30);
        // Answers are used up one per call in the order queued. For the Y step that is one S_OK
        // for X, then E_FAIL for Y.
        for (int call = 0; call < step.failingCall; ++call) controller->Answer(step.operation, os::S_OK);
        controller->Answer(step.operation, os::E_FAIL);
        CInputManager fresh;
        fresh.AddUser(u"Player1");
        ASSERT_TRUE(fresh.InitialiseStandardDevices(false, nullptr));
        // A property that cannot be set fails the whole initialisation, unlike the faults that
        // merely skip a controller in ControllersThatCannotBeSetUpAreSkipped.
        EXPECT_FALSE(fresh.InitialiseOtherDevices(nullptr)) << step.message;
        EXPECT_TRUE(Logged(step.message)) << step.message;
        EXPECT_EQ(controller->Count("Acquire"), 0) << step.message;
    }
}

TEST_F(ScriptedControllersTest, AFailedEnumerationIsLoggedAndNoFailure) {
    script->AddController(40);
    script->enumResult = os::E_FAIL;
    Initialise();
    EXPECT_TRUE(manager.InitialiseOtherDevices(nullptr));
    EXPECT_TRUE(Logged("Error: EnumerateDevice (Joystick)  E_FAIL\n"));
    // That line is for a search that worked and found nothing, so it must not follow a failed one.
    EXPECT_FALSE(Logged("No Joystick devices found."));
}

TEST_F(ScriptedControllersTest, ControllersThatCannotBeSetUpAreSkipped) {
    // Three controllers fail at creation, data format and cooperative level in turn. None of them
    // may stop the search, so the fourth becomes the one that is acquired.
    std::shared_ptr<DeviceScript> unmade = script->AddController(50);
    unmade->createResult = os::E_FAIL;
    std::shared_ptr<DeviceScript> noFormat = script->AddController(51);
    noFormat->Answer("SetDataFormat", os::E_FAIL);
    std::shared_ptr<DeviceScript> noLevel = script->AddController(52);
    noLevel->Answer("SetCooperativeLevel", os::E_FAIL);
    std::shared_ptr<DeviceScript> usable = script->AddController(53);
    Initialise();
    EXPECT_TRUE(manager.InitialiseOtherDevices(nullptr));
    EXPECT_EQ(usable->Count("Acquire"), 1);
    EXPECT_EQ(noFormat->Count("Acquire"), 0);
}

TEST_F(ScriptedControllersTest, ATableTakesSixteenControllers) {
    // Twenty controllers, ids 100 to 119, are more than the table holds. The Create calls are
    // added up over them, and the sum must stop at the table's size.
    for (uint32_t id = 100; id < 120; ++id) script->AddController(id);
    Initialise();
    EXPECT_TRUE(manager.InitialiseOtherDevices(nullptr));
    int made = 0;
    for (const std::shared_ptr<DeviceScript>& controller : script->controllers) made += controller->Count("Create");
    EXPECT_EQ(made, CInputManager::kMaxControllers);
}

TEST_F(ScriptedControllersTest, ForceFeedbackTwinsStopAtADeviceThatIsNoGameController) {
    // The pad is added ahead of the stick, so the search for force feedback devices meets it first
    // and ends there, before it reaches the stick.
    std::shared_ptr<DeviceScript> pad = script->AddController(60, 0x028E045E);
    pad->xinput = true;
    pad->forceFeedback = true;
    std::shared_ptr<DeviceScript> stick = script->AddController(61);
    stick->forceFeedback = true;
    Initialise();
    EXPECT_TRUE(manager.InitialiseOtherDevices(nullptr));
    EXPECT_EQ(stick->Count("Create"), 1);  // as a game controller only
}

TEST_F(ScriptedControllersTest, AForceFeedbackTwinIsOpenedExclusivelyForTheControllersUser) {
    std::shared_ptr<DeviceScript> stick = script->AddController(70);
    stick->forceFeedback = true;
    script->forceFeedbackEnumResult = os::S_OK;
    Initialise();
    EXPECT_TRUE(manager.InitialiseOtherDevices(nullptr));
    // Once as a game controller and once more as its force feedback twin.
    EXPECT_EQ(stick->Count("Create"), 2);
    // The script records the flags as one decimal number, so the expected text is built from the
    // same combination.
    const std::string exclusive = "SetCooperativeLevel " + std::to_string(input::kExclusive | input::kForeground);
    EXPECT_EQ(stick->Count(exclusive), 1);
    EXPECT_EQ(stick->Count("SetDataFormat 3"), 1);
    // Called here so that the releases can be counted. TearDown calls it again, so a second
    // Shutdown must do no harm.
    manager.Shutdown();
    EXPECT_EQ(stick->Count("Unacquire"), 2);
}

TEST_F(ScriptedControllersTest, AFailedPollIsAcquiredOnceAndPolledAgain) {
    std::shared_ptr<DeviceScript> stick = script->AddController(80);
    stick->joystick.y = -400;
    Initialise();
    ASSERT_TRUE(manager.InitialiseOtherDevices(nullptr));
    const struct {
        // Results of successive polls. In the first case the device is acquired and the second
        // poll works; in the second the acquisition fails, so one poll is enough; in the third the
        // second poll fails too and the read gives up.
        std::vector<os::Result> polls;
        os::Result acquire;
        bool read;
    } cases[] = {
        {{input::DIERR_NOTACQUIRED, os::S_OK}, os::S_OK, true},
        {{input::DIERR_INPUTLOST}, input::DIERR_UNPLUGGED, false},
        {{input::DIERR_INPUTLOST, input::DIERR_INPUTLOST}, os::S_OK, false},
    };
    for (const auto& c : cases) {
        for (os::Result poll : c.polls) stick->Answer("Poll", poll);
        // Queued after initialisation, which acquires the device itself and would otherwise have
        // used up this answer.
        stick->Answer("Acquire", c.acquire);
        input::JoystickState state{};
        EXPECT_EQ(manager.ReadJoystick(&state), c.read);
        // A failed read leaves the zeroed state as it was.
        EXPECT_EQ(state.y, c.read ? -400 : 0);
        // Drops answers a case did not use, so that they cannot leak into the next one.
        stick->results.clear();
    }
}

// Over SDL: a pad in the game-controller database is no game controller, a plain
// joystick is, and its stick reads within -1000 to 1000.
class SdlControllersTest : public InputManagerTest {
protected:
    void SetUp() override {
        InputManagerTest::SetUp();
        // Only the first controller is read, so a real one could take the place of the virtual
        // stick. SDL_WasInit comes first because the count means something only once the joystick
        // subsystem runs.
        if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0 && SDL_NumJoysticks() > 0)
            GTEST_SKIP() << "a real controller is plugged in";
    }
};

TEST_F(SdlControllersTest, ThePlainJoystickIsReadAndThePadLeftToThePadRole) {
    VirtualJoystick pad({.pad = true, .vendor = 0x045E, .product = 0x028E});
    VirtualJoystick stick({.axes = 4, .buttons = 8, .vendor = 0x1234, .product = 0x0001});
    // The ends of SDL's axis range, 32767 and -32768, must come out as 1000 and -1000, the range
    // set during configuration.
    stick.Axis(0, 32767);
    stick.Axis(1, -32768);
    stick.Button(5, true);
    ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    ASSERT_TRUE(manager.InitialiseOtherDevices(nullptr));
    input::JoystickState state{};
    ASSERT_TRUE(manager.ReadJoystick(&state));
    EXPECT_EQ(state.x, 1000);
    EXPECT_EQ(state.y, -1000);
    EXPECT_EQ(state.buttons[5], 0x80);
    stick.Unplug();
    // Losing a joystick that was set up makes the read fail, whereas never having had one does
    // not.
    EXPECT_FALSE(manager.ReadJoystick(&state));
}

TEST_F(SdlControllersTest, WithOnlyAPadThereIsNoJoystick) {
    VirtualJoystick pad({.pad = true, .vendor = 0x045E, .product = 0x028E});
    ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    EXPECT_TRUE(manager.InitialiseOtherDevices(nullptr));
    EXPECT_NE(SystemLog().find("No Joystick devices found.\n"), std::string::npos);
}

}  // namespace
