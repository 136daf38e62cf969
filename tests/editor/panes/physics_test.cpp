// The physics pane: the model information's physics settings on their fixed rows, the one
// label without a model information, a page built twice holding one set of rows, and its
// picture, which no longer matches once one control is taken out.
#include <gtest/gtest.h>

#include <functional>

#include "editor/panes/physics_pane.h"
#include "engine/gui/check_box.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/spin_box.h"
#include "tests/editor/asset_pane_host.h"

namespace {

using zovk::test::AssetPaneHost;
using zovk::test::ExpectControls;
using enum ControlKind;

// These tests build the physics pane from a known model information record and read the resulting
// page back as a list of controls. Record supplies the settings, LoadNodeWithInfo puts them behind
// the edited node, and BuildPhysicsPane then fills PhysicsPage and the variables returned by
// PhysicsPaneRecord. The load has to come first, because the pane reads its values from the
// container's EditedModelInfo. Two tests compare a drawing with the same stored picture, one
// expecting a match and one a mismatch.
class PhysicsPane : public AssetPaneHost {
protected:
    // Within each group of settings the values differ, so two rows bound to each other's field
    // would show swapped text. The negative and fractional values also exercise the two-decimal
    // formatting: -9.8 is expected as "-9.80" and 50 as "50.00".
    static testsupport::ModelInfoRecord Record() {
        testsupport::ModelInfoRecord record;
        record.physicsEnabled = 1;
        record.physics2D = 0;
        record.physics = {2.0f, 3.0f, 0.5f, 0.25f, 0.75f, 1.5f, 2.25f};
        record.defaultForce = {0.0f, -9.8f, 1.0f};
        record.thrustForces = {1.0f, 2.5f, -3.0f, 4.0f, 50.0f};
        return record;
    }
};

TEST_F(PhysicsPane, ShowsEverySettingOfTheModelInformationOnItsRow) {
    LoadNodeWithInfo(Record());
    BuildPhysicsPane(Panes(), container, true);
    // Rows step by 30, from 45 up to 285. A separator stands 35 below the last row of a group, and
    // the next group starts 20 below the separator: 285, then 320, then 340. The same steps lead
    // from the Z row at 400 through 435 to the first thrust row at 455.
    ExpectControls(Windows().PhysicsPage,
                   {{StaticText, u"Physics Enabled", 10, 45},   {CheckBox, u"1", 160, 45},
                    {StaticText, u"2D Physics", 10, 75},        {CheckBox, u"0", 160, 75},
                    {StaticText, u"Mass", 10, 105},             {SpinBox, u"2.00", 160, 105},
                    {StaticText, u"Density", 10, 135},          {SpinBox, u"3.00", 160, 135},
                    {StaticText, u"Restitution", 10, 165},      {SpinBox, u"0.50", 160, 165},
                    {StaticText, u"Static Friction", 10, 195},  {SpinBox, u"0.25", 160, 195},
                    {StaticText, u"Dynamic Friction", 10, 225}, {SpinBox, u"0.75", 160, 225},
                    {StaticText, u"Linear Damping", 10, 255},   {SpinBox, u"1.50", 160, 255},
                    {StaticText, u"Angular Damping", 10, 285},  {SpinBox, u"2.25", 160, 285},
                    {Separator, u"", 30, 320},                  {StaticText, u"Default Force", 10, 340},
                    {StaticText, u"X", 140, 340},               {SpinBox, u"0.00", 160, 340},
                    {StaticText, u"Y", 140, 370},               {SpinBox, u"-9.80", 160, 370},
                    {StaticText, u"Z", 140, 400},               {SpinBox, u"1.00", 160, 400},
                    {Separator, u"", 30, 435},                  {StaticText, u"Thrust 1 Force", 10, 455},
                    {SpinBox, u"1.00", 160, 455},               {StaticText, u"Thrust 2 Force", 10, 485},
                    {SpinBox, u"2.50", 160, 485},               {StaticText, u"Thrust 3 Force", 10, 515},
                    {SpinBox, u"-3.00", 160, 515},              {StaticText, u"Thrust 4 Force", 10, 545},
                    {SpinBox, u"4.00", 160, 545},               {StaticText, u"Thrust 5 Force", 10, 575},
                    {SpinBox, u"50.00", 160, 575}});
    const PhysicsPaneVariables& pane = PhysicsPaneRecord();
    EXPECT_NE(pane.physicsEnabled, nullptr);
    // Index 4 is the fifth and last thrust force, so this fails if the build stops recording its
    // spin boxes before the end.
    EXPECT_NE(pane.thrustForces[4], nullptr);
    ExpectMapUnchanged();
}

TEST_F(PhysicsPane, WithoutAModelInformationShowsOnlyThatNoModelIsSelected) {
    LoadNodeWithInfo(Record());
    // Loading sets up a model information first, so clearing the pointer here is what selects the
    // single-label path.
    container.EditedModelInfo = nullptr;
    BuildPhysicsPane(Panes(), container, true);
    ExpectControls(Windows().PhysicsPage, {{StaticText, u"No Model Selected", 100, 45}});
    // The build without a model information must leave the variables null, otherwise other code
    // could reach for controls this page does not hold.
    EXPECT_EQ(PhysicsPaneRecord().mass, nullptr);
}

TEST_F(PhysicsPane, BuiltTwiceWithClearFirstHoldsOneSetOfRowsAndWithoutItAddsASecond) {
    LoadNodeWithInfo(Record());
    BuildPhysicsPane(Panes(), container, true);
    // The count of the first build is the measure for the next two, so this test keeps working
    // when rows are added to the pane.
    const size_t once = testsupport::ControlsOf(Windows().PhysicsPage).size();
    BuildPhysicsPane(Panes(), container, true);
    EXPECT_EQ(testsupport::ControlsOf(Windows().PhysicsPage).size(), once);
    // Without clearing first, the new rows are appended to those already on the page, hence
    // exactly twice the count.
    BuildPhysicsPane(Panes(), container, false);
    EXPECT_EQ(testsupport::ControlsOf(Windows().PhysicsPage).size(), 2 * once);
}

TEST_F(PhysicsPane, Picture) {
    LoadNodeWithInfo(Record());
    ShowTab(kPhysicsTab, u"Physics", Windows().PhysicsPage);
    BuildPhysicsPane(Panes(), container, true);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().PhysicsPage}), "physics-pane", Check()));
}

