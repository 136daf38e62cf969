/*
 * Forwards the toolkit's mouse and key reads to one installed source; each call tests its own
 * callback first, so a source may be filled in part.
 */
#include "engine/gui/gui_input.h"

#include "engine/gui/gui_globals.h"

void SetGuiInputSource(GuiInputSource source) { g_GuiInputSource = source; }

GuiMouse GetGuiMouse() { return g_GuiInputSource.mouse ? g_GuiInputSource.mouse() : GuiMouse{}; }

bool IsGuiKeyDown(int32_t key) { return g_GuiInputSource.isKeyDown && g_GuiInputSource.isKeyDown(key); }

bool IsGuiKeyPressed(int32_t key) { return g_GuiInputSource.isKeyPressed && g_GuiInputSource.isKeyPressed(key); }

void ClearGuiLeftButton() {
    if (g_GuiInputSource.clearLeftButton) g_GuiInputSource.clearLeftButton();
}

// A button held over both frames is neither a press nor a release.
bool IsGuiPress(const GuiMouse& mouse) { return mouse.left && !mouse.previousLeft; }

bool IsGuiRelease(const GuiMouse& mouse) { return !mouse.left && mouse.previousLeft; }
