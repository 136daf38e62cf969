// A window's frame of input: its controls' updates, its edges resized, its controls drawn into
// its target, its fade, drags held on a control or on the window, the keyboard focus moved by
// Tab and by presses, the active control's clicks, and closing by the close box, Escape and the
// Done, OK and Cancel buttons.
#include "basics/error_context.h"
#include "basics/frame_time.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/lines.h"
#include "engine/graphics/render_target.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_blend.h"
#include "engine/gui/gui_control.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/tab_strip.h"
#include "engine/gui/window_flags.h"
#include "platform/framework/device_creation.h"
#include "platform/input/key_codes.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

bool TabPressed() { return IsGuiKeyPressed(input::DIK_TAB); }

bool ShiftHeld() { return IsGuiKeyDown(input::DIK_LSHIFT) || IsGuiKeyDown(input::DIK_RSHIFT); }

// The fade runs five times the frame time a frame: 0.2 seconds.
constexpr float kFadeSpeed = 5.0f;
// Progress past this counts as finished, so rounding in the sum cannot cost the fade another
// frame.
constexpr float kFadeDone = 0.99f;
constexpr float kCloseBoxTop = 10.0f;

// Begins the target at the window's size, cleared to transparent white, copying what is drawn.
bool BeginWindowTarget(CRenderTarget& target, int32_t w, int32_t h) {
    CurrentSpriteLayer = 1;
    CurrentSpriteSpace = kSpriteSpaceScreen;
    // False means that nothing was begun, so the caller must neither draw nor call End.
    if (w <= 0 || h <= 0 || !target.Begin(w, h, true, true, 1.0f, 1.0f, 1.0f, 0.0f)) return false;
    SetGuiCopyBlend();
    return true;
}

// The outlines drawn so far belong to the target, not to the screen: drawn before it ends
// (under its pictures, which the batch draws at the end).
void FlushTargetLines() {
    if (gfx::Device* device = framework::GetDevice()) FlushLineSet(*device, kGuiLineSet);
}

// While one of these kinds has the focus, Escape does not close the window.
bool BlocksEscape(const CDXControl* active) {
    if (!active) return false;
    const auto kind = static_cast<int32_t>(active->GetKind());
    return IsTextLikeKind(active->GetKind()) || kind == static_cast<int32_t>(ControlKind::ListBox) ||
           kind == kTextLikeKindA || kind == kTextLikeKindB;
}

}  // namespace

// Runs the frame in a fixed order: control updates, edge resizing, drawing and drags happen for a
// window that is not on top too, while focus, clicks and closing need the top place or the always
// input mode, and then armed input.
void CDXWindow::Update() {
    ZOVK_TRY("CDXWindow::Update");
    // These three are noted before the controls update and the edges resize, since either may
    // change them; DragWindow has to judge by the state at the start of the frame.
    const bool wasTopAtMouse = g_pDXGUIManager && g_pDXGUIManager->IsTopWindowAt(this);
    const bool wasResizingVertically = m_resizingVertically;
    const bool wasResizingHorizontally = m_resizingHorizontally;
    UpdateControls();
    const bool sizingVertically = ResizeVertically();
    const bool sizingHorizontally = ResizeHorizontally();
    if (g_pDXGUIManager && !sizingVertically && !sizingHorizontally) g_pDXGUIManager->LetGoOfCursor(this);
    DrawClientTarget();
    AdvanceFade();
    if (!DragControls()) DragWindow(wasTopAtMouse, wasResizingVertically, wasResizingHorizontally);
    const bool top = g_pDXGUIManager && g_pDXGUIManager->GetTopWindow() == this;
    // A window that loses the top place drops its focus here. MarkChanged comes first, while the
    // control is still active, so its edit is kept rather than reverted.
    if (!top && m_inputMode != kWindowInputAlways) {
        if (m_activeControl) {
            m_activeControl->MarkChanged();
            SetActiveControl(nullptr);
        }
        return;
    }
    ArmInput();
    if (!m_inputArmed) return;
    MoveFocusByTab();
    bool skipActiveTick = false;
    FocusOnPress(skipActiveTick);
    // A press on the close box ends the frame, so the same press cannot also click the active
    // control.
    if (PressCloseBox()) return;
    CloseByEscape();
    if (!skipActiveTick) RunActiveControl();
    TakeButtonOutcomes();
    ZOVK_END_TRY();
}

void CDXWindow::DrawClientTarget() {
    if (!m_visible || !m_clientTarget) return;
    if (BeginWindowTarget(*m_clientTarget, m_w, m_h)) {
        RenderControls();
        FlushTargetLines();
        m_clientTarget->End();
        m_clientTarget->ApplyToFrame(&m_clientPicture);
    }
    // Runs even when the target could not be begun; after a successful begin it replaces the copy
    // blend, which later drawing would otherwise inherit.
    SetGuiAlphaBlend();
}

