// A timeline's look: its rows, ranges and markers in screen lines, the ranges' captions in
// the GUI text.
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/timeline.h"

namespace {

constexpr GuiColour kMarkerColour{1.0f, 0.8f, 0.2f, 1.0f};
// Leaves 4 pixels above and below, so a range is an outline 24 high in its row of 32.
constexpr float kRangeInset = 4.0f;

}  // namespace

// Works in screen coordinates throughout: XOf and RowsTop answer for the control on screen, and
// shift and shiftY carry their results into the target. Both are 0 when drawing straight to the
// screen.
void CDXTimeline::Render(bool intoOwnTarget) {
    if (!IsVisible()) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    // Drawn where the hit tests look, moved with the control when into a target.
    const float shift = static_cast<float>(at.x - GetScreenPosition(false).x);
    const float shiftY = static_cast<float>(at.y - GetScreenPosition(false).y);
    const float left = static_cast<float>(at.x);
    const float right = left + static_cast<float>(GetWidth());
    const float rowsTop = static_cast<float>(RowsTop()) + shiftY;
    const GuiColour colour = Shade(GetColour());
    // One line more than there are rows, to close the last one; with no rows a single line
    // remains.
    for (int32_t row = 0; row <= m_rowCount; ++row) {
        const float y = rowsTop + static_cast<float>(row * kRowHeight);
        DrawGuiLine(left, y, right, y, colour);
    }
    for (int32_t row = 0; row < m_rowCount; ++row) {
        const float top = rowsTop + static_cast<float>(row * kRowHeight) + kRangeInset;
        const float height = static_cast<float>(kRowHeight) - 2.0f * kRangeInset;
        for (int32_t i = 0; i < GetRangeCount(row); ++i) {
            const TimelineRange& range = m_ranges[static_cast<size_t>(row)][static_cast<size_t>(i)];
            // The same mapping as the hit tests use, so an outline covers the times that RangeAt
            // finds.
            const float x1 = XOf(range.start) + shift;
            const float x2 = XOf(range.end) + shift;
            DrawOutline(x1, top, x2 - x1, height, colour);
            if (g_pDXGUIText && !range.caption.empty()) {
                g_pDXGUIText->DrawString(range.caption.c_str(), x1 + 2.0f, top + 2.0f, GetTextDepth(), colour.r,
                                         colour.g, colour.b, colour.a, 0);
            }
        }
    }
    const float rowsBottom = rowsTop + static_cast<float>(m_rowCount * kRowHeight);
    for (const Marker marker : {kStartMarker, kEndMarker}) {
        const float x = XOf(m_markers[marker]) + shift;
        // The 8 pixels above the rows are the strip where StartDrag looks for these two markers;
        // the line goes on down through the rows.
        DrawGuiLine(x, rowsTop - static_cast<float>(kMargin), x, rowsBottom, kMarkerColour);
    }
    const float third = XOf(m_markers[kThirdMarker]) + shift;
    // Only below the rows, in the strip where StartDrag looks for the third marker.
    DrawGuiLine(third, rowsBottom, third, rowsBottom + static_cast<float>(kMargin), kMarkerColour);
}
