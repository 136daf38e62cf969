// The grid's frame of input: the filter, the editors' values taken into their cells, clicks
// that select and accept, the height snapped to rows, keyboard navigation and scrolling.
#include <cwchar>

#include "basics/error_context.h"
#include "basics/frame_time.h"
#include "basics/text_matching.h"
#include "engine/gui/button.h"
#include "engine/gui/check_box.h"
#include "engine/gui/grid_window.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/list_box.h"
#include "engine/gui/listener_list.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/text_box.h"
#include "platform/input/key_codes.h"
#include "platform/os/text.h"

// Runs one frame of the grid's behaviour after the base window's own. The rows are first numbered
// by the filter, since hit testing and scrolling turn places on the page into rows through those
// numbers. Editor values then go into the cells, and clicks and keys move m_selected, a single
// index of row * m_columns + column. Last, the scroll position and the OK button follow the
// selection. An OK, a click or Enter all end in Accept, which tells the listeners.
ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

// Only this much of the filter and of a typed list of reals is looked at; the rest is ignored.
constexpr size_t kFilterLooked = 32;
constexpr size_t kRealsLooked = 63;

// Reals separated by commas, each read as far as it goes; the ones missing stay.
template <size_t N>
void ParseReals(const std::u16string& text, std::array<float, N>& reals) {
    const std::string narrow = os::Utf16ToUtf8(text.substr(0, kRealsLooked));
    size_t start = 0;
    // A start equal to the size is allowed, so an empty last part is read as 0. "1.5,,3" gives
    // 1.5, 0 and 3, "1," sets the second real to 0, and "1" leaves it as it was.
    for (size_t i = 0; i < N && start <= narrow.size(); ++i) {
        const size_t comma = narrow.find(',', start);
        const std::string part = narrow.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        reals[i] = static_cast<float>(std::strtod(part.c_str(), nullptr));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

bool IsTextOrList(const CDXControl* control) {
    return control && (control->GetKind() == ControlKind::TextBox || control->GetKind() == ControlKind::ListBox);
}

}  // namespace

void CDXGrid::Update() {
    ZOVK_TRY("CDXGrid::Update");
    if (!m_visible) return;
    // Taken before the base update, so only a close made during this call is sent out; a window
    // that was already closed does not accept again each frame.
    const bool wasClosed = m_closed;
    CDXWindow::Update();
    // OK closed the window as accepted: the grid's choice goes out as an accept does.
    if (!wasClosed && m_closed && m_accepted) Accept();
    // Has to come before the click and keyboard steps, which would otherwise use the numbering of
    // the last frame's filter.
    MarkDisplayedRows();
    const GuiMouse mouse = GetGuiMouse();
    // ClickStep ignores clicks until this is set. The button must be up now and in the frame
    // before, so the release of a press already under way does not arm the grid.
    if (!mouse.left && !mouse.previousLeft) m_gridInputArmed = true;
    m_cellEdited = false;
    UpdateEditors();
    // While a control is active the click belongs to it and leaves the selection alone.
    if (IsGuiRelease(mouse) && !m_activeControl) ClickStep();
    if (m_resizingVertically) SnapHeightToRows();
    // Set only when Up or Down moved the selection, so FollowSelection does not pull the view back
    // while the user scrolls elsewhere.
    bool upOrDown = false;
    if (g_pDXGUIManager && g_pDXGUIManager->GetTopWindow() == this && (m_flags & kGridKeyboard)) KeyboardStep(upOrDown);
    m_clickTimer -= GetFrameTime();
    FollowSelection(upOrDown);
    UpdateOkButton();
    ZOVK_END_TRY();
}

// Numbers the rows in their first cell and lists those shown in m_filteredRows, so each maps to
// the other. For "Apple", "Pear" and "Apricot", the filter "ap" gives 0, -1 and 1 and the list 0,
// 2. A row without cells drops out under a filter.
void CDXGrid::MarkDisplayedRows() {
    for (int32_t row = 0; row < GetRowCount(); ++row) {
        Row& cells = m_rows[static_cast<size_t>(row)];
        if (!cells.empty()) cells.front().displayIndex = row;
    }
    m_filteredRows.clear();
    const std::u16string filter = m_filterBox ? std::u16string(m_filterBox->GetEditText()).substr(0, kFilterLooked)
                                              : std::u16string();
    m_filterActive = !filter.empty();
    if (!m_filterActive) return;
    int32_t shown = 0;
    for (int32_t row = 0; row < GetRowCount(); ++row) {
        Row& cells = m_rows[static_cast<size_t>(row)];
        if (cells.empty()) continue;
        if (FindSubstringNoCase(cells.front().text.c_str(), filter.c_str())) {
            cells.front().displayIndex = shown++;
            m_filteredRows.push_back(row);
        } else {
            cells.front().displayIndex = -1;
        }
    }
}

void CDXGrid::UpdateEditors() {
    for (int32_t row = 0; row < GetRowCount(); ++row) {
        Row& cells = m_rows[static_cast<size_t>(row)];
        for (int32_t column = 0; column < static_cast<int32_t>(cells.size()); ++column) {
            GridCell& cell = cells[static_cast<size_t>(column)];
            if (cell.editor) UpdateEditor(cell, m_columns * row + column);
        }
    }
}

// Takes over the editor's value and reports an edit through m_cellEdited and m_editedCell, which
// therefore names the last cell edited in a frame. A text box serves whatever the cell's kind; the
// other editors count only in a cell of their matching kind.
void CDXGrid::UpdateEditor(GridCell& cell, int32_t index) {
    auto edited = [this, index] {
        m_cellEdited = true;
        m_editedCell = index;
    };
    if (auto* text = dynamic_cast<CDXTextBox*>(cell.editor)) {
        // A value counts once committed (Enter or Tab); the window's Tab step takes the request.
        const std::u16string committed = text->GetText();
        if (committed == cell.text) return;
        cell.text = committed;
        edited();
        // Clearing the text is an edit, but the number the cell held stays.
        if (committed.empty()) return;
        const std::string narrow = os::Utf16ToUtf8(committed);
        // Reads as far as the digits go: "12abc" gives 12, and text without a leading number gives
        // 0.
        if (cell.kind == GridCellKind::Integer) cell.integer = static_cast<int32_t>(std::strtol(narrow.c_str(), nullptr, 10));
        if (cell.kind == GridCellKind::Real) cell.real = static_cast<float>(std::strtod(narrow.c_str(), nullptr));
        if (cell.kind == GridCellKind::ThreeReals) ParseReals(committed, cell.threeReals);
        if (cell.kind == GridCellKind::FourReals) ParseReals(committed, cell.fourReals);
    } else if (auto* list = dynamic_cast<CDXListBox*>(cell.editor); list && cell.kind == GridCellKind::Choice) {
        if (!list->IsSelectionChanged()) return;
        edited();
        cell.integer = list->CommitSelection();
    } else if (auto* spin = dynamic_cast<CDXSpinBox*>(cell.editor); spin && cell.kind == GridCellKind::Spinner) {
        const auto value = static_cast<int32_t>(spin->GetValue());
        if (value == cell.integer) return;
        edited();
        cell.integer = value;
    } else if (auto* check = dynamic_cast<CDXCheckBox*>(cell.editor); check && cell.kind == GridCellKind::Flag) {
        // The flag follows the check box each frame, but only a click is reported as an edit.
        cell.flag = check->IsChecked();
        if (check->TakeClicked()) edited();
    }
}

void CDXGrid::ClickStep() {
    const GuiMouse mouse = GetGuiMouse();
    // The press must have begun inside the window and below the filter bar; the cell itself is
    // found from where the button was released.
    if (!HitTest(mouse.pressX, mouse.pressY) || mouse.pressY < RowsTop() || !m_gridInputArmed) return;
    m_cellClicked = true;
    const int32_t hit = CellAt(mouse.x, mouse.y, true);
    // A click that hit nothing never accepts.
    const bool single = (m_flags & kGridSingleClickAccepts) != 0;
    // A first click on cell 5 selects it and starts the timer; a second on 5 before it runs out
    // accepts, while one on 6 only selects 6. With the single click flag the first click accepts
    // at once.
    if (hit >= 0 && (m_clickTimer > 0.0f || single)) {
        if (hit == m_selected) {
            Accept();
        } else if (single) {
            // Selected before Accept, which sends m_selected to the listeners.
            m_selected = hit;
            Accept();
        }
    }
    if (hit < 0) {
        m_accepted = false;
    } else {
        m_selected = hit;
    }
    m_clickTimer = kDoubleClickTime;
}

void CDXGrid::SnapHeightToRows() {
    const int32_t inner = m_h - m_filterBarHeight - GetTopBorderHeight() - GetBottomBorderHeight() -
                          (HasButtonBar() ? kButtonBarHeight : 0);
    // The cast drops the part of a row that does not fit: 205 pixels at a row height of 20 give 10
    // rows.
    SetGridSize(static_cast<int32_t>(static_cast<float>(inner) / m_rowHeight), m_columns, m_rowHeight);
}

void CDXGrid::KeyboardStep(bool& upOrDown) {
    const int32_t cells = GetRowCount() * m_columns;
    // A text box or list in use keeps the arrow keys for itself; Enter below is not held back.
    if (!IsTextOrList(m_activeControl) && cells > 0) {
        if (IsGuiKeyPressed(input::DIK_UP) && m_selected >= m_columns) {
            m_selected -= m_columns;
            upOrDown = true;
        }
        // Never past the last row.
        if (IsGuiKeyPressed(input::DIK_DOWN) && m_selected + m_columns < cells) {
            m_selected += m_columns;
            upOrDown = true;
        }
        // Left and Right stay within the row: with 3 columns, index 6 is a first column and 8 a
        // last one.
        if (IsGuiKeyPressed(input::DIK_LEFT) && m_selected % m_columns > 0) --m_selected;
        if (IsGuiKeyPressed(input::DIK_RIGHT) && m_selected % m_columns < m_columns - 1 && m_selected + 1 < cells) {
            ++m_selected;
        }
    }
    if (IsGuiKeyPressed(input::DIK_RETURN) && CellOf(m_selected)) Accept();
}

void CDXGrid::FollowSelection(bool upOrDown) {
    // A grid without rows has no selection.
    if (GetRowCount() == 0) {
        m_selected = -1;
    } else if (m_selected < 0) {
        m_selected = 0;
    }
    if (upOrDown && m_selected >= 0) {
        const GridCell& first = m_rows[static_cast<size_t>(m_selected / m_columns)].front();
        // A row that is filtered out has place -1, which passes neither test below, so the view
        // stays where it is.
        const int32_t place = m_filterActive ? first.displayIndex : m_selected / m_columns;
        // One row is enough, as a key press moves the selection by one row.
        if (place >= 0 && place < m_firstRow) --m_firstRow;
        if (place >= m_firstRow + m_pageRows) ++m_firstRow;
        SetScrollPosition(m_firstRow);
    }
    // The scroll position has the last word, so scrolling by other means reaches m_firstRow here;
    // a key's step had to be stored above or this would undo it.
    m_firstRow = GetScrollPosition();
}

void CDXGrid::UpdateOkButton() {
    CDXButton* ok = m_okButton ? m_okButton : m_doneButton;
    if (!ok) return;
    const GridCell* cell = CellOf(m_selected);
    // Nothing can be confirmed without a selected cell or on a disabled one.
    ok->SetEnabled(cell && !cell->disabled);
}

void CDXGrid::Accept() {
    // Set before the broadcast, so a listener that asks finds the grid already accepted. Without a
    // manager or listener list only this flag tells of it.
    m_accepted = true;
    if (g_pDXGUIManager && g_pDXGUIManager->GetListenerList()) {
        g_pDXGUIManager->GetListenerList()->BroadcastPair(this, kGuiSourceControl, kAcceptEvent, m_title, m_selected,
                                                          -1);
    }
}

bool CDXGrid::IsSelectable(const GridCell& cell) const {
    return !cell.disabled && (cell.kind != GridCellKind::Empty || (m_flags & kGridEmptyCellsSelectable));
}

int32_t CDXGrid::RowsTop() const { return GetClientY() + m_filterBarHeight; }

int32_t CDXGrid::ShownRowCount() const {
    return m_filterActive ? static_cast<int32_t>(m_filteredRows.size()) : GetRowCount();
}

// Turns a place in the shown order into a row, and gives -1 past either end, which the loops over
// a page take as their stop.
int32_t CDXGrid::RowShownAt(int32_t place) const {
    if (place < 0 || place >= ShownRowCount()) return -1;
    return m_filterActive ? m_filteredRows[static_cast<size_t>(place)] : place;
}

int32_t CDXGrid::CellAt(int32_t x, int32_t y, bool selectableOnly) const {
    const float top = static_cast<float>(RowsTop());
    for (int32_t place = 0; place < m_pageRows; ++place) {
        const int32_t row = RowShownAt(m_firstRow + place);
        if (row < 0) break;
        const float rowTop = top + static_cast<float>(place) * m_rowHeight;
        // Both edges count as inside, and the earlier place wins: with rows 20 high from 100, y
        // 120 is still the first row and 121 the second.
        if (static_cast<float>(y) < rowTop || static_cast<float>(y) > rowTop + m_rowHeight) continue;
        for (int32_t column = 0; column < m_columns; ++column) {
            const int32_t left = GetClientX() + GetColumnX(column);
            if (x < left || x > left + GetColumnWidth(column)) continue;
            const int32_t index = row * m_columns + column;
            const GridCell* cell = CellOf(index);
            // A row shorter than the grid has no cell under its last columns.
            if (!cell) return -1;
            return !selectableOnly || IsSelectable(*cell) ? index : -1;
        }
    }
    return -1;
}
