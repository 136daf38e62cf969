// Rows as data: a table builds the same controls on either row grid, at the grid's columns or a
// row's own x, keeps each in its record slot, leaves out the rows its source refuses, and fills
// the built controls from another source.
#include <tuple>

#include <gtest/gtest.h>

#include "editor/kit/element_rows.h"
#include "editor/kit/row_table.h"
#include "engine/gui/button.h"
#include "engine/gui/check_box.h"
#include "engine/gui/list_box.h"
#include "engine/gui/slider_bar.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/text_box.h"
#include "tests/editor/pane_host.h"

namespace {

using testsupport::ControlFacts;
using testsupport::ControlsOf;

// Typed tests build controls from constexpr row tables, then compare both the window's contents
// and a record of control pointers with what the table asks for. Lamp is the data source that the
// rows' lambdas read, and each row names through a pointer to member the record slot its control
// goes to. AddTableRows walks a table in order, moving the grid's cursor down by a row's step
// before placing the row. FillTableRows takes no grid: it reaches the controls only through the
// record, so it needs the same table and the record that AddTableRows filled. The two grid types
// must meet the same expected positions.
struct Lamp {
    const char16_t* name;
    int32_t kind;
    CVector3 place;
    float reach;
    bool lit;
};

// The slots start null, so a test can tell a row that was built from one that was left out. A
// vector row fills the three pointers of place at once, while the other slots take one control
// each.
struct LampControls {
    CDXTextBox* name = nullptr;
    CDXListBox* kind = nullptr;
    PaneRows::VectorSpins place{};
    CDXSpinBox* reach = nullptr;
    CDXCheckBox* lit = nullptr;
    CDXStaticText* maker = nullptr;
    CDXButton* reset = nullptr;
    CDXSliderBar* glow = nullptr;
};

using LampRow = TableRow<LampControls, Lamp>;

// The data numbers differ from the indexes on purpose of kListChoice-style lookup: 4 is item 0, 7
// is item 1 and 9 is item 2, so selecting by data can't be mistaken for selecting by index.
constexpr ListItem kLampKinds[] = {{u"Wall", 4}, {u"Floor", 7}, {u"Desk", 9}};

// A row without a step stays on the line of the row before it, as Reset does beside Maker. A row
// without an x uses the grid's columns, 10 for the label and 160 for the control. The lambdas
// capture nothing and read only the Lamp they are given, which lets one table serve for both
// building and filling. Reach is the one row with a condition: it is refused when the kind is 9.
// Unsaved is a bare label and names no slot.
constexpr LampRow kLampRows[] = {
    {.caption = u"Name", .kind = RowKind::kText, .x = 120, .width = 120, .format = kFilterAll,
     .text = [](const Lamp& lamp) { return lamp.name; }, .textBox = &LampControls::name},
    {.caption = u"Kind", .kind = RowKind::kList, .step = 30, .width = 100, .items = kLampKinds,
     .choice = ListChoice::kByData, .selected = [](const Lamp& lamp) { return lamp.kind; },
     .list = &LampControls::kind},
    {.caption = u"Place", .kind = RowKind::kVector, .step = 40, .labelWidth = 120, .format = kSpinSignedDecimal,
     .axes = kYawPitchRoll, .vector = [](const Lamp& lamp) { return lamp.place; }, .spins = &LampControls::place},
    {.caption = u"Reach", .kind = RowKind::kSpin, .step = 30, .labelX = 30, .range = kUnsignedRange,
     .when = [](const Lamp& lamp) { return lamp.kind != 9; }, .number = [](const Lamp& lamp) { return lamp.reach; },
     .spin = &LampControls::reach},
    {.caption = u"Lit", .kind = RowKind::kCheck, .step = 30, .boxCaption = u"Switched On",
     .checked = [](const Lamp& lamp) { return lamp.lit; }, .check = &LampControls::lit},
    {.caption = u"Unsaved", .kind = RowKind::kPlain, .step = 24, .x = 200, .width = 60},
    {.caption = u"Maker", .kind = RowKind::kValue, .step = 24, .shown = &LampControls::maker},
    {.caption = u"Reset", .kind = RowKind::kButton, .x = 220, .width = 80, .button = &LampControls::reset},
    {.caption = u"Glow", .kind = RowKind::kSlider, .step = 24, .range = {0.0f, 10.0f, 0.5f},
     .number = [](const Lamp& lamp) { return lamp.reach / 4.0f; }, .slider = &LampControls::glow},
};

// Kind 4 passes the condition of the Reach row, so this lamp gets every row of the table. Its
// reach of 12 also gives the Glow slider 12 / 4 = 3.
const Lamp kWallLamp{u"Lamp_1", 4, CVector3(1.5f, -2.0f, 3.25f), 12.0f, true};

// The body is empty because the fixture exists only to carry the grid type. Its base class depends
// on that type, which is why the tests reach Windows() through this->.
template <typename Grid>
class RowTableOnGrid : public zovk::test::PaneHost {};

using Grids = ::testing::Types<PaneRows, ElementRows>;
// Each TYPED_TEST below runs once for every type in Grids, so an expectation written here has to
// hold for both grids.
TYPED_TEST_SUITE(RowTableOnGrid, Grids);

// Checks the whole table control by control in creation order, a label before the control beside
// it, and then the record's slots and the final cursor.
TYPED_TEST(RowTableOnGrid, EachRowLiesAtItsStepAndColumnAndKeepsItsControl) {
    CDXWindow* window = this->Windows().ElementPaneWindow;
    TypeParam rows(window, u"Lamp");
    LampControls kept;
    AddTableRows(rows, kLampRows, kept, kWallLamp);

    const int32_t x0 = window->GetLeftBorderWidth();
    const int32_t y0 = window->GetTopBorderHeight() + PaneRows::kFirstRow;
    // Positions are relative to the window's content origin, x0 and y0. A w of -1 means the width
    // is not compared, as for the labels.
    struct Expected {
        ControlKind kind;
        const char16_t* caption;
        const char16_t* value;
        int32_t x, y, w;
    };
    using enum ControlKind;
    // The y values are running sums of the steps: Kind is at 30 and Place at 30 + 40 = 70. The
    // axes of Place follow 24 apart at 70, 94 and 118, and the cursor stays on the last of them,
    // so Reach comes at 118 + 30 = 148. The Maker row shows "None" as its value when built.
    const Expected expected[] = {
        {StaticText, u"Name", u"", 10, 0, -1},      {TextBox, u"", u"Lamp_1", 120, 0, 120},
        {StaticText, u"Kind", u"", 10, 30, -1},     {ListBox, u"", u"Wall", 160, 30, 100},
        {StaticText, u"Place", u"", 10, 70, -1},    {StaticText, u"Yaw", u"", 120, 70, -1},
        {SpinBox, u"", u"1.50", 160, 70, 60},       {StaticText, u"Pitch", u"", 120, 94, -1},
        {SpinBox, u"", u"-2.00", 160, 94, 60},      {StaticText, u"Roll", u"", 120, 118, -1},
        {SpinBox, u"", u"3.25", 160, 118, 60},      {StaticText, u"Reach", u"", 30, 148, -1},
        {SpinBox, u"", u"12.00", 160, 148, 60},     {StaticText, u"Lit", u"", 10, 178, -1},
        {CheckBox, u"Switched On", u"1", 160, 178, 15}, {StaticText, u"Unsaved", u"", 200, 202, -1},
        {StaticText, u"Maker", u"", 10, 226, -1},   {StaticText, u"None", u"", 160, 226, -1},
        {Button, u"Reset", u"", 220, 226, 80},
        {StaticText, u"Glow", u"", 10, 250, -1},    {SliderBar, u"", u"3", 160, 250, 60},
    };
    const std::vector<ControlFacts> controls = ControlsOf(window);
    // The loop indexes expected by the position in controls, so a differing count has to stop the
    // test here.
    ASSERT_EQ(controls.size(), std::size(expected));
    for (size_t i = 0; i < controls.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(controls[i].kind, e.kind) << i;
        EXPECT_EQ(controls[i].caption, e.caption) << i;
        EXPECT_EQ(controls[i].value, e.value) << i;
        EXPECT_EQ(controls[i].x, x0 + e.x) << i;
        EXPECT_EQ(controls[i].y, y0 + e.y) << i;
        if (e.w >= 0) {
            EXPECT_EQ(controls[i].w, e.w) << i;
        }
    }
    // The cursor rests on the last row, Glow at 250, and not below it. Rows added afterwards must
    // bring their own step.
    EXPECT_EQ(rows.Y(), y0 + 250);
    EXPECT_NE(kept.maker, nullptr);
    EXPECT_NE(kept.reset, nullptr);
    ASSERT_NE(kept.glow, nullptr);
    EXPECT_FLOAT_EQ(kept.glow->GetValue(), 3.0f);
    ASSERT_NE(kept.name, nullptr);
    ASSERT_NE(kept.kind, nullptr);
    // The wall lamp's kind 4 is the data of the first list item, hence index 0.
    EXPECT_EQ(kept.kind->GetSelectedIndex(), 0);
    ASSERT_NE(kept.place.z, nullptr);
    EXPECT_FLOAT_EQ(kept.place.z->GetValue(), 3.25f);
    ASSERT_NE(kept.reach, nullptr);
    ASSERT_NE(kept.lit, nullptr);
    EXPECT_TRUE(kept.lit->IsChecked());
}

// Uses a lamp of kind 9, the one the Reach row refuses. The refused row must add neither its step
// nor a control.
TYPED_TEST(RowTableOnGrid, ARowTheSourceRefusesTakesNeitherPlaceNorSlot) {
    CDXWindow* window = this->Windows().ElementPaneWindow;
    TypeParam rows(window, u"Lamp");
    LampControls kept;
    const Lamp desk{u"Desk_1", 9, CVector3(0, 0, 0), 5.0f, false};
    AddTableRows(rows, kLampRows, kept, desk);
    EXPECT_EQ(kept.reach, nullptr);
    // Data 9 belongs to the third list item, so index 2 shows the lookup goes by data.
    EXPECT_EQ(kept.kind->GetSelectedIndex(), 2);
    const int32_t y0 = window->GetTopBorderHeight() + PaneRows::kFirstRow;
    // "Lit" comes 30 below the last axis row, as "Reach" would have.
    EXPECT_EQ(testsupport::FactsOf(*kept.lit).y, y0 + 148);
    EXPECT_FALSE(kept.lit->IsChecked());
}

// Builds with one lamp and fills with another. The new values must show up in the controls already
// built, since the record's pointers are the only link between the two calls.
TYPED_TEST(RowTableOnGrid, FillingShowsAnotherSourceInTheBuiltControls) {
    TypeParam rows(this->Windows().ElementPaneWindow, u"Lamp");
    LampControls kept;
    AddTableRows(rows, kLampRows, kept, kWallLamp);
    const Lamp moved{u"Lamp_2", 7, CVector3(-4.0f, 5.0f, 6.0f), 30.0f, false};
    FillTableRows(kLampRows, kept, moved);
    EXPECT_EQ(std::u16string(kept.name->GetText()), u"Lamp_2");
    EXPECT_FLOAT_EQ(kept.place.x->GetValue(), -4.0f);
    EXPECT_FLOAT_EQ(kept.place.y->GetValue(), 5.0f);
    EXPECT_FLOAT_EQ(kept.reach->GetValue(), 30.0f);
    EXPECT_FALSE(kept.lit->IsChecked());
}

// The y is that of the full table, but without a border height, as there is no window to take one
// from.
TYPED_TEST(RowTableOnGrid, WithoutAWindowTheCursorStillMovesAndSlotsStayNull) {
    TypeParam rows(nullptr, u"Lamp");
    LampControls kept;
    AddTableRows(rows, kLampRows, kept, kWallLamp);
    EXPECT_EQ(rows.Y(), PaneRows::kFirstRow + 250);
    EXPECT_EQ(kept.name, nullptr);
    EXPECT_EQ(kept.place.x, nullptr);
    // Nothing is expected of this call beyond its return: filling has to pass over slots that are
    // null.
    FillTableRows(kLampRows, kept, kWallLamp);
}

}  // namespace

