/*
 * Holds two states, the one shown and the one last committed, which count as a change while they
 * differ. Clicks and SetBoolValue move only the shown state; SetUp, SetChecked and OnFocus make
 * both equal. Render picks its picture from the shown state and also sets the status text.
 */
#include "engine/gui/check_box.h"

#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/listener_list.h"
#include "platform/os/text_cut.h"

namespace {

constexpr int32_t kUntickedSkin = 30;
constexpr int32_t kTickedSkin = 31;

}  // namespace

bool CDXCheckBox::Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour, bool) {
    SetPicture(kUnticked, MakeSkinPicture(kUntickedSkin));
    SetPicture(kTicked, MakeSkinPicture(kTickedSkin));
    return CDXControl::Create(parent, x, y, w, h, colour, false);
}

void CDXCheckBox::SetUp(const char16_t* caption, bool checked) {
    os::CopyCutUtf16(m_caption, caption);
    // A box nobody has touched has no change to report.
    m_checked = m_committed = checked;
}

void CDXCheckBox::OnClick() {
    const GuiMouse mouse = GetGuiMouse();
    // The call that sees the left button go down does nothing; a later one toggles if the press
    // began on the box.
    if (mouse.left && !mouse.previousLeft) return;
    if (!HitTest(mouse.pressX, mouse.pressY) || !IsEnabled()) return;
    m_clicked = true;
    m_checked = !m_checked;
    m_changed = true;
    // Broadcast after the toggle, so that listeners are given the new state.
    if (const CDXListenerList* listeners = Listeners()) {
        listeners->BroadcastBool(listeners, kGuiSourceControl, static_cast<int32_t>(GuiEvent::CheckBoxToggled),
                                 GetWindowName(), m_caption, m_checked);
    }
}

void CDXCheckBox::OnFocus() {
    CDXControl::OnFocus();
    m_committed = m_checked;
}

void CDXCheckBox::SetBoolValue(bool value) { m_checked = value; }

void CDXCheckBox::SetChecked(bool checked) { m_checked = m_committed = checked; }

void CDXCheckBox::Render(bool intoOwnTarget) {
    if (!IsVisible()) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    const GuiColour shaded = Shade(GetColour());
    CSprite* picture = GetPicture(m_checked ? kTicked : kUnticked);
    if (picture) {
        // An unticked picture is drawn in kGuiWhite, so the control's shaded colour reaches only
        // the ticked picture and the outline.
        DrawPicture(picture, x, y, GetDepth(), m_checked ? shaded : kGuiWhite);
    } else {
        DrawOutline(x, y, static_cast<float>(GetWidth()), static_cast<float>(GetHeight()), shaded);
    }
    const GuiMouse mouse = GetGuiMouse();
    if (IsEnabled() && g_pDXGUIManager && HitTest(mouse.x, mouse.y)) g_pDXGUIManager->SetStatusText(m_caption);
}
