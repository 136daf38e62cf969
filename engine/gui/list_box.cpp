/*
 * Keeps the items, the selection and the open state, and turns mouse, focus and key events into
 * changes of them. A click relies on the hovered and first visible rows that OnActiveTick stored
 * last, so the tick has to run between opening the list and choosing from it. The tick also
 * enables the scroll bar, and that state decides how clicks, drags and hit tests treat the bar.
 * The selection moves at once, while the value counts as changed until CommitSelection or a new
 * focus brings the committed choice level with it.
 */
#include "engine/gui/list_box.h"

#include <algorithm>

#include "engine/graphics/render_target.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/listener_list.h"
#include "engine/gui/scroll_bar.h"
#include "platform/input/key_codes.h"

namespace {

constexpr int32_t kBackgroundSkin = 63;

}  // namespace

CDXListBox::~CDXListBox() { DeleteRenderTarget(m_listTarget); }

void CDXListBox::Reset(int32_t visibleRows, int32_t storedValue) {
    m_visibleRows = visibleRows;
    m_storedValue = storedValue;
    m_selected = m_hoveredRow = m_firstVisible = 0;
    m_open = m_openLastFrame = m_selectionChanged = false;
    m_texts.clear();
    m_data.clear();
    SetPicture(kBackgroundPicture, MakeSkinPicture(kBackgroundSkin));
    const int32_t barHeight = GetFrameHeight() + kRowHeight * visibleRows;
    // Made once, then only adjusted by later resets. Without a manager there is no bar, so its
    // uses test for null.
    if (!m_scrollBar && g_pDXGUIManager) {
        m_scrollBar = g_pDXGUIManager->AddScrollBar(GetParent(), GetX() + GetWidth() - CDXWindow::kScrollBarWidth,
                                                    GetY(), CDXWindow::kScrollBarWidth, barHeight, GetColour(), 1);
    }
    if (m_scrollBar) {
        m_scrollBar->Reposition();
        m_scrollBar->SetRange(0);
        m_scrollBar->SetVisible(false);
        m_scrollBar->SetPageSize(visibleRows);
        m_scrollBar->SetHeight(barHeight);
        m_scrollBar->SetDepthOffset(kScrollBarDepthOffset);
    }
    if (!m_listTarget) m_listTarget = new CRenderTarget;
}

void CDXListBox::AddItem(const char16_t* text, int32_t data) {
    // Both queues grow together, so one index serves text and data; a null text is stored as an
    // empty string.
    m_texts.emplace_back(text ? text : u"");
    m_data.push_back(data);
}

void CDXListBox::SetSelectedIndex(int32_t index) {
    if (index >= 0 && index < GetItemCount()) m_selected = index;
}

void CDXListBox::SetIntValue(int32_t value) {
    Close();
    SetSelectedIndex(value);
}

void CDXListBox::SelectByData(int32_t data) {
    for (int32_t i = GetItemCount() - 1; i >= 0; --i) {
        if (m_data[static_cast<size_t>(i)] == data) {
            m_selected = i;
            return;
        }
    }
}

int32_t CDXListBox::CommitSelection() {
    m_committed = m_selected;
    m_selectionChanged = false;
    return m_selected;
}

void CDXListBox::OnFocus() {
    CDXControl::OnFocus();
    m_committed = m_selected;
}

bool CDXListBox::ScrollBarInUse() const { return m_scrollBar && m_scrollBar->IsEnabled(); }

int32_t CDXListBox::DropTop() const { return GetScreenPosition(false).y + GetHeight() + GetFrameHeight(); }

bool CDXListBox::InBox(int32_t mouseX, int32_t mouseY) const {
    return InRectangle(mouseX, mouseY, 0, 0, GetWidth(), GetHeight() + GetFrameHeight());
}

bool CDXListBox::InDropArea(int32_t mouseX, int32_t mouseY) const {
    // The bar's 20 pixels are left out while it is in use, so a press there cannot choose a row.
    // The rectangle starts at the top of the box, hence the DropTop test that cuts the box off.
    const int32_t width = GetWidth() - (ScrollBarInUse() ? CDXWindow::kScrollBarWidth : 0);
    return InRectangle(mouseX, mouseY, 0, 0, width, GetHeight() + GetFrameHeight() + m_visibleRows * kRowHeight) &&
           mouseY >= DropTop();
}

