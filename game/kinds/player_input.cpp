/*
 * Builds the player's control state for a frame. ReadInput polls the devices once into a
 * DeviceReadings, then works out the four stick words, the two pad words and the buttons from the
 * input map's bindings, and finally offers the result to the weapons. Several sources can feed one
 * control, so the order of the tests in the helpers decides which one wins. LoadControlMapping
 * fills the player's control block from the settings.
 */
#include <cmath>

#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"
#include "engine/settings/settings_file.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/kinds/input_map.h"
#include "game/kinds/player.h"
#include "game/kinds/touch_controls.h"
#include "platform/input/device.h"

// The position of a key is also the slot of the control block that its value is loaded into, so
// the order must not change on its own.
const char* const kInputAxisKeys[kInputMapAxisEntries] = {
    "LeftAnalogX",  "LeftAnalogNegX",  "LeftAnalogY", "LeftAnalogNegY", "RightAnalogX", "RightAnalogNegX",
    "RightAnalogY", "RightAnalogNegY", "DPadX",       "DPadNegX",       "DPadY",        "DPadNegY"};

namespace {

constexpr float kThumbRange = 32767.0f;
constexpr float kJoystickRange = 1000.0f;
constexpr float kTriggerRange = 255.0f;
constexpr float kLeftStickTiltThreshold = 5.0f;
constexpr float kTouchPadThreshold = 0.2f;
constexpr int32_t kTouchButtons = 8;
// Touch types 3 to 10 serve control buttons 1 to 8.
constexpr int32_t kFirstTouchButtonType = 3;
// Pad buttons of control buttons 3 to 12; buttons 1 and 2 are the triggers.
constexpr uint16_t kPadButtons[] = {input::kPadA,
                                    input::kPadB,
                                    input::kPadX,
                                    input::kPadY,
                                    input::kPadLeftShoulder,
                                    input::kPadRightShoulder,
                                    input::kPadLeftThumb,
                                    input::kPadRightThumb,
                                    input::kPadStart,
                                    input::kPadBack};

// What the devices gave this frame.
struct DeviceReadings {
    float mouseX = 0, mouseY = 0;
    bool padRead = false;
    input::PadState pad;
    bool joystickRead = false;
    input::JoystickState joystick{};
    float touchSticks[2][2] = {};
    bool touchButtons[kTouchButtons] = {};
};

bool KeyHeld(int32_t key) { return g_pInputManager && g_pInputManager->IsKeyDown(key); }

bool Is(const InputBinding& binding, MappedDevice device) { return binding.device == static_cast<int32_t>(device); }

const InputBinding& Entry(const InputMap& map, InputMapEntry entry) { return map.entries[static_cast<size_t>(entry)]; }

// Words run from 1 to 4 and are not checked here. A thumb value of 16384 gives about 0.5.
float PadAxis(const input::PadState& pad, int32_t word) {
    const int16_t thumbs[] = {pad.thumbLX, pad.thumbLY, pad.thumbRX, pad.thumbRY};
    return static_cast<float>(thumbs[word - 1]) / kThumbRange;
}

float JoystickAxis(const input::JoystickState& joystick, int32_t word) {
    // The negative divisors turn y, rx and ry round: a y of 500 becomes -0.5, while an x of 500
    // stays 0.5.
    const float axes[] = {joystick.x / kJoystickRange, joystick.y / -kJoystickRange, joystick.rx / -kJoystickRange,
                          joystick.ry / -kJoystickRange};
    return axes[word - 1];
}

float TiltValue(int32_t selection) {
    float x = 0, y = 0, z = 0;
    // Uses the input manager without a test, so the caller must have made sure that there is one.
    g_pInputManager->GetTilt(&x, &y, &z);
    return selection == 1 ? z : (selection == 2 ? x : y);
}

// Analog word 1 to 4 from its two entries.
float AnalogWord(const InputMap& map, const DeviceReadings& in, int32_t word) {
    // Each word owns two neighbouring entries: word 3 takes entries 4 and 5. The positive entry
    // alone names the device, and the negative one adds only its key.
    const InputBinding& positive = map.entries[static_cast<size_t>(2 * word - 2)];
    const InputBinding& negative = map.entries[static_cast<size_t>(2 * word - 1)];
    float value = 0;
    if (Is(positive, MappedDevice::Pad) && in.padRead) value = PadAxis(in.pad, word);
    if (Is(positive, MappedDevice::Joystick) && in.joystickRead) value = JoystickAxis(in.joystick, word);
    // Keys add to the pad or joystick value and nothing clamps the sum: a stick at 0.5 with the
    // positive key held gives 1.5. Both keys together cancel out. Mouse and touch below replace
    // the value instead.
    if (KeyHeld(positive.key)) value += 1.0f;
    if (KeyHeld(negative.key)) value -= 1.0f;
    const bool xAxis = word % 2 == 1;
    if (Is(positive, MappedDevice::Mouse)) value = xAxis ? in.mouseX : in.mouseY;
    if (Is(positive, MappedDevice::Touch)) value = in.touchSticks[word <= 2 ? 0 : 1][xAxis ? 0 : 1];
    const int32_t tilt = map.tiltSelection[static_cast<size_t>(word - 1)];
    if (g_TiltInUse && g_pInputManager && tilt >= 1 && tilt <= 3) {
        const float tilted = TiltValue(tilt);
        // Tilt comes last and overrides the rest. Words 1 and 2 need a tilt beyond 5 either way,
        // while words 3 and 4 take any value: a tilt of 4 leaves word 1 alone but replaces word 3.
        if (word > 2 || std::fabs(tilted) > kLeftStickTiltThreshold) value = tilted;
    }
    return value;
}

// One direction of the digital pad: held on the pad, by its key, or by the mouse moving that way.
bool PadDirectionHeld(const InputBinding& binding, const DeviceReadings& in, uint16_t padBit, float mouseMove) {
    if (Is(binding, MappedDevice::Pad) && in.padRead && (in.pad.buttons & padBit)) return true;
    // The key counts whichever device the binding names.
    if (KeyHeld(binding.key)) return true;
    return Is(binding, MappedDevice::Mouse) && mouseMove > 0;
}

int32_t TouchPadWord(float value) {
    // The limits themselves count as rest: 0.2 gives 0 and 0.3 gives 1.
    if (value > kTouchPadThreshold) return 1;
    return value < -kTouchPadThreshold ? -1 : 0;
}

void ReadPadWords(const InputMap& map, const DeviceReadings& in, ControlState& state) {
    // The readings' mouse y is already turned upwards.
    if (PadDirectionHeld(Entry(map, InputMapEntry::DPadY), in, input::kPadDPadUp, in.mouseY)) state.pad[1] = 1;
    // Tested after up, so down wins when both are held. In the same way right wins over left
    // below.
    if (PadDirectionHeld(Entry(map, InputMapEntry::DPadNegY), in, input::kPadDPadDown, -in.mouseY)) state.pad[1] = -1;
    if (PadDirectionHeld(Entry(map, InputMapEntry::DPadNegX), in, input::kPadDPadLeft, -in.mouseX)) state.pad[0] = -1;
    if (PadDirectionHeld(Entry(map, InputMapEntry::DPadX), in, input::kPadDPadRight, in.mouseX)) state.pad[0] = 1;
    // A touch binding on this entry replaces both pad words, even with the touch stick at rest,
    // when they go back to 0.
    if (Is(Entry(map, InputMapEntry::RightAnalogY), MappedDevice::Touch)) {
        state.pad[0] = TouchPadWord(in.touchSticks[1][0]);
        state.pad[1] = TouchPadWord(in.touchSticks[1][1]);
    }
}

float ButtonWord(const InputBinding& binding, const DeviceReadings& in, int32_t button) {
    float value = 0;
    if (Is(binding, MappedDevice::Pad) && in.padRead) {
        // Triggers keep their analog value, so 51 gives 0.2, while the other pad buttons are
        // either 0 or 1.
        if (button == 1) value = in.pad.leftTrigger / kTriggerRange;
        if (button == 2) value = in.pad.rightTrigger / kTriggerRange;
        if (button >= 3 && (in.pad.buttons & kPadButtons[button - 3])) value = 1.0f;
    }
    // For a joystick binding the key number doubles as the index of the joystick button, so it
    // must lie inside the array before it is used.
    const bool joystickButton = binding.key >= 0 && binding.key < static_cast<int32_t>(sizeof in.joystick.buttons);
    if (Is(binding, MappedDevice::Joystick) && in.joystickRead && joystickButton &&
        (in.joystick.buttons[binding.key] & input::kButtonDownBit)) {
        value = 1.0f;
    }
    if (KeyHeld(binding.key)) value = 1.0f;
    if (Is(binding, MappedDevice::Mouse) && g_pInputManager && g_pInputManager->GetMouseButton(binding.key))
        value = 1.0f;
    // Touch has the last word and can clear what a held key set above. Buttons from 9 upwards have
    // no touch control and read 0.
    if (Is(binding, MappedDevice::Touch)) value = (button <= kTouchButtons && in.touchButtons[button - 1]) ? 1.0f : 0.0f;
    return value;
}

DeviceReadings ReadDevices(int32_t padNumber, input::PadState& lastPad) {
    DeviceReadings in;
    if (g_pInputManager) {
        in.mouseX = static_cast<float>(g_pInputManager->GetMouseDeltaX());
        in.mouseY = -static_cast<float>(g_pInputManager->GetMouseDeltaY());
        in.joystickRead = g_pInputManager->ReadJoystick(&in.joystick);
    }
    // Pad numbers start at 1 and device indices at 0. The test comes first so that a number of 0
    // is not turned into a huge unsigned index.
    in.padRead = padNumber >= 1 && input::GetPadState(static_cast<uint32_t>(padNumber - 1), &lastPad);
    // Copied even when the read failed, so the pad's values may only be used where padRead is
    // true.
    in.pad = lastPad;
    ReadTouchControl(0, &in.touchSticks[0][0], &in.touchSticks[0][1]);
    ReadTouchControl(1, &in.touchSticks[1][0], &in.touchSticks[1][1]);
    ReadTouchControl(2, nullptr, nullptr);
    for (int32_t b = 0; b < kTouchButtons; ++b) {
        float pressed = 0;
        ReadTouchControl(kFirstTouchButtonType + b, &pressed, nullptr);
        in.touchButtons[b] = pressed != 0;
    }
    return in;
}

}  // namespace

