// The grid's table: rows of cells added, inserted, deleted and cleared, the column layout,
// and the queries its owner polls.
#include "engine/gui/grid_window.h"

#include <algorithm>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/static_text.h"
#include "engine/gui/tab_strip.h"
#include "engine/gui/text_box.h"

namespace {

// Stands in when SetGridSize is given a negative row height; a height from 0 up to 1 becomes 1
// instead.
constexpr float kDefaultRowHeight = 24.0f;
// The filter box is 20 high, so 5 remain below it within the bar.
constexpr int32_t kFilterBarHeight = 25;
constexpr int32_t kFilterCapacity = 64;
constexpr int32_t kEditorCapacity = 64;
constexpr int32_t kAnyText = kTextLetters | kTextDigits | kTextPoint | kTextComma | kTextSign | kTextOther;

}  // namespace

// The cells hold plain pointers, so their editors and pictures are let go through Destroy or
// ClearControls, not here.
CDXGrid::~CDXGrid() = default;

// The window is created first because the filter bar is placed by its borders and client width.
// The result is whatever Create returned; a filter label or box that could not be made does not
// change it.
bool CDXGrid::CreateGrid(int32_t x, int32_t y, int32_t w, int32_t h, GuiColour frameColour, GuiColour highlightColour,
                         uint32_t flags, bool movable) {
    const bool fades = Create(x, y, w, h, u"", flags, frameColour, highlightColour, movable, nullptr);
    m_firstRow = 0;
    m_selected = -1;
    m_editedCell = 0;
    m_cellClicked = m_cellEdited = false;
    m_accepted = false;
    m_clickTimer = 0.0f;
    m_gridInputArmed = false;
    // -1 marks a width as not stored, so every column starts out sharing the client width.
    m_columnWidths.fill(-1);
    m_filterBox = nullptr;
    m_filterBarHeight = 0;
    if ((flags & kGridFilterBar) && g_pDXGUIManager) {
        const int32_t top = GetTopBorderHeight();
        if (CDXStaticText* label = g_pDXGUIManager->AddText(this, GetLeftBorderWidth() + 5, top, 100, 16,
                                                            frameColour, u"Filter", 0, nullptr)) {
            label->SetPinned(1);
        }
        // Starting at 60 and 65 narrower than the client area, the box keeps 5 free on the right:
        // a client width of 300 gives a box of 235 that ends at 295. Pinning keeps it in place
        // when the window scrolls.
        m_filterBox = g_pDXGUIManager->AddTextBox(this, 60, top, GetClientWidth() - 65, 20, kGuiWhite, u"", kAnyText);
        if (m_filterBox) {
            m_filterBox->SetMaxLength(kFilterCapacity);
            m_filterBox->SetPinned(1);
        }
        m_filterBarHeight = kFilterBarHeight;
    }
    return fades;
}

// Call it after CreateGrid, which sets m_filterBarHeight. Ten rows of 24 make 240, and the borders
// and bars are added to that, so they take nothing from the page. A fractional total is cut down:
// three rows of 10.5 give 31.
void CDXGrid::SetGridSize(int32_t pageRows, int32_t columns, float rowHeight) {
    m_pageRows = std::max(pageRows, 0);
    m_columns = std::clamp(columns, 1, kMaxColumns);
    m_rowHeight = rowHeight < 0.0f ? kDefaultRowHeight : std::max(rowHeight, 1.0f);
    const int32_t rows = static_cast<int32_t>(static_cast<float>(m_pageRows) * m_rowHeight);
    PlaceSize(m_w, GetTopBorderHeight() + rows + GetBottomBorderHeight() + m_filterBarHeight +
                       (HasButtonBar() ? kButtonBarHeight : 0));
}

// A negative width puts the column back among those that share the rest, while 0 is a stored width
// and leaves it no room. Column 5 has no slot, so a width for it is ignored.
void CDXGrid::SetColumnWidth(int32_t column, int32_t width) {
    if (column >= 0 && column < kStoredWidths) m_columnWidths[static_cast<size_t>(column)] = width;
}

int32_t CDXGrid::GetColumnWidth(int32_t column) const {
    if (column < 0 || column >= kMaxColumns) return 0;
    if (column < kStoredWidths && m_columnWidths[static_cast<size_t>(column)] >= 0) {
        return m_columnWidths[static_cast<size_t>(column)];
    }
    // Stored widths come off the client width and the others split what is left evenly. With 300
    // to fill, three columns and only the first stored, at 100, the other two get 200 / 2 = 100
    // each. The division drops any remainder.
    int32_t rest = GetClientWidth();
    int32_t sharing = 0;
    for (int32_t i = 0; i < m_columns; ++i) {
        const int32_t stored = i < kStoredWidths ? m_columnWidths[static_cast<size_t>(i)] : -1;
        if (stored >= 0) {
            rest -= stored;
        } else {
            ++sharing;
        }
    }
    return sharing > 0 ? rest / sharing : 0;
}

int32_t CDXGrid::GetColumnX(int32_t column) const {
    int32_t x = 0;
    for (int32_t i = 0; i < column && i < kMaxColumns; ++i) x += GetColumnWidth(i);
    return x;
}

