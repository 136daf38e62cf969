/*
 * Turns mouse positions into rows and times, and with them chooses and drags the timeline's ranges
 * and markers. TimeAt and XOf map between screen x and the visible span, and the hit tests are
 * built on them. While the button is held, an active tick starts a drag from the press point if
 * none is running, then lets it follow the mouse; releasing the button forgets the drag.
 */
#include "engine/gui/timeline.h"

#include <algorithm>

#include "engine/gui/gui_input.h"
#include "engine/gui/gui_window.h"

void CDXTimeline::SetRowCount(int32_t rows) {
    // Three rows give a height of 3 x 32 + 2 x 8 = 112. Ranges in rows cut off stay stored and
    // count again when the rows return.
    m_rowCount = std::clamp(rows, 0, kMaxRows);
    SetHeight(m_rowCount * kRowHeight + 2 * kMargin);
}

bool CDXTimeline::AddRange(int32_t row, const TimelineRange& range) {
    if (row < 0 || row >= m_rowCount) return false;
    int32_t& count = m_rangeCounts[static_cast<size_t>(row)];
    if (count >= kRangesPerRow) return false;
    m_ranges[static_cast<size_t>(row)][static_cast<size_t>(count++)] = range;
    return true;
}

void CDXTimeline::SetSpan(float start, float end) {
    m_spanStart = start;
    m_spanEnd = end;
}

void CDXTimeline::SetMarker(Marker marker, float time) { m_markers[marker] = time; }

int32_t CDXTimeline::GetRangeCount(int32_t row) const {
    return (row >= 0 && row < m_rowCount) ? m_rangeCounts[static_cast<size_t>(row)] : 0;
}

const TimelineRange* CDXTimeline::GetRange(int32_t row, int32_t index) const {
    // GetRangeCount answers 0 for a row that is not there, so every index fails here before the
    // arrays are touched.
    if (index < 0 || index >= GetRangeCount(row)) return nullptr;
    return &m_ranges[static_cast<size_t>(row)][static_cast<size_t>(index)];
}

int32_t CDXTimeline::AxisLeft() const {
    const int32_t clientX = GetParent() ? GetParent()->GetClientX() : GetScreenPosition(false).x;
    return clientX + kMargin;
}

int32_t CDXTimeline::RowsTop() const { return GetScreenPosition(false).y + kMargin; }

float CDXTimeline::TimeAt(int32_t screenX) const {
    // A width of 208 leaves an axis of 200: over a span of 0 to 10, a point 50 pixels right of
    // AxisLeft is time 2.5.
    const int32_t length = GetWidth() - kMargin;
    if (length <= 0) return m_spanStart;
    const float time = m_spanStart + static_cast<float>(screenX - AxisLeft()) / static_cast<float>(length) *
                                         (m_spanEnd - m_spanStart);
    // Points past either end give that end's time. The min and max keep the clamp's bounds in
    // order when the span runs backwards.
    return std::clamp(time, std::min(m_spanStart, m_spanEnd), std::max(m_spanStart, m_spanEnd));
}

float CDXTimeline::XOf(float time) const {
    const float span = m_spanEnd - m_spanStart;
    // An empty span would divide by zero, so every time falls on the axis start. Unlike TimeAt,
    // this does not clamp.
    if (!(span != 0.0f)) return static_cast<float>(AxisLeft());
    return static_cast<float>(AxisLeft()) + (time - m_spanStart) / span * static_cast<float>(GetWidth() - kMargin);
}

int32_t CDXTimeline::RowAt(int32_t screenY) const {
    const int32_t below = screenY - RowsTop();
    // Must come before the division, which rounds towards zero and would count a point 1 to 31
    // pixels above the rows as row 0.
    if (below < 0) return -1;
    const int32_t row = below / kRowHeight;
    return row < m_rowCount ? row : -1;
}

int32_t CDXTimeline::RangeAt(int32_t row, int32_t screenX) const {
    if (row < 0) return -1;
    const float time = TimeAt(screenX);
    // Both ends count as inside, and where ranges overlap the one added first wins.
    for (int32_t i = 0; i < GetRangeCount(row); ++i) {
        const TimelineRange& range = m_ranges[static_cast<size_t>(row)][static_cast<size_t>(i)];
        if (time >= range.start && time <= range.end) return i;
    }
    return -1;
}

