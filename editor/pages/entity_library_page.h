#pragma once
// Editor page 5, the entity library: the edited template's name and its text box, the preview
// object with the arc-ball that turns it, and the page's windows. The player never makes it.
#include "editor/pages/arc_ball.h"
#include "editor/pages/edit_history.h"
#include "flow/editor_link/editor_page.h"
#include "game/definitions/entity_template.h"

class CDXTabStrip;
class CDXTextBox;
class CDXWindow;
class CEntity;

constexpr int kEntityLibraryPage = 5;

class CEntityLibraryPage : public CEditorPage {
public:
    // Before a project's parts are read: the name emptied, the preview turned back and let go,
    // the first tab current and hidden, the second window shown only while this page is
    // current, the edit history emptied.
    void Reset() override;

    CDXTabStrip* mainTabs = nullptr;
    CDXWindow* secondWindow = nullptr;
    char16_t name[kTemplateNameUnits] = {};
    CDXTextBox* nameBox = nullptr;
    ArcBall* previewCamera = nullptr;
    // The library's, not the page's: a reset only lets go of it.
    CEntity* previewObject = nullptr;
    EditHistory history;
};
