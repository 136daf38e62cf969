/*
 * Implements a GUI window: its frame, its list of controls, its scroll bar and its standard
 * buttons. The frame pictures set the border sizes, from which the client area and the places of
 * bar and buttons follow. The window keeps plain pointers to its controls; the manager makes the
 * buttons and the scroll bar, and Destroy hands controls back to it. A removed control leaves a
 * null slot that AddControl fills again, so code walking the list has to expect nulls. Visibility
 * works together with the manager's suspension of windows.
 */
#include "engine/gui/gui_window.h"

#include <algorithm>

#include "basics/error_context.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/gui/advanced_scope.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_control.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/list_box.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/window_flags.h"
#include "platform/os/text_cut.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

// Each of these is the first skin table entry of a frame; piece i of the frame uses the entry i
// places further on.
constexpr int32_t kPlainFrameSkin = 0;
constexpr int32_t kSecondFrameSkin = 10;
constexpr int32_t kThirdFrameSkin = 80;
constexpr int32_t kCloseBoxSkin = 9;
constexpr GuiColour kScrollBarColour{0.8f, 0.8f, 1.0f, 1.0f};
// The overhang below the client area that the scroll range adds room for.
constexpr int32_t kScrollMargin = 5;
constexpr int32_t kButtonHeight = 19;
constexpr int32_t kButtonRowFromBottom = 25;
constexpr int32_t kSmallButtonWidth = 40;
constexpr int32_t kSmallButtonOffset = 25;
constexpr int32_t kWideButtonsFrom = 240;
constexpr int32_t kNarrowPairWidth = 60;
constexpr int32_t kWidePairWidth = 80;
constexpr int32_t kPairGap = 15;

// A live sprite of the skin group for the skin table's entry; none for no picture.
CSprite* MakeFramePicture(int32_t skinIndex) {
    if (!g_pDXGUIManager || !g_pSpriteManager) return nullptr;
    const int32_t id = g_pDXGUIManager->GetSkinPicture(skinIndex);
    if (id < 0) return nullptr;
    CSprite* sprite = g_pSpriteManager->CreateSprite(g_pDXGUIManager->GetSkinGroup(), id);
    // A sprite without frames has nothing to draw, so it is given back at once and counts as no
    // picture.
    if (sprite && sprite->GetFrameCount() == 0) {
        g_pSpriteManager->DeleteSprite(sprite);
        return nullptr;
    }
    if (sprite) sprite->SetLayer(1);
    return sprite;
}

// Takes the pointer by reference and clears it, so a second release does nothing.
void DeleteFramePicture(CSprite*& sprite) {
    if (sprite && g_pSpriteManager) g_pSpriteManager->DeleteSprite(sprite);
    sprite = nullptr;
}

int32_t FirstFrameSkin(uint32_t flags) {
    // The third skin wins if both flags are set.
    if (flags & kWindowThirdSkin) return kThirdFrameSkin;
    if (flags & kWindowSecondSkin) return kSecondFrameSkin;
    return kPlainFrameSkin;
}

}  // namespace

CDXWindow::CDXWindow() = default;

CDXWindow::~CDXWindow() {
    // Forgets the controls without removing them. Destroy is the call that passes them to the
    // manager, so it has to come first if they are to go with the window.
    ForgetControls();
    ReleasePictures();
    ReleaseTargets();
}

