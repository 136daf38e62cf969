/*
 * Draws a button in one of two forms and turns a press on it into a click. Create loads the
 * three-piece skin, then SetUp picks the form and resets the state colours, so SetHoverColours and
 * SetPressedColours belong after it. OnClick sets m_clicked, which both render methods read to
 * choose the pressed colours.
 */
#include "engine/gui/button.h"

#include "basics/logging.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/listener_list.h"
#include "platform/os/text_cut.h"

namespace {

constexpr int32_t kLeftEndSkin = 98;
constexpr int32_t kMiddleSkin = 99;
constexpr int32_t kRightEndSkin = 100;

}  // namespace

bool CDXButton::Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                       bool loadSkin) {
    if (loadSkin) {
        SetPicture(kLeftEnd, MakeSkinPicture(kLeftEndSkin));
        SetPicture(kMiddle, MakeSkinPicture(kMiddleSkin));
        SetPicture(kRightEnd, MakeSkinPicture(kRightEndSkin));
        SetPicture(kThreePieceMark, MakeSkinPicture(kLeftEndSkin));
    }
    return CDXControl::Create(parent, x, y, w, h, colour, false);
}

void CDXButton::SetUp(const char16_t* caption, int32_t userValue, int32_t normalPicture, int32_t hoverPicture,
                      int32_t pressedPicture) {
    os::CopyCutUtf16(m_caption, caption);
    m_userValue = userValue;
    m_clicked = false;
    const int32_t pictures[] = {normalPicture, hoverPicture, pressedPicture};
    // The three slots are also kLeftEnd, kMiddle and kRightEnd, so a picture id given here
    // replaces a piece that Create loaded. With -1, 5, -1 the button stays skinned and only its
    // middle changes; with 5, -1, -1 it becomes a picture button showing slot 0.
    for (int slot = 0; slot < 3; ++slot) {
        if (pictures[slot] >= 0) SetPicture(slot, MakeGroupPicture(pictures[slot]));
    }
    m_skinned = normalPicture == -1;
    const GuiColour colour = GetColour();
    m_hoverTextColour = m_pressedTextColour = m_hoverPictureColour = m_pressedPictureColour = colour;
}

void CDXButton::SetHoverColours(GuiColour text, GuiColour picture) {
    m_hoverTextColour = text;
    m_hoverPictureColour = picture;
}

void CDXButton::SetPressedColours(GuiColour text, GuiColour picture) {
    m_pressedTextColour = text;
    m_pressedPictureColour = picture;
}

bool CDXButton::HitTest(int32_t mouseX, int32_t mouseY) {
    if (m_skinned) return BaseHitTest(mouseX, mouseY);
    // This is the slot Render draws for a picture button, so the hit area follows that picture and
    // not the control's width and height.
    const CSprite* picture = GetPicture(kLeftEnd);
    return IsVisible() && InRectangle(mouseX, mouseY, 0, 0, PictureWidth(picture), PictureHeight(picture));
}

void CDXButton::OnClick() {
    const GuiMouse mouse = GetGuiMouse();
    // The call in which the left button goes down is only the press. A later call tests the
    // position of that press, not where the mouse is now.
    if (mouse.left && !mouse.previousLeft) return;
    if (!HitTest(mouse.pressX, mouse.pressY) || !IsEnabled()) return;
    m_clicked = true;
    if (const CDXListenerList* listeners = Listeners()) {
        listeners->BroadcastText(listeners, kGuiSourceControl, static_cast<int32_t>(GuiEvent::ButtonClicked),
                                 GetWindowName(), m_caption, u"");
    }
    if (GetParent()) LogUserEventW(u"Clicked [%s] button on %s window.\n", m_caption, GetParent()->GetTitle());
}

bool CDXButton::IsHovered() {
    const GuiMouse mouse = GetGuiMouse();
    return IsEnabled() && HitTest(mouse.x, mouse.y);
}

GuiColour CDXButton::PictureColour() {
    // Pressed wins over hovered, and lasts as long as m_clicked stands, not as long as the mouse
    // is down.
    if (m_clicked && IsEnabled()) return m_pressedPictureColour;
    if (IsHovered()) return m_hoverPictureColour;
    return Shade(GetColour());
}

void CDXButton::Render(bool intoOwnTarget) {
    if (!IsVisible()) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    const float w = static_cast<float>(GetWidth());
    const GuiColour colour = PictureColour();
    const float depth = GetDepth();
    CSprite* left = GetPicture(kLeftEnd);
    if (m_skinned && left && GetPicture(kThreePieceMark)) {
        DrawThreePieces(left, GetPicture(kMiddle), GetPicture(kRightEnd), x, y, w, true, depth, colour);
    } else if (!m_skinned && left) {
        DrawPicture(left, x, y, depth, colour);
    } else {
        DrawOutline(x, y, w, static_cast<float>(GetHeight()), colour);
    }
}

void CDXButton::RenderCaption(bool intoOwnTarget) {
    if (!IsVisible()) return;
    GuiColour colour = Shade(GetColour());
    if (IsHovered()) {
        colour = m_hoverTextColour;
        if (!m_skinned && g_pDXGUIManager) g_pDXGUIManager->SetStatusText(m_caption);
    }
    if (m_clicked && IsEnabled()) colour = m_pressedTextColour;
    // The return waits until here because a hovered picture button, which draws no caption, still
    // puts it in the status text above.
    if (!m_skinned || !g_pDXGUIText) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    // Centred by the text's own width: at 100, with a button 80 wide and text 50 wide, it starts
    // at 100 + 40 - 25 = 115.
    const int32_t x = at.x + GetWidth() / 2 - g_pDXGUIText->GetTextWidth(m_caption, -1, false) / 2;
    const float y = static_cast<float>(at.y) + CentredTextTop(static_cast<float>(GetHeight()));
    g_pDXGUIText->DrawString(m_caption, static_cast<float>(x), y, GetTextDepth(), colour.r,
                             colour.g, colour.b, colour.a, kGUITextSecondFrame);
}
