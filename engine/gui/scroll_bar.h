#pragma once
// A vertical scroll bar of a window or a list box: positions 0 to its range, chosen by
// dragging along it in bands, one band per position. A range of 0 disables and hides it.
#include "engine/gui/gui_control.h"

class CDXScrollBar : public CDXControl {
public:
    // The pixels above the first band and below the last.
    static constexpr int32_t kEndMargin = 10;

    CDXScrollBar() : CDXControl(ControlKind::ScrollBar) {}

    // Without the control frame; the ends, middle and thumb come from the skin.
    bool Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                bool loadSkin) override;
    // The plain rectangle; visible required.
    bool HitTest(int32_t mouseX, int32_t mouseY) override;
    int32_t GetClickMode(int32_t, int32_t) override { return kClickOnRelease; }
    // A press on the bar starts its drag.
    void OnActiveTick() override;
    // While dragging: the band under the system cursor becomes the position.
    void OnDrag() override;
    void Render(bool intoOwnTarget) override;

    // At least 0; the position is clamped to it; enabled while above 0, which is returned.
    bool SetRange(int32_t range);
    // Clamped to 0..range.
    void SetPosition(int32_t position);
    void SetPageSize(int32_t pageSize);
    // Back to the top, not dragging, at the control's own depth; the own bar of a tab page also
    // goes to the page's client band, below the strip and above the button bar.
    void Reposition();
    void SetDepthOffset(float offset) { m_depthOffset = offset; }

    int32_t GetRange() const { return m_range; }
    int32_t GetPosition() const { return m_position; }
    int32_t GetPageSize() const { return m_pageSize; }
    float GetDepthOffset() const { return m_depthOffset; }
    bool IsDragging() const { return m_dragging; }
    // The position whose band holds a y on the screen.
    int32_t PositionAt(int32_t screenY) const;

private:
    enum Picture { kTopEnd, kMiddle, kBottomEnd, kThumb };
    // The height of one band; at least a pixel's worth is never assumed.
    float BandHeight() const;

    int32_t m_range = 0;
    int32_t m_pageSize = 0;
    int32_t m_position = 0;
    bool m_dragging = false;
    float m_depthOffset = 0.0f;
};