bool CDXWindow::Create(int32_t x, int32_t y, int32_t w, int32_t h, const char16_t* title, uint32_t flags,
                       GuiColour frameColour, GuiColour highlightColour, bool movable, CSprite* background) {
    ZOVK_TRACE_AUTO("CDXWindow::Create");
    m_x = x;
    m_y = y;
    m_w = w;
    m_h = h;
    os::CopyCutUtf16(m_title, title);
    m_flags = flags;
    m_frameColour = frameColour;
    m_highlightColour = highlightColour;
    m_movable = movable;
    m_visible = true;
    m_controlCapture = false;
    m_scopes.advanced.depth = 0;
    m_scopes.accordion.depth = 0;
    // Empties the slots but keeps their number; AddControl fills them before it lets the list
    // grow.
    std::fill(m_controls.begin(), m_controls.end(), nullptr);
    m_activeControl = nullptr;
    ReleasePictures();
    // The frame comes before the buttons and the scroll bar, because their places are worked out
    // from the sizes of these pictures.
    const int32_t firstSkin = FirstFrameSkin(flags);
    for (int piece = 0; piece < kFramePieces; ++piece) m_framePictures[piece] = MakeFramePicture(firstSkin + piece);
    m_closeBox = MakeFramePicture(kCloseBoxSkin);
    m_background = background;
    m_scrollBar = nullptr;
    m_tabStrip = nullptr;
    MakeButtons();
    if (g_pDXGUIManager) {
        m_scrollBar = g_pDXGUIManager->AddScrollBar(this, GetLeftBorderWidth() + GetClientWidth() - kScrollBarWidth,
                                                    GetTopBorderHeight(), kScrollBarWidth, GetClientHeight(),
                                                    kScrollBarColour, 0);
    }
    if (m_scrollBar) {
        m_scrollBar->SetPinned(1);
        m_scrollBar->SetRange(0);
        // Shorter than the height given above when the window has a button bar, which the scroll
        // bar must not overlap.
        m_scrollBar->SetHeight(GetScrollBarHeight());
    }
    if (!m_clientTarget) m_clientTarget = std::make_unique<CRenderTarget>();
    if ((flags & kWindowFadeIn) && !m_fadeTarget) m_fadeTarget = std::make_unique<CRenderTarget>();
    ClearOutcome();
    m_inputArmed = false;
    m_clickThrough = false;
    m_dragging = false;
    m_resizingVertically = false;
    m_resizingHorizontally = false;
    m_fading = true;
    m_fadeProgress = 0.0f;
    m_fadeEnabled = (flags & kWindowFadeIn) != 0;
    // Tells whether the window fades in, not whether it could be created.
    return m_fadeEnabled;
}

void CDXWindow::MakeButtons() {
    m_doneButton = m_okButton = m_cancelButton = nullptr;
    if (!g_pDXGUIManager) return;
    auto make = [this](const char16_t* caption, int32_t w) {
        CDXButton* button = g_pDXGUIManager->AddButton(this, 0, 0, w, kButtonHeight, kGuiWhite, caption, 0, -1, -1, -1);
        if (button) button->SetPinned(1);
        return button;
    };
    if (m_flags & kWindowDoneButton) m_doneButton = make(u"Done", kSmallButtonWidth);
    if (m_flags & kWindowOkCancel) {
        // A window 239 wide gets buttons of 60, one 240 wide gets buttons of 80.
        const int32_t w = m_w < kWideButtonsFrom ? kNarrowPairWidth : kWidePairWidth;
        m_okButton = make(u"OK", w);
        m_cancelButton = make(u"Cancel", w);
    }
    // The single OK lives in m_doneButton too, so a Done button takes precedence when both flags
    // are set.
    if ((m_flags & kWindowSingleOk) && !m_doneButton) m_doneButton = make(u"OK", kSmallButtonWidth);
    PlaceButtons();
}

void CDXWindow::PlaceButtons() {
    // Places count from the window's top left corner. In a window 300 wide the OK button starts at
    // 165 and a Cancel button 80 wide at 55, which leaves 15 on either side of the middle.
    const int32_t y = m_h - GetBottomBorderHeight() - kButtonRowFromBottom;
    if (m_doneButton) m_doneButton->MoveTo(m_w / 2 - kSmallButtonOffset, y);
    if (m_okButton) m_okButton->MoveTo(m_w / 2 + kPairGap, y);
    if (m_cancelButton) m_cancelButton->MoveTo(m_w / 2 - m_cancelButton->GetWidth() - kPairGap, y);
}

void CDXWindow::PlaceScrollBar() {
    if (!m_scrollBar) return;
    // Uses the inner width, not the client width: the latter shrinks once the bar has a range, and
    // the bar would move inwards by its own width.
    m_scrollBar->MoveTo(GetLeftBorderWidth() + GetInnerWidth() - kScrollBarWidth, GetScrollBarTop());
    m_scrollBar->SetHeight(GetScrollBarHeight());
}

// Changes this window alone; SetWidth and SetHeight add the sharing with the pages.
void CDXWindow::PlaceSize(int32_t w, int32_t h) {
    m_w = w;
    m_h = h;
    PlaceScrollBar();
    PlaceButtons();
}

