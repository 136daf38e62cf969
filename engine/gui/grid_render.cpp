// Drawing the grid: the filter bar, the rows on screen in alternating bands with the rows under
// the mouse and selected highlighted, each cell by its kind with its editor moved into it, then
// the window's frame and a yellow frame around the selected cell.
#include <algorithm>
#include <cstdio>

#include "basics/error_context.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/grid_window.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "platform/os/text.h"

// Draws the grid in one pass of the sprite renderer, from the row order and scroll position that
// the update left behind. Render first hides the cell editors, then RenderRows walks the places on
// the page, turns each into a row through RowShownAt and hands its cells to RenderCell, which
// shows and places an editor again where a cell has one. Only then does the base window render,
// followed by the selection frame. Layers are kept apart by small offsets from the window's depth,
// where a smaller depth is nearer.
ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

// These offsets are subtracted from the window's depth, so a negative one lies behind it. For a
// window at 0.5 the bands are at 0.5005, the highlights at 0.5003 and the cell contents at 0.498.
constexpr float kOverDepth = 0.002f;
// Bands lie in front of the interior the window fills, behind its client picture.
constexpr float kBandDepth = -0.0005f;
constexpr float kHighlightDepth = -0.0003f;
constexpr float kCellInset = 3.0f;
constexpr float kFrameInset = 4.0f;
constexpr float kBehindShade = 0.09f;
constexpr float kDisabledShade = 0.3f;
constexpr GuiColour kMouseRowColour{0.0f, 0.0f, 0.5f, 1.0f};
constexpr GuiColour kSelectedRowColour{0.0f, 0.0f, 1.0f, 1.0f};
constexpr GuiColour kSelectionFrame{1.0f, 1.0f, 0.0f, 1.0f};
constexpr GuiColour kCellText{0xDF / 255.0f, 0xDF / 255.0f, 0xDF / 255.0f, 1.0f};
constexpr GuiColour kDisabledText{0xCF / 255.0f, 0xCF / 255.0f, 0xEF / 255.0f, 1.0f};
constexpr GuiColour kMouseRowText{1.0f, 1.0f, 0.0f, 1.0f};
constexpr float kOddRowRed = 25.0f / 255.0f;
constexpr float kOddRowGreen = 9.0f / 255.0f;

// Gives the text of the number kinds and an empty string for the others. A real of 2.5 reads
// "2.50", while the vectors keep three significant digits, so 1234.5 reads "1.23e+03".
std::u16string Formatted(const GridCell& cell) {
    char text[128] = {};
    switch (cell.kind) {
        case GridCellKind::Integer: std::snprintf(text, sizeof text, "%d", cell.integer); break;
        case GridCellKind::Real: std::snprintf(text, sizeof text, "%.2f", cell.real); break;
        case GridCellKind::ThreeReals: {
            const auto& r = cell.threeReals;
            std::snprintf(text, sizeof text, "%.3g,%.3g,%.3g", r[0], r[1], r[2]);
            break;
        }
        case GridCellKind::FourReals: {
            const auto& r = cell.fourReals;
            std::snprintf(text, sizeof text, "%.3g,%.3g,%.3g,%.3g", r[0], r[1], r[2], r[3]);
            break;
        }
        default: break;
    }
    return os::Utf8ToUtf16(text);
}

void DrawText(const std::u16string& text, float x, float y, float depth, GuiColour colour) {
    if (g_pDXGUIText) g_pDXGUIText->DrawString(text.c_str(), x, y, depth, colour.r, colour.g, colour.b, colour.a, 0);
}

}  // namespace

void CDXGrid::Render(bool fadePictureAllowed, bool intoFadeTarget, bool) {
    ZOVK_TRY("CDXGrid::Render");
    // Leaves before the editors are touched, so the other passes of a frame do not disturb their
    // visibility.
    if (!m_visible || CurrentSpriteLayer != 1 || CurrentSpriteSpace != kSpriteSpaceScreen) return;
    for (Row& cells : m_rows) {
        for (GridCell& cell : cells) {
            // RenderCell shows again the editors of the rows it draws; without this, one whose row
            // was scrolled away or filtered out would stay on screen at its old place.
            if (cell.editor) cell.editor->SetVisible(false);
        }
    }
    const float depth = g_pDXGUIManager ? g_pDXGUIManager->GetWindowDepth(this) : CDXGUIManager::kUnlistedDepth;
    const bool top = g_pDXGUIManager && g_pDXGUIManager->GetTopWindow() == this;
    // The frame colour is darkened unless this is the top window, and the same colour is the base
    // of the row bands.
    const GuiColour colour = top ? m_frameColour : DarkenColour(m_frameColour, kBehindShade);
    const float clientX = static_cast<float>(GetClientX());
    const float clientWidth = static_cast<float>(GetClientWidth());
    FillPicture(m_framePictures[kCentre], clientX, static_cast<float>(GetClientY()), clientWidth,
                static_cast<float>(m_filterBarHeight), depth - kBandDepth, colour);
    RenderRows(colour, depth);
    // Comes after RenderRows so that the editors are already visible, moved and sized when the
    // base class renders.
    CDXWindow::Render(fadePictureAllowed, intoFadeTarget, true);
    DrawSelectionFrame();
    ZOVK_END_TRY();
}

