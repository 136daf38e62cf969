/*
 * Collects callback reports in a pending state and copies them into g_MouseState once per latch,
 * so a callback does not change g_MouseState itself.
 */
#include "engine/input/mouse_state.h"

#include "engine/input/input_globals.h"

void OnMouse(bool left, bool right, bool, bool, bool, int, int x, int y) {
    if (left && g_MouseState.previousLeft == 0) {
        g_PendingMouseState.pressX = x;
        g_PendingMouseState.pressY = y;
    }
    g_PendingMouseState.left = left ? 1 : 0;
    g_PendingMouseState.right = right ? 1 : 0;
    g_PendingMouseState.x = x;
    g_PendingMouseState.y = y;
}

void LatchMouseState() {
    // With the button up, the frame state is left with the press position it already had.
    if (g_PendingMouseState.left != 0) {
        g_MouseState.pressX = g_PendingMouseState.pressX;
        g_MouseState.pressY = g_PendingMouseState.pressY;
    }
    g_MouseState.left = g_PendingMouseState.left;
    g_MouseState.right = g_PendingMouseState.right;
    g_MouseState.x = g_PendingMouseState.x;
    g_MouseState.y = g_PendingMouseState.y;
    if (g_TiltInUse && g_pGetTiltValues != nullptr) {
        g_pGetTiltValues(&g_TiltValues[0], &g_TiltValues[1], &g_TiltValues[2]);
    }
}