void Player::ReadInput() {
    if (!IsActive()) return;
    ControlTables& controls = *m_controls;
    // Saved before the new state is built, so that the control step can compare the two. An
    // inactive player returns above and keeps its old tables.
    controls.previous = controls.last;
    const DeviceReadings in = ReadDevices(m_padNumber, m_padState);
    // Must start from zero, because ReadPadWords writes a direction only when it is held.
    controls.current = {};
    const InputMap& map = g_InputMap;
    for (int32_t word = 1; word <= 4; ++word) controls.current.sticks[word - 1] = AnalogWord(map, in, word);
    ReadPadWords(map, in, controls.current);
    for (int32_t button = 1; button <= kInputMapButtons; ++button) {
        // The buttons follow the axis entries in the map, so button 1 is the first entry after
        // them.
        const InputBinding& binding = map.entries[static_cast<size_t>(kInputMapAxisEntries + button - 1)];
        controls.current.buttons[button - 1] = ButtonWord(binding, in, button);
    }
    // Comes last because the weapons are given the state that was just completed.
    HandOnToWeapons();
}

void Player::HandOnToWeapons() {
    if (!g_pGameState || g_pGameState->GetMode() != ModeNumber(GameMode::Play)) return;
    // Fire held over from the menu reaches no weapon until it has been let go once.
    if (ReadControls().current.buttons[0] == 0) m_fireReleased = 1;
    // The flag stays set once fire has been seen at 0 in play, so later presses pass straight
    // through until ResetPlayerFields clears it.
    if (!m_fireReleased) return;
    for (CEntity* weapon : m_weapons) {
        if (weapon) weapon->TakeControls(ReadControls().current);
    }
}

void Player::LoadControlMapping(const CSettingsFile& settings, const char* section) {
    for (int32_t entry = 0; entry < kInputMapAxisEntries; ++entry) {
        settings.GetValue(section, kInputAxisKeys[entry], &m_controls->block[entry], kSettingInt32, true,
                          sizeof(int32_t));
    }
    // All buttons come from a single key as one run of integers, stored right behind the axis
    // slots, so the block needs room for both counts together.
    settings.GetValue(section, "Buttons", &m_controls->block[kInputMapAxisEntries], kSettingInt32, true,
                      kInputMapButtons * sizeof(int32_t));
}
