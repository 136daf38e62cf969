#pragma once
// The framework's one set of state, shared by its parts; callers outside the framework
// use the operations of the other headers.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/callbacks.h"
#include "platform/framework/cursor_and_keys.h"
#include "platform/framework/device_settings.h"
#include "platform/framework/frame_timer.h"
#include "platform/framework/input_script.h"
#include "platform/framework/messages.h"
#include "platform/framework/options.h"
#include "platform/framework/window.h"
#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/device/graphics_system.h"

namespace framework::detail {

struct Callbacks {
    DeviceCreatedCallback deviceCreated;
    DeviceResetCallback deviceReset;
    DeviceLostCallback deviceLost;
    DeviceDestroyedCallback deviceDestroyed;
    MsgProcCallback msgProc;
    KeyboardCallback keyboard;
    MouseCallback mouse;
    bool mouseIncludesMoves = false;
    FrameMoveCallback frameMove;
    FrameRenderCallback frameRender;
};

struct PossibleVertexProcessing {
    bool software = true;
    bool hardware = true;
    bool pureHardware = true;
    bool mixed = false;
};

// The input script's events, the next one due, the mouse buttons it holds down and the
// screenshots the next frame is saved as.
struct ScriptedInput {
    std::vector<ScriptedEvent> events;
    size_t next = 0;
    uint32_t heldButtons = 0;
    std::vector<std::string> dueScreenshots;
};

struct State {
    std::vector<std::string> arguments;
    Options options;
    bool initCalled = false;
    bool handleDefaultHotkeys = true;
    bool showMsgBoxOnError = true;
    bool handleAltEnter = true;
    bool showCursorWhenFullScreen = true;
    bool clipCursorWhenFullScreen = true;

    Callbacks callbacks;

    bool videoStarted = false;
    bool videoDriverForced = false;
    bool messageBoxesRouted = false;
    SDL_Window* window = nullptr;
    bool windowCreated = false;
    bool windowClosed = false;
    bool fullScreen = false;
    // Where the window was asked to stand; kDefaultWindowPosition centres it on that axis.
    int windowX = kDefaultWindowPosition;
    int windowY = kDefaultWindowPosition;
    int windowedWidth = 0;
    int windowedHeight = 0;
    std::u16string title;

    std::unique_ptr<gfx::GraphicsSystem> graphics;
    // The backend made when neither the "gfxbackend" option nor SetGraphicsSystem chose one.
    gfx::Backend defaultBackend = gfx::Backend::Null;
    // The graphics system came from the backend setting, so another may stand in for it.
    bool graphicsFromSetting = false;
    std::unique_ptr<gfx::Device> device;
    DeviceSettings settings;
    PossibleVertexProcessing possibleVertexProcessing;
    bool deviceCreationAttempted = false;
    bool deviceObjectsCreated = false;
    bool deviceObjectsReset = false;
    bool deviceLost = false;

    bool insideDeviceCallback = false;
    bool insideMainLoop = false;
    int exitCode = 0;

    std::deque<Message> queue;
    uintptr_t mouseButtons = 0;
    // As the messages dispatched so far leave them.
    std::array<bool, 256> keysHeld{};
    CursorPosition cursor;

    FrameTimer timer;
    bool renderingPaused = false;
    uint64_t framesRendered = 0;
    ScriptedInput scriptedInput;
};

State& GetState();
// Back to the state of a process that has not used the framework yet.
void ResetState();

WindowHandle HandleOf(SDL_Window* window);

}  // namespace framework::detail
