// The collision pane: the rows the first collision shape's primitive calls for, the collision
// group's name, the collision mesh's size and polygons, and the primitive list.
#include <gtest/gtest.h>

#include "editor/panes/collision_pane.h"
#include "engine/gui/list_box.h"
#include "engine/gui/static_text.h"
#include "tests/editor/asset_pane_host.h"

namespace {

using zovk::test::AssetPaneHost;
using zovk::test::ExpectControls;
using enum ControlKind;

// Feeds the collision pane a hand-made model-information record and reads the finished page back
// as a list of controls. Record makes the input, LoadNodeWithInfo puts it on a node, Build lays
// out the page, and ExpectControls or After looks at what came out. Values are read while the pane
// is being built, so a test changes the loaded information or the container after the load and
// before Build. The layout tests differ mainly in the primitive number, which decides which blocks
// follow the common rows.
class CollisionPane : public AssetPaneHost {
protected:
    // The offset and scale components all differ, so a swapped axis or block shows up as a wrong
    // number. The rotation of 1.5708 radians is a quarter turn, which reads as 90 in the Yaw row
    // when angles are shown in degrees.
    static testsupport::ModelInfoRecord Record(int32_t primitive, int32_t group = 2) {
        testsupport::ModelInfoRecord record;
        testsupport::CollisionShapeRecord shape;
        shape.primitive = primitive;
        shape.offset = {1.5f, -2.0f, 0.25f};
        shape.rotation = {1.5708f, 0.0f, 0.0f};
        shape.scale = {2.0f, 3.0f, 4.0f};
        record.collisionShapes = {shape};
        record.collisionGroup = group;
        // The three numbers appear in CommonRows in this order: 50 as the damage, 10 as the
        // percentage at minimum speed, 90 as the percentage at maximum speed.
        record.damage = {50.0f, 10.0f, 90.0f};
        record.useSpriteMask = 0;
        return record;
    }
    void Build() {
        // The radius comes from the container and not from the record, so it is set on every
        // build. CommonRows expects it as "4.50".
        container.EditedSphereRadius = 4.5f;
        BuildCollisionPane(Panes(), container, true);
    }
    const CDXWindow* Page() { return Windows().CollisionsPage; }
    std::u16string After(std::u16string_view label) {
        const std::vector<testsupport::ControlFacts> controls = testsupport::ControlsOf(Page());
        const auto facts = testsupport::ValueAfterLabel(controls, label);
        return facts ? zovk::test::ShownText(*facts) : u"<none>";
    }
};

// The rows above the primitive's, the same for every primitive.
std::vector<zovk::test::ExpectedControl> CommonRows(const char16_t* group, const char16_t* primitive) {
    // Labels stand at 10, or at 20 for a subordinate row, and values at 180. Rows are 30 pixels
    // apart, but 24 within the damage group: 75, 99, 123, then 153.
    return {{StaticText, u"Collision Group", 10, 45},       {StaticText, group, 180, 45},
            {StaticText, u"Collision Damage", 10, 75},      {SpinBox, u"50.00", 180, 75},
            {StaticText, u"Damage % at Min Speed", 20, 99}, {SliderBar, u"10", 180, 99},
            {StaticText, u"Damage % at Max Speed", 20, 123}, {SliderBar, u"90", 180, 123},
            {StaticText, u"Sphere Radius", 10, 153},        {SpinBox, u"4.50", 180, 153},
            {StaticText, u"Collision Primitive", 10, 183},  {ListBox, primitive, 180, 183}};
}

// Takes the added rows by value so that a test can pass a braced list directly.
void Append(std::vector<zovk::test::ExpectedControl>& rows, std::vector<zovk::test::ExpectedControl> more) {
    rows.insert(rows.end(), more.begin(), more.end());
}

// Primitive 1 adds only the offset block. It starts at 213, 30 below the primitive's row; its
// three axes are 24 apart, and the next block follows 30 below the last: 213 + 48 + 30 = 291.
TEST_F(CollisionPane, ASphereHasOnlyItsOffsetAndTheSpriteMaskSeventyEightPixelsBelowIt) {
    LoadNodeWithInfo(Record(1, 7));
    Build();
    std::vector<zovk::test::ExpectedControl> rows = CommonRows(u"NPC Bullet", u"Sphere");
    Append(rows, {{StaticText, u"Offset", 30, 213}, {StaticText, u"X", 120, 213}, {SpinBox, u"1.50", 180, 213},
                  {StaticText, u"Y", 120, 237},     {SpinBox, u"-2.00", 180, 237},
                  {StaticText, u"Z", 120, 261},     {SpinBox, u"0.25", 180, 261},
                  {StaticText, u"Use Sprite Mask", 10, 291}, {CheckBox, u"0", 180, 291}});
    ExpectControls(Page(), rows);
    ExpectMapUnchanged();
}

TEST_F(CollisionPane, AMeshPrimitiveWithoutItsInstanceShowsNoSizeAndKeepsTheNameNone) {
    // Must be set before Build, as the angles become text there: the same 1.5708 would otherwise
    // not read as 90.
    ShowAnglesInDegrees = true;
    LoadNodeWithInfo(Record(4, 28));
    // With HasModel set, the expected rows end at Roll, without the sprite mask row that closes
    // the sphere and box layouts.
    Panes().HasModel = true;
    Build();
    std::vector<zovk::test::ExpectedControl> rows = CommonRows(u"Upgrade 1", u"Sphere+Mesh");
    // The mesh rows push the offset from 213 down to 407. Offset, scale and rotation then follow
    // at steps of 78, at 407, 485 and 563.
    Append(rows, {{StaticText, u"Collision Mesh", 30, 213}, {StaticText, u"None", 180, 213},
                  {Image, u"", 180, 233},
                  {StaticText, u"Size", 30, 307},  {StaticText, u"X: 0", 180, 307},
                  {StaticText, u"Y: 0", 180, 327}, {StaticText, u"Z: 0", 180, 347},
                  {StaticText, u"Size of Mesh", 30, 377}, {StaticText, u"0 Polygons", 180, 377},
                  {StaticText, u"Offset", 30, 407}, {StaticText, u"X", 120, 407}, {SpinBox, u"1.50", 180, 407},
                  {StaticText, u"Y", 120, 431},     {SpinBox, u"-2.00", 180, 431},
                  {StaticText, u"Z", 120, 455},     {SpinBox, u"0.25", 180, 455},
                  {StaticText, u"Scale", 30, 485},  {StaticText, u"X", 120, 485}, {SpinBox, u"2.00", 180, 485},
                  {StaticText, u"Y", 120, 509},     {SpinBox, u"3.00", 180, 509},
                  {StaticText, u"Z", 120, 533},     {SpinBox, u"4.00", 180, 533},
                  {StaticText, u"Rotation", 30, 563}, {StaticText, u"Yaw", 120, 563}, {SpinBox, u"90", 180, 563},
                  {StaticText, u"Pitch", 120, 587}, {SpinBox, u"0", 180, 587},
                  {StaticText, u"Roll", 120, 611},  {SpinBox, u"0", 180, 611}});
    ExpectControls(Page(), rows);
}

TEST_F(CollisionPane, ABoxWithoutAModelPutsTheSpriteMaskBelowItsRotation) {
    LoadNodeWithInfo(Record(2, 0));
    Build();
    EXPECT_EQ(After(u"Collision Group"), u"All");
    EXPECT_EQ(After(u"Collision Primitive"), u"Sphere+Box");
    EXPECT_EQ(After(u"Collision Mesh"), u"<none>");
    const std::vector<testsupport::ControlFacts> controls = testsupport::ControlsOf(Page());
    // The mask's label is the last control but one, since its check box comes after it.
    const testsupport::ControlFacts& mask = controls[controls.size() - 2];
    EXPECT_EQ(mask.caption, u"Use Sprite Mask");
    // A control's y includes the window's top border, so the border is taken off first. The 234 is
    // three blocks of 78, for offset, scale and rotation, with no mesh rows between.
    EXPECT_EQ(mask.y - Page()->GetTopBorderHeight(), 213 + 234);
}

TEST_F(CollisionPane, AGroupOutsideTheTableShowsNone) {
    LoadNodeWithInfo(Record(1));
    // A damaged record's group, past the table either way.
    for (const int32_t group : {-1, 52, 1000}) {
        // The record is changed in place after loading, so each pass needs only a new Build. The
        // values cover one index below the table and two beyond its end.
        Info().m_collisionGroup = group;
        Build();
        EXPECT_EQ(After(u"Collision Group"), u"None") << group;
    }
}

TEST_F(CollisionPane, TheCollisionMeshShowsItsSizeAndItsPolygonsRedAbove256) {
    LoadNodeWithInfo(Record(4));
    CSkinnedModel mesh;
    // The size shown is the maximum corner minus the minimum: 1.5 - (-1.0) gives "X: 2.50".
    mesh.m_boundingBoxMin = {-1.0f, 0.0f, -0.5f};
    mesh.m_boundingBoxMax = {1.5f, 2.0f, 0.5f};
    container.EditedCollisionModel = &mesh;
    // 256 is the last count drawn in the normal colour and 257 the first drawn in red.
    for (const int32_t polygons : {256, 257}) {
        mesh.m_polygonCount = polygons;
        Build();
        EXPECT_EQ(After(u"Collision Mesh"), u"ship_collision.x");
        EXPECT_EQ(After(u"Size"), u"X: 2.50");
        CDXStaticText* text = CollisionPaneRecord().meshPolygons;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::u16string(text->GetText()), polygons == 256 ? u"256 Polygons" : u"257 Polygons");
        EXPECT_EQ(text->GetWidth(), 150);
        const GuiColour colour = text->GetColour();
        // Red is told by the green channel falling to 0 while the red channel stays at 1, so red
        // alone could not tell the two cases apart.
        EXPECT_EQ(colour.g, polygons == 256 ? 1.0f : 0.0f) << polygons;
        EXPECT_EQ(colour.r, 1.0f);
    }
    // The mesh is a local of this test, so the container must let go of it before it is destroyed.
    container.EditedCollisionModel = nullptr;
}