void CDXTimeline::OnClick() {
    m_clicked = true;
    m_clickedRange = -1;
    const GuiMouse mouse = GetGuiMouse();
    const int32_t row = RowAt(mouse.y);
    const int32_t index = RangeAt(row, mouse.x);
    if (index >= 0) m_clickedRange = m_ranges[static_cast<size_t>(row)][static_cast<size_t>(index)].id;
}

void CDXTimeline::StartDrag(int32_t mouseX, int32_t mouseY) {
    const int32_t rowsTop = RowsTop();
    const int32_t rowsBottom = rowsTop + m_rowCount * kRowHeight;
    const auto onMarker = [mouseX, this](Marker marker) {
        const float x = XOf(m_markers[marker]);
        // A marker is held by the 8 pixels up to its line: one at x 140 answers from 132 to 140.
        return static_cast<float>(mouseX) >= x - static_cast<float>(kMargin) && static_cast<float>(mouseX) <= x;
    };
    const bool aboveRows = mouseY >= rowsTop - kMargin && mouseY < rowsTop;
    const bool belowRows = mouseY >= rowsBottom && mouseY < rowsBottom + kMargin;
    // When both markers stand at the same place, the start marker is the one taken.
    if (aboveRows && onMarker(kStartMarker)) {
        m_drag = Drag::StartMarker;
    } else if (aboveRows && onMarker(kEndMarker)) {
        m_drag = Drag::EndMarker;
    } else if (belowRows && onMarker(kThirdMarker)) {
        m_drag = Drag::ThirdMarker;
    } else {
        const int32_t row = RowAt(mouseY);
        const int32_t index = RangeAt(row, mouseX);
        if (index < 0) return;
        const TimelineRange& range = m_ranges[static_cast<size_t>(row)][static_cast<size_t>(index)];
        m_drag = Drag::Range;
        m_draggedRow = row;
        m_draggedRange = index;
        m_dragPressX = mouseX;
        // The times at the press are kept so that FollowDrag can work from them on each tick
        // without adding up rounding.
        m_dragStartTime = range.start;
        m_dragEndTime = range.end;
    }
}

void CDXTimeline::FollowDrag(int32_t mouseX) {
    switch (m_drag) {
        case Drag::StartMarker: m_markers[kStartMarker] = TimeAt(mouseX); break;
        case Drag::EndMarker: m_markers[kEndMarker] = TimeAt(mouseX); break;
        case Drag::ThirdMarker: m_markers[kThirdMarker] = TimeAt(mouseX); break;
        case Drag::Range: {
            const int32_t length = std::max(1, GetWidth() - kMargin);
            // On an axis of 200 over a span of 10, 50 pixels move a range of 2 to 4 to 4.5 to 6.5.
            // Its length stays, and it may leave the span, while markers are held inside by
            // TimeAt.
            const float moved =
                static_cast<float>(mouseX - m_dragPressX) / static_cast<float>(length) * (m_spanEnd - m_spanStart);
            TimelineRange& range = m_ranges[static_cast<size_t>(m_draggedRow)][static_cast<size_t>(m_draggedRange)];
            range.start = m_dragStartTime + moved;
            range.end = m_dragEndTime + moved;
            break;
        }
        case Drag::None: break;
    }
}

void CDXTimeline::OnActiveTick() {
    const GuiMouse mouse = GetGuiMouse();
    if (!mouse.left) {
        m_drag = Drag::None;
        m_draggedRow = m_draggedRange = -1;
        return;
    }
    // The button must have been down on the previous tick too, so a drag begins one tick after the
    // press at the earliest.
    if (!mouse.previousLeft || !IsEnabled() || !IsFocused()) return;
    // The press point decides what is taken, even if the mouse has moved on since.
    if (m_drag == Drag::None) StartDrag(mouse.pressX, mouse.pressY);
    FollowDrag(mouse.x);
}
