#pragma once
// The row grid every pane is built on: the window's borders as origin, a y cursor, the
// standard places, sizes and colours of labels and value controls, and the character-filter
// and spin-box codes. Every add gives null, and adds nothing, when there is no window or the
// manager's table of that kind is full; every helper that takes a control accepts null.
#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/gui/gui_colour.h"
// The picture ids of the picture buttons: kDeletePicture, kGoToPicture, kBreakLinkPicture.
#include "engine/gui/gui_skin.h"

class CDXButton;
class CDXCheckBox;
class CDXImage;
class CDXListBox;
class CDXSeparator;
class CDXSliderBar;
class CDXSpinBox;
class CDXStaticText;
class CDXTextBox;
class CDXWindow;
class CSpriteFrame;
class CVector3;

// Character filters: the classes a text box or a spin box's field accepts.
enum CharacterFilter : int32_t {
    kFilterLetters = 1,
    kFilterDigits = 2,
    kFilterPoint = 4,
    kFilterComma = 8,
    kFilterSign = 16,
    kFilterOther = 32,
    kFilterAll = 63,
};

// Spin-box codes: the filter, with the point also meaning two decimals and 128 an angle in
// radians shown in degrees.
enum SpinCode : int32_t {
    kSpinWhole = 2,
    kSpinDecimal = 6,
    kSpinSignedDecimal = 22,
    kSpinAngle = 134,
    kSpinSignedAngle = 150,
};

struct SpinRange {
    float minimum;
    float maximum;
    float step;
};
inline constexpr SpinRange kSignedRange{-99999.9f, 99999.9f, 0.1f};
inline constexpr SpinRange kUnsignedRange{0.0f, 99999.9f, 0.1f};

inline constexpr GuiColour kPaneColour{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr GuiColour kValueTextColour{1.0f, 1.0f, 0.0f, 1.0f};

struct ListItem {
    const char16_t* text;
    int32_t data;
};

class PaneRows {
public:
    static constexpr int32_t kFirstRow = 15;
    static constexpr int32_t kRowStep = 24;
    static constexpr int32_t kGroupStep = 30;
    static constexpr int32_t kLabelX = 10;
    static constexpr int32_t kAxisX = 120;
    static constexpr int32_t kValueX = 160;
    // The tab strip's height, which rows of a tab page start below.
    static constexpr int32_t kTabStripHeight = 36;

    // Rows from the first row, topOffset lower (a tab page's strip); labels carry the help
    // group, the pane's name.
    PaneRows(CDXWindow* window, const char16_t* helpGroup, int32_t topOffset = 0);

    CDXWindow* Window() const { return m_window; }
    int32_t X0() const { return m_x0; }
    int32_t Y0() const { return m_y0; }
    int32_t Y() const { return m_y; }
    int32_t LabelX() const { return kLabelX; }
    int32_t ValueX() const { return kValueX; }
    void SetY(int32_t y) { m_y = y; }
    // The cursor the scopes and the shared row builders move on.
    int32_t* Cursor() { return &m_y; }
    void Step(int32_t pixels = kRowStep) { m_y += pixels; }

    // At x0 + 10, 100 x 16, white, with the help group.
    CDXStaticText* Label(const char16_t* text);
    CDXStaticText* LabelAt(int32_t x, const char16_t* text, int32_t width = 100);
    // White, without help group, at x0 + x.
    CDXStaticText* PlainText(int32_t x, const char16_t* text, int32_t width = 100);
    // At x0 + 160, 100 x 16, yellow; null text shows "None".
    CDXStaticText* ValueText(const char16_t* text);
    CDXStaticText* ValueTextAt(int32_t x, const char16_t* text, int32_t width);
    // "X", "Y" or "Z" at x0 + 120, no help group.
    CDXStaticText* AxisLabel(const char16_t* axis);
    // At x0 + 160, 140 x 20.
    CDXTextBox* TextBox(const char16_t* text, int32_t filter = kFilterAll);
    CDXTextBox* TextBoxAt(int32_t x, const char16_t* text, int32_t width, int32_t filter = kFilterAll);
    // At x0 + 160, 60 x 20, arrows 10 wide; the text shows the value as the code formats it.
    CDXSpinBox* SpinBox(float value, int32_t code, SpinRange range = kSignedRange);
    CDXSpinBox* SpinBoxAt(int32_t x, float value, int32_t code, SpinRange range = kSignedRange);
    // At x0 + 160, 15 x 16; the caption is the row's label text.
    CDXCheckBox* CheckBox(const char16_t* caption, bool checked);
    CDXCheckBox* CheckBoxAt(int32_t x, const char16_t* caption, bool checked);
    CDXCheckBox* CheckBoxAt(int32_t x, const char16_t* caption, bool checked, int32_t width, int32_t height);
    // At x0 + 160, width x 20.
    CDXListBox* ListBox(int32_t width, int32_t visibleRows);
    CDXListBox* ListBoxAt(int32_t x, int32_t width, int32_t visibleRows);
    // 60 x 24 at x0 + x.
    CDXSliderBar* SliderAt(int32_t x, float value, SpinRange range);
    // 20 x 20 at x0 + x, showing the skin picture.
    CDXButton* PictureButton(int32_t x, const char16_t* caption, int32_t picture);
    // A captioned button at x0 + x.
    CDXButton* Button(int32_t x, int32_t w, int32_t h, const char16_t* caption);
    // At x0 + 30 on the cursor's row.
    CDXSeparator* Separator(int32_t width = 240);
    // A picture at x0 + x (takes the frame; null draws none).
    CDXImage* Image(int32_t x, int32_t w, int32_t h, CSpriteFrame* frame);

    // The group label on this row and one axis row each for X, Y and Z, 24 apart; the cursor
    // ends on the Z row. Each spin box may be null.
    struct VectorSpins {
        CDXSpinBox* x;
        CDXSpinBox* y;
        CDXSpinBox* z;
    };
    VectorSpins VectorRows(const char16_t* label, const CVector3& value, int32_t code,
                           SpinRange range = kSignedRange);

private:
    CDXWindow* m_window;
    const char16_t* m_helpGroup;
    int32_t m_x0 = 0;
    int32_t m_y0 = 0;
    int32_t m_y = 0;
};

// List boxes as the panes fill them; each does nothing for a null list.
void ResetList(CDXListBox* list, int32_t visibleRows);
void AddListItems(CDXListBox* list, std::initializer_list<ListItem> items);
void AddListItems(CDXListBox* list, std::span<const ListItem> items);
// A stored position below 0, or past the last item, leaves the selection as it is.
void SelectListPosition(CDXListBox* list, int32_t position);
void SelectListData(CDXListBox* list, int32_t data);

// Steps 4, 5 and 8 of building a pane: the window's scroll position kept, its controls
// cleared, and the position set back once the rows are in. Nothing without a window.
class PaneWindowRebuild {
public:
    explicit PaneWindowRebuild(CDXWindow* window);
    ~PaneWindowRebuild();
    PaneWindowRebuild(const PaneWindowRebuild&) = delete;
    PaneWindowRebuild& operator=(const PaneWindowRebuild&) = delete;

private:
    CDXWindow* m_window;
    int32_t m_scroll = 0;
};
