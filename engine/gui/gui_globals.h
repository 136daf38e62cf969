#pragma once
// The GUI toolkit's globals.
#include <cstdint>

#include "engine/gui/gui_input.h"

class CDXGUIManager;
class ToolkitAssetLink;

// Made by the entry point before anything else and deleted after everything else.
extern CDXGUIManager* g_pDXGUIManager;

// The editors' option: spin boxes of angles show and take whole degrees while it is set.
extern uint8_t ShowAnglesInDegrees;

// The engine's models and videos for the toolkit, set by the entry point; null without them.
extern ToolkitAssetLink* g_pToolkitAssetLink;

// Where the toolkit reads the mouse and keys (SetGuiInputSource); none until the entry point
// sets it.
extern GuiInputSource g_GuiInputSource;

// Every global above back to its first value; pointers become null without deleting what they
// point to.
void ResetGuiGlobals();
