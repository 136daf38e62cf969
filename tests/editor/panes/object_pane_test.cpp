// The object pane: the NPC pane's shared rows without definition, team, weapons or active
// area, for ordinary objects, library instances and sprite clones.
#include <gtest/gtest.h>

#include <string>

#include "editor/kit/pane_rows.h"
#include "engine/gui/gui_control.h"
#include "engine/gui/gui_globals.h"
#include "tests/editor/node_pane_fixture.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::Count;
using zovk::test::Find;
using zovk::test::NodePaneHost;

// The tests load Crate nodes, select one and compare its labels, with their distances from the
// first row, against a table.
class ObjectPane : public NodePaneHost {
protected:
    static testsupport::NodeRecordFields Crate(int32_t uid) {
        testsupport::NodeRecordFields crate = zovk::test::Node(uid, LevelNodeKind::Object);
        crate.name = u"Crate";
        crate.parentUID = -1;
        // A quarter turn in radians on the third axis: 1.5708 * 180 / pi rounds to the 90 that the
        // sprite clone's single Rotation field shows.
        crate.rotation = {0.0f, 0.0f, 1.5708f};
        crate.scale = {2.0f, 3.0f, 4.0f};
        return crate;
    }
    int32_t Y0() { return Windows().NodePaneWindow->GetTopBorderHeight() + PaneRows::kFirstRow; }

    // Each row's label and the kind of the control after it, with its y from the first row.
    struct Row {
        std::u16string label;
        // Counted from the first row of the pane, not from the label before it, so a label on that
        // row gives 0.
        int32_t dy;
    };
    std::vector<Row> Labels() {
        std::vector<Row> rows;
        const int32_t x0 = Windows().NodePaneWindow->GetLeftBorderWidth();
        for (const ControlFacts& control : NodeControls()) {
            // Stopping at the value column drops texts such as None or the parent's name, while
            // the axis labels X, Y and Z stay in.
            if (control.kind != ControlKind::StaticText || control.x - x0 >= PaneRows::kValueX) continue;
            rows.push_back({control.caption, control.y - Y0()});
        }
        return rows;
    }
};

// The two sides hold different element types, and Row is a protected member of the fixture that
// cannot be named out here, so the right side is auto. Sizes are compared first, which keeps the
// index in range on both sides.
bool operator==(const std::vector<std::pair<std::u16string, int32_t>>& expected, const auto& rows) {
    if (expected.size() != rows.size()) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (expected[i].first != rows[i].label || expected[i].second != rows[i].dy) return false;
    }
    return true;
}

// Serves as the failure text, since EXPECT_TRUE alone would just report false. It gives, for
// example, "Name@0 Position@30 ". Labels are narrowed unit by unit, which suits the ASCII captions
// in use here.
std::string Describe(const auto& rows) {
    std::string text;
    for (const auto& row : rows) text += std::string(row.label.begin(), row.label.end()) + "@" + std::to_string(row.dy) + " ";
    return text;
}

