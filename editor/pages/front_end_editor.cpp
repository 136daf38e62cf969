/*
 * Empties the edited front-end page and its preview on a reset, and marks in the page list which
 * pages hold elements. Preview sprites go back through the sprite manager, texts and images
 * through the GUI manager. RefreshPageList reads the element counts as they stand, so it has to
 * run after whatever changes them.
 */
#include "editor/pages/front_end_editor.h"

#include "basics/error_context.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/gui/grid_window.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/static_text.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"

ZOVK_TRACE_SOURCE("frontendeditor");

namespace {

constexpr int32_t kPageListPictureGroup = 0;

// The array reference carries the slot count in its type, and one template serves both texts and
// images.
template <class Control>
void RemoveControls(Control* (&controls)[kFrontEndPreviewSlots]) {
    for (Control*& control : controls) {
        if (g_pDXGUIManager) g_pDXGUIManager->RemoveControl(control);
        // Set to null even without a manager, so no old pointer is left for the next reset.
        control = nullptr;
    }
}

}  // namespace

void FrontEndEditor::Reset() {
    ZOVK_TRACE_AUTO("FrontEndEditor::Reset");
    // An editedPage outside the front end's range leaves its pages untouched.
    if (g_pFrontEnd && editedPage >= 0 && editedPage < kFrontEndPages) g_pFrontEnd->Page(editedPage).elementCount = 0;
    DeletePreview();
    if (windows[0]) windows[0]->SetVisible(false, false);
    if (windows[1]) windows[1]->SetVisible(g_EditorPages.current == kFrontEndEditorPage, false);
}

void FrontEndEditor::DeletePreview() {
    for (CSprite*& sprite : previewSprites) {
        if (sprite && g_pSpriteManager) g_pSpriteManager->DeleteSprite(sprite);
        sprite = nullptr;
    }
    RemoveControls(previewTexts);
    RemoveControls(previewImages);
}

void FrontEndEditor::RefreshPageList() {
    ZOVK_TRACE_AUTO("FrontEndEditor::RefreshPageList");
    if (!pageList) return;
    for (int32_t page = 0; page < kFrontEndPages; ++page) {
        // Without a front end every row gets the empty-page picture.
        const bool hasElements = g_pFrontEnd && g_pFrontEnd->Page(page).elementCount > 0;
        pageList->SetCellImage(page, 0, kPageListPictureGroup, hasElements ? kPageWithElementsPicture : kEmptyPagePicture);
    }
}