void CDXGrid::RenderRows(GuiColour colour, float depth) {
    const GuiMouse mouse = GetGuiMouse();
    // Looks for any cell, selectable or not, so the row lights up under the mouse over disabled
    // cells too.
    const int32_t mouseCell = CellAt(mouse.x, mouse.y, false);
    // A cell's index is row * m_columns + column: with 4 columns, 14 is row 3, column 2. No cell
    // is tested apart because -1 / 4 truncates to 0 and would light the first row.
    const int32_t mouseRow = mouseCell >= 0 ? mouseCell / m_columns : -1;
    const int32_t selectedRow = m_selected >= 0 ? m_selected / m_columns : -1;
    const float clientX = static_cast<float>(GetClientX());
    const float clientWidth = static_cast<float>(GetClientWidth());
    CSprite* centre = m_framePictures[kCentre];
    for (int32_t place = 0; place < m_pageRows; ++place) {
        const int32_t row = RowShownAt(m_firstRow + place);
        if (row < 0) break;
        const float top = static_cast<float>(RowsTop()) + static_cast<float>(place) * m_rowHeight;
        GuiColour band = colour;
        // Goes by the place on the page and not by the row, so the bands still alternate when a
        // filter leaves rows out.
        if (place % 2 == 1) {
            band.r = std::min(band.r + kOddRowRed, 1.0f);
            band.g = std::min(band.g + kOddRowGreen, 1.0f);
        }
        FillPicture(centre, clientX, top, clientWidth, m_rowHeight, depth - kBandDepth, band);
        // Highlighting the selected row turns on the mouse row's highlight as well; the mouse
        // row's flag alone does not light the selected row.
        const bool highlightMouse = (m_flags & (kGridHighlightSelectedRow | kGridHighlightMouseRow)) != 0;
        if (highlightMouse && row == mouseRow) {
            FillPicture(centre, clientX, top, clientWidth, m_rowHeight, depth - kHighlightDepth, kMouseRowColour);
        }
        if ((m_flags & kGridHighlightSelectedRow) && row == selectedRow) {
            FillPicture(centre, clientX, top, clientWidth, m_rowHeight, depth - kHighlightDepth, kSelectedRowColour);
        }
        Row& cells = m_rows[static_cast<size_t>(row)];
        float x = clientX + kCellInset;
        // A row may hold fewer cells than the grid has columns, so the cells it has set the limit.
        for (int32_t column = 0; column < static_cast<int32_t>(cells.size()) && column < kMaxColumns; ++column) {
            RenderCell(cells[static_cast<size_t>(column)], x, top, column, row == mouseRow, depth);
            x += static_cast<float>(GetColumnWidth(column));
        }
    }
}

