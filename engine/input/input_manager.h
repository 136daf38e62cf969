#pragma once
// Everything a person does with the keyboard, the mouse and a game controller, collected
// once a frame for the game and the GUI to read during it. XInput pads are not among the
// game controllers: the player reads them through the pad role (platform/input/pads.h).
//
// Each frame: LatchMouseState, ReadKeyboard, ReadMouse, then the readers, then EndFrame.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/input/touch_and_tilt.h"
#include "platform/framework/window_handle.h"
#include "platform/input/device.h"
#include "platform/input/direct_input.h"

class CInputManager {
public:
    static constexpr int kMaxUsers = 4;
    static constexpr int kMaxControllers = 16;  // per user, and force-feedback twins alike
    static constexpr int kMaxKeyEvents = 16;
    static constexpr int kUserNameCapacity = 16;
    // AddUser's answer when the users are full.
    static constexpr uint16_t kNoUser = 0xFFFF;

    CInputManager() = default;
    CInputManager(const CInputManager&) = delete;
    CInputManager& operator=(const CInputManager&) = delete;

    // The name is cut to 15 characters.
    uint16_t AddUser(const char16_t* name);

    // Registers OnMouse with the framework, makes the input system (unless reuse is set
    // and it exists), the keyboard and the mouse, acquires both and reads the keyboard once.
    bool InitialiseStandardDevices(bool reuse, framework::WindowHandle window);
    // Takes the game controllers that are plugged in, configures and acquires the first
    // user's first one. The window stored by InitialiseStandardDevices serves.
    bool InitialiseOtherDevices(framework::WindowHandle window);

    // This frame's key events (at most 16) and key state; the number of events read.
    uint16_t ReadKeyboard();
    // This frame's mouse movement and buttons.
    bool ReadMouse();
    // The frame's mouse buttons become the previous frame's.
    void EndFrame();

    // Key codes outside 0 to 255 are never down.
    bool IsKeyDown(int32_t key) const;
    // Down now and not at the previous read.
    bool IsKeyPressed(int32_t key) const;
    // 0 left, 1 right, 2 middle; false for any other number.
    bool GetMouseButton(int32_t button) const;
    int32_t GetMouseDeltaX() const { return m_mouseDeltaX; }
    int32_t GetMouseDeltaY() const { return m_mouseDeltaY; }

    // Reads the first user's first game controller; without one, true and *state untouched.
    bool ReadJoystick(input::JoystickState* state);

    // False for a slot outside 0 to 7 or one that is up; else the outputs given get its
    // state, touch-down point and current point.
    bool GetTouchPoint(int32_t slot, int32_t* state, TouchPoint* down, TouchPoint* current) const;
    void GetTilt(float* x, float* y, float* z) const;

    // Edits a line of text with the key events of this frame's ReadKeyboard: Enter ends
    // (true) and leaves the later events unlooked at; Backspace removes the last
    // character; a key whose name is one character long adds that character while the
    // text stays below capacity - 1 characters. Nothing is written at or past capacity.
    bool ReadTextInput(char16_t* text, uint16_t* length, uint16_t capacity);

    // Lets every device and the input system go.
    void Shutdown();

private:
    using DeviceTable = std::array<std::unique_ptr<input::Device>, kMaxControllers>;

    bool CreateStandardDevices();
    bool ConfigureFirstController();
    void AddGameController(const input::DeviceInstance& instance);
    bool AddForceFeedbackTwin(const input::DeviceInstance& instance);
    void StoreKeyEvents(const input::BufferedEvent* events, uint32_t count);
    bool ReadMouseState(input::MouseDeviceState& state);
    input::Device* FirstController() const { return m_controllers[0][0].get(); }

    std::unique_ptr<input::DirectInput> m_directInput;
    std::array<DeviceTable, kMaxUsers> m_controllers;
    std::array<DeviceTable, kMaxUsers> m_forceFeedback;
    uint16_t m_userCount = 0;
    char16_t m_userNames[kMaxUsers][kUserNameCapacity] = {};
    framework::WindowHandle m_window = nullptr;
    uint16_t m_controllerCount = 0;
    std::unique_ptr<input::Device> m_keyboard;
    std::unique_ptr<input::Device> m_mouse;
    input::KeyboardState m_keyState{};
    std::array<uint16_t, kMaxKeyEvents> m_keyEvents{};
    input::KeyboardState m_previousKeyState{};
    std::array<int32_t, kMaxKeyEvents> m_keyEventCodes{};
    uint32_t m_keyEventCount = 0;
    int32_t m_mouseDeltaX = 0;
    int32_t m_mouseDeltaY = 0;
    uint8_t m_mouseLeft = 0;
    uint8_t m_mouseMiddle = 0;
    uint8_t m_mouseRight = 0;
    std::array<uint16_t, kMaxUsers> m_forceFeedbackCounts{};
};
