// The tag pane: one row group per tag point of the edited entity, by the tag's type and by
// whether the entity is drawn with a model, and the tag gizmo kept across rebuilds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "basics/angles.h"
#include "editor/panes/tag_pane.h"
#include "editor/kit/pane_rows.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_gizmo.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/list_box.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/text_box.h"
#include "tests/editor/asset_panes_fixture.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::AssetPanesFixture;

// Tests add tags straight to the model information, call Build and then read the page or the
// pane's record. Rows are compared relative to the page's borders, so the expected numbers do not
// depend on the skin's border sizes.
class TagPane : public AssetPanesFixture {
protected:
    std::vector<ControlFacts> Controls() { return testsupport::ControlsOf(Windows().TagsPage); }
    int32_t X0() { return Windows().TagsPage->GetLeftBorderWidth(); }
    int32_t Y0() { return Windows().TagsPage->GetTopBorderHeight(); }
    // With clearFirst false the pane is built over what is already there, which the gizmo test
    // uses to tell a kept gizmo from a restored one.
    void Build(bool clearFirst = true) { BuildTagPane(editor.Panes(), container, clearFirst); }
    TagPaneVariables& Variables() { return TagPaneRecord(); }

    // Appends a tag and raises the count. It does not check the capacity, so callers must add no
    // more than the table holds.
    static void AddTag(CModelInfo& info, const char16_t* name, int32_t type) {
        CTagPoint& tag = info.m_tagPoints[info.m_tagPointCount++];
        // The copy stops one short of the capacity and writes no terminator of its own, so it
        // relies on the rest of the name already being zero.
        std::u16string(name).copy(tag.m_name, CTagPoint::kNameCapacity - 1);
        tag.m_type = type;
        tag.m_position = {1.5f, -2.0f, 3.25f};
        tag.m_rotation = {0.5f, 1.0f, 1.5f};
        // This lies above the largest int32_t, 2147483647, and would turn into -294967296 if it
        // were read as signed.
        tag.m_vertexIndex = 4000000000u;
        tag.m_faceIndex = 12;
        tag.m_bone = 3;
    }

    // Static texts by caption with their rows, in order.
    std::vector<std::pair<std::u16string, int32_t>> Texts() {
        std::vector<std::pair<std::u16string, int32_t>> texts;
        for (const ControlFacts& c : Controls()) {
            if (c.kind == ControlKind::StaticText) texts.emplace_back(c.caption, c.y - Y0());
        }
        return texts;
    }

    // Counts only the filled entries, because the manager's list can hold null ones.
    int Gizmos() const {
        const auto gizmos = g_pDXGUIManager->GetGizmos();
        return static_cast<int>(std::count_if(gizmos.begin(), gizmos.end(), [](CDXGizmo* g) { return g; }));
    }

    // The gizmo belongs to the manager's list and not to the page, so it is taken out here, while
    // the manager still exists, and the container's pointer is cleared before the base class tears
    // down.
    void TearDown() override {
        g_pDXGUIManager->RemoveGizmo(container.TagGizmo);
        container.TagGizmo = nullptr;
        AssetPanesFixture::TearDown();
    }
};

