#pragma once
// Editor page 8, the front-end editor: its two windows, the grid that lists the 64 pages and the
// preview of the page being edited. The player never makes it.
#include <cstdint>

#include "flow/editor_link/editor_page.h"

class CDXGrid;
class CDXImage;
class CDXStaticText;
class CDXWindow;
class CSprite;

constexpr int kFrontEndEditorPage = 8;
constexpr int kFrontEndPreviewSlots = 32;
// The page list's pictures, of library group 0: a page with elements, an empty page.
constexpr int32_t kPageWithElementsPicture = 146;
constexpr int32_t kEmptyPagePicture = 147;

class FrontEndEditor : public CEditorPage {
public:
    // Before a project's parts are read: the edited page emptied, its preview deleted, the
    // windows hidden (the second kept while this page is current).
    void Reset() override;
    // Each page's row of the page list shows whether the page has elements.
    void RefreshPageList();

    CDXWindow* windows[2] = {};
    CDXGrid* pageList = nullptr;
    // The front end's page being edited.
    int32_t editedPage = 0;
    // Owned, each through the manager that made it.
    CSprite* previewSprites[kFrontEndPreviewSlots] = {};
    CDXStaticText* previewTexts[kFrontEndPreviewSlots] = {};
    CDXImage* previewImages[kFrontEndPreviewSlots] = {};

private:
    void DeletePreview();
};
