#pragma once
// The GUI toolkit's input: the mouse state the framework's callback latched and the input
// manager's key tests, for SetGuiInputSource.
#include "engine/gui/gui_input.h"

GuiInputSource InputManagerGuiSource();
