/*
 * Stores the game's handlers in the framework's shared state, from which they are called. Nothing
 * is called here. Each setter moves its handler into a slot of its own, replacing the one before,
 * so setting an empty handler removes it.
 */
#include "platform/framework/callbacks.h"

#include "platform/framework/state.h"

namespace framework {

namespace {

// Returns a reference into the state, so the setters change the stored handlers and not a copy.
detail::Callbacks& Registered() { return detail::GetState().callbacks; }

}  // namespace

void SetCallbackDeviceCreated(DeviceCreatedCallback callback) { Registered().deviceCreated = std::move(callback); }

void SetCallbackDeviceReset(DeviceResetCallback callback) { Registered().deviceReset = std::move(callback); }

void SetCallbackDeviceLost(DeviceLostCallback callback) { Registered().deviceLost = std::move(callback); }

void SetCallbackDeviceDestroyed(DeviceDestroyedCallback callback) {
    Registered().deviceDestroyed = std::move(callback);
}

void SetCallbackMsgProc(MsgProcCallback callback) { Registered().msgProc = std::move(callback); }

void SetCallbackKeyboard(KeyboardCallback callback) { Registered().keyboard = std::move(callback); }

void SetCallbackMouse(MouseCallback callback, bool includeMouseMove) {
    Registered().mouse = std::move(callback);
    // Replaced together with the handler: a new call does not keep the earlier choice.
    Registered().mouseIncludesMoves = includeMouseMove;
}

void SetCallbackFrameMove(FrameMoveCallback callback) { Registered().frameMove = std::move(callback); }

void SetCallbackFrameRender(FrameRenderCallback callback) { Registered().frameRender = std::move(callback); }

}  // namespace framework
