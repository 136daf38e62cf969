// The ribbon's frame of input: its size fitted to the back buffer and its entries, the entries
// counted in as loaded, a click or the keys choosing one, the scroll range over the loaded rows,
// the hovered name, and the first row following the selection.
#include "engine/gui/entity_ribbon.h"

#include <algorithm>

#include "basics/error_context.h"
#include "basics/frame_time.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/window_flags.h"
#include "platform/framework/device_creation.h"
#include "platform/input/key_codes.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

constexpr uint32_t kRibbonFlags = 0x4000 | kWindowSecondSkin;
// The cells' hit area starts a little left of the pictures.
constexpr int32_t kCellLeft = 6;
// Room right of the last column, and between the scroll bar and the right border.
constexpr int32_t kRightRoom = 15;
constexpr int32_t kScrollBarInset = 5;

}  // namespace

bool CDXEntityRibbon::CreateRibbon(int32_t x, int32_t y, int32_t w, int32_t h, GuiColour frameColour,
                                   GuiColour highlightColour) {
    const bool fades = Create(x, y, w, h, u"", kRibbonFlags, frameColour, highlightColour, true, nullptr);
    m_selected = m_firstRow = m_loadedCount = 0;
    m_clicked = m_chosen = m_choiceCancelled = m_scrollRestored = false;
    m_clickTimer = 0.0f;
    m_rememberedScroll = 0;
    m_leftMargin = 0;
    m_buttonValue = -1;
    return fades;
}

void CDXEntityRibbon::AddEntry(RibbonEntry entry) { m_entries.push_back(std::move(entry)); }

bool CDXEntityRibbon::TakeChosen() {
    const bool chosen = m_chosen;
    m_chosen = false;
    return chosen;
}

bool CDXEntityRibbon::TakeClicked() {
    const bool clicked = m_clicked;
    m_clicked = false;
    return clicked;
}

const RibbonEntry* CDXEntityRibbon::GetSelectedEntry() const {
    return IsEntry(m_selected) ? &m_entries[static_cast<size_t>(m_selected)] : nullptr;
}

void CDXEntityRibbon::ClearControls() {
    CDXWindow::ClearControls();
    // The owner's buttons went with the controls.
    m_buttonValues.clear();
    m_entries.clear();
    m_loadedCount = 0;
}

void CDXEntityRibbon::Destroy() {
    CDXWindow::Destroy();
    ClearControls();
}

void CDXEntityRibbon::Update() {
    ZOVK_TRY("CDXEntityRibbon::Update");
    if (!m_visible) return;
    CDXWindow::Update();
    FitToEntries();
    const bool someLoaded = m_loadedCount > 0;
    LoadEntries();
    const GuiMouse mouse = GetGuiMouse();
    const bool onScrollBar = m_scrollBar && m_scrollBar->HitTest(mouse.pressX, mouse.pressY);
    if (IsGuiRelease(mouse) && someLoaded && m_inputArmed && !onScrollBar) ClickStep();
    const bool keyboardMoved = KeyboardStep();
    TakeCloseBox();
    UpdateScrollRange();
    RestoreScroll();
    ShowHoverName();
    FollowSelection(keyboardMoved);
    TakeButtonValues();
    m_clickTimer -= GetFrameTime();
    ZOVK_END_TRY();
}

void CDXEntityRibbon::FitToEntries() {
    const auto screenWidth = static_cast<int32_t>(framework::GetBackBufferSurfaceDesc().width);
    const int32_t fitting = (screenWidth - 2 * m_x - m_leftMargin) / kCellWidth;
    m_columns = std::max(kMinimumColumns, std::min(GetEntryCount(), fitting));
    if (m_scrollBar) m_scrollBar->SetVisible(false);
    const int32_t left = GetLeftBorderWidth();
    const bool barShown = m_scrollBar && m_scrollBar->IsVisible();
    const int32_t w = m_leftMargin + m_columns * kCellWidth + kRightRoom + 2 * left +
                      (barShown ? m_scrollBar->GetWidth() : 0);
    PlaceSize(w, m_rows * kCellHeight + GetTopBorderHeight() + GetBottomBorderHeight());
    if (m_scrollBar) m_scrollBar->MoveTo(w - m_scrollBar->GetWidth() - left - kScrollBarInset, m_scrollBar->GetY());
}

