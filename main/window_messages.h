#pragma once
// The entry point's handlers of window messages, keyboard and frame moves.
#include <cstdint>

#include "platform/framework/window_handle.h"

intptr_t MsgProc(framework::WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam,
                 bool* noFurtherProcessing);
void OnKeyboard(uint32_t key, bool keyDown, bool altDown);
void OnFrameMove(double time, float elapsedTime);
