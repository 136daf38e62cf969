/*
 * Drives the game-controller part of the input layer with virtual joysticks, which a test plugs in
 * by constructing them and can unplug again. The fixture lists the controllers, finds the virtual
 * one by its instance id and opens a device for it. Tests that read state then make the device
 * ready with a data format, set the stick's axes, buttons and hats, and call Poll before GetState.
 */
#include <vector>

#include "tests/support/sdl_input.h"

namespace {

using input::DataFormat;
using input::DeviceInstance;
using input::JoystickState;
using namespace zovk::test;

class JoystickTest : public InputTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests use directInput without
    // checking it.
    void SetUp() override { ASSERT_NE(directInput, nullptr); }

    std::vector<DeviceInstance> Listed(bool forceFeedbackOnly) {
        std::vector<DeviceInstance> listed;
        EXPECT_EQ(directInput->EnumGameControllers(forceFeedbackOnly,
                                                   [&](const DeviceInstance& instance) {
                                                       listed.push_back(instance);
                                                       // Returning true asks for the next controller, so
                                                       // the list is complete.
                                                       return true;
                                                   }),
                  os::S_OK);
        return listed;
    }

    // The result points into the caller's list, which must outlive it, and is null when the
    // joystick is not there. Searching by id keeps the tests independent of the list's length and
    // order.
    const DeviceInstance* Find(const std::vector<DeviceInstance>& listed, const VirtualJoystick& joystick) {
        for (const DeviceInstance& instance : listed) {
            if (instance.instanceId == joystick.InstanceId()) return &instance;
        }
        return nullptr;
    }

    std::unique_ptr<input::Device> Open(const VirtualJoystick& joystick) {
        // The list stays in a local variable because the instance pointer refers into it until
        // CreateDevice returns.
        const std::vector<DeviceInstance> listed = Listed(false);
        const DeviceInstance* instance = Find(listed, joystick);
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // recorded and a null device goes back to the caller.
        EXPECT_NE(instance, nullptr);
        std::unique_ptr<input::Device> device;
        if (instance != nullptr) {
            EXPECT_EQ(directInput->CreateDevice(*instance, &device), os::S_OK);
        }
        return device;
    }
};

TEST_F(JoystickTest, ControllersPluggedInAnyTimeAreListedWithTheirProductAndPadsAreToldApart) {
    VirtualJoystick stick({.vendor = 0x1234, .product = 0x5678});
    VirtualJoystick pad({.pad = true, .vendor = 0x2345, .product = 0x6789, .rumble = true});
    const std::vector<DeviceInstance> listed = Listed(false);
    const DeviceInstance* stickInstance = Find(listed, stick);
    ASSERT_NE(stickInstance, nullptr);
    ASSERT_NE(Find(listed, pad), nullptr);
    // The product number fills the high 16 bits and the vendor the low 16: 0x5678 and 0x1234 give
    // 0x56781234.
    EXPECT_EQ(stickInstance->productId, 0x56781234u);
    EXPECT_FALSE(directInput->IsXInputDevice(0x56781234u));
    EXPECT_TRUE(directInput->IsXInputDevice(0x67892345u));
    EXPECT_FALSE(directInput->IsXInputDevice(0x11112222u));

    const std::vector<DeviceInstance> forceFeedback = Listed(true);
    EXPECT_EQ(Find(forceFeedback, stick), nullptr);
    EXPECT_NE(Find(forceFeedback, pad), nullptr);
}

TEST_F(JoystickTest, EnumerationStopsWhenTheCallbackSaysSo) {
    VirtualJoystick first({});
    VirtualJoystick second({});
    int calls = 0;
    // The first call already returns false, since 1 < 1 does not hold, so the second joystick must
    // never be reported.
    directInput->EnumGameControllers(false, [&](const DeviceInstance&) { return ++calls < 1; });
    EXPECT_EQ(calls, 1);
}

