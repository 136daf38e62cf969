#pragma once
// The row grid of the map-element panes, whose columns differ from pane to pane: labels, axis
// labels, values and picture buttons each at the pane's own x, the rest as PaneRows has it.
// Every add gives null, and adds nothing, without a window or with the manager's table full.
#include <cstdint>

#include "editor/kit/pane_rows.h"

class CDXGroupBox;
class CDXSeparator;
class CDXSliderBar;

struct RowColumns {
    int32_t label = PaneRows::kLabelX;
    int32_t axis = PaneRows::kAxisX;
    int32_t value = PaneRows::kValueX;
    int32_t picture = 280;
};

// The axis captions of a vector's rows.
struct AxisNames {
    const char16_t* x;
    const char16_t* y;
    const char16_t* z;
};
inline constexpr AxisNames kXYZ{u"X", u"Y", u"Z"};
inline constexpr AxisNames kYawPitchRoll{u"Yaw", u"Pitch", u"Roll"};

class ElementRows {
public:
    ElementRows(CDXWindow* window, const char16_t* helpGroup, RowColumns columns = {});

    CDXWindow* Window() const { return m_rows.Window(); }
    const RowColumns& Columns() const { return m_columns; }
    int32_t LabelX() const { return m_columns.label; }
    int32_t ValueX() const { return m_columns.value; }
    int32_t Y() const { return m_rows.Y(); }
    int32_t* Cursor() { return m_rows.Cursor(); }
    void Step(int32_t pixels = PaneRows::kRowStep) { m_rows.Step(pixels); }

    // At the label column (or x0 + x), with the help group.
    CDXStaticText* Label(const char16_t* text, int32_t width = 100);
    CDXStaticText* LabelAt(int32_t x, const char16_t* text, int32_t width = 100);
    // White, without help group, at x0 + x.
    CDXStaticText* PlainText(int32_t x, const char16_t* text, int32_t width = 100);
    CDXStaticText* AxisLabel(const char16_t* axis);
    // Yellow at the value column; null text shows "None".
    CDXStaticText* ValueText(const char16_t* text, int32_t width = 100);
    CDXTextBox* TextBox(const char16_t* text, int32_t width = 140);
    CDXTextBox* TextBoxAt(int32_t x, const char16_t* text, int32_t width, int32_t filter = kFilterAll);
    CDXSpinBox* SpinBox(float value, int32_t code, SpinRange range = kSignedRange);
    CDXSpinBox* SpinBoxAt(int32_t x, float value, int32_t code, SpinRange range);
    CDXCheckBox* CheckBox(const char16_t* caption, bool checked, int32_t width = 15, int32_t height = 16);
    CDXCheckBox* CheckBoxAt(int32_t x, const char16_t* caption, bool checked, int32_t width = 15, int32_t height = 16);
    CDXListBox* ListBox(int32_t width, int32_t visibleRows);
    CDXListBox* ListBoxAt(int32_t x, int32_t width, int32_t visibleRows);
    // A colour channel: 60 x 24 at the value column, 0..1 by 0.01.
    CDXSliderBar* Slider(float value);
    // 60 x 24 at x0 + x.
    CDXSliderBar* SliderAt(int32_t x, float value, SpinRange range);
    // At the picture column.
    CDXButton* PictureButton(const char16_t* caption, int32_t picture, int32_t size = 20);
    CDXButton* Button(int32_t x, int32_t w, int32_t h, const char16_t* caption);
    // A picture-less image, dy below the row.
    CDXImage* EmptyImage(int32_t x, int32_t dy, int32_t w, int32_t h);
    // Takes the frame over (null: no picture), framed, dy below the row.
    CDXImage* Picture(int32_t x, int32_t dy, int32_t w, int32_t h, CSpriteFrame* frame);
    // The skin's swatch 100 x 16 tinted in the colour, dy below the row.
    CDXImage* Swatch(int32_t x, int32_t dy, const float* rgb);
    // At x0 + 30, 240 wide.
    CDXSeparator* Separator();
    CDXGroupBox* GroupBox(int32_t y, int32_t height);

    // The group label on this row and one axis row each, 24 apart; the cursor ends on the last.
    PaneRows::VectorSpins VectorRows(const char16_t* label, const CVector3& value, int32_t code,
                                     SpinRange range = kSignedRange, AxisNames axes = kXYZ, int32_t labelWidth = 100);
    // The axis rows alone, under a group label the caller placed.
    PaneRows::VectorSpins AxisRows(const CVector3& value, int32_t code, SpinRange range = kSignedRange,
                                   AxisNames axes = kXYZ);

private:
    // The grid's origin, cursor and controls at x0 + x; this class adds the pane's own columns.
    PaneRows m_rows;
    RowColumns m_columns;
};
