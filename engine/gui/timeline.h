#pragma once
// An editor of time ranges in rows: the visible span of time across the control, three
// markers (a start, an end and a third below the rows) and up to 64 ranges a row, each
// dragged along its row or chosen by a click. Its owner fills the rows.
#include <array>
#include <string>

#include "engine/gui/slider_bar.h"

struct TimelineRange {
    int32_t id = -1;
    float start = 0.0f;
    float end = 0.0f;
    // What the owner shows on the range, and a value of its own.
    std::u16string caption;
    int32_t userValue = 0;
};

class CDXTimeline : public CDXSliderBar {
public:
    static constexpr int kMaxRows = 8;
    static constexpr int kRangesPerRow = 64;
    static constexpr int32_t kRowHeight = 32;
    // The axis starts this far right of the client area; rows this far below the top.
    static constexpr int32_t kMargin = 8;

    enum class Drag : int32_t { None = 0, StartMarker = 1, EndMarker = 2, ThirdMarker = 3, Range = 4 };
    enum Marker { kStartMarker, kEndMarker, kThirdMarker };

    CDXTimeline() : CDXSliderBar(ControlKind::Timeline) {}

    // Rows beyond 8 are not kept; the height becomes rows x 32 + 16.
    void SetRowCount(int32_t rows);
    // False when the row is not there or full.
    bool AddRange(int32_t row, const TimelineRange& range);
    void SetSpan(float start, float end);
    void SetMarker(Marker marker, float time);

    // Chooses the range under the mouse.
    void OnClick() override;
    // Starts, follows and ends the drags of markers and ranges.
    void OnActiveTick() override;
    void Render(bool intoOwnTarget) override;
    bool IsValueChanged() override { return false; }

    int32_t GetRowCount() const { return m_rowCount; }
    int32_t GetRangeCount(int32_t row) const;
    const TimelineRange* GetRange(int32_t row, int32_t index) const;
    float GetMarker(Marker marker) const { return m_markers[marker]; }
    int32_t GetClickedRange() const { return m_clickedRange; }
    Drag GetDrag() const { return m_drag; }
    // The time at a screen x, and back.
    float TimeAt(int32_t screenX) const;
    float XOf(float time) const;

private:
    int32_t AxisLeft() const;
    int32_t RowsTop() const;
    // The row under a screen y, or -1.
    int32_t RowAt(int32_t screenY) const;
    // The index of the range under the point in its row, or -1.
    int32_t RangeAt(int32_t row, int32_t screenX) const;
    void StartDrag(int32_t mouseX, int32_t mouseY);
    void FollowDrag(int32_t mouseX);

    float m_spanStart = 0.0f;
    float m_spanEnd = 1.0f;
    std::array<float, 3> m_markers{};
    Drag m_drag = Drag::None;
    int32_t m_clickedRange = -1;
    int32_t m_rowCount = 0;
    std::array<std::array<TimelineRange, kRangesPerRow>, kMaxRows> m_ranges{};
    std::array<int32_t, kMaxRows> m_rangeCounts{};
    int32_t m_draggedRow = -1;
    int32_t m_draggedRange = -1;
    int32_t m_dragPressX = 0;
    float m_dragStartTime = 0.0f;
    float m_dragEndTime = 0.0f;
};
