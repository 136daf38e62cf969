// Drawing a window: its frame (nine pieces, a background picture, or an outline), close box
// and title, the client picture its controls were drawn into, then what must not be clipped
// (an open list, tab strips, the buttons); while it fades in, the fade picture instead.
#include <algorithm>

#include "basics/error_context.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_blend.h"
#include "engine/gui/gui_control.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/list_box.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/tab_strip.h"
#include "engine/gui/window_flags.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

// Behind the window's other pictures, in front of the scene.
constexpr float kBackgroundDepth = 0.88f;
// Taken from the window's depth to bring the close box and title in front of its frame.
constexpr float kOverDepth = 0.002f;
// Added to the window's depth to put the interior's filling behind what is drawn at that depth.
constexpr float kFillBehind = 0.0008f;
// A window behind the top one is drawn this much darker.
constexpr float kBehindShade = 0.09f;
constexpr float kCloseBoxTop = 10.0f;
constexpr float kCentredTitleTop = 25.0f;
constexpr float kLargeTitleTop = 15.0f;

}  // namespace

// Draws in one of three ways. A window that is not fading is drawn whole at its screen position.
// One that is fading is drawn whole into the fade target when intoFadeTarget is set, and otherwise
// shown as the scaled fade picture alone. Calls outside layer 1 in screen space draw nothing, so
// it can be called in other passes without drawing twice.
void CDXWindow::Render(bool fadePictureAllowed, bool intoFadeTarget, bool fillInterior) {
    ZOVK_TRY("CDXWindow::Render");
    if (!m_visible || CurrentSpriteLayer != 1 || CurrentSpriteSpace != kSpriteSpaceScreen) return;
    const bool fadePicture = fadePictureAllowed && m_fadeEnabled && m_fading;
    // The fade target holds just this window, so the window is drawn from the target's corner,
    // wherever it stands on screen.
    const GuiScreenPoint at = fadePicture && intoFadeTarget ? GuiScreenPoint{} : GetScreenPosition();
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    const float depth = g_pDXGUIManager ? g_pDXGUIManager->GetWindowDepth(this) : CDXGUIManager::kUnlistedDepth;
    const bool top = g_pDXGUIManager && g_pDXGUIManager->GetTopWindow() == this;
    const GuiColour colour = top ? m_frameColour : DarkenColour(m_frameColour, kBehindShade);
    if (fadePicture && !intoFadeTarget) {
        // The progress is the scale itself: at 0.5 the picture has half its size.
        m_fadePicture.SetScale(m_fadeProgress, m_fadeProgress);
        ShowTargetFrame(m_fadePicture, x, y, depth);
        return;
    }
    RenderFrame(x, y, depth, colour, fillInterior);
    SetGuiAlphaBlend();
    RenderClientPicture(x, y, depth);
    // Into the fade target, at the window's corner as the client picture is.
    RenderDirectControls(fadePicture && intoFadeTarget);
    ZOVK_END_TRY();
}

// Takes the first look that applies: the background picture, the plain outline when there are no
// frame pieces, or the nine pieces. The first two return early, so the fillings, the close box and
// the title belong to the nine-piece frame alone.
void CDXWindow::RenderFrame(float x, float y, float depth, GuiColour colour, bool fillInterior) {
    const float w = static_cast<float>(m_w);
    const float h = static_cast<float>(m_h);
    if (m_background) {
        // At least 1, since the scale divides by it.
        const float pictureWidth = static_cast<float>(std::max(PictureWidth(m_background), 1));
        const float pictureHeight = static_cast<float>(std::max(PictureHeight(m_background), 1));
        m_background->SetScale(w / pictureWidth, h / pictureHeight);
        DrawPicture(m_background, x, y + (h - pictureHeight) / 2.0f, kBackgroundDepth, colour);
        return;
    }
    // The top left piece stands for the whole set: without it the window gets an outline.
    if (!m_framePictures[kTopLeft]) {
        DrawOutline(x, y, w, h, colour);
        return;
    }
    NinePieces frame;
    // Copied by index, so both arrays must hold the pieces in the same order.
    std::copy(m_framePictures.begin(), m_framePictures.end(), frame.pieces.begin());
    DrawNinePieceFrame(frame, x, y, w, h, depth, colour, false, colour);
    CSprite* centre = m_framePictures[kCentre];
    const float topEdge = static_cast<float>(PictureHeight(m_framePictures[kTop]));
    const float bottomEdge = static_cast<float>(PictureHeight(m_framePictures[kBottom]));
    const float left = static_cast<float>(GetLeftBorderWidth());
    // With a width of 400, a left border of 10 and a right piece 12 wide, 378 remain.
    const float innerWidth = w - left - static_cast<float>(PictureWidth(m_framePictures[kRight]));
    // Behind the client picture and whatever a derived window lays over the interior.
    if (fillInterior) FillPicture(centre, x + left, y + topEdge, innerWidth, h - topEdge - bottomEdge, depth + kFillBehind, colour);
    // A bar with nothing to scroll counts as absent, and its strip is then neither filled nor left
    // out of the button bar.
    const bool barShown = m_scrollBar && m_scrollBar->IsVisible() && m_scrollBar->GetRange() > 0;
    // Without the full interior, only the strips under the scroll bar and the button bar get the
    // centre piece.
    if (!fillInterior && barShown) {
        FillPicture(centre, x + static_cast<float>(m_scrollBar->GetX()), y + topEdge,
                    static_cast<float>(m_scrollBar->GetWidth()), h - topEdge - bottomEdge, depth, colour);
    }
    if (HasButtonBar() && !fillInterior) {
        // The strip under the scroll bar already reaches down to the bottom border, so the button
        // bar's filling is narrower by that much.
        const float barWidth = innerWidth - (barShown ? static_cast<float>(m_scrollBar->GetWidth()) : 0.0f);
        FillPicture(centre, x + left, y + h - bottomEdge - static_cast<float>(kButtonBarHeight), barWidth,
                    static_cast<float>(kButtonBarHeight), depth, colour);
    }
    if (m_flags & kWindowCloseBox) {
        // The box ends where the top right piece begins: in a window 400 wide, with a corner of 20
        // and a box of 16, it starts at 364.
        DrawPicture(m_closeBox,
                    x + w - static_cast<float>(PictureWidth(m_framePictures[kTopRight]) + PictureWidth(m_closeBox)),
                    y + kCloseBoxTop, depth - kOverDepth, kGuiWhite);
    }
    RenderTitle(x, y, depth);
}