void CDXWindow::AdvanceFade() {
    if (!m_fadeEnabled || !m_fading) return;
    // With a frame time of 0.02 each frame adds 0.1, so a fade starting at 0 ends on its tenth
    // frame. That last frame returns before the fade target is redrawn.
    m_fadeProgress += GetFrameTime() * kFadeSpeed;
    if (m_fadeProgress > kFadeDone) {
        m_fadeProgress = 1.0f;
        m_fading = false;
        return;
    }
    if (!m_fadeTarget || !BeginWindowTarget(*m_fadeTarget, m_w, m_h)) return;
    Render(true, true, true);
    FlushTargetLines();
    m_fadeTarget->End();
    m_fadeTarget->ApplyToFrame(&m_fadePicture);
    SetGuiAlphaBlend();
}

// The box hangs left from the inner edge of the top right corner picture, and its edges count as
// inside. A window at x 100, 300 wide, with a corner 10 wide and a box 16 wide, is hit from x 374
// to 390.
bool CDXWindow::IsOnCloseBox(int32_t x, int32_t y) const {
    if (!m_closeBox) return false;
    const GuiScreenPoint at = GetScreenPosition();
    const int32_t right = at.x + m_w - PictureWidth(m_framePictures[kTopRight]);
    const int32_t top = at.y + static_cast<int32_t>(kCloseBoxTop);
    return x >= right - PictureWidth(m_closeBox) && x <= right && y >= top && y <= top + PictureHeight(m_closeBox);
}

bool CDXWindow::PressCloseBox() {
    const GuiMouse mouse = GetGuiMouse();
    if (!(m_flags & kWindowCloseBox) || !IsGuiPress(mouse) || !IsOnCloseBox(mouse.x, mouse.y)) return false;
    m_closed = true;
    m_cancelled = true;
    SetVisible(false, false);
    return true;
}

void CDXWindow::CloseByEscape() {
    if (!(m_flags & kWindowEscapeCloses) || !g_pDXGUIManager || g_pDXGUIManager->GetTopWindow() != this) return;
    if (!IsGuiKeyDown(input::DIK_ESCAPE) || BlocksEscape(m_activeControl)) return;
    m_closed = true;
    m_cancelled = true;
    // A tab page hides whichever page the strip is showing; a window without a strip hides itself.
    if (CDXTabStrip* strip = GetPages()) {
        HideCurrentTab(strip, true);
    } else {
        SetVisible(false, false);
    }
}

void CDXWindow::TakeButtonOutcomes() {
    // Each button's clicked byte is read (and cleared) whatever the others say.
    const bool done = m_doneButton && m_doneButton->TakeClicked();
    const bool ok = m_okButton && m_okButton->TakeClicked();
    const bool cancel = m_cancelButton && m_cancelButton->TakeClicked();
    // Cancel is handled last, so it wins if it was clicked in the same frame as Done or OK: the
    // second Close overwrites both flags.
    if (done || ok) Close(true);
    if (cancel) Close(false);
}

void CDXWindow::Close(bool accepted) {
    m_accepted = accepted;
    m_cancelled = !accepted;
    m_closed = true;
    SetVisible(false, false);
    // Must come after the flags are set, since the other pages copy them from this window.
    ShareOutcomeWithPages();
}

void CDXWindow::UpdateControls() {
    if (!m_visible) return;
    // Goes by index and reads the size again each time round, so a control that adds to the list
    // during its Update does not break the loop.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CDXControl* control = m_controls[i];
        if (control && !control->IsHiddenByScope()) control->Update();
    }
}

// Passes a button held since the previous frame on to the active control. The result tells Update
// to leave out DragWindow, and it can be true even when no control took the drag.
bool CDXWindow::DragControls() {
    const GuiMouse mouse = GetGuiMouse();
    if (!mouse.left || !mouse.previousLeft) return false;
    const bool awayFromPress = mouse.x != mouse.pressX || mouse.y != mouse.pressY;
    // Holding still on the press point is no drag, except for a scroll bar, which gets OnDrag
    // while the pointer rests too.
    if (m_activeControl && !awayFromPress && m_activeControl->GetKind() != ControlKind::ScrollBar) return false;
    CDXControl* active = m_activeControl;
    bool tookPart = false;
    // Once a control has taken part, later frames skip the enabled and hit tests, so the drag
    // carries on even if the control is disabled or moves away from the press point.
    if (m_controlCapture) {
        // The focus may have gone while the button was held.
        if (active) {
            active->OnDrag();
            tookPart = true;
        }
    } else if (active && active->IsEnabled() && active->HitTest(mouse.pressX, mouse.pressY)) {
        active->OnDrag();
        tookPart = true;
    }
    if (tookPart) m_controlCapture = true;
    return true;
}

