#pragma once
// The choosers' globals: the two popups, each null until an opener makes it.
class CPopupGrid;
class CPopupSelector;

extern CPopupGrid* g_pPopupGrid;
extern CPopupSelector* g_pPopupSelector;

// Both popups forgotten; nothing is deleted.
void ResetChooserGlobals();
