#pragma once
// A pop-up window of pictures that its owner supplies (normally the project's entity templates
// with their 80 by 60 thumbnails), in rows as wide as the back buffer allows: the user picks one
// with the mouse or the arrow keys, the name under the mouse becomes the status text, and the
// owner reads what was chosen, cancelled or clicked.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/gui_window.h"

class CDXButton;
class CSpriteFrame;
class CTexture;

// The owner's picture and texture: the ribbon draws them and never frees them.
struct RibbonEntry {
    std::u16string name;
    int32_t id = -1;
    int32_t data = 0;
    CTexture* texture = nullptr;
    CSpriteFrame* picture = nullptr;
    int32_t displayIndex = 0;
};

class CDXEntityRibbon : public CDXWindow {
public:
    static constexpr int32_t kCellWidth = 85;
    static constexpr int32_t kCellHeight = 65;
    static constexpr int32_t kMinimumColumns = 3;
    static constexpr int32_t kLoadedPerFrame = 100;
    static constexpr float kClickTime = 0.75f;
    // Content kinds: sprites show no hover name; templates are 80 by 60 pictures.
    static constexpr int32_t kSpriteContent = 2;
    static constexpr int32_t kTemplateContent = 3;

    // A movable window of the second skin set without a title or tab strip, choosing nothing.
    bool CreateRibbon(int32_t x, int32_t y, int32_t w, int32_t h, GuiColour frameColour, GuiColour highlightColour);
    void AddEntry(RibbonEntry entry);
    void SetRows(int32_t rows) { m_rows = rows; }
    void SetContentKind(int32_t kind) { m_contentKind = kind; }
    // Room at the left for the owner's own controls.
    void SetLeftMargin(int32_t margin) { m_leftMargin = margin; }
    // A click on the button makes its value the button value.
    void AddButtonValue(CDXButton* button, int32_t value) { m_buttonValues.emplace_back(button, value); }
    // Taken once every entry has loaded, when the scroll range reaches it.
    void SetRememberedScroll(int32_t position) { m_rememberedScroll = position; }

    // The extra query of the ribbon: an entry was chosen (a click or Enter).
    virtual bool IsChosen() const { return m_chosen; }
    // Reads chosen and clears it.
    bool TakeChosen();
    bool IsChoiceCancelled() const { return m_choiceCancelled; }
    // Reads clicked (any release of the left button) and clears it.
    bool TakeClicked();
    int32_t GetButtonValue() const { return m_buttonValue; }
    int32_t GetSelectedIndex() const { return m_selected; }
    // Null when the selection names no entry.
    const RibbonEntry* GetSelectedEntry() const;
    int32_t GetEntryCount() const { return static_cast<int32_t>(m_entries.size()); }
    int32_t GetLoadedCount() const { return m_loadedCount; }
    int32_t GetColumns() const { return m_columns; }
    int32_t GetRows() const { return m_rows; }
    int32_t GetFirstRow() const { return m_firstRow; }
    float GetClickTimer() const { return m_clickTimer; }
    // The entry whose cell holds the mouse among the rows on screen; -1 when none, also where
    // another window covers the ribbon.
    int32_t EntryUnderMouse() const;

    void Update() override;
    void Render(bool fadePictureAllowed, bool intoFadeTarget, bool fillInterior) override;
    // The controls go as in any window, and the entries are forgotten.
    void ClearControls() override;
    void Destroy() override;

private:
    // Steps of Update.
    void FitToEntries();
    void LoadEntries();
    void ClickStep();
    bool KeyboardStep();
    void TakeCloseBox();
    void UpdateScrollRange();
    void RestoreScroll();
    void ShowHoverName() const;
    void FollowSelection(bool keyboardMoved);
    void TakeButtonValues();
    // Yellow lines round the selected entry's picture while its row is on screen.
    void DrawSelectionFrame() const;
    // The top-left corner of the picture place of the cell in that row on screen and column.
    float PictureLeft(int32_t column) const;
    float PictureTop(int32_t rowOnScreen) const;
    bool IsEntry(int32_t index) const { return index >= 0 && index < GetEntryCount(); }

    std::deque<RibbonEntry> m_entries;
    int32_t m_rows = 1;
    int32_t m_columns = kMinimumColumns;
    int32_t m_contentKind = kTemplateContent;
    int32_t m_loadedCount = 0;
    int32_t m_selected = 0;
    int32_t m_firstRow = 0;
    bool m_clicked = false;
    bool m_chosen = false;
    bool m_choiceCancelled = false;
    float m_clickTimer = 0.0f;
    int32_t m_rememberedScroll = 0;
    bool m_scrollRestored = false;
    int32_t m_leftMargin = 0;
    std::vector<std::pair<CDXButton*, int32_t>> m_buttonValues;
    int32_t m_buttonValue = -1;
};