TEST_F(ObjectPane, EachKindOfObjectNodeShowsItsRowsWhereTheyBelong) {
    struct Case {
        const char* name;
        int32_t cloneSource;
        int32_t templateId;
        bool model;
        std::vector<std::pair<std::u16string, int32_t>> rows;
        const char16_t* tabs;
    };
    const std::vector<std::pair<std::u16string, int32_t>> parentRows = {
        {u"Parent Entity", 0}, {u"Tag", 24}, {u"Use Position", 48}, {u"Use Rotation", 72}, {u"Use Health", 96},
        {u"Hidden", 126},      {u"Enabled", 150}};
    // Takes the rows by value and appends the seven shared ones shifted by parentY: with 128, Tag
    // lands at 128 + 24 = 152 and Enabled at 278.
    auto below = [&](std::vector<std::pair<std::u16string, int32_t>> rows, int32_t parentY) {
        for (auto [label, dy] : parentRows) rows.emplace_back(label, parentY + dy);
        return rows;
    };
    // Parent Entity sits 50 below the last transform row in all three: 78 + 50 = 128, 264 + 50 =
    // 314, 192 + 50 = 242. The Entity row or the clone's header pushes Position from 30 to 60.
    const std::vector<Case> cases = {
        {"ordinary",
         -1,
         -1,
         true,
         below({{u"Name", 0}, {u"Position", 30}, {u"X", 30}, {u"Y", 54}, {u"Z", 78}}, 128),
         u"Model Material Collisions Physics Tags Actions Effects"},
        {"instance",
         -1,
         zovk::test::kLibraryTemplate,
         true,
         below({{u"Name", 0}, {u"Entity", 30}, {u"Position", 60}, {u"X", 60}, {u"Y", 84}, {u"Z", 108},
                {u"Rotation", 138}, {u"Yaw", 138}, {u"Pitch", 162}, {u"Roll", 186},
                {u"Scale", 216}, {u"X", 216}, {u"Y", 240}, {u"Z", 264}},
               314),
         u"Actions"},
        {"sprite clone",
         1,
         -1,
         false,
         below({{u"Clone of Crate", 0}, {u"Name", 30}, {u"Position", 60}, {u"X", 60}, {u"Y", 84}, {u"Z", 108},
                {u"Rotation", 138}, {u"Scale", 168}, {u"X", 168}, {u"Y", 192}},
               242),
         u""},
    };
    // Uid 1 is the source that the sprite clone names, so it has to be loaded along with the
    // cases, which start at index 1.
    std::vector<testsupport::NodeRecordFields> nodes{Crate(1)};
    for (size_t i = 0; i < cases.size(); ++i) {
        auto node = Crate(static_cast<int32_t>(5 + i));
        node.cloneSource = cases[i].cloneSource;
        node.templateId = cases[i].templateId;
        nodes.push_back(node);
    }
    LoadNodes(nodes);
    // Set before the panes are built, so that the rotation fields are filled in degrees.
    ShowAnglesInDegrees = true;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (cases[i].model) GiveModel(1 + i);
        container.SelectEntityForUID(static_cast<int32_t>(5 + i));
        const auto rows = Labels();
        EXPECT_TRUE(cases[i].rows == rows) << Describe(rows);
        EXPECT_EQ(TabTitles(), cases[i].tabs);
    }
    // The sprite clone's one rotation shows the roll in degrees; its scale X and Y.
    const auto controls = NodeControls();
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Rotation")->value, u"90");
    EXPECT_TRUE(Windows().PropertyTabs->IsBarHidden());
}

TEST_F(ObjectPane, WithoutAParentBothTextsSayNoneAndKeepTheirDeleteButtons) {
    LoadNodes({Crate(1)});
    container.SelectEntityForUID(1);
    const auto controls = NodeControls();
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Parent Entity")->caption, u"None");
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Tag")->caption, u"None");
    EXPECT_EQ(Count(controls, ControlKind::Button, u"Delete"), 2);
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Name")->value, u"Crate");
    EXPECT_FALSE(Find(controls, ControlKind::StaticText, u"Team"));
    EXPECT_FALSE(Find(controls, ControlKind::Button, u"Add Weapon"));
}

TEST_F(ObjectPane, AnInstancesPaneAsDrawn) {
    ShowAnglesInDegrees = true;
    auto parent = Crate(1);
    parent.name = u"Barge";
    auto crate = Crate(2);
    crate.templateId = zovk::test::kLibraryTemplate;
    crate.parentUID = 1;
    LoadNodes({parent, crate});
    // Index 1 is the crate, which gets a model so that it is not drawn up as a sprite; the
    // parent's model on the next line supplies the tag names.
    GiveModel(1);
    NodeAt(0).modelInfo = &tagged;
    NodeAt(1).parentTag = 0;
    NodeAt(1).parentFlags = 3;
    container.SelectEntityForUID(2);
    // Tag 0 is Gun. Checking it as text names a wrong tag directly, which the picture comparison
    // below would not.
    EXPECT_EQ(testsupport::ValueAfterLabel(NodeControls(), u"Tag")->caption, u"Gun");
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().NodePaneWindow}), "object-pane", Check()));
}

}  // namespace