TEST_F(TagPane, EachTagsRowsFollowItsTypeAndTheEntitysModelOrSprite) {
    struct Case {
        int32_t type;
        bool model;
        std::vector<std::pair<std::u16string, int32_t>> texts;  // rows from y0
        int32_t nextGroup;
    };
    // Rows in a group are 30 apart, and the X, Y, Z or Yaw, Pitch, Roll rows within it 24 apart.
    // The next group starts 60 below the last row: for a position tag with a model, Roll is at 231
    // and the next group at 291. With a sprite there is no type row and a single rotation row, so
    // a bone tag ends at 105 and the next group starts at 165. Type 5 gets no row for a position
    // or index at all.
    const Case cases[] = {
        {kTagPosition, true,
         {{u"Name", 45}, {u"Tag Type", 75}, {u"Position", 105}, {u"X", 105}, {u"Y", 129}, {u"Z", 153},
          {u"Rotation", 183}, {u"Yaw", 183}, {u"Pitch", 207}, {u"Roll", 231}},
         291},
        {kTagVertex, true,
         {{u"Name", 45}, {u"Tag Type", 75}, {u"Vertex", 105}, {u"Rotation", 135}, {u"Yaw", 135}, {u"Pitch", 159},
          {u"Roll", 183}},
         243},
        {kTagBone, false, {{u"Name", 45}, {u"Bone", 75}, {u"Rotation", 105}}, 165},
        {5, true,
         {{u"Name", 45}, {u"Tag Type", 75}, {u"Rotation", 105}, {u"Yaw", 105}, {u"Pitch", 129}, {u"Roll", 153}}, 213},
        {kTagFace, false, {{u"Name", 45}, {u"Face", 75}, {u"Rotation", 105}}, 165},
    };
    std::vector<testsupport::NodeRecordFields> nodes;
    // One node is loaded for each case, so every case works on model information that holds no tag
    // from an earlier one.
    for (size_t i = 0; i < std::size(cases); ++i) nodes.push_back(zovk::test::Node(static_cast<int32_t>(i + 1), LevelNodeKind::Player));
    Load(nodes);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.model ? " model" : " sprite"));
        // The distance of the case from the start of the array is its index, and the node with the
        // same index is selected.
        CModelInfo& info = SelectWithModelInfo(static_cast<size_t>(&c - cases), c.model);
        AddTag(info, u"Muzzle", c.type);
        Build();
        EXPECT_EQ(Texts(), c.texts);
        // The "Add New Tag" button stands where a next group would.
        ASSERT_NE(Variables().AddTagButton, nullptr);
        EXPECT_EQ(Variables().AddTagButton->GetY() - Y0(), c.nextGroup);
        EXPECT_EQ(testsupport::FactsOf(*Variables().nameBoxes[0]).value, u"Muzzle");
        CDXListBox* list = Variables().typeLists[0];
        EXPECT_EQ(list != nullptr, c.model);
        if (list) {
            EXPECT_EQ(list->GetItemCount(), 4);
            EXPECT_EQ(list->GetVisibleRows(), 4);
            // A type beyond the four listed ones, such as 5, falls back to the first entry.
            const int32_t shown = c.type <= kTagBone ? c.type : 0;
            EXPECT_EQ(list->GetSelectedIndex(), shown);
        }
        // Without a model the one rotation box is the roll's, on the label's row.
        EXPECT_EQ(Variables().yaw[0] != nullptr, c.model);
        ASSERT_NE(Variables().roll[0], nullptr);
    }
}

TEST_F(TagPane, TheValuesAreShownAsTheTagHoldsThem) {
    // In radians the boxes show the stored numbers as they are, so a pitch of 1.0 reads 1.00.
    ShowAnglesInDegrees = false;
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    AddTag(info, u"Gun", kTagPosition);
    AddTag(info, u"Tip", kTagVertex);
    AddTag(info, u"Seat", kTagFace);
    AddTag(info, u"Hand", kTagBone);
    Build();
    // The record's arrays are indexed by tag, not by type: the vertex box of the second tag is
    // vertex[1]. A box that a tag's type does not need stays null, as positionX[1] does for that
    // same tag.
    const TagPaneVariables& v = Variables();
    const auto shown = [](const CDXControl* control) { return testsupport::FactsOf(*control).value; };
    EXPECT_EQ(shown(v.positionX[0]), u"1.50");
    EXPECT_EQ(shown(v.positionY[0]), u"-2.00");
    EXPECT_EQ(shown(v.positionZ[0]), u"3.25");
    EXPECT_EQ(shown(v.pitch[0]), u"1.00");
    // An index past the signed range shows as the top of the box's range, whole.
    EXPECT_EQ(shown(v.vertex[1]), u"99999");
    EXPECT_EQ(shown(v.face[2]), u"12");
    EXPECT_EQ(shown(v.bone[3]), u"3");
    EXPECT_EQ(v.positionX[1], nullptr);
    EXPECT_EQ(testsupport::FactsOf(*v.nameBoxes[3]).value, u"Hand");
}

TEST_F(TagPane, NoTagsSaySoAboveTheButtonAndNoModelInformationLeavesOneLabel) {
    // With no tags, one line of text stands at 45 and the button 30 below it, so a first tag can
    // still be added. Without model information there is nothing to add a tag to, and only the
    // label is left.
    SelectNodeWithModelInfo(LevelNodeKind::Object, true);
    Build();
    const std::vector<std::pair<std::u16string, int32_t>> expected = {{u"No Tag Points exist for this Entity.", 45}};
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(Variables().AddTagButton->GetY() - Y0(), 75);
    EXPECT_EQ(Variables().AddTagButton->GetX() - X0(), 100);

    container.EditedModelInfo = nullptr;
    Build();
    const std::vector<ControlFacts> controls = Controls();
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].caption, u"No Model Selected");
    EXPECT_EQ(controls[0].x - X0(), 100);
}