// Input arms once both buttons have been up for this frame and the one before while the window is
// visible. A press already under way when the window appears therefore cannot click something in
// it.
void CDXWindow::ArmInput() {
    const GuiMouse mouse = GetGuiMouse();
    if (m_visible && !mouse.left && !mouse.right && !mouse.previousLeft && !mouse.previousRight) m_inputArmed = true;
}

bool CDXWindow::IsFocusable(const CDXControl* control) {
    if (!control) return false;
    switch (control->GetKind()) {
        case ControlKind::StaticText:
        case ControlKind::ScrollBar:
        case ControlKind::Separator:
        case ControlKind::GroupBox: return false;
        default: return true;
    }
}

// Text entries report Enter or Tab themselves through their requests, while a check box is moved
// from by reading the Tab key here. Other kinds keep the focus.
void CDXWindow::MoveFocusByTab() {
    CDXControl* active = m_activeControl;
    if (!active) return;
    int32_t direction = 0;
    auto* entry = dynamic_cast<CDXTextEntry*>(active);
    if (entry && IsTextLikeKind(active->GetKind())) {
        if (entry->TakeCommitRequest()) {
            direction = 1;
        } else if (entry->TakeBackTabRequest()) {
            direction = -1;
        }
        // Marked before the focus is taken away, so leaving by key keeps the edit, unlike a press
        // elsewhere.
        if (direction != 0) active->MarkChanged();
    } else if (active->GetKind() == ControlKind::CheckBox && TabPressed()) {
        direction = ShiftHeld() ? -1 : 1;
    }
    if (direction == 0) return;
    const int32_t from = IndexOf(active);
    SetActiveControl(nullptr);
    const int32_t count = GetControlCount();
    CDXControl* next = nullptr;
    if (direction > 0) {
        // The search wraps round: from control 3 of 5 it tries 4, then 0, 1, 2 and 3 itself, so a
        // lone focusable control gets the focus back.
        for (int32_t i = from + 1; i < count && !next; ++i) next = IsFocusable(GetControl(i)) ? GetControl(i) : nullptr;
        for (int32_t i = 0; i <= from && !next; ++i) next = IsFocusable(GetControl(i)) ? GetControl(i) : nullptr;
    } else {
        for (int32_t i = from - 1; i >= 0 && !next; --i) next = IsFocusable(GetControl(i)) ? GetControl(i) : nullptr;
        for (int32_t i = count - 1; i > from && !next; --i) next = IsFocusable(GetControl(i)) ? GetControl(i) : nullptr;
    }
    SetActiveControl(next);
}

void CDXWindow::FocusOnPress(bool& skipActiveTick) {
    const GuiMouse mouse = GetGuiMouse();
    if (!IsGuiPress(mouse)) return;
    // An edit counts only after Enter or Tab: a press elsewhere lets it be reverted.
    if (m_activeControl && !m_activeControl->HitTest(mouse.x, mouse.y)) SetActiveControl(nullptr);
    // A press on the control that already has the focus leaves it there, and RunActiveControl
    // handles the click.
    if (m_activeControl) return;
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CDXControl* control = m_controls[i];
        if (!control || control->GetKind() == ControlKind::GroupBox || control->GetKind() == ControlKind::Separator) {
            continue;
        }
        if (!control->IsEnabled() || !control->HitTest(mouse.x, mouse.y)) continue;
        SetActiveControl(control);
        // The press that gives a text field the focus must not also run its tick and click in the
        // same frame.
        skipActiveTick = control->GetClickMode(mouse.x, mouse.y) == kClickTextPlacement;
        return;
    }
}

// Ticks the focused control, then clicks it on the press or the release, whichever its click mode
// asks for. The pointer must still be on the control at that moment, so a release outside it does
// nothing.
void CDXWindow::RunActiveControl() {
    if (!m_activeControl) return;
    m_activeControl->OnActiveTick();
    // The tick may have let the focus go.
    CDXControl* active = m_activeControl;
    if (!active) return;
    const GuiMouse mouse = GetGuiMouse();
    const int32_t mode = active->GetClickMode(mouse.x, mouse.y);
    const bool fires = mode == kClickOnRelease ? IsGuiRelease(mouse) : IsGuiPress(mouse);
    if (fires && active->IsEnabled() && active->HitTest(mouse.x, mouse.y)) active->OnClick();
}
