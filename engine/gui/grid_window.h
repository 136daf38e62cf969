#pragma once
// A window showing a table of cells, rows of up to six, that the user picks from (a click, a
// double click or Enter accepts) or edits in place through editor controls moved into the
// cells on screen; an optional filter bar shows only the rows whose first cell holds its text.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/gui/gui_window.h"

class CSprite;
class CSpriteFrame;
class CDXTextBox;

enum class GridCellKind : int32_t {
    Empty = 0,
    Text = 1,
    Integer = 2,
    Real = 3,
    Flag = 4,
    ThreeReals = 5,
    FourReals = 6,
    Choice = 7,
    Spinner = 8,
    Picture = 9,
    PictureFrame = 10,
};

struct GridCell {
    GridCellKind kind = GridCellKind::Empty;
    std::u16string text;
    int32_t integer = 0;
    float real = 0.0f;
    bool flag = false;
    std::array<float, 3> threeReals{};
    std::array<float, 4> fourReals{};
    CSprite* picture = nullptr;
    CSpriteFrame* pictureFrame = nullptr;
    CDXControl* editor = nullptr;
    bool readOnly = false;
    bool disabled = false;
    bool greyed = false;
    // Two-space levels before the text; -1 centres it in the client width, -2 in the first column.
    int32_t indent = 0;
    int32_t value = 0;
    int32_t pictureGroup = 0;
    int32_t pictureId = -1;
    // Kept in a row's first cell: its place among the rows shown, -1 when filtered out.
    int32_t displayIndex = 0;
};

// Grid flags besides the window's.
inline constexpr uint32_t kGridKeyboard = 0x4;
inline constexpr uint32_t kGridHighlightSelectedRow = 0x10;
inline constexpr uint32_t kGridEmptyCellsSelectable = 0x40;
inline constexpr uint32_t kGridSingleClickAccepts = 0x400;
inline constexpr uint32_t kGridHighlightMouseRow = 0x800;
inline constexpr uint32_t kGridFilterBar = 0x10000;

class CDXGrid : public CDXWindow {
public:
    static constexpr int32_t kMaxColumns = 6;
    static constexpr int32_t kStoredWidths = 5;
    static constexpr int32_t kRowsBeyondEnd = 10;
    static constexpr float kDoubleClickTime = 0.75f;
    static constexpr int32_t kAcceptEvent = 9;

    ~CDXGrid() override;

    // An empty grid, with the filter bar's label and text box under flag 0x10000.
    bool CreateGrid(int32_t x, int32_t y, int32_t w, int32_t h, GuiColour frameColour, GuiColour highlightColour,
                    uint32_t flags, bool movable);
    // The height becomes whole rows (24 high when negative) with the frame, filter and buttons.
    void SetGridSize(int32_t pageRows, int32_t columns, float rowHeight);
    // A text cell, rows added up to it (at most 10 beyond the last); an editable one gets a text box.
    void AddGridItem(int32_t row, int32_t column, const char16_t* text, bool readOnly, int32_t value, int32_t indent,
                     bool disabled, bool greyed);
    void AddGridItem(int32_t row, int32_t column, const std::u16string& text, bool readOnly, int32_t value,
                     int32_t indent, bool disabled, bool greyed);
    // An empty row at index, the later rows moved down; nothing outside 0..rows.
    void InsertRow(int32_t index);
    // The later rows move up and the last row empties; the row count stays.
    void DeleteRow(int32_t index);
    void SetCellImage(int32_t row, int32_t column, int32_t group, int32_t spriteId);
    // Null outside the table; the panes set the typed values and editors of cells through it.
    GridCell* GetCell(int32_t row, int32_t column);
    void SetColumnWidth(int32_t column, int32_t width);

    // Row, column and value of the cell under the mouse; -1 each when none.
    void GetCellAtMouse(int32_t* row, int32_t* column, int32_t* value) const;
    // False when no cell is selected; else whether the grid was accepted.
    bool GetSelectedCell(int32_t* row, int32_t* column, int32_t* value) const;
    bool GetSelectedCellData(int32_t* row, int32_t* column, int32_t* value, int32_t* pictureId) const;
    bool TakeCellClicked();
    bool IsCellEdited() const { return m_cellEdited; }
    int32_t GetEditedCell() const { return m_editedCell; }
    int32_t GetSelectedIndex() const { return m_selected; }
    void SetSelectedIndex(int32_t index) { m_selected = index; }
    bool IsAccepted() const { return m_gridAccepted; }
    int32_t GetRowCount() const { return static_cast<int32_t>(m_rows.size()); }
    int32_t GetColumns() const { return m_columns; }
    int32_t GetPageRows() const { return m_pageRows; }
    int32_t GetFirstRow() const { return m_firstRow; }
    float GetRowHeight() const { return m_rowHeight; }
    // The rows passing the filter, in order, while it is active.
    const std::deque<int32_t>& GetFilteredRows() const { return m_filteredRows; }
    // The width of column 0..5 (5 shares the rest like any column without a stored width).
    int32_t GetColumnWidth(int32_t column) const;
    int32_t GetColumnX(int32_t column) const;

    void Update() override;
    void Render(bool fadePictureAllowed, bool intoFadeTarget, bool fillInterior) override;
    void Destroy() override;
    void ClearControls() override;
    void SetTabStrip(CDXControl* tabStrip) override;

private:
    using Row = std::vector<GridCell>;

    void MarkDisplayedRows();
    void UpdateEditors();
    void UpdateEditor(GridCell& cell, int32_t index);
    void ClickStep();
    void SnapHeightToRows();
    void KeyboardStep(bool& upOrDown);
    void FollowSelection(bool upOrDown);
    // Yellow lines around the selected cell while its row is on screen.
    void DrawSelectionFrame() const;
    void UpdateOkButton();
    void Accept();
    // The cell index under the point among the rows on screen; -1 when none or not selectable.
    int32_t CellAt(int32_t x, int32_t y, bool selectableOnly) const;
    // The row shown at the place on screen: through the filter when it is active.
    int32_t RowShownAt(int32_t place) const;
    int32_t ShownRowCount() const;
    int32_t RowsTop() const;
    bool IsSelectable(const GridCell& cell) const;
    const GridCell* CellOf(int32_t index) const;
    void EmptyCell(GridCell& cell, bool keepText);
    void RemoveEditor(GridCell& cell);
    void ReleasePicture(GridCell& cell);
    void RenderRows(GuiColour colour, float depth);
    void RenderCell(GridCell& cell, float x, float top, int32_t column, bool mouseRow, float depth);

    int32_t m_pageRows = 0;
    int32_t m_columns = 1;
    int32_t m_selected = -1;
    int32_t m_editedCell = 0;
    int32_t m_firstRow = 0;
    bool m_cellClicked = false;
    bool m_cellEdited = false;
    bool m_gridAccepted = false;
    bool m_gridInputArmed = false;
    float m_rowHeight = 24.0f;
    float m_clickTimer = 0.0f;
    std::array<int32_t, kStoredWidths> m_columnWidths{-1, -1, -1, -1, -1};
    std::deque<Row> m_rows;
    CDXTextBox* m_filterBox = nullptr;
    int32_t m_filterBarHeight = 0;
    bool m_filterActive = false;
    std::deque<int32_t> m_filteredRows;
};