TEST_F(TagPane, TheSelectedTagStaysWithinTheTagsAndSwitchesTheEditorsTools) {
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    AddTag(info, u"A", kTagVertex);
    AddTag(info, u"B", kTagPosition);
    AddTag(info, u"C", kTagBone);
    // These buttons live on the stack, so the container's pointers to them are cleared at the end
    // of the test, before they go out of scope.
    CDXButton positionTool;
    CDXButton spriteTool;
    container.PositionTagOnlyControl = &positionTool;
    container.NoSpriteOnlyControl = &spriteTool;
    // There are three tags, so 7 is out of range and the build resets it to 0. That tag is a
    // vertex tag, which is why the position tool goes off; tag 1 is a position tag and turns it on
    // again.
    container.SelectedTagPoint = 7;
    // Enabled beforehand, so that the disabled state seen after the build must come from the
    // build.
    positionTool.SetEnabled(true);
    Build();
    EXPECT_EQ(container.SelectedTagPoint, 0);
    EXPECT_FALSE(positionTool.IsEnabled());
    EXPECT_TRUE(spriteTool.IsEnabled());
    container.SelectedTagPoint = 1;
    Build();
    EXPECT_TRUE(positionTool.IsEnabled());
    container.PositionTagOnlyControl = nullptr;
    container.NoSpriteOnlyControl = nullptr;
}

TEST_F(TagPane, MoreTagsThanTheTablesHoldShowTheFirstSixteen) {
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, false);
    for (int i = 0; i < kTagPointCapacity; ++i) AddTag(info, u"T", kTagBone);
    // Only the count is raised and no further tags are written. The pane must therefore stop at
    // its own limit of 16 rather than trust the count, or it would read past the tags.
    info.m_tagPointCount = 40;
    Build();
    int names = 0;
    for (const auto& [caption, y] : Texts()) names += caption == u"Name";
    EXPECT_EQ(names, 16);
}

TEST_F(TagPane, TheGizmoOutlivesClearingRebuildsWithItsState) {
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    AddTag(info, u"Gun", kTagPosition);
    Build();
    ASSERT_NE(container.TagGizmo, nullptr);
    EXPECT_EQ(Gizmos(), 1);
    // A position and visibility that a new gizmo would not have, so a rebuild that lost them would
    // be noticed. The count staying at 1 shows that clearing rebuilds do not pile up gizmos.
    container.TagGizmo->m_position = {4.0f, 5.0f, 6.0f};
    container.TagGizmo->m_visible = 1;
    Build();
    Build();
    EXPECT_EQ(Gizmos(), 1);
    EXPECT_EQ(container.TagGizmo->m_position, (CVector3{4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(container.TagGizmo->m_visible, 1);
    // A rebuild that does not clear keeps the gizmo itself.
    CDXGizmo* before = container.TagGizmo;
    Build(false);
    EXPECT_EQ(container.TagGizmo, before);

    // Building without model information removes the gizmo from both the container and the
    // manager. The one made when the information returns starts at the origin, hidden and in mode
    // 0: state lasts across rebuilds only while there is an entity to show.
    container.EditedModelInfo = nullptr;
    Build();
    EXPECT_EQ(container.TagGizmo, nullptr);
    EXPECT_EQ(Gizmos(), 0);
    container.EditedModelInfo = &info;
    Build();
    ASSERT_NE(container.TagGizmo, nullptr);
    EXPECT_EQ(container.TagGizmo->m_position, (CVector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(container.TagGizmo->m_mode, 0);
    EXPECT_EQ(container.TagGizmo->m_visible, 0);
}

TEST_F(TagPane, FillTagTypeListIgnoresANullListAndANegativeType) {
    // The call with a null list has to return without touching it, as nothing else is set up at
    // this point.
    FillTagTypeList(nullptr, 2);
    SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    Build();
    CDXListBox* list = g_pDXGUIManager->AddListBox(Windows().TagsPage, 0, 0, 120, 20, kPaneColour, 3, 0);
    // The same list is filled twice and still has four items, so a fill replaces the earlier items
    // instead of adding to them. The second call also shows that a negative type selects the first
    // entry, although 2 was asked for before.
    FillTagTypeList(list, 2);
    FillTagTypeList(list, -4);
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(3), u"Bone");
    EXPECT_EQ(list->GetItemData(3), -1);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
}

TEST_F(TagPane, AsDrawn) {
    ShowAnglesInDegrees = true;
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    // A position and a vertex tag give the picture two groups of different height, one below the
    // other.
    AddTag(info, u"Muzzle", kTagPosition);
    AddTag(info, u"Exhaust", kTagVertex);
    Build();
    CDXWindow::SetTabIndex(Windows().PropertyTabs, kTagsTab);
    CDXWindow::HideCurrentTab(Windows().PropertyTabs, false);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().TagsPage}), "tag-pane", Check()));
}

}  // namespace
