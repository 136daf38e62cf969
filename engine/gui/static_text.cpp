/*
 * Draws a caption in two steps that share the control's own target. Update picks the normal or the
 * hover colour, asks the manager for the help text while the mouse is on the caption, and draws
 * the text into the target; Render then places that target on the screen. The mouse test leaves
 * out points on a visible tab strip, as the tabs cover the page's text.
 */
#include "engine/gui/static_text.h"

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/tab_strip.h"
#include "platform/os/text_cut.h"

namespace {

// A text row stands 16 high beside the 20-high boxes of its row: drawn this much lower, its
// line is level with theirs.
constexpr float kDrawnLower = 2.0f;

}  // namespace

void CDXStaticText::SetUp(const char16_t* text, int32_t style, int32_t helpRecord, GuiColour hoverColour) {
    os::CopyCutUtf16(m_text, text);
    m_style = style;
    m_helpRecord = helpRecord;
    m_hoverColour = hoverColour;
}

void CDXStaticText::SetText(const char16_t* text) { os::CopyCutUtf16(m_text, text); }

namespace {

// The tabs lie over the page's text: the mouse there is on them.
bool IsOnTabStrip(const CDXWindow& window, int32_t x, int32_t y) {
    const CDXTabStrip* strip = window.GetPages();
    if (!strip || !strip->IsVisible() || strip->IsBarHidden()) return false;
    const GuiScreenPoint at = strip->GetScreenPosition(false);
    return x >= at.x && x <= at.x + strip->GetWidth() && y >= at.y && y <= at.y + strip->GetHeight();
}

}  // namespace

bool CDXStaticText::IsMouseOnText() const {
    const CDXWindow* window = GetParent();
    if (!window) return false;
    const GuiMouse mouse = GetGuiMouse();
    // Both edges count, so a client area at x 10 and 100 wide takes the mouse from 10 to 110.
    const bool inClient = mouse.x >= window->GetClientX() && mouse.x <= window->GetClientX() + window->GetClientWidth() &&
                          mouse.y >= window->GetClientY() && mouse.y <= window->GetClientY() + window->GetClientHeight();
    return inClient && !IsOnTabStrip(*window, mouse.x, mouse.y) &&
           InRectangle(mouse.x, mouse.y, 0, 0, GetWidth(), GetHeight());
}

void CDXStaticText::Update() {
    CDXControl::Update();
    // Starting from the normal colour each frame lets the hover colour go once the mouse leaves.
    m_drawingColour = GetColour();
    if (IsEnabled() && IsMouseOnText()) {
        m_drawingColour = m_hoverColour;
        // A negative record, the default, means no help.
        if (m_helpRecord >= 0 && g_pDXGUIManager) g_pDXGUIManager->ShowHelpRecord(m_helpRecord);
    }
    // EndOwnTarget is reached only when BeginOwnTarget has succeeded; without the text renderer no
    // target is begun.
    if (!IsVisible() || !g_pDXGUIText || !BeginOwnTarget(GetWidth(), GetHeight())) return;
    const GuiColour colour = Shade(m_drawingColour);
    const float top = CentredTextTop(static_cast<float>(GetHeight()), (m_style & kGUITextLarge) != 0);
    g_pDXGUIText->DrawString(m_text, 0.0f, top, 0.5f, colour.r, colour.g, colour.b, colour.a,
                             static_cast<uint16_t>(m_style));
    EndOwnTarget();
}

void CDXStaticText::Render(bool intoOwnTarget) {
    if (!IsVisible()) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    // A caption whose screen y is 40 is shown at 42.
    ShowTargetFrame(OwnFrame(), static_cast<float>(at.x), static_cast<float>(at.y) + kDrawnLower, GetTextDepth());
}
