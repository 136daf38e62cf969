#pragma once
// A drop-down list: the chosen item's text in a box, and while open a list of rows below it,
// drawn over the window, with its own scroll bar when the items outnumber the rows. Choosing
// an item closes it; so do losing the focus and Escape.
#include <deque>
#include <string>

#include "engine/gui/gui_control.h"

class CDXScrollBar;

class CDXListBox : public CDXControl {
public:
    static constexpr int32_t kRowHeight = 16;
    static constexpr int32_t kToggleWidth = 10;
    static constexpr float kScrollBarDepthOffset = -0.0025f;

    CDXListBox() : CDXControl(ControlKind::ListBox) {}
    ~CDXListBox() override;

    // Empties the list and selects position 0; the first reset adds the scroll bar.
    void Reset(int32_t visibleRows, int32_t storedValue);
    void AddItem(const char16_t* text, int32_t data);
    // Positions outside the list leave the selection as it is.
    void SetSelectedIndex(int32_t index);
    // The last item with that data; none leaves the selection.
    void SelectByData(int32_t data);
    // The selection becomes the committed choice, which is returned.
    int32_t CommitSelection();

    // The box, or while open the box and the rows below it.
    bool HitTest(int32_t mouseX, int32_t mouseY) override;
    int32_t GetClickMode(int32_t, int32_t) override { return kClickOnPress; }
    // The toggle zone opens and closes; a row of the open list is chosen.
    void OnClick() override;
    void OnDrag() override;
    void OnFocus() override;
    // Closes, unless the mouse is on the open list's scroll bar.
    void OnBlur() override;
    // Sizes the scroll bar, follows the hovered row; Escape closes.
    void OnActiveTick() override;
    void Update() override;
    void Render(bool intoOwnTarget) override;
    // Closes and selects.
    void SetIntValue(int32_t value) override;
    void DropDeviceObjects() override;
    void Destroy() override;
    bool IsValueChanged() override { return m_committed != m_selected; }

    int32_t GetSelectedIndex() const { return m_selected; }
    int32_t GetItemCount() const { return static_cast<int32_t>(m_texts.size()); }
    const std::u16string& GetItemText(int32_t index) const { return m_texts[static_cast<size_t>(index)]; }
    int32_t GetItemData(int32_t index) const { return m_data[static_cast<size_t>(index)]; }
    int32_t GetVisibleRows() const { return m_visibleRows; }
    int32_t GetFirstVisible() const { return m_firstVisible; }
    int32_t GetHoveredRow() const { return m_hoveredRow; }
    bool IsOpen() const { return m_open; }
    bool IsSelectionChanged() const { return m_selectionChanged; }
    CDXScrollBar* GetScrollBar() const { return m_scrollBar; }
    // The manager took the scroll bar away.
    void ForgetScrollBar() { m_scrollBar = nullptr; }

private:
    static constexpr int kBackgroundPicture = kFramePieces;
    bool InBox(int32_t mouseX, int32_t mouseY) const;
    bool InDropArea(int32_t mouseX, int32_t mouseY) const;
    bool ScrollBarInUse() const;
    int32_t DropTop() const;
    void Close();
    void DrawOpenList();

    int32_t m_selected = 0;
    int32_t m_hoveredRow = 0;
    int32_t m_committed = 0;
    int32_t m_visibleRows = 0;
    int32_t m_firstVisible = 0;
    int32_t m_storedValue = 0;
    bool m_open = false;
    bool m_openLastFrame = false;
    bool m_selectionChanged = false;
    std::deque<std::u16string> m_texts;
    std::deque<int32_t> m_data;
    CDXScrollBar* m_scrollBar = nullptr;
    CRenderTarget* m_listTarget = nullptr;
    CSpriteFrame m_listFrame;
};