void CDXWindow::SetHeight(int32_t h) {
    PlaceSize(m_w, h);
    ShareSizeWithPages();
}

void CDXWindow::SetWidth(int32_t w) {
    PlaceSize(w, m_h);
    ShareSizeWithPages();
}

bool CDXWindow::TakeDone() {
    // Reading clears the flag, so one acceptance is reported once.
    const bool accepted = m_accepted;
    m_accepted = false;
    return accepted;
}

void CDXWindow::ClearOutcome() {
    m_closed = false;
    m_cancelled = false;
    m_accepted = false;
}

void CDXWindow::Destroy() {
    ZOVK_TRACE_AUTO("CDXWindow::Destroy");
    m_activeControl = nullptr;
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CDXControl* control = m_controls[i];
        if (!control) continue;
        // The slot is emptied before the control goes, so a call back into RemoveControl no longer
        // finds it.
        m_controls[i] = nullptr;
        // A shared page is destroyed but not given to the manager for removal.
        if (control->GetKind() == ControlKind::SharedPage) {
            control->Destroy();
        } else if (g_pDXGUIManager) {
            g_pDXGUIManager->RemoveControl(control);
        }
    }
    m_scrollBar = nullptr;
    m_doneButton = m_okButton = m_cancelButton = nullptr;
    m_controls.clear();
    ReleasePictures();
    ReleaseTargets();
}

void CDXWindow::ReleasePictures() {
    // The background is not released with these; it was passed in by the caller of Create.
    for (CSprite*& picture : m_framePictures) DeleteFramePicture(picture);
    DeleteFramePicture(m_closeBox);
}

void CDXWindow::ReleaseTargets() {
    // The pictures let go of the textures before the targets that provide them are deleted.
    m_clientPicture.SetTexture(nullptr);
    m_fadePicture.SetTexture(nullptr);
    m_clientTarget.reset();
    m_fadeTarget.reset();
}

// Drops the pointers and deletes nothing.
void CDXWindow::ForgetControls() {
    m_controls.clear();
    m_activeControl = nullptr;
    m_scrollBar = nullptr;
    m_tabStrip = nullptr;
    m_doneButton = m_okButton = m_cancelButton = nullptr;
    m_scopes.closedAdvanced.clear();
}

void CDXWindow::ClearControls() {
    for (CDXControl*& entry : m_controls) {
        CDXControl* control = entry;
        if (!control) continue;
        const ControlKind kind = control->GetKind();
        // The scroll bars, shared pages and standard buttons stay, so the window can be filled
        // again without another Create.
        if (kind == ControlKind::ScrollBar || kind == ControlKind::SharedPage) continue;
        if (control == m_doneButton || control == m_okButton || control == m_cancelButton) continue;
        if (control == m_activeControl) m_activeControl = nullptr;
        // Has to come before the manager's removal, because it still reads the control, for
        // instance to find a list box's scroll bar.
        RemoveControl(control);
        if (g_pDXGUIManager) g_pDXGUIManager->RemoveControl(control);
        entry = nullptr;
    }
    m_scopes.closedAdvanced.clear();
    for (CDXControl* control : m_controls) {
        // Back to no range, so that AddControl can grow it again from the new controls. The cast
        // also passes over the empty slots.
        if (auto* bar = dynamic_cast<CDXScrollBar*>(control)) bar->SetRange(0);
    }
}

void CDXWindow::AddControl(CDXControl* control) {
    if (!control) return;
    // A freed slot is used first, so the order of the list need not be the order of adding.
    auto free = std::find(m_controls.begin(), m_controls.end(), nullptr);
    if (free != m_controls.end()) {
        *free = control;
    } else {
        m_controls.push_back(control);
        m_layoutChanged = false;
    }
    control->SetFocused(false);
    if (!m_scrollBar || control->GetKind() == ControlKind::ScrollBar) return;
    const int32_t clientHeight = GetClientHeight() - (HasButtonBar() ? kButtonBarHeight : 0);
    // How far the control's bottom edge lies below the visible area. With y 400, height 30, a
    // visible height of 300 and a top border of 20, it is 400 + 30 - 300 - 20 + 5 = 115.
    const int32_t needed = control->GetY() + control->GetHeight() - clientHeight - GetTopBorderHeight() + kScrollMargin;
    // The range only grows here; removing a control does not shrink it.
    if (m_scrollBar->GetRange() < needed) m_scrollBar->SetRange(needed);
}

