#pragma once
// Editor page 9, the HUD editor: the window it edits the HUD's elements in. The player never
// makes it.
#include "flow/editor_link/editor_page.h"

class CDXWindow;

constexpr int kHudEditorPage = 9;

class HUDEditor : public CEditorPage {
public:
    // Before a project's parts are read: the window hidden.
    void Reset() override;

    CDXWindow* window = nullptr;
};
