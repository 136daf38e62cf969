/*
 * Creates the keyboard and mouse devices and copies their state into members once a frame, so that
 * readers ask the manager and not the devices. The keyboard is kept in two forms: buffered events
 * in order, which text entry replays, and a pair of whole key states, which the down and pressed
 * tests compare. The mouse movement and buttons read here are separate from g_MouseState, whose
 * previous buttons EndFrame moves on. Readers should run after the frame's reads and before
 * EndFrame.
 */
#include "engine/input/input_manager.h"

#include <algorithm>

#include "basics/logging.h"
#include "engine/input/input_globals.h"
#include "engine/input/mouse_state.h"
#include "platform/framework/callbacks.h"
#include "platform/input/key_codes.h"
#include "platform/input/result_codes.h"
#include "platform/os/text_cut.h"

namespace {

// Foreground access is lost when the window goes to the background, which is why both read paths
// acquire their device again.
constexpr uint32_t kStandardLevel = input::kNonExclusive | input::kForeground;
constexpr uint16_t kKeyWentDown = 0x100;

bool Fail(const char* what) {
    LogSystemMessage("Error: %s\n", what);
    return false;
}

const char* KeyboardReadError(os::Result result) {
    switch (result) {
        case input::DIERR_INPUTLOST:
            return "Keyboard: Input Lost";
        case input::DIERR_INVALIDPARAM:
            return "Keyboard: Invalid Param";
        case input::DIERR_NOTACQUIRED:
            return "Keyboard: Not Acquired";
        case input::DIERR_NOTBUFFERED:
            return "Keyboard: Not Buffered";
        case input::DIERR_NOTINITIALIZED:
            return "Not Initialised";
        default:
            return "Keyboard: Failed to get device data";
    }
}

bool IsDown(uint8_t keyByte) { return (keyByte & input::kKeyDownBit) != 0; }

bool InKeyRange(int32_t key) { return key >= 0 && key < input::kKeyCodeCount; }

}  // namespace

// Returns the new user's index, counted from 0, or kNoUser once all places are taken.
uint16_t CInputManager::AddUser(const char16_t* name) {
    if (m_userCount >= kMaxUsers) return kNoUser;
    os::CopyCutUtf16(m_userNames[m_userCount], name);
    return m_userCount++;
}

bool CInputManager::InitialiseStandardDevices(bool reuse, framework::WindowHandle window) {
    framework::SetCallbackMouse(OnMouse, true);
    // Reuse spares only the input system object; both devices are made anew either way.
    if (!reuse || m_directInput == nullptr) {
        m_directInput = input::CreateDirectInput();
        if (m_directInput == nullptr) return false;
    }
    m_window = window;
    if (!CreateStandardDevices()) return false;
    m_keyboard->Acquire();
    m_mouse->Acquire();
    LogSystemMessage("Standard Devices Initialised.\n");
    ReadKeyboard();
    return true;
}

// DirectInput takes the data format, cooperative level and buffer size only while a device is not
// acquired, so the caller acquires after this returns.
bool CInputManager::CreateStandardDevices() {
    m_keyboard.reset();
    m_mouse.reset();
    if (os::Failed(m_directInput->CreateKeyboard(&m_keyboard)) || m_keyboard == nullptr) {
        return Fail("Create keyboard device.");
    }
    if (os::Failed(m_directInput->CreateMouse(&m_mouse)) || m_mouse == nullptr) return Fail("Create mouse device.");
    if (os::Failed(m_keyboard->SetDataFormat(input::DataFormat::Keyboard))) return Fail("Keyboard data format.");
    m_mouse->SetDataFormat(input::DataFormat::Mouse);
    if (os::Failed(m_keyboard->SetCooperativeLevel(m_window, kStandardLevel))) {
        return Fail("Keyboard Cooperative Level.");
    }
    m_mouse->SetCooperativeLevel(m_window, kStandardLevel);
    if (os::Failed(m_keyboard->SetBufferSize(kMaxKeyEvents))) return Fail("Keyboard Set Buffer Size.");
    return true;
}

uint16_t CInputManager::ReadKeyboard() {
    // Acquiring a keyboard that is already acquired does no harm, and doing it at each read
    // regains one lost to another window. On failure the events are emptied, so text entry cannot
    // replay an earlier frame's keys.
    if (m_keyboard == nullptr || os::Failed(m_keyboard->Acquire())) {
        m_keyEvents.fill(0);
        m_keyEventCodes.fill(0);
        m_keyEventCount = 0;
        return 0;
    }
    std::array<input::BufferedEvent, kMaxKeyEvents> events;
    uint32_t count = 0;
    // A buffer overflow is a success: the events kept are read.
    const os::Result read = m_keyboard->GetBufferedData(events, &count);
    if (os::Failed(read)) {
        LogSystemMessage("Error: %s\n", KeyboardReadError(read));
        m_keyEventCount = 0;
        return 0;
    }
    StoreKeyEvents(events.data(), std::min<uint32_t>(count, kMaxKeyEvents));
    // The old state must be saved before GetState overwrites it, or IsKeyPressed would have
    // nothing to compare with.
    m_previousKeyState = m_keyState;
    if (os::Failed(m_keyboard->GetState(m_keyState))) {
        LogSystemMessage("Error: %s\n", "Get Device State");
        return 0;
    }
    return static_cast<uint16_t>(m_keyEventCount);
}

