#pragma once
// Controls on a PaneRows' current row at a place or size other than the standard ones, and
// the row grid's sliders and group boxes. Like the standard adds, each gives null and adds
// nothing without a window or when the manager's table is full.
#include <cstdint>

class CDXGroupBox;
class CDXListBox;
class CDXSliderBar;
class CDXStaticText;
class PaneRows;

// A label at x0 + x without a help group, w wide at most.
CDXStaticText* PlainLabel(PaneRows& rows, int32_t x, const char16_t* text, int32_t w = 100);
// A yellow value text at x0 + 160, w wide at most; null text shows "None".
CDXStaticText* ValueTextOfWidth(PaneRows& rows, int32_t w, const char16_t* text);
// A list box at x0 + 160 of that size, reset to resetRows rows.
CDXListBox* SizedListBox(PaneRows& rows, int32_t w, int32_t h, int32_t visibleRows, int32_t resetRows);
// A horizontal slider at x0 + 160.
CDXSliderBar* Slider(PaneRows& rows, int32_t w, int32_t h, float minimum, float maximum, float step, float value);
// A box at x0 + x from row y down to the rows' cursor.
CDXGroupBox* GroupBoxDownToCursor(PaneRows& rows, int32_t x, int32_t y, int32_t w, float grey);