void CDXEntityRibbon::LoadEntries() { m_loadedCount = std::min(GetEntryCount(), m_loadedCount + kLoadedPerFrame); }

int32_t CDXEntityRibbon::EntryUnderMouse() const {
    const GuiMouse mouse = GetGuiMouse();
    if (!g_pDXGUIManager || !g_pDXGUIManager->IsTopWindowAt(this)) return -1;
    const int32_t dx = mouse.x - (GetClientX() + kCellLeft + m_leftMargin);
    const int32_t dy = mouse.y - GetClientY();
    // Right of the last column or below the last row is no cell: it would name the next row's.
    if (dx < 0 || dy < 0 || dx >= m_columns * kCellWidth || dy >= m_rows * kCellHeight) return -1;
    return dx / kCellWidth + m_columns * (dy / kCellHeight + m_firstRow);
}

void CDXEntityRibbon::ClickStep() {
    const int32_t index = EntryUnderMouse();
    if (IsEntry(index)) {
        m_selected = index;
        m_chosen = true;
        ClearGuiLeftButton();
    }
    m_clicked = true;
    m_clickTimer = kClickTime;
}

bool CDXEntityRibbon::KeyboardStep() {
    if (!g_pDXGUIManager || g_pDXGUIManager->GetTopWindow() != this) return false;
    const int32_t before = m_selected;
    auto move = [this](int32_t by) {
        if (IsEntry(m_selected + by)) m_selected += by;
    };
    if (IsGuiKeyPressed(input::DIK_UP)) move(-m_columns);
    if (IsGuiKeyPressed(input::DIK_DOWN)) move(m_columns);
    if (IsGuiKeyPressed(input::DIK_LEFT)) move(-1);
    if (IsGuiKeyPressed(input::DIK_RIGHT)) move(1);
    // With nothing selected there is nothing to choose.
    if (IsGuiKeyPressed(input::DIK_RETURN) && IsEntry(m_selected)) m_chosen = true;
    if (IsGuiKeyPressed(input::DIK_ESCAPE)) m_choiceCancelled = true;
    return m_selected != before;
}

void CDXEntityRibbon::TakeCloseBox() {
    if (!m_closed || !m_cancelled) return;
    m_choiceCancelled = true;
    // Shown again, so that its owner reads the outcome and removes it.
    SetVisible(true, true);
}

void CDXEntityRibbon::UpdateScrollRange() {
    if (!m_scrollBar) return;
    const int32_t neededRows = (m_loadedCount + m_columns - 1) / m_columns;
    // Set here alone, not emptied earlier in the frame: an emptied range would put the
    // position back to the top every frame.
    if (neededRows > m_rows) {
        m_scrollBar->SetRange(neededRows - m_rows + 1);
        m_scrollBar->SetHeight(GetClientHeight());
    } else {
        m_scrollBar->SetRange(0);
    }
}

void CDXEntityRibbon::RestoreScroll() {
    if (m_scrollRestored || !m_scrollBar || GetEntryCount() == 0 || m_loadedCount < GetEntryCount()) return;
    m_scrollRestored = true;
    if (m_rememberedScroll <= m_scrollBar->GetRange()) SetScrollPosition(m_rememberedScroll);
}

void CDXEntityRibbon::ShowHoverName() const {
    const int32_t index = EntryUnderMouse();
    if (index < 0 || index >= m_loadedCount || m_contentKind == kSpriteContent || !g_pDXGUIManager) return;
    g_pDXGUIManager->SetStatusText(m_entries[static_cast<size_t>(index)].name.c_str());
}

void CDXEntityRibbon::FollowSelection(bool keyboardMoved) {
    if (keyboardMoved) {
        const int32_t row = m_selected / m_columns;
        if (row < m_firstRow) --m_firstRow;
        if (row >= m_firstRow + m_rows) ++m_firstRow;
        SetScrollPosition(m_firstRow);
    }
    m_firstRow = GetScrollPosition();
}

void CDXEntityRibbon::TakeButtonValues() {
    for (const auto& [button, value] : m_buttonValues) {
        if (button && button->TakeClicked()) m_buttonValue = value;
    }
}