namespace {

// A check box row of its own size, beside one of the grids' 15 x 16.
constexpr LampRow kSwitchRows[] = {
    {.caption = u"Lit", .kind = RowKind::kCheck, .checked = [](const Lamp& lamp) { return lamp.lit; },
     .check = &LampControls::lit, .boxWidth = 60, .boxHeight = 20},
    {.caption = u"Spare", .kind = RowKind::kCheck, .step = 30},
};

// The Spare row gives no size, no source function and no slot, so its box can be found only
// through the window's list of controls.
TYPED_TEST(RowTableOnGrid, ACheckBoxRowTakesItsOwnSizeAndTheOthersTheGridsOwn) {
    CDXWindow* window = this->Windows().ElementPaneWindow;
    TypeParam rows(window, u"Lamp");
    LampControls kept;
    AddTableRows(rows, kSwitchRows, kept, kWallLamp);

    std::vector<ControlFacts> boxes;
    // Each check box row also puts a caption label in the window, so the boxes are picked out by
    // kind.
    for (const ControlFacts& control : ControlsOf(window)) {
        if (control.kind == ControlKind::CheckBox) boxes.push_back(control);
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].control, kept.lit);
    EXPECT_EQ(boxes[0].value, u"1");
    EXPECT_EQ(std::pair(boxes[0].w, boxes[0].h), std::pair(60, 20));
    EXPECT_EQ(std::pair(boxes[1].w, boxes[1].h), std::pair(15, 16));
}

}  // namespace

