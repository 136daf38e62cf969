#pragma once
// The row controls the node panes add at other places or sizes than PaneRows' standard ones, on
// the same row and origin. Each gives null, and adds nothing, without a window or when the
// manager's table is full.
#include <cstdint>
#include <string>

class CDXButton;
class CDXGroupBox;
class CDXListBox;
class CDXSeparator;
class CDXStaticText;
class CDXTextBox;
class PaneRows;
struct GuiColour;

// A white label w wide at x0 + x; helpGroup null for none.
CDXStaticText* LabelAt(PaneRows& rows, int32_t x, int32_t w, const char16_t* text, const char16_t* helpGroup);
// A yellow value text w x 16 at x0 + 160.
CDXStaticText* ValueTextOf(PaneRows& rows, int32_t w, const char16_t* text);
// A text box w x 20 at x0 + 160, every character allowed.
CDXTextBox* TextBoxOf(PaneRows& rows, int32_t w, const char16_t* text);
CDXListBox* ListBoxOf(PaneRows& rows, int32_t w, int32_t h, int32_t visibleRows);
// A size x size button at x0 + x showing the skin picture.
CDXButton* SmallPictureButton(PaneRows& rows, int32_t x, int32_t size, const char16_t* caption, int32_t picture);
CDXSeparator* SeparatorAt(PaneRows& rows, int32_t x, int32_t w);
// At x0 + x and the window's y given.
CDXGroupBox* GroupBoxAt(PaneRows& rows, int32_t x, int32_t y, int32_t w, int32_t h, const GuiColour& colour);

// A definition's or object's name as the panes copy it: at most 63 characters; empty for null.
std::u16string ShownName(const char16_t* name);