GridCell* CDXGrid::GetCell(int32_t row, int32_t column) {
    if (row < 0 || row >= GetRowCount() || column < 0) return nullptr;
    Row& cells = m_rows[static_cast<size_t>(row)];
    return column < static_cast<int32_t>(cells.size()) ? &cells[static_cast<size_t>(column)] : nullptr;
}

// A cell index is row * m_columns + column, so with three columns index 7 is row 2, column 1.
// Indices kept across a change of the column count would point at other cells.
const GridCell* CDXGrid::CellOf(int32_t index) const {
    if (index < 0 || m_columns <= 0) return nullptr;
    const int32_t row = index / m_columns;
    const int32_t column = index % m_columns;
    if (row >= GetRowCount()) return nullptr;
    const Row& cells = m_rows[static_cast<size_t>(row)];
    // A row is only as long as the furthest cell set in it, so it can be shorter than m_columns.
    return column < static_cast<int32_t>(cells.size()) ? &cells[static_cast<size_t>(column)] : nullptr;
}

void CDXGrid::AddGridItem(int32_t row, int32_t column, const char16_t* text, bool readOnly, int32_t value,
                          int32_t indent, bool disabled, bool greyed) {
    AddGridItem(row, column, std::u16string(text ? text : u""), readOnly, value, indent, disabled, greyed);
}

void CDXGrid::AddGridItem(int32_t row, int32_t column, const std::u16string& text, bool readOnly, int32_t value,
                          int32_t indent, bool disabled, bool greyed) {
    // With 5 rows, row 15 is still accepted and grows the table to 16, while row 16 is refused.
    // The rows added in between have no cells yet.
    if (row < 0 || row - GetRowCount() > kRowsBeyondEnd || column < 0 || column >= kMaxColumns) return;
    if (row >= GetRowCount()) m_rows.resize(static_cast<size_t>(row) + 1);
    Row& cells = m_rows[static_cast<size_t>(row)];
    if (static_cast<int32_t>(cells.size()) <= column) cells.resize(static_cast<size_t>(column) + 1);
    GridCell& cell = cells[static_cast<size_t>(column)];
    // A cell set again must not leave its old editor behind.
    RemoveEditor(cell);
    ReleasePicture(cell);
    cell.kind = GridCellKind::Text;
    cell.text = text;
    cell.readOnly = readOnly;
    cell.disabled = disabled;
    cell.greyed = greyed;
    cell.indent = indent;
    cell.value = value;
    // The editor starts with no size or position of its own. Without a manager the cell stays
    // editable by its flag but has a null editor, so users of the pointer must check it.
    if (!readOnly && g_pDXGUIManager) {
        CDXTextBox* editor = g_pDXGUIManager->AddTextBox(this, 0, 0, 0, 0, kGuiWhite, text.c_str(), kAnyText);
        if (editor) {
            editor->SetMaxLength(kEditorCapacity);
            editor->SetPinned(1);
        }
        cell.editor = editor;
    }
    // The range is the number of rows that do not fit on the page: 12 rows with a page of 10 give
    // 2.
    if (m_scrollBar) m_scrollBar->SetRange(GetRowCount() - m_pageRows);
}

// Overwrites the cell without freeing anything, so its editor and picture must already be released
// or be held by another row's copy.
void CDXGrid::EmptyCell(GridCell& cell, bool keepText) {
    const std::u16string text = cell.text;
    cell = GridCell{};
    if (keepText) cell.text = text;
}

// The cell's pointer is cleared before the control is taken off the window and handed to the
// manager, so the cell never refers to a removed editor. A cell without an editor is left alone.
void CDXGrid::RemoveEditor(GridCell& cell) {
    CDXControl* editor = cell.editor;
    cell.editor = nullptr;
    if (!editor) return;
    RemoveControl(editor);
    if (g_pDXGUIManager) g_pDXGUIManager->RemoveControl(editor);
}

void CDXGrid::ReleasePicture(GridCell& cell) {
    if (cell.picture && g_pSpriteManager) g_pSpriteManager->DeleteSprite(cell.picture);
    cell.picture = nullptr;
}

// An index equal to the row count appends. Copying runs from the end so that no row is overwritten
// before it is read: A B C with an insert at 1 goes through A B C C to A B B C, and then row 1 is
// emptied.
void CDXGrid::InsertRow(int32_t index) {
    if (index < 0 || index > GetRowCount()) return;
    m_rows.emplace_back();
    for (int32_t row = GetRowCount() - 1; row > index; --row) {
        m_rows[static_cast<size_t>(row)] = m_rows[static_cast<size_t>(row) - 1];
    }
    // Its editors and pictures moved down with the copy.
    for (GridCell& cell : m_rows[static_cast<size_t>(index)]) EmptyCell(cell, true);
}

