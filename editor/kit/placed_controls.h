#pragma once
// Controls at given places of a window, for the entity editor's tab pages, whose rows stand
// at fixed offsets from the window's borders rather than on a moving cursor. Places are
// relative to x0 and y0 (the left and top borders); every add gives null, and adds nothing,
// without a window or when the manager's table of that kind is full.
#include <cstdint>

#include "editor/kit/pane_rows.h"

class CDXCheckBox;
class CDXImage;
class CDXListBox;
class CDXSeparator;
class CDXSliderBar;
class CDXSpinBox;
class CDXStaticText;
class CDXWindow;

class PlacedControls {
public:
    explicit PlacedControls(CDXWindow* window);
    // Places relative to another origin than the window's own borders.
    PlacedControls(CDXWindow* window, int32_t x0, int32_t y0) : m_window(window), m_x0(x0), m_y0(y0) {}

    int32_t X0() const { return m_x0; }
    int32_t Y0() const { return m_y0; }

    // White, without help group; its width shrinks to the text's.
    CDXStaticText* Text(int32_t x, int32_t y, const char16_t* text, int32_t w = 100);
    // Yellow.
    CDXStaticText* ValueText(int32_t x, int32_t y, const char16_t* text, int32_t w = 100);
    // 60 x 20, arrows 10 wide.
    CDXSpinBox* SpinBox(int32_t x, int32_t y, float value, int32_t code, SpinRange range);
    // Empty caption.
    CDXCheckBox* CheckBox(int32_t x, int32_t y, bool checked, int32_t h = 16);
    // w x 20.
    CDXListBox* ListBox(int32_t x, int32_t y, int32_t w, int32_t visibleRows);
    CDXSliderBar* Slider(int32_t x, int32_t y, int32_t w, int32_t h, SpinRange range, float value);
    // No picture.
    CDXImage* Image(int32_t x, int32_t y, int32_t w, int32_t h);
    CDXSeparator* Separator(int32_t x, int32_t y, int32_t w);

private:
    CDXWindow* m_window;
    int32_t m_x0 = 0;
    int32_t m_y0 = 0;
};