bool CDXListBox::HitTest(int32_t mouseX, int32_t mouseY) {
    if (!MayBeHit(mouseX, mouseY)) return false;
    return InBox(mouseX, mouseY) || (m_open && InDropArea(mouseX, mouseY));
}

void CDXListBox::OnClick() {
    m_clicked = true;
    if (ScrollBarInUse()) m_scrollBar->OnClick();
    const GuiMouse mouse = GetGuiMouse();
    const GuiScreenPoint at = GetScreenPosition(false);
    const int32_t toggleLeft = at.x + GetWidth() - kToggleWidth;
    if (mouse.x >= toggleLeft && mouse.x <= at.x + GetWidth() && mouse.y >= at.y &&
        mouse.y <= at.y + GetHeight() + GetFrameHeight()) {
        // Only the flag flips here; the next OnActiveTick shows or hides the scroll bar to match.
        m_open = !m_open;
        return;
    }
    if (!m_open || !HitTest(mouse.x, mouse.y) || !InDropArea(mouse.x, mouse.y)) return;
    // Hovered rows count from the first visible one: with 3 first visible and row 2 hovered, item
    // 5 is meant. A blank row past the last item, or the item already selected, closes the list
    // without an event.
    const int32_t item = m_firstVisible + m_hoveredRow;
    if (item != m_selected && item < GetItemCount()) {
        m_selected = item;
        m_selectionChanged = true;
        m_changed = true;
        if (const CDXListenerList* listeners = Listeners()) {
            listeners->BroadcastInt(listeners, kGuiSourceControl, static_cast<int32_t>(GuiEvent::ListItemChosen),
                                    GetWindowName(), u"list", m_selected);
        }
    }
    Close();
}

void CDXListBox::OnDrag() {
    if (ScrollBarInUse()) m_scrollBar->OnDrag();
}

void CDXListBox::OnBlur() {
    const GuiMouse mouse = GetGuiMouse();
    // A press on the list's own bar must not close it, or the bar would vanish before it could
    // scroll.
    if (ScrollBarInUse() && m_scrollBar->HitTest(mouse.x, mouse.y)) return;
    Close();
}

void CDXListBox::Close() {
    m_open = false;
    if (!m_scrollBar) return;
    m_scrollBar->SetVisible(false);
    // Hiding alone is not enough: ScrollBarInUse asks whether the bar is enabled.
    m_scrollBar->SetEnabled(false);
}

void CDXListBox::OnActiveTick() {
    if (m_scrollBar) {
        // 12 items in 8 rows give range 4, whose last position shows items 4 to 11. Without a
        // surplus the bar is disabled and the view returns to item 0.
        m_scrollBar->SetRange(GetItemCount() - m_visibleRows);
        const bool inUse = m_open && GetItemCount() > m_visibleRows;
        m_scrollBar->SetEnabled(inUse);
        m_scrollBar->SetVisible(inUse);
        if (inUse) {
            m_scrollBar->MoveTo(GetX() + GetWidth() - CDXWindow::kScrollBarWidth, GetY() + GetHeight());
            m_scrollBar->OnActiveTick();
            m_firstVisible = m_scrollBar->GetPosition();
        } else {
            m_firstVisible = 0;
        }
    }
    const GuiMouse mouse = GetGuiMouse();
    if (m_open && InDropArea(mouse.x, mouse.y)) {
        const int32_t below = mouse.y - DropTop();
        // 37 pixels below the first row's top is row 2. The clamp keeps the result on an existing
        // row, and the inner max stops its upper limit falling below 0 when there are no rows.
        m_hoveredRow = std::clamp(below / kRowHeight, 0, std::max(0, m_visibleRows - 1));
    }
    if (m_open && IsGuiKeyDown(input::DIK_ESCAPE)) {
        Close();
        // The game must not take this Escape as its own.
        if (g_pDXGUIManager) g_pDXGUIManager->LatchEscape();
    }
    m_openLastFrame = m_open;
}

void CDXListBox::DropDeviceObjects() {
    CDXControl::DropDeviceObjects();
    ReleaseRenderTarget(m_listTarget);
    // The frame must not go on pointing at a texture that was just released.
    m_listFrame.SetTexture(nullptr);
}

void CDXListBox::Destroy() {
    CDXControl::Destroy();
    DeleteRenderTarget(m_listTarget);
}
