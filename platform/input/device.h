#pragma once
// One input device in the DirectInput role: the system keyboard, the system mouse or a
// game controller. A device reports nothing until it has a data format and is acquired;
// losing the window's focus takes a foreground device away (DIERR_INPUTLOST on its next
// read) until it is acquired again.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/framework/window_handle.h"
#include "platform/os/result_code.h"

namespace input {

// What GetState returns, fixed once before the device is acquired.
enum class DataFormat {
    None,
    Keyboard,          // 256 key bytes
    Mouse,             // MouseDeviceState
    Joystick,          // JoystickState without the extended blocks (force-feedback twins)
    ExtendedJoystick,  // JoystickState
};

// Cooperative-level flags: exactly one of the first pair and one of the second.
constexpr uint32_t kExclusive = 0x1;
constexpr uint32_t kNonExclusive = 0x2;
constexpr uint32_t kForeground = 0x4;
constexpr uint32_t kBackground = 0x8;

// A device as enumeration lists it. The instance identifier stands for the first field of
// the instance's GUID and is unique while the device stays plugged in; the product
// identifier packs the USB ids as (product << 16) | vendor.
struct DeviceInstance {
    uint32_t instanceId = 0;
    uint32_t productId = 0;
    std::string name;
};

// One buffered event: the object's offset (the key code for a keyboard) and its data (a
// key's kKeyDownBit while it went down).
struct BufferedEvent {
    uint32_t offset = 0;
    uint32_t data = 0;
    bool operator==(const BufferedEvent&) const = default;
};

using KeyboardState = std::array<uint8_t, 256>;

// Movement since the previous read; a button byte has its high bit set while it is down
// (0 left, 1 right, 2 middle, 3 the first side button).
struct MouseDeviceState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;  // the wheel, in steps of 120 per notch
    uint8_t buttons[4] = {};
};

// The extended joystick state, 272 bytes in the interface's layout. Axes are scaled to
// their ranges; a point-of-view hat gives hundredths of degrees clockwise from up, or
// kPovCentred; a button byte has its high bit set while it is down.
struct JoystickState {
    int32_t x, y, z;
    int32_t rx, ry, rz;
    int32_t sliders[2];
    uint32_t pov[4];
    uint8_t buttons[128];
    // Velocities, accelerations and forces of the axes and sliders, which no device here
    // reports: always 0.
    int32_t motion[24];
};
static_assert(sizeof(JoystickState) == 272);

constexpr uint32_t kPovCentred = 0xFFFFFFFF;
// A mouse or joystick button byte while the button is down.
constexpr uint8_t kButtonDownBit = 0x80;

// Axis offsets within JoystickState, as SetAxisRange names them.
constexpr uint32_t kAxisX = 0;
constexpr uint32_t kAxisY = 4;
constexpr uint32_t kAxisZ = 8;
constexpr uint32_t kAxisRx = 12;
constexpr uint32_t kAxisRy = 16;
constexpr uint32_t kAxisRz = 20;
constexpr uint32_t kAxisSlider0 = 24;
constexpr uint32_t kAxisSlider1 = 28;

// An operation a kind of device does not have answers DIERR_UNSUPPORTED.
class Device {
public:
    virtual ~Device() = default;

    virtual const DeviceInstance& Instance() const = 0;

    // DIERR_INVALIDPARAM for a format this kind of device cannot give.
    virtual os::Result SetDataFormat(DataFormat format) = 0;
    // DIERR_INVALIDPARAM unless the flags name one of each pair.
    virtual os::Result SetCooperativeLevel(framework::WindowHandle window, uint32_t flags) = 0;
    // Events kept between reads of buffered data; 0 turns buffering off.
    virtual os::Result SetBufferSize(uint32_t events) = 0;
    // An axis's values from min to max (the default is 0 to 65535).
    virtual os::Result SetAxisRange(uint32_t axisOffset, int32_t min, int32_t max);

    // DIERR_INVALIDPARAM without a data format.
    virtual os::Result Acquire() = 0;
    virtual os::Result Unacquire() = 0;
    // Brings a game controller's state up to date; DI_NOEFFECT for devices that need no poll.
    virtual os::Result Poll();

    // Takes the oldest buffered events, at most out.size() of them, into out; *count is
    // how many. DI_BUFFEROVERFLOW when events were lost since the last read.
    virtual os::Result GetBufferedData(std::span<BufferedEvent> out, uint32_t* count);
    virtual os::Result GetState(KeyboardState& state);
    virtual os::Result GetState(MouseDeviceState& state);
    virtual os::Result GetState(JoystickState& state);

    // The name of the key at that offset as the keyboard's layout labels it ("A", "1",
    // "Return"); DIERR_NOTFOUND for an offset without a key.
    virtual os::Result GetKeyName(uint32_t keyOffset, std::u16string* name);

    // Whether the device can play force-feedback effects.
    virtual bool HasForceFeedback() const;
};

}  // namespace input
