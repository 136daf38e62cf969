// A text box's look: its text, selection and caret drawn into its own target each frame,
// shown inside the skin's frame.
#include <algorithm>

#include "basics/frame_time.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/text_box.h"

namespace {

constexpr GuiColour kSelectionColour{0.6f, 0.7f, 0.99f, 1.0f};
constexpr float kTargetDepth = 0.5f;
// The caret shows while the blink is above this, half of each second.
constexpr float kCaretShown = 0.5f;

}  // namespace

void CDXTextBox::Update() {
    CDXControl::Update();
    if (IsVisible()) DrawText(TextZoneWidth());
    // Counts down from 1, and the caret shows in the upper half; setting it to 1 on focus or a
    // click therefore shows the caret at once.
    m_caretBlink -= GetFrameTime();
    if (m_caretBlink <= 0.0f) m_caretBlink = 1.0f;
}

void CDXTextBox::DrawText(int32_t zoneWidth) {
    const int32_t zoneHeight = GetHeight() - 2 * GetFrameHeight();
    if (!g_pDXGUIText || !BeginOwnTarget(zoneWidth, zoneHeight)) return;
    const float top = CentredTextTop(static_cast<float>(zoneHeight));
    const bool editing = IsFocused() && IsEnabled();
    // Inside the target, x 0 is the left edge of the text zone, so the positions below have the
    // scroll taken off.
    const float scroll = static_cast<float>(m_scroll);
    if (editing && HasSelection()) {
        // A selection dragged to the left has its end before its anchor: anchor 5 and end 2 fill
        // the stretch from index 2 to index 5.
        const float low = static_cast<float>(ShownWidth(std::min(m_anchor, m_end)));
        const float high = static_cast<float>(ShownWidth(std::max(m_anchor, m_end)));
        FillPicture(GetPicture(kFrameCentre), low - scroll, 0.0f, high - low, static_cast<float>(GetHeight()),
                    kTargetDepth, kSelectionColour);
    }
    const GuiColour colour = Shade(GetColour());
    // When the first visible character starts at 20 and the scroll is 25, it is drawn at -5, so
    // its left part falls outside the target.
    const float firstX = static_cast<float>(ShownWidth(m_firstVisible)) - scroll;
    g_pDXGUIText->DrawString(ShownText().substr(static_cast<size_t>(m_firstVisible)).c_str(), firstX, top, kTargetDepth - 0.1f, colour.r, colour.g, colour.b,
                             colour.a, 0);
    if (editing && m_caretBlink > kCaretShown) {
        // The caret stands one pixel left of its character's edge; at index 0 without scroll that
        // would be -1, so it is held at 0.
        const float caretX = std::max(0.0f, static_cast<float>(ShownWidth(m_caret)) - scroll - 1.0f);
        g_pDXGUIText->DrawCaret(caretX, top, kTargetDepth - 0.2f, colour.r, colour.g, colour.b, colour.a);
    }
    EndOwnTarget();
}

void CDXTextBox::Render(bool intoOwnTarget) {
    if (!IsVisible()) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    const GuiColour colour = Shade(GetColour());
    DrawFrame(x, y, static_cast<float>(GetWidth()), static_cast<float>(GetHeight()), GetDepth(), colour, true);
    // The text target is set in by the frame's width and height, so the text starts inside the
    // border drawn above.
    ShowTargetFrame(OwnFrame(), x + static_cast<float>(GetFrameWidth()), y + static_cast<float>(GetFrameHeight()),
                    GetTextDepth());
}