TEST_F(JoystickTest, AxesTakeTheirRangesHatsBecomeAnglesAndButtonsBytes) {
    VirtualJoystick stick({.axes = 3, .buttons = 3, .hats = 2});
    std::unique_ptr<input::Device> device = Open(stick);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->SetAxisRange(input::kAxisX, -1000, 1000), os::S_OK);
    ASSERT_EQ(device->SetAxisRange(input::kAxisY, -1000, 1000), os::S_OK);
    Ready(*device, DataFormat::ExtendedJoystick);
    // The ends of SDL's axis range must land exactly on the ends of the range set above: -32768 on
    // -1000 and 32767 on 1000.
    stick.Axis(0, -32768);
    stick.Axis(1, 32767);
    stick.Axis(2, -32768);
    stick.Button(1, true);
    stick.Hat(0, SDL_HAT_RIGHTDOWN);
    ASSERT_EQ(device->Poll(), os::S_OK);
    JoystickState state;
    ASSERT_EQ(device->GetState(state), os::S_OK);
    EXPECT_EQ(state.x, -1000);
    EXPECT_EQ(state.y, 1000);
    EXPECT_EQ(state.z, 0);   // the default range starts at 0
    EXPECT_EQ(state.rx, 0);  // an axis the controller lacks
    // Hat angles are in hundredths of a degree clockwise from up, so right and down together is
    // 135 degrees, 13500.
    EXPECT_EQ(state.pov[0], 13500u);
    // The second hat exists but was not moved, and the third does not exist; both read as centred.
    EXPECT_EQ(state.pov[1], input::kPovCentred);
    EXPECT_EQ(state.pov[2], input::kPovCentred);
    EXPECT_EQ(state.buttons[0], 0);
    EXPECT_EQ(state.buttons[1], 0x80);
    EXPECT_EQ(state.buttons[3], 0);
}

TEST_F(JoystickTest, AxisRangesAreChecked) {
    VirtualJoystick stick({.axes = 2});
    std::unique_ptr<input::Device> device = Open(stick);
    ASSERT_NE(device, nullptr);
    // A range whose ends are equal is empty and is refused.
    EXPECT_EQ(device->SetAxisRange(input::kAxisX, 5, 5), input::DIERR_INVALIDPARAM);
    EXPECT_EQ(device->SetAxisRange(2, -1, 1), input::DIERR_INVALIDPARAM);
    // kAxisZ is a valid axis that this two-axis stick lacks, hence a different error from the bad
    // axis value 2.
    EXPECT_EQ(device->SetAxisRange(input::kAxisZ, -1, 1), input::DIERR_NOTFOUND);
}

TEST_F(JoystickTest, AnUnpluggedControllerIsLostAndCannotBeAcquiredOrMade) {
    VirtualJoystick stick({});
    const std::vector<DeviceInstance> listed = Listed(false);
    // Copied while the stick is plugged in, so the same record can be offered to CreateDevice
    // after it has gone.
    const DeviceInstance instance = *Find(listed, stick);
    std::unique_ptr<input::Device> device;
    ASSERT_EQ(directInput->CreateDevice(instance, &device), os::S_OK);
    Ready(*device, DataFormat::ExtendedJoystick);
    stick.Unplug();
    // The loss is reported differently by each call: input lost when polling, unplugged when
    // acquiring, and not registered when making a new device.
    EXPECT_EQ(device->Poll(), input::DIERR_INPUTLOST);
    EXPECT_EQ(device->Acquire(), input::DIERR_UNPLUGGED);
    std::unique_ptr<input::Device> again;
    EXPECT_EQ(directInput->CreateDevice(instance, &again), input::DIERR_DEVICENOTREG);
    EXPECT_EQ(again, nullptr);
}

TEST_F(JoystickTest, ForceFeedbackIsWhereTheControllerCanRumble) {
    VirtualJoystick plain({});
    VirtualJoystick rumbling({.rumble = true});
    EXPECT_FALSE(Open(plain)->HasForceFeedback());
    EXPECT_TRUE(Open(rumbling)->HasForceFeedback());
}

}  // namespace
