// A list box's look: the chosen item in its box, and while open the rows below it with the
// hovered one marked, each drawn into a target of its own.
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/gui_blend.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/list_box.h"

namespace {

constexpr GuiColour kHoverBandColour{0.6f, 0.7f, 0.99f, 1.0f};
constexpr float kTargetDepth = 0.5f;
constexpr float kTextInset = 2.0f;

}  // namespace

// Draws the texts into off-screen targets; Render only puts those pictures on the screen, so a
// change shows once this has run before it.
void CDXListBox::Update() {
    CDXControl::Update();
    if (!IsVisible() || !g_pDXGUIText) return;
    const GuiColour colour = Shade(GetColour());
    // Both frame sides and the 10-pixel toggle zone come off, so a long text is cut before the
    // toggle: a width of 120 with a frame width of 4 leaves 102.
    const int32_t width = GetWidth() - 2 * GetFrameWidth() - kToggleWidth;
    const int32_t height = GetHeight() - 2 * GetFrameHeight();
    if (BeginOwnTarget(width, height)) {
        // An empty list still has selection 0, which fails this test, so the box gets no text.
        if (m_selected >= 0 && m_selected < GetItemCount()) {
            g_pDXGUIText->DrawString(m_texts[static_cast<size_t>(m_selected)].c_str(), 0.0f,
                                     CentredTextTop(static_cast<float>(height)), kTargetDepth,
                                     colour.r, colour.g, colour.b, colour.a, 0);
        }
        EndOwnTarget();
    }
    if (m_open) DrawOpenList();
}

// Relies on Update having checked g_pDXGUIText before the call.
void CDXListBox::DrawOpenList() {
    const int32_t width = GetWidth();
    const int32_t height = kRowHeight * m_visibleRows - 2 * GetFrameHeight() + 4;
    if (!m_listTarget || width <= 0 || height <= 0) return;
    if (!m_listTarget->Begin(width, height, true, true, 1.0f, 1.0f, 1.0f, 0.0f)) return;
    // The layer and space are globals shared with other drawing, so they are saved here and put
    // back after End. The blend is not saved: it is copy while the target fills and is set to
    // alpha at the end. The early returns come before any of these change.
    const int32_t layer = CurrentSpriteLayer;
    const int32_t space = CurrentSpriteSpace;
    CurrentSpriteLayer = 1;
    CurrentSpriteSpace = kSpriteSpaceScreen;
    SetGuiCopyBlend();
    // The band is placed by visible row, not by item, so it stays under the mouse while the list
    // scrolls.
    FillPicture(GetPicture(kFrameCentre), 0.0f, static_cast<float>(kRowHeight * m_hoveredRow),
                static_cast<float>(width - 4), static_cast<float>(kRowHeight), kTargetDepth, kHoverBandColour);
    const GuiColour colour = Shade(GetColour());
    // Stops at whichever runs out first: 10 items with 6 first visible fill only rows 0 to 3 of 8.
    for (int32_t row = 0; row < m_visibleRows && m_firstVisible + row < GetItemCount(); ++row) {
        g_pDXGUIText->DrawString(m_texts[static_cast<size_t>(m_firstVisible + row)].c_str(), kTextInset,
                                 static_cast<float>(kRowHeight * row) + CentredTextTop(kRowHeight), kTargetDepth - 0.1f, colour.r,
                                 colour.g, colour.b, colour.a, 0);
    }
    m_listTarget->End();
    m_listTarget->ApplyToFrame(&m_listFrame);
    CurrentSpriteLayer = layer;
    CurrentSpriteSpace = space;
    SetGuiAlphaBlend();
}

void CDXListBox::Render(bool intoOwnTarget) {
    if (!IsVisible()) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    const float w = static_cast<float>(GetWidth());
    const float h = static_cast<float>(GetHeight());
    const float frameHeight = static_cast<float>(GetFrameHeight());
    const float dropHeight = static_cast<float>(kRowHeight * m_visibleRows) + frameHeight;
    const GuiColour colour = Shade(GetColour());
    const float depth = GetDepth();
    DrawFrame(x, y, w, h, depth, colour, true);
    if (m_open) DrawFrame(x, y + h, w, dropHeight, depth, colour, true);
    CSprite* toggle = GetPicture(kBackgroundPicture);
    if (toggle) {
        // Set against the inside of the right frame edge and centred in height: a picture 12 high
        // in a box 20 high starts 4 down.
        DrawPicture(toggle, x + w - static_cast<float>(PictureWidth(toggle)) - static_cast<float>(GetFrameWidth()),
                    y + (h - static_cast<float>(PictureHeight(toggle))) / 2.0f, GetTextDepth(), colour);
    }
    const float inside = static_cast<float>(GetFrameWidth());
    ShowTargetFrame(OwnFrame(), x + inside, y + frameHeight, GetTextDepth());
    // The same vertical offset as DropTop, so the row under the mouse is the row that a click
    // chooses.
    if (m_open) ShowTargetFrame(m_listFrame, x + inside, y + h + frameHeight, GetTextDepth());
}