namespace {

// Controls kept in a record's arrays: a vector's spins in axis order, sliders by their slot.
struct LampArrays {
    // Indexes 0, 1 and 2 stand for the x, y and z of the source vector.
    std::array<CDXSpinBox*, 3> place{};
    // Value-initialised to null, which is what lets the test see that index 1 was never written.
    std::array<CDXSliderBar*, 3> tint{};
};

using LampArrayRow = TableRow<LampArrays, Lamp>;

// Blue goes to slot 2 and is laid out before Red in slot 0, so an index taken from the row order
// would be caught.
constexpr LampArrayRow kLampArrayRows[] = {
    {.caption = u"Place", .kind = RowKind::kVector, .format = kSpinSignedDecimal,
     .vector = [](const Lamp& lamp) { return lamp.place; }, .spinArray = &LampArrays::place},
    {.caption = u"Blue", .kind = RowKind::kSlider, .step = 24, .range = {0.0f, 10.0f, 0.5f},
     .number = [](const Lamp& lamp) { return lamp.place.z; }, .sliderArray = &LampArrays::tint, .slot = 2},
    {.caption = u"Red", .kind = RowKind::kSlider, .step = 24, .range = {0.0f, 10.0f, 0.5f},
     .number = [](const Lamp& lamp) { return lamp.reach / 4.0f; }, .sliderArray = &LampArrays::tint, .slot = 0},
};

TYPED_TEST(RowTableOnGrid, ArraySlotsKeepEachControlAtItsOwnIndex) {
    CDXWindow* window = this->Windows().ElementPaneWindow;
    TypeParam rows(window, u"Lamp");
    LampArrays kept;
    AddTableRows(rows, kLampArrayRows, kept, kWallLamp);

    const float places[] = {1.5f, -2.0f, 3.25f};
    const int32_t y0 = window->GetTopBorderHeight() + PaneRows::kFirstRow;
    // The spins lie one kRowStep apart, starting at the first row because the Place row has no
    // step.
    for (int axis = 0; axis < 3; ++axis) {
        ASSERT_NE(kept.place[axis], nullptr) << axis;
        EXPECT_FLOAT_EQ(kept.place[axis]->GetValue(), places[axis]) << axis;
        EXPECT_EQ(testsupport::FactsOf(*kept.place[axis]).y, y0 + axis * PaneRows::kRowStep) << axis;
    }
    ASSERT_NE(kept.tint[0], nullptr);
    ASSERT_NE(kept.tint[2], nullptr);
    EXPECT_EQ(kept.tint[1], nullptr);
    EXPECT_FLOAT_EQ(kept.tint[0]->GetValue(), 3.0f);
    EXPECT_FLOAT_EQ(kept.tint[2]->GetValue(), 3.25f);
    // Layout follows the table and not the slot: Blue in slot 2 lies above Red in slot 0.
    EXPECT_LT(testsupport::FactsOf(*kept.tint[2]).y, testsupport::FactsOf(*kept.tint[0]).y);

    const Lamp moved{u"Lamp_2", 7, CVector3(-4.0f, 5.0f, 6.0f), 30.0f, false};
    FillTableRows(kLampArrayRows, kept, moved);
    EXPECT_FLOAT_EQ(kept.place[0]->GetValue(), -4.0f);
    EXPECT_FLOAT_EQ(kept.place[1]->GetValue(), 5.0f);
    EXPECT_FLOAT_EQ(kept.place[2]->GetValue(), 6.0f);
}

}  // namespace