void CDXWindow::RemoveControl(CDXControl* control) {
    if (!control) return;
    auto found = std::find(m_controls.begin(), m_controls.end(), control);
    if (found == m_controls.end()) return;
    *found = nullptr;
    // From here on, each member that may point to the control is cleared, so none is left dangling
    // once the manager removes it.
    if (control == m_activeControl) m_activeControl = nullptr;
    if (control == m_scrollBar) m_scrollBar = nullptr;
    if (control == m_tabStrip) {
        m_tabStrip = nullptr;
        // No longer a page: the bar takes the band the strip leaves.
        PlaceScrollBar();
    }
    if (control == m_doneButton) m_doneButton = nullptr;
    if (control == m_okButton) m_okButton = nullptr;
    if (control == m_cancelButton) m_cancelButton = nullptr;
    // A list box's scroll bar is a control of its own in this list and has to leave with it.
    // Without one the call returns at once.
    if (const auto* listBox = dynamic_cast<const CDXListBox*>(control)) RemoveControl(listBox->GetScrollBar());
    std::erase_if(m_scopes.closedAdvanced,
                  [control](const CDXAdvancedScope* scope) { return static_cast<const CDXControl*>(scope) == control; });
}

CDXControl* CDXWindow::GetControl(int32_t index) const {
    // An index in range can still give null, for a slot that was freed.
    if (index < 0 || index >= GetControlCount()) return nullptr;
    return m_controls[static_cast<size_t>(index)];
}

int32_t CDXWindow::IndexOf(const CDXControl* control) const {
    auto found = std::find(m_controls.begin(), m_controls.end(), control);
    return found == m_controls.end() ? -1 : static_cast<int32_t>(found - m_controls.begin());
}

bool CDXWindow::HitTest(int32_t x, int32_t y) const {
    const GuiScreenPoint at = GetScreenPosition();
    // Both edges count: a window at x 100 with width 50 takes 100 to 150. The position follows a
    // drag in progress.
    return x >= at.x && x <= at.x + m_w && y >= at.y && y <= at.y + m_h;
}

bool CDXWindow::IsControlAt(int32_t x, int32_t y) const {
    return std::any_of(m_controls.begin(), m_controls.end(),
                       [x, y](CDXControl* control) { return control && control->IsEnabled() && control->HitTest(x, y); });
}

bool CDXWindow::IsOnTitleBar(int32_t x, int32_t y) const {
    // Tested against the stored place, which a drag leaves unchanged until it ends.
    return x >= m_x && x <= m_x + m_w && y >= m_y && y <= m_y + GetTopBorderHeight();
}

bool CDXWindow::IsOnLeftEdge(int32_t x, int32_t y) const {
    return x >= m_x && x <= m_x + kEdgeStripWidth && y >= m_y && y <= m_y + m_h;
}

int32_t CDXWindow::GetLeftBorderWidth() const { return PictureWidth(m_framePictures[kLeft]); }
int32_t CDXWindow::GetTopBorderHeight() const { return PictureHeight(m_framePictures[kTopLeft]); }
int32_t CDXWindow::GetBottomBorderHeight() const { return PictureHeight(m_framePictures[kBottom]); }

void CDXWindow::SetTabStrip(CDXControl* tabStrip) {
    m_tabStrip = tabStrip;
    if (!m_scrollBar) return;
    m_scrollBar->SetVisible(true);
    // The strip's height counts in the client area's top and height, so the bar has to be placed
    // anew.
    m_scrollBar->Reposition();
}

void CDXWindow::DropDeviceObjects() {
    // The targets make their textures again at their next Begin.
    if (m_clientTarget) m_clientTarget->Release();
    if (m_fadeTarget) m_fadeTarget->Release();
    m_clientPicture.SetTexture(nullptr);
    m_fadePicture.SetTexture(nullptr);
    for (CDXControl* control : m_controls) {
        if (control) control->DropDeviceObjects();
    }
}

