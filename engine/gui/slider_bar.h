#pragma once
// A slider: a knob along a track, horizontal or vertical, that follows the held mouse between
// the minimum and the maximum and commits its value when the button is let go.
#include "engine/gui/gui_control.h"

class CDXSliderBar : public CDXControl {
public:
    CDXSliderBar() : CDXSliderBar(ControlKind::SliderBar) {}

    // The track and knob pictures; no control frame.
    bool Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                bool loadSkin) override;
    void SetUp(float minimum, float maximum, float step, float value, bool vertical);

    // The rectangle widened on both ends by half the knob.
    bool HitTest(int32_t mouseX, int32_t mouseY) override;
    int32_t GetClickMode(int32_t, int32_t) override { return kClickOnPress; }
    void OnFocus() override;
    // Follows the held mouse; the release commits and broadcasts.
    void OnActiveTick() override;
    void Render(bool intoOwnTarget) override;
    void SetFloatValue(const float* value) override;
    // Also when either value is not a number.
    bool IsValueChanged() override { return !(m_committed == m_value); }

    // Not clamped; it is also the committed value.
    void SetValue(float value);
    float GetValue() const { return m_value; }
    float GetMinimum() const { return m_minimum; }
    float GetMaximum() const { return m_maximum; }
    bool IsVertical() const { return m_vertical; }
    // The value at a place along the slider; the minimum for a slider without a range.
    float ValueAt(int32_t mouseX, int32_t mouseY) const;
    // How far along the track the value lies, 0 to 1 (0 without a range).
    float Fraction() const;

protected:
    explicit CDXSliderBar(ControlKind kind) : CDXControl(kind) {}
    float m_minimum = 0.0f;
    float m_maximum = 0.0f;
    float m_value = 0.0f;

private:
    enum Picture { kTrackStart, kTrackMiddle, kTrackEnd, kKnob };
    int32_t KnobHalfWidth() const;

    float m_committed = 0.0f;
    float m_step = 0.0f;
    bool m_vertical = false;
};
