/*
 * Turns a height on the screen into a whole position and draws the thumb that stands for it. A
 * press inside the bar sets the drag flag in OnActiveTick; while it is set, OnDrag passes the
 * cursor's y through PositionAt to SetPosition. PositionAt and the outline drawing share the bands
 * of BandHeight, whereas the skinned thumb moves in proportion between the end pictures. SetRange,
 * SetPosition and Reposition keep the position between 0 and the range.
 */
#include "engine/gui/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_window.h"
#include "platform/framework/cursor_and_keys.h"
#include "platform/os/saturating_cast.h"

namespace {

// The skin numbers follow the Picture enum: 53 top end, 54 middle, 55 bottom end, 56 thumb.
constexpr int32_t kFirstPictureSkin = 53;

}  // namespace

bool CDXScrollBar::Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour, bool) {
    for (int picture = kTopEnd; picture <= kThumb; ++picture) {
        SetPicture(picture, MakeSkinPicture(kFirstPictureSkin + picture));
    }
    CDXControl::Create(parent, x, y, w, h, colour, false);
    SetFrameSize(0, 0);
    return true;
}

bool CDXScrollBar::HitTest(int32_t mouseX, int32_t mouseY) {
    return IsVisible() && InRectangle(mouseX, mouseY, 0, 0, GetWidth(), GetHeight());
}

void CDXScrollBar::OnActiveTick() {
    const GuiMouse mouse = GetGuiMouse();
    // Needs the button to have been up the tick before, so a held mouse that slides onto the bar
    // starts no drag.
    if (mouse.left && !mouse.previousLeft && HitTest(mouse.x, mouse.y)) m_dragging = true;
}

void CDXScrollBar::OnDrag() {
    if (!m_dragging) return;
    // The cursor may leave the bar during a drag; PositionAt then answers with the first or last
    // position.
    SetPosition(PositionAt(framework::GetCursorClientPosition().y));
}

// A range of 9 has ten positions, so a bar 220 high gives (220 - 20) / 10 = 20 pixels each. A bar
// of 20 pixels or less gives zero or a negative height, which callers must handle.
float CDXScrollBar::BandHeight() const {
    return static_cast<float>(GetHeight() - 2 * kEndMargin) / static_cast<float>(m_range + 1);
}

int32_t CDXScrollBar::PositionAt(int32_t screenY) const {
    const int32_t top = GetScreenPosition(false).y;
    if (screenY < top) return 0;
    if (screenY > top + GetHeight()) return m_range;
    const float band = BandHeight();
    // A bar too short for its bands splits at its middle.
    if (!(band > 0.0f)) return screenY < top + GetHeight() / 2 ? 0 : m_range;
    // With 20-pixel bands, 75 pixels below the top gives floor(65 / 20) = 3. In the end margins
    // the result falls outside, such as -1 at 5 pixels, and the clamp brings it back.
    const float d = std::floor(static_cast<float>(screenY - top - kEndMargin) / band);
    return std::clamp(os::TruncateToInt32(d), 0, m_range);
}

bool CDXScrollBar::SetRange(int32_t range) {
    // The range is made non-negative first, because std::clamp needs its upper bound to be no
    // lower than 0.
    m_range = std::max(range, 0);
    m_position = std::clamp(m_position, 0, m_range);
    SetEnabled(m_range > 0);
    return m_range > 0;
}

void CDXScrollBar::SetPosition(int32_t position) { m_position = std::clamp(position, 0, m_range); }

void CDXScrollBar::SetPageSize(int32_t pageSize) { m_pageSize = std::max(pageSize, 0); }

void CDXScrollBar::Reposition() {
    m_position = 0;
    m_dragging = false;
    m_depthOffset = 0.0f;
    // A list box places its own bar below its box.
    const CDXWindow* page = GetParent();
    // The move below is for the bar that a page with a tab strip holds as its own; other bars just
    // have their state reset.
    if (!page || !page->GetTabStrip() || page->GetScrollBar() != this) return;
    MoveTo(GetX(), page->GetScrollBarTop());
    SetHeight(page->GetScrollBarHeight());
}

void CDXScrollBar::Render(bool intoOwnTarget) {
    if (!IsVisible() || m_range <= 0) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    const float h = static_cast<float>(GetHeight());
    const float depth = GetDepth() + m_depthOffset;
    const GuiColour colour = Shade(GetColour());
    // At least one pixel, so the outlined thumb does not vanish or turn inside out on a short bar.
    const float band = std::max(BandHeight(), 1.0f);
    const float bandTop = y + static_cast<float>(kEndMargin) + static_cast<float>(m_position) * band;
    CSprite* top = GetPicture(kTopEnd);
    CSprite* bottom = GetPicture(kBottomEnd);
    CSprite* thumb = GetPicture(kThumb);
    if (!top || !thumb) {
        DrawOutline(x, y, static_cast<float>(GetWidth()), h, colour);
        DrawOutline(x + 2.0f, bandTop, static_cast<float>(GetWidth()) - 4.0f, band, colour);
        return;
    }
    DrawThreePieces(top, GetPicture(kMiddle), bottom, x, y, h, false, depth, colour);
    // The thumb's track runs between the two arrows, from the first position to the last.
    const float trackTop = y + static_cast<float>(PictureHeight(top));
    // With ends of 16, a thumb of 20 and a height of 220, the travel is 168; position 3 of 9 puts
    // the thumb 56 pixels below the top end. Pictures taller than the bar make it negative, and
    // the thumb then stays at the track's top.
    const float travel = h - static_cast<float>(PictureHeight(top) + PictureHeight(bottom) + PictureHeight(thumb));
    // The early return for a range of 0 keeps this division off zero.
    const float share = static_cast<float>(m_position) / static_cast<float>(m_range);
    DrawPicture(thumb, x, std::floor(trackTop + std::max(travel, 0.0f) * share), depth, colour);
}
