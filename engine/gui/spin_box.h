#pragma once
// A text box holding a number between a minimum and a maximum, with up and down arrows in its
// rightmost pixels that step it, also by repeating while held. Its flags choose two decimals
// (the point class) and an angle kept in radians but shown and typed in whole degrees while
// the degrees option is on.
#include <string>

#include "engine/gui/text_box.h"

class CDXSpinBox : public CDXTextBox {
public:
    static constexpr float kRepeatDelay = 0.5f;
    static constexpr float kRepeatInterval = 0.1f;
    static constexpr float kDegreesPerRadian = 57.295776f;

    CDXSpinBox() : CDXTextBox(ControlKind::SpinBox) {}

    // The text box's set-up, then the range, step, value and arrows; both texts show the value.
    void SetUp(int32_t arrowWidth, const char16_t* text, float minimum, float maximum, float step, float value,
               int32_t flags);
    // Its arrow pictures after the control frame.
    bool Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                bool loadSkin) override;

    // On press over the arrows, text placement elsewhere.
    int32_t GetClickMode(int32_t mouseX, int32_t mouseY) override;
    // An arrow steps the value; the text places the caret.
    void OnClick() override;
    void OnFocus() override;
    // The committed text, clamped, becomes the value.
    void OnBlur() override;
    // Reads the value from the committed text and repeats a held arrow.
    void OnActiveTick() override;
    // The text box's frame, then the arrows.
    void Render(bool intoOwnTarget) override;
    void SetValueText(const char16_t* text) override;

    // Shows the value, not clamped; broadcast while the window is the top window.
    void SetValue(float value);
    float GetValue() const { return m_value; }
    float GetMinimum() const { return m_minimum; }
    float GetMaximum() const { return m_maximum; }
    float GetStep() const { return m_step; }
    // The value as the box shows it.
    std::u16string FormatValue(float value) const;
    // The value a text stands for: a number (0 for none), degrees turned into radians.
    float ParseValue(const char16_t* text) const;

protected:
    int32_t TextZoneWidth() const override;

private:
    enum Picture { kUpArrow = kFramePieces, kDownArrow };
    bool IsAngleInDegrees() const;
    // Whether a point lies on the arrows, and on the upper one.
    bool OnArrows(int32_t x, int32_t y, bool* upper) const;
    void StepByArrow(bool up);
    void ShowValue(float value);
    void BroadcastValue() const;

    int32_t m_arrowWidth = 0;
    float m_minimum = 0.0f;
    float m_maximum = 0.0f;
    float m_step = 0.0f;
    bool m_arrowHeld = false;
    float m_repeatTimer = kRepeatDelay;
    float m_value = 0.0f;
};