void CDXWindow::RenderTitle(float x, float y, float depth) {
    if (!g_pDXGUIText || m_title[0] == 0) return;
    if (m_flags & kWindowSecondSkin) {
        const int32_t width = g_pDXGUIText->GetTextWidth(m_title, -1, false);
        // Centred over the whole window, borders included: a title 100 wide in a window of 300
        // starts at 100.
        g_pDXGUIText->DrawString(m_title, x + static_cast<float>((m_w - width) / 2), y + kCentredTitleTop,
                                 depth - kOverDepth, 1.0f, 1.0f, 1.0f, 1.0f, 0);
        return;
    }
    g_pDXGUIText->DrawString(m_title, x + static_cast<float>(GetLeftBorderWidth()), y + kLargeTitleTop,
                             depth - kOverDepth, 1.0f, 1.0f, 1.0f, 1.0f, kGUITextLarge);
}

// Shows only the rows of the client picture between the content top and the button bar or bottom
// border, so controls that reach further are cut off there.
void CDXWindow::RenderClientPicture(float x, float y, float depth) {
    if (!m_clientPicture.GetTexture()) return;
    const int32_t top = GetContentTop();
    const int32_t bottom = m_h - (HasButtonBar() ? kButtonBarHeight : 0) - GetBottomBorderHeight();
    // A window too low for its borders and bars has no client rows left to show.
    if (bottom <= top) return;
    m_clientPicture.SetSourceRect(0, m_w, top, bottom);
    // The client picture uses the window's own coordinates. Moving it down by the same top that
    // was cut from it keeps each row in place: row 50 still lands 50 pixels below the window's
    // top.
    ShowTargetFrame(m_clientPicture, x, y + static_cast<float>(top), depth);
}

// Draws, after the client picture and free of its cutting, the controls that must stay whole. They
// go in list order, each followed by its caption.
void CDXWindow::RenderDirectControls(bool atCorner) {
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CDXControl* control = m_controls[i];
        if (!control || control->IsHiddenByScope()) continue;
        // The active control counts as open here; RenderControls leaves the same kinds out of the
        // client picture, so such a control is drawn once.
        const bool openList = control == m_activeControl && IsDrawnOverClient(control->GetKind());
        const bool direct = control->GetKind() == ControlKind::SharedPage || control == m_doneButton ||
                            control == m_okButton || control == m_cancelButton;
        if (!openList && !direct) continue;
        control->Render(atCorner);
        control->RenderCaption(atCorner);
        // An open list's own scroll bar lies over it.
        if (const auto* list = dynamic_cast<const CDXListBox*>(control); list && openList && list->GetScrollBar()) {
            list->GetScrollBar()->Render(atCorner);
        }
    }
}

// Draws the controls into the client picture that RenderClientPicture later shows. The active
// control waits until last so that it lies over its neighbours, unless its kind is left to
// RenderDirectControls.
void CDXWindow::RenderControls() {
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CDXControl* control = m_controls[i];
        // The scroll bar of an active list is left out too, because RenderDirectControls draws it
        // on top of that list.
        if (!control || control == m_activeControl || control->IsHiddenByScope() || IsOverOpenList(control)) continue;
        control->Render(true);
        control->RenderCaption(true);
    }
    if (m_activeControl && !m_activeControl->IsHiddenByScope() && !IsDrawnOverClient(m_activeControl->GetKind())) {
        m_activeControl->Render(true);
        m_activeControl->RenderCaption(true);
    }
}

bool CDXWindow::IsOverOpenList(const CDXControl* control) const {
    // With no active control, or one that is not a list, the cast gives null and nothing is held
    // back.
    const auto* list = dynamic_cast<const CDXListBox*>(m_activeControl);
    return list && control == list->GetScrollBar();
}

int32_t CDXWindow::GetContentTop() const {
    const CDXTabStrip* strip = GetPages();
    // A strip counts only while its bar shows: under a top border of 30, a shown strip of 24 puts
    // the content at 54, a hidden one at 30.
    const bool stripShown = strip && strip->IsVisible() && !strip->IsBarHidden();
    return GetTopBorderHeight() + (stripShown ? m_tabStrip->GetHeight() : 0);
}

bool CDXWindow::IsDrawnOverClient(ControlKind kind) {
    return kind == ControlKind::ListBox || static_cast<int32_t>(kind) == kTextLikeKindB;
}