void CDXGrid::RenderCell(GridCell& cell, float x, float top, int32_t column, bool mouseRow, float depth) {
    const float width = static_cast<float>(GetColumnWidth(column));
    const float textDepth = depth - kOverDepth;
    if (CDXControl* editor = cell.editor) {
        const GuiScreenPoint corner = GetScreenPosition();
        // Moved out by the editor's own frame, so that its inside and not its border starts at x
        // and top. MoveTo is given a position relative to the window's corner, hence the
        // subtraction.
        const int32_t left = static_cast<int32_t>(x) - editor->GetFrameWidth();
        editor->SetVisible(true);
        editor->MoveTo(left - corner.x, static_cast<int32_t>(top) - corner.y - editor->GetFrameHeight());
        // The cells start a few pixels into the client area: the last column's editor would pass its right edge.
        const int32_t room = std::min(GetColumnWidth(column), GetClientX() + GetClientWidth() - left);
        // An editor without a size, or one too large, is fitted to the room; a smaller one keeps
        // its size. With the client's right edge at 300, left at 223 and a column of 80, the room
        // is 77.
        if (editor->GetWidth() <= 0 || editor->GetWidth() > room) editor->SetWidth(room);
        const auto rowHeight = static_cast<int32_t>(m_rowHeight);
        if (editor->GetHeight() <= 0 || editor->GetHeight() > rowHeight) editor->SetHeight(rowHeight);
        return;
    }
    switch (cell.kind) {
        case GridCellKind::Text: {
            // Each step of indent is two spaces, so 3 gives six; a negative indent asks for
            // centring and adds none.
            const std::u16string text = std::u16string(static_cast<size_t>(std::max(cell.indent, 0)) * 2, u' ') + cell.text;
            // Disabled wins over the mouse row's yellow. A greyed cell keeps the yellow under the
            // mouse, but darkened.
            GuiColour colour = cell.disabled ? kDisabledText : (mouseRow ? kMouseRowText : kCellText);
            if (cell.disabled || cell.greyed) colour = DarkenColour(colour, kDisabledShade);
            float at = x;
            if (cell.indent < 0 && g_pDXGUIText) {
                // An indent of -1 centres the text over the whole client width: 100 pixels of text
                // in 400 start 150 in.
                const float span = cell.indent == -1 ? static_cast<float>(GetClientWidth()) : width;
                at = static_cast<float>(GetClientX()) +
                     (span - static_cast<float>(g_pDXGUIText->GetTextWidth(cell.text.c_str(), -1, false))) / 2.0f;
            }
            DrawText(text, at, top + CentredTextTop(m_rowHeight), textDepth, colour);
            break;
        }
        case GridCellKind::Integer:
        case GridCellKind::Real:
        case GridCellKind::ThreeReals:
        case GridCellKind::FourReals: DrawText(Formatted(cell), x, top + CentredTextTop(m_rowHeight), textDepth, kGuiWhite); break;
        case GridCellKind::Picture: {
            // A size of at least 1 keeps the divisions below defined.
            const float w = static_cast<float>(std::max(PictureWidth(cell.picture), 1));
            const float h = static_cast<float>(std::max(PictureHeight(cell.picture), 1));
            // One scale for both axes keeps the proportions, and the 1 means a picture is shrunk
            // but not enlarged. A 64 by 32 picture in a row 16 high and a column 100 wide gets
            // 0.5.
            const float scale = std::min({1.0f, m_rowHeight / h, width / w});
            if (cell.picture) cell.picture->SetScale(scale, scale);
            DrawPicture(cell.picture, x, top + (m_rowHeight - h * scale) / 2.0f, textDepth, kGuiWhite);
            break;
        }
        case GridCellKind::PictureFrame: {
            CSpriteFrame* frame = cell.pictureFrame;
            if (!frame) break;
            const gfx::Rect& source = frame->GetSourceRect();
            const float w = static_cast<float>(std::max(source.right - source.left, 1));
            const float h = static_cast<float>(std::max(source.bottom - source.top, 1));
            // Taking kFrameInset off leaves two pixels free on each side of the tighter axis. A 32
            // by 32 frame in a cell 36 wide and 20 high gets 0.5 and lands 10 pixels in and 2
            // down.
            const float scale = std::min({1.0f, (m_rowHeight - kFrameInset) / h, (width - kFrameInset) / w});
            frame->SetScale(scale, scale);
            frame->SetPosition(x + (width - w * scale) / 2.0f, top + (m_rowHeight - h * scale) / 2.0f, textDepth,
                               kSpriteSpaceScreen);
            frame->SetLayer(1);
            frame->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
            frame->Render(false);
            break;
        }
        default: break;
    }
}

void CDXGrid::DrawSelectionFrame() const {
    if (!(m_flags & kGridKeyboard) || m_selected < 0) return;
    const int32_t row = m_selected / m_columns;
    const int32_t column = m_selected % m_columns;
    int32_t place = row - m_firstRow;
    if (m_filterActive) {
        // Under a filter the row's first cell holds its place among the rows shown. It is -1 for a
        // row filtered out, which makes place negative, so no frame is drawn.
        const GridCell* first = CellOf(row * m_columns);
        place = first ? first->displayIndex - m_firstRow : -1;
    }
    if (place < 0 || place >= m_pageRows) return;
    const float top = static_cast<float>(RowsTop()) + static_cast<float>(place) * m_rowHeight;
    // Two of the three inset pixels are taken back, so the frame's left side runs just before the
    // cell's content.
    const float left = static_cast<float>(GetClientX()) + kCellInset + static_cast<float>(GetColumnX(column)) - 2.0f;
    const float right = left + static_cast<float>(GetColumnWidth(column));
    // One pixel short of the next row's top, so the lower line stays within its own row.
    const float bottom = top + m_rowHeight - 1.0f;
    DrawGuiLine(left, top, right, top, kSelectionFrame);
    DrawGuiLine(left, bottom, right, bottom, kSelectionFrame);
    DrawGuiLine(left, top, left, bottom, kSelectionFrame);
    DrawGuiLine(right, top, right, bottom, kSelectionFrame);
}