void CDXWindow::SetActiveControl(CDXControl* control) {
    if (control == m_activeControl) return;
    CDXControl* old = m_activeControl;
    // No control is active while the old one handles its blur, so a handler that clears the active
    // control again returns at once.
    m_activeControl = nullptr;
    if (old) {
        old->OnBlur();
        old->SetFocused(false);
    }
    m_activeControl = control;
    if (control) {
        control->SetFocused(true);
        control->OnFocus();
    }
}

void CDXWindow::SetVisible(bool show, bool noFade) {
    // Hidden on purpose while suspended, it stays hidden when the others come back.
    if (!show && g_pDXGUIManager) g_pDXGUIManager->ForgetSuspendedWindow(this);
    if (show == m_visible) return;
    if (!show) {
        m_visible = false;
        m_dragging = false;
        if (g_pDXGUIManager && g_pDXGUIManager->GetTopWindow() == this) SetActiveControl(nullptr);
        return;
    }
    // ReactivateWindows clears the suspended flag before it shows anything, so its own calls to
    // SetVisible do not come back here.
    if (g_pDXGUIManager && g_pDXGUIManager->AreWindowsSuspended()) g_pDXGUIManager->ReactivateWindows();
    m_visible = true;
    if (m_fadeEnabled && !noFade) {
        m_fadeProgress = 0.0f;
        m_fading = true;
    }
}

GuiScreenPoint CDXWindow::GetScreenPosition() const {
    if (!m_dragging) return {m_x, m_y};
    // The stored place changes only when the drag ends.
    const GuiMouse mouse = GetGuiMouse();
    // A window stored at x 100, pressed at 150 with the mouse now at 180, shows at 130. Resizing
    // in one direction holds the other coordinate still.
    return {m_resizingVertically ? m_x : m_x + mouse.x - mouse.pressX,
            m_resizingHorizontally ? m_y : m_y + mouse.y - mouse.pressY};
}

void CDXWindow::SetScreenPosition(GuiScreenPoint position) {
    m_x = position.x;
    m_y = position.y;
}

bool CDXWindow::IsTopmost() const { return (m_flags & kWindowTopmost) != 0; }

bool CDXWindow::HasButtonBar() const {
    return (m_flags & (kWindowDoneButton | kWindowOkCancel | kWindowSingleOk)) != 0;
}

int32_t CDXWindow::GetClientX() const { return GetScreenPosition().x + GetLeftBorderWidth(); }

int32_t CDXWindow::GetClientY() const {
    return GetScreenPosition().y + GetTopBorderHeight() + (m_tabStrip ? m_tabStrip->GetHeight() : 0);
}

int32_t CDXWindow::GetInnerWidth() const {
    return m_w - PictureWidth(m_framePictures[kLeft]) - PictureWidth(m_framePictures[kRight]);
}

int32_t CDXWindow::GetClientWidth() const {
    // A bar with range 0 takes no width from the client area.
    const bool barInUse = m_scrollBar && m_scrollBar->GetRange() > 0;
    return GetInnerWidth() - (barInUse ? m_scrollBar->GetWidth() : 0);
}

int32_t CDXWindow::GetClientHeight() const {
    return m_h - PictureHeight(m_framePictures[kTop]) - PictureHeight(m_framePictures[kBottom]) -
           (m_tabStrip ? m_tabStrip->GetHeight() : 0);
}

// The difference cancels the screen position and any drag, leaving the offset from the window's
// top: a top border of 20 and a strip of 24 give 44.
int32_t CDXWindow::GetScrollBarTop() const { return GetClientY() - GetScreenPosition().y; }

int32_t CDXWindow::GetScrollBarHeight() const {
    return GetClientHeight() - (HasButtonBar() ? kButtonBarHeight : 0);
}

int32_t CDXWindow::GetScrollPosition() const { return m_scrollBar ? m_scrollBar->GetPosition() : 0; }

void CDXWindow::SetScrollPosition(int32_t position) {
    if (m_scrollBar) m_scrollBar->SetPosition(position);
}

CDXAdvancedScope* CDXWindow::GetCurrentAdvancedScope() const {
    // The last entry is the current one; null means that the list is empty.
    return m_scopes.closedAdvanced.empty() ? nullptr : m_scopes.closedAdvanced.back();
}