namespace {

// Buttons and check boxes kept in a record's three-slot arrays, under a separator line.
struct LampPanel {
    // A built-in array here, where the record above uses std::array; the rows name it through
    // buttonArray and checkArray.
    CDXButton* presets[3] = {};
    CDXCheckBox* bulbs[3] = {};
};

using LampPanelRow = TableRow<LampPanel, Lamp>;

// The steps add up to 35 for the line, 55 for both buttons, as Full has no step, and 85 for Bulb.
constexpr LampPanelRow kLampPanelRows[] = {
    {.kind = RowKind::kSeparator, .step = 35},
    {.caption = u"Dim", .kind = RowKind::kButton, .step = 20, .x = 140, .width = 29, .slot = 2,
     .buttonArray = &LampPanel::presets},
    {.caption = u"Full", .kind = RowKind::kButton, .x = 180, .width = 29, .slot = 0,
     .buttonArray = &LampPanel::presets},
    {.caption = u"Bulb", .kind = RowKind::kCheck, .step = 30, .boxCaption = u"",
     .checked = [](const Lamp& lamp) { return lamp.lit; }, .slot = 1, .checkArray = &LampPanel::bulbs},
};

TYPED_TEST(RowTableOnGrid, ASeparatorRowDrawsTheLineAndArraySlotsKeepButtonsAndBoxes) {
    CDXWindow* window = this->Windows().ElementPaneWindow;
    TypeParam rows(window, u"Lamp");
    LampPanel kept;
    AddTableRows(rows, kLampPanelRows, kept, kWallLamp);

    const int32_t x0 = window->GetLeftBorderWidth();
    const int32_t y0 = window->GetTopBorderHeight() + PaneRows::kFirstRow;
    const std::vector<ControlFacts> controls = ControlsOf(window);
    // Five controls: the line, two buttons, and the Bulb row's label and box.
    ASSERT_EQ(controls.size(), 5u);
    EXPECT_EQ(controls[0].kind, ControlKind::Separator);
    EXPECT_EQ(std::tuple(controls[0].x, controls[0].y, controls[0].w), std::tuple(x0 + 30, y0 + 35, 240));
    // A separator row has no caption of its own, and a button none beside it.
    EXPECT_EQ(controls[1].control, kept.presets[2]);
    EXPECT_EQ(controls[2].control, kept.presets[0]);
    EXPECT_EQ(kept.presets[1], nullptr);
    EXPECT_EQ(controls[1].caption, u"Dim");
    // Full shares the line of Dim: 35 + 20 = 55.
    EXPECT_EQ(std::pair(controls[2].x, controls[2].y), std::pair(x0 + 180, y0 + 55));
    EXPECT_EQ(controls[3].caption, u"Bulb");
    EXPECT_EQ(controls[4].control, kept.bulbs[1]);
    EXPECT_EQ(controls[4].value, u"1");
    EXPECT_EQ(kept.bulbs[0], nullptr);

    const Lamp dark{u"Lamp_2", 7, CVector3(0, 0, 0), 1.0f, false};
    // The button and separator rows have no source function, so only the Bulb box has a value to
    // change.
    FillTableRows(kLampPanelRows, kept, dark);
    EXPECT_FALSE(kept.bulbs[1]->IsChecked());
}

}  // namespace