void CDXGrid::DeleteRow(int32_t index) {
    if (index < 0 || index >= GetRowCount()) return;
    // These must be released before the next row is copied over them, or the last pointers to them
    // would be lost.
    for (GridCell& cell : m_rows[static_cast<size_t>(index)]) {
        RemoveEditor(cell);
        ReleasePicture(cell);
    }
    for (int32_t row = index; row + 1 < GetRowCount(); ++row) {
        m_rows[static_cast<size_t>(row)] = m_rows[static_cast<size_t>(row) + 1];
    }
    // After the shift the last row's pointers also live in the row above, so they are dropped here
    // and not released. When the last row itself is deleted, the loop above has already released
    // them.
    for (GridCell& cell : m_rows.back()) EmptyCell(cell, false);
    // A selection on or below the deleted row goes up one row in the same column: with three
    // columns, deleting row 1 turns index 7 into 4. One that would leave the top becomes -1.
    if (m_selected >= 0 && m_selected / m_columns >= index) m_selected = std::max(m_selected - m_columns, -1);
}

// Works on cells that already exist and does not grow the table as AddGridItem does. If no sprite
// can be made, the cell still becomes a read-only picture cell with its ids recorded and a null
// picture.
void CDXGrid::SetCellImage(int32_t row, int32_t column, int32_t group, int32_t spriteId) {
    GridCell* cell = GetCell(row, column);
    if (!cell) return;
    ReleasePicture(*cell);
    RemoveEditor(*cell);
    cell->kind = GridCellKind::Picture;
    cell->picture = g_pSpriteManager ? g_pSpriteManager->CreateSprite(group, spriteId) : nullptr;
    if (cell->picture) cell->picture->SetLayer(1);
    cell->readOnly = true;
    cell->pictureGroup = group;
    cell->pictureId = spriteId;
}

void CDXGrid::ClearControls() {
    // DeleteRow moves later rows up but keeps the count, so going from the last row down finds
    // each one in its place. Going upwards would skip every second row and leave its editors and
    // pictures behind.
    for (int32_t row = GetRowCount() - 1; row >= 0; --row) DeleteRow(row);
    m_firstRow = 0;
    m_selected = -1;
    m_editedCell = 0;
    m_cellClicked = m_cellEdited = false;
    m_accepted = false;
    SetActiveControl(nullptr);
    if (m_scrollBar) m_scrollBar->SetRange(0);
    m_gridInputArmed = false;
    m_rows.clear();
    m_filteredRows.clear();
}

void CDXGrid::Destroy() {
    for (Row& cells : m_rows) {
        for (GridCell& cell : cells) {
            // The window's Destroy deletes the editors with its other controls.
            cell.editor = nullptr;
        }
    }
    CDXWindow::Destroy();
    // The filter box was one of the window's controls, so its pointer is dropped as well. Pictures
    // belong to the cells, not to the control list, and are released separately below.
    m_filterBox = nullptr;
    for (Row& cells : m_rows) {
        for (GridCell& cell : cells) ReleasePicture(cell);
    }
}

// The window grows by the strip's height, so the rows do not pay for it. A null strip leaves the
// height alone.
void CDXGrid::SetTabStrip(CDXControl* tabStrip) {
    CDXWindow::SetTabStrip(tabStrip);
    if (tabStrip) PlaceSize(m_w, m_h + tabStrip->GetHeight());
}

// Reading clears the flag, so an owner that polls sees a click once.
bool CDXGrid::TakeCellClicked() {
    const bool clicked = m_cellClicked;
    m_cellClicked = false;
    return clicked;
}

void CDXGrid::GetCellAtMouse(int32_t* row, int32_t* column, int32_t* value) const {
    const GuiMouse mouse = GetGuiMouse();
    const int32_t index = CellAt(mouse.x, mouse.y, false);
    const GridCell* cell = CellOf(index);
    // The cell is tested and not the division result, because -1 / m_columns is 0 with two or more
    // columns and would name row 0.
    if (row) *row = cell ? index / m_columns : -1;
    if (column) *column = cell ? index % m_columns : -1;
    if (value) *value = cell ? cell->value : -1;
}

// The outputs are left untouched when no cell is selected, but are filled in even if the result is
// false because nothing was accepted yet.
bool CDXGrid::GetSelectedCell(int32_t* row, int32_t* column, int32_t* value) const {
    const GridCell* cell = CellOf(m_selected);
    if (!cell) return false;
    const int32_t r = m_selected / m_columns;
    if (row) *row = r;
    if (column) *column = m_selected % m_columns;
    // A row headed by a centred cell answers with that cell's value.
    const Row& cells = m_rows[static_cast<size_t>(r)];
    // The front cell exists because CellOf has just found a cell in this row.
    if (value) *value = cells.front().indent < 0 ? cells.front().value : cell->value;
    return m_accepted;
}

// The picture id is written before the accepted state is known; a cell that never had a picture
// gives -1.
bool CDXGrid::GetSelectedCellData(int32_t* row, int32_t* column, int32_t* value, int32_t* pictureId) const {
    const GridCell* cell = CellOf(m_selected);
    if (!cell) return false;
    if (pictureId) *pictureId = cell->pictureId;
    return GetSelectedCell(row, column, value);
}
