// Drawing the file box: its window, the thumbnails of the cells on screen centred in their
// cells, and a yellow outline around the selected cell.
#include <algorithm>

#include "basics/error_context.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/file_box.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

constexpr float kPictureDepth = 0.001f;
constexpr GuiColour kSelectionOutline{1.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

// The caller's flags are ignored: the base window is drawn with fixed ones, then the thumbnails
// and the outline follow.
void CDXFileBox::Render(bool, bool, bool) {
    ZOVK_TRY("CDXFileBox::Render");
    CDXWindow::Render(false, false, true);
    // The window itself gets every pass, but the thumbnails belong to layer 1 in screen space and
    // are skipped in the others.
    if (!m_visible || CurrentSpriteLayer != 1 || CurrentSpriteSpace != kSpriteSpaceScreen) return;
    const float depth =
        (g_pDXGUIManager ? g_pDXGUIManager->GetWindowDepth(this) : CDXGUIManager::kUnlistedDepth) - kPictureDepth;
    for (int32_t place = 0; place < m_rows * m_columns; ++place) {
        const int32_t index = EntryShownAt(place);
        // Places are filled in order, so the first one without an entry ends the grid. An entry
        // that merely lacks a picture leaves its own cell blank.
        if (index < 0) break;
        CSpriteFrame* picture = m_entries[static_cast<size_t>(index)].picture;
        if (!picture) continue;
        const gfx::Rect& source = picture->GetSourceRect();
        const GuiScreenPoint corner = CellCorner(place);
        // Half the spare room goes on each side: a picture 60 wide in a cell 80 wide starts 10 in.
        // An oversized picture gets a negative offset and overhangs evenly.
        const float x = static_cast<float>(corner.x) + static_cast<float>(CellWidth() - (source.right - source.left)) / 2.0f;
        const float y = static_cast<float>(corner.y) + static_cast<float>(CellHeight() - (source.bottom - source.top)) / 2.0f;
        picture->SetPosition(x, y, depth, kSpriteSpaceScreen);
        picture->SetLayer(1);
        picture->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        picture->Render(false);
    }
    DrawSelectionOutline();
    ZOVK_END_TRY();
}

void CDXFileBox::DrawSelectionOutline() const {
    // m_selected counts from the first shown entry, not from the first row on screen: with 5
    // columns and first row 2, selection 12 is place 2. Before anything has loaded, selection 0
    // still gets its outline.
    const int32_t place = m_selected - m_firstRow * m_columns;
    if (place < 0 || place >= m_rows * m_columns || m_selected >= std::max(m_nextEntry, 1)) return;
    const GuiScreenPoint corner = CellCorner(place);
    const float left = static_cast<float>(corner.x) - 1.0f;
    const float top = static_cast<float>(corner.y) - 1.0f;
    // The lines run just outside the cell: a corner at 100 with width 80 gives 99 on the left and
    // 181 on the right.
    const float right = left + static_cast<float>(CellWidth()) + 2.0f;
    const float bottom = top + static_cast<float>(CellHeight()) + 2.0f;
    DrawGuiLine(left, top, right, top, kSelectionOutline);
    DrawGuiLine(left, bottom, right, bottom, kSelectionOutline);
    DrawGuiLine(left, top, left, bottom, kSelectionOutline);
    DrawGuiLine(right, top, right, bottom, kSelectionOutline);
}