// The picture check is strict enough to see one small control gone: an empty check box (a
// thin outline), a short label, a spin box.
TEST_F(PhysicsPane, ThePictureWithoutOneOfItsControlsDoesNotMatch) {
    const PhysicsPaneVariables& v = PhysicsPaneRecord();
    struct Case {
        const char* name;
        // The control is looked up by a function rather than stored as a pointer, because each
        // case rebuilds the pane and the control exists only after that build.
        std::function<CDXControl*()> control;
    };
    const Case cases[] = {
        {"2D Physics check box", [&] { return v.physics2D; }},
        {"Mass label",
         [&] {
             // This control is found by its caption on the page. The facts hold a pointer to
             // const, while RemoveControl needs a mutable control.
             for (const testsupport::ControlFacts& c : testsupport::ControlsOf(Windows().PhysicsPage)) {
                 if (c.caption == u"Mass") return const_cast<CDXControl*>(c.control);
             }
             // Both returns of the lambda must have the same type for it to be deduced, so the
             // null pointer is cast to CDXControl*.
             return static_cast<CDXControl*>(nullptr);
         }},
        {"Density spin box", [&] { return v.density; }},
    };
    LoadNodeWithInfo(Record());
    ShowTab(kPhysicsTab, u"Physics", Windows().PhysicsPage);
    testsupport::PictureCheck check = Check();
    // Only this copy of the check gets its own output folder. The Picture test uses the same
    // picture name, so sharing a folder would mix the output of the two tests.
    check.output /= "without-a-control";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilding with clearing brings back the control removed by the previous case, so each
        // drawing lacks exactly one control.
        BuildPhysicsPane(Panes(), container, true);
        CDXControl* control = c.control();
        // A failed lookup has to end the test here, before the null pointer is passed to the two
        // removals below.
        ASSERT_NE(control, nullptr);
        Windows().PhysicsPage->RemoveControl(control);
        g_pDXGUIManager->RemoveControl(control);
        EXPECT_FALSE(testsupport::MatchesExpectedPicture(Draw({Windows().PhysicsPage}), "physics-pane", check));
    }
}

}  // namespace