TEST_F(CollisionPane, WithoutAModelInformationShowsOnlyThatNoModelIsSelected) {
    LoadNodeWithInfo(Record(1));
    // Cleared after the load, so the node exists and only its model information is lacking. One
    // text then replaces every row, the common ones included.
    container.EditedModelInfo = nullptr;
    Build();
    ExpectControls(Page(), {{StaticText, u"No Model Selected", 100, 45}});
}

TEST_F(CollisionPane, ThePrimitiveListHoldsFiveItemsAndIgnoresAnIndexItDoesNotHave) {
    // A null list must be accepted without a crash; there is nothing to check afterwards.
    FillCollisionPrimitiveList(nullptr, 2);
    CDXListBox* list = g_pDXGUIManager->AddListBox(Windows().CollisionsPage, 0, 0, 120, 20, kGuiWhite, 3, 0);
    ASSERT_NE(list, nullptr);
    // Pairs of the index asked for and the index selected. Index 3 exists and is kept, while 7 and
    // -2 fall back to item 0. The same list is filled three times and still holds five items, so a
    // fill has to empty it first.
    for (const auto& [index, selected] : {std::pair{3, 3}, std::pair{7, 0}, std::pair{-2, 0}}) {
        FillCollisionPrimitiveList(list, index);
        ASSERT_EQ(list->GetItemCount(), 5);
        EXPECT_EQ(list->GetItemText(4), u"Sphere+Mesh");
        EXPECT_EQ(list->GetItemData(4), -1);
        EXPECT_EQ(list->GetSelectedIndex(), selected) << index;
    }
}

TEST_F(CollisionPane, Picture) {
    ShowAnglesInDegrees = true;
    // Primitive 3 appears in no other test here, so the picture is what covers its layout.
    LoadNodeWithInfo(Record(3, 6));
    ShowTab(kCollisionsTab, u"Collisions", Windows().CollisionsPage);
    Build();
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().CollisionsPage}), "collision-pane", Check()));
}

}  // namespace
