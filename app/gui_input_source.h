#pragma once
// The GUI toolkit's input: the mouse state the framework's callback latched and the input
// manager's key tests, for SetGuiInputSource.
#include "Halvorn/Hvn/zuzezeraruri/gui_input.h"

GuiInputSource InputManagerGuiSource();
