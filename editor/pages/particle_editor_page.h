#pragma once
// Editor page 10, the particle editor: its windows, the names and text boxes of the edited
// definition and the preview entity with the arc-ball that turns it. The player never makes it.
#include "editor/pages/arc_ball.h"
#include "editor/pages/edit_history.h"
#include "flow/editor_link/editor_page.h"

class CDXTabStrip;
class CDXTextBox;
class CDXWindow;
class CEntity;

constexpr int kParticleEditorPage = 10;
constexpr int kParticleNameUnits = 256;

class CParticleEditorPage : public CEditorPage {
public:
    ~CParticleEditorPage() override;

    // Before a project's parts are read: the fields cleared, the first tab current and hidden,
    // the main window shown only while this page is current, the edit history emptied.
    void Reset() override;
    // The names and text boxes emptied, the arc-ball reset, the preview entity deleted and the
    // camera back at the editor's view.
    void ClearFields();

    CDXTabStrip* propertyTabs = nullptr;
    CDXWindow* mainWindow = nullptr;
    CDXWindow* secondWindow = nullptr;
    char16_t names[2][kParticleNameUnits] = {};
    CDXTextBox* textBoxes[2] = {};
    ArcBall* arcBall = nullptr;
    // Owned.
    CEntity* previewEntity = nullptr;
    EditHistory history;
};