void CInputManager::StoreKeyEvents(const input::BufferedEvent* events, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        // The whole offset is kept beside the packed event because GetKeyName is asked with it.
        m_keyEventCodes[i] = static_cast<int32_t>(events[i].offset);
        const bool wentDown = (events[i].data & input::kKeyDownBit) != 0;
        // The low byte holds the key and bit 8 the direction: key 0x1E going down is stored as
        // 0x11E, and its release as 0x1E.
        m_keyEvents[i] = static_cast<uint16_t>((events[i].offset & 0xFF) | (wentDown ? kKeyWentDown : 0));
    }
    m_keyEventCount = count;
}

bool CInputManager::ReadMouse() {
    input::MouseDeviceState state;
    if (!ReadMouseState(state)) return false;
    m_mouseDeltaX = state.x;
    m_mouseDeltaY = state.y;
    m_mouseLeft = IsDown(state.buttons[0]) ? 1 : 0;
    m_mouseRight = IsDown(state.buttons[1]) ? 1 : 0;
    m_mouseMiddle = IsDown(state.buttons[2]) ? 1 : 0;
    return true;
}

bool CInputManager::ReadMouseState(input::MouseDeviceState& state) {
    if (m_mouse == nullptr) return false;
    os::Result read = m_mouse->GetState(state);
    // A lost device is acquired and read once more; a second failure is reported and leaves the
    // manager's mouse members as they were.
    if (read == input::DIERR_NOTACQUIRED || read == input::DIERR_INPUTLOST) {
        if (os::Failed(m_mouse->Acquire())) return false;
        read = m_mouse->GetState(state);
    }
    if (os::Failed(read)) return Fail("GetDeviceState (Mouse)");
    return true;
}

// Call this after the GUI has run: once the previous buttons equal the current ones, this frame's
// press or release can no longer be told from a held or idle button.
void CInputManager::EndFrame() {
    g_MouseState.previousLeft = g_MouseState.left;
    g_MouseState.previousRight = g_MouseState.right;
}

bool CInputManager::IsKeyDown(int32_t key) const { return InKeyRange(key) && IsDown(m_keyState[key]); }

// A key held through three reads counts as pressed only after the first of them.
bool CInputManager::IsKeyPressed(int32_t key) const {
    return InKeyRange(key) && IsDown(m_keyState[key]) && !IsDown(m_previousKeyState[key]);
}

bool CInputManager::GetMouseButton(int32_t button) const {
    switch (button) {
        case 0:
            return m_mouseLeft != 0;
        case 1:
            return m_mouseRight != 0;
        case 2:
            return m_mouseMiddle != 0;
        default:
            return false;
    }
}

bool CInputManager::GetTouchPoint(int32_t slot, int32_t* state, TouchPoint* down, TouchPoint* current) const {
    if (slot < 0 || slot >= kTouchSlotCount || g_TouchSlots[slot].state == 0) return false;
    const TouchSlot& touch = g_TouchSlots[slot];
    if (state != nullptr) *state = touch.state;
    if (down != nullptr) *down = touch.down;
    if (current != nullptr) *current = touch.current;
    return true;
}

void CInputManager::GetTilt(float* x, float* y, float* z) const {
    *x = g_TiltValues[0];
    *y = g_TiltValues[1];
    *z = g_TiltValues[2];
}

bool CInputManager::ReadTextInput(char16_t* text, uint16_t* length, uint16_t capacity) {
    if (m_keyboard == nullptr) return false;
    for (uint32_t i = 0; i < m_keyEventCount; ++i) {
        if ((m_keyEvents[i] & kKeyWentDown) == 0) continue;
        const uint8_t key = static_cast<uint8_t>(m_keyEvents[i] & 0xFF);
        if (key == input::DIK_RETURN) return true;
        if (key == input::DIK_BACK) {
            // Going from length 3 to 2 writes the terminator at index 2. A length that is still at
            // or past capacity after the step is shortened without a write.
            if (*length > 0 && --*length < capacity) text[*length] = u'\0';
            continue;
        }
        std::u16string name;
        if (os::Failed(m_keyboard->GetKeyName(static_cast<uint32_t>(m_keyEventCodes[i]), &name))) {
            return Fail("GetProperty");
        }
        // With a capacity of 16 the last character goes in at index 14, making the length 15. Keys
        // with longer names add nothing.
        if (name.size() == 1 && *length + 1 < capacity) text[(*length)++] = name[0];
    }
    return false;
}

// Devices are released before the input system that made them. Empty entries are skipped and
// released ones become null, so a second call finds nothing to release.
void CInputManager::Shutdown() {
    for (int user = 0; user < kMaxUsers; ++user) {
        for (int entry = 0; entry < kMaxControllers; ++entry) {
            for (std::unique_ptr<input::Device>* device :
                 {&m_controllers[user][entry], &m_forceFeedback[user][entry]}) {
                if (*device == nullptr) continue;
                (*device)->Unacquire();
                device->reset();
            }
        }
    }
    m_controllerCount = 0;
    m_forceFeedbackCounts.fill(0);
    for (std::unique_ptr<input::Device>* device : {&m_keyboard, &m_mouse}) {
        if (*device == nullptr) continue;
        (*device)->Unacquire();
        device->reset();
    }
    m_keyEventCount = 0;
    m_directInput.reset();
}
