#pragma once
// The GUI toolkit's globals.

class CDXGUIManager;

// Made by the entry point before anything else and deleted after everything else.
extern CDXGUIManager* g_pDXGUIManager;

// Every global above back to its first value; pointers become null without deleting what
// they point to.
void ResetZuzezeraruriGlobals();
