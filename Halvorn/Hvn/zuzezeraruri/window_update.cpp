// A window's frame of input: its controls' updates, drags held on a control, the keyboard
// focus moved by Tab and by presses, and the active control's clicks.
#include "Halvorn/Hvn/zuzezeraruri/gui_control.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_manager.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_window.h"
#include "Halvorn/Hvn/zuzezeraruri/window_flags.h"
#include "Halvorn/Hvn/zuzezeraruri/zuzezeraruri_globals.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_input.h"
#include "app/core/error_context.h"
#include "platform/input/key_codes.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

bool TabPressed() { return IsGuiKeyPressed(input::DIK_TAB); }

bool ShiftHeld() { return IsGuiKeyDown(input::DIK_LSHIFT) || IsGuiKeyDown(input::DIK_RSHIFT); }

}  // namespace

void CDXWindow::Update() {
    ZOVK_TRY("CDXWindow::Update");
    UpdateControls();
    // SEAM: the framed window resizes at its edges (with the sizing cursors), draws its controls
    // into its client target and fades in here.
    if (!DragControls()) {
        // SEAM: the framed window's drag by its title bar or left strip starts or ends here.
        m_controlCapture = false;
    }
    const bool top = g_pDXGUIManager && g_pDXGUIManager->GetTopWindow() == this;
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
    // SEAM: the close box and Escape (flag 0x8) close the framed window as cancelled.
    if (!skipActiveTick) RunActiveControl();
    // SEAM: the Done, OK and Cancel buttons set the outcome bytes and hide the framed window.
    ZOVK_END_TRY();
}

void CDXWindow::UpdateControls() {
    if (!m_visible) return;
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CDXControl* control = m_controls[i];
        if (control && !control->IsHiddenByScope()) control->Update();
    }
}

bool CDXWindow::DragControls() {
    const GuiMouse mouse = GetGuiMouse();
    if (!mouse.left || !mouse.previousLeft) return false;
    const bool awayFromPress = mouse.x != mouse.pressX || mouse.y != mouse.pressY;
    if (m_activeControl && !awayFromPress && m_activeControl->GetKind() != ControlKind::ScrollBar) return false;
    CDXControl* active = m_activeControl;
    bool tookPart = false;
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
    if (m_activeControl) return;
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CDXControl* control = m_controls[i];
        if (!control || control->GetKind() == ControlKind::GroupBox || control->GetKind() == ControlKind::Separator) {
            continue;
        }
        if (!control->IsEnabled() || !control->HitTest(mouse.x, mouse.y)) continue;
        SetActiveControl(control);
        skipActiveTick = control->GetClickMode(mouse.x, mouse.y) == kClickTextPlacement;
        return;
    }
}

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
