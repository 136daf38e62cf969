/*
 * Adapts the latched mouse state and the input manager to the GUI's function table. Without an
 * input manager every key reads as up. Clearing the left button zeroes both frames' bytes, so no
 * release is left to detect.
 */
#include "engine/input/gui_input_source.h"

#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"

namespace {

GuiMouse LatchedMouse() {
    const MouseState& state = g_MouseState;
    return {state.left != 0, state.right != 0, state.previousLeft != 0, state.previousRight != 0,
            state.x,         state.y,          state.pressX,           state.pressY};
}

bool KeyDown(int32_t key) { return g_pInputManager && g_pInputManager->IsKeyDown(key); }

bool KeyPressed(int32_t key) { return g_pInputManager && g_pInputManager->IsKeyPressed(key); }

void ClearLeftButton() {
    g_MouseState.left = 0;
    g_MouseState.previousLeft = 0;
}

}  // namespace

GuiInputSource InputManagerGuiSource() { return {&LatchedMouse, &KeyDown, &KeyPressed, &ClearLeftButton}; }
