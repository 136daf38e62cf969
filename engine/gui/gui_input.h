#pragma once
// What the toolkit reads of the input above it: this frame's mouse as the framework reported it
// and latched, and the key tests of the input manager (DirectInput key codes). Whoever owns the
// input sets the source; without one the mouse rests at (0, 0) and no key is down.
#include <cstdint>

struct GuiMouse {
    bool left = false;
    bool right = false;
    bool previousLeft = false;
    bool previousRight = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t pressX = 0;
    int32_t pressY = 0;
};

struct GuiInputSource {
    GuiMouse (*mouse)() = nullptr;
    bool (*isKeyDown)(int32_t key) = nullptr;
    bool (*isKeyPressed)(int32_t key) = nullptr;
    // Forgets the left button, now and before, so a click that chose acts only once.
    void (*clearLeftButton)() = nullptr;
};

void SetGuiInputSource(GuiInputSource source);

GuiMouse GetGuiMouse();
bool IsGuiKeyDown(int32_t key);
bool IsGuiKeyPressed(int32_t key);
// A choice made by a click: no control or window behind takes the same click.
void ClearGuiLeftButton();
// The left button went down in this frame, or came up.
bool IsGuiPress(const GuiMouse& mouse);
bool IsGuiRelease(const GuiMouse& mouse);
