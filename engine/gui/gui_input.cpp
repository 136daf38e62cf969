#include "engine/gui/gui_input.h"

namespace {

GuiInputSource g_source;

}  // namespace

void SetGuiInputSource(GuiInputSource source) { g_source = source; }

GuiMouse GetGuiMouse() { return g_source.mouse ? g_source.mouse() : GuiMouse{}; }

bool IsGuiKeyDown(int32_t key) { return g_source.isKeyDown && g_source.isKeyDown(key); }

bool IsGuiKeyPressed(int32_t key) { return g_source.isKeyPressed && g_source.isKeyPressed(key); }

void ClearGuiLeftButton() {
    if (g_source.clearLeftButton) g_source.clearLeftButton();
}

bool IsGuiPress(const GuiMouse& mouse) { return mouse.left && !mouse.previousLeft; }

bool IsGuiRelease(const GuiMouse& mouse) { return !mouse.left && mouse.previousLeft; }
