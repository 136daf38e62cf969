#pragma once
// The entity editor's panes hosted for tests: a level whose one node carries a model
// information record as the level map stores it, pointed at by the edited-entity fields, and
// the level map's bytes kept to show that building the panes wrote nothing.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/model_info/model_info.h"
#include "tests/editor/pane_host.h"
#include "tests/support/model_info_writer.h"

namespace zovk::test {

class AssetPaneHost : public PaneHost {
protected:
    static constexpr int32_t kInfoId = 7;

    // One NPC node naming the record, read back through the level map; its model information
    // becomes the edited one.
    void LoadNodeWithInfo(testsupport::ModelInfoRecord record, LevelNodeKind kind = LevelNodeKind::NPC) {
        project.WriteProjectFile("zvd", testsupport::DefinitionsFile(levelnodes::Definitions()));
        definitions.Load(project.ProjectFile(u"zvd"));
        record.id = kInfoId;
        testsupport::LevelMapFields map;
        map.modelInfos = {record};
        map.nextModelInfoId = kInfoId + 1;
        testsupport::NodeRecordFields node = Node(1, kind);
        node.modelInfoId = kInfoId;
        map.levels[0].nodes = {node};
        map.levels[0].videoName = u"None";
        testsupport::LevelMapFile(map).WriteToFile(folder.Path(), "game.zvm");
        m_mapBytes = MapBytes();
        container.LoadMap(folder.Wide() + u"/game.zvm");
        ASSERT_NE(container.GetLevelMap(0), nullptr) << SystemLog();
        container.EditedModelInfo = modelInfo.FindModelInfo(kInfoId);
        ASSERT_NE(container.EditedModelInfo, nullptr) << SystemLog();
    }

    std::vector<char> MapBytes() const {
        std::ifstream in(folder.Path() / "game.zvm", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The level map is as it was written.
    void ExpectMapUnchanged() const { EXPECT_EQ(MapBytes(), m_mapBytes); }

    PaneEditor& Panes() { return editor.Panes(); }
    // The page on its tab, as the current one.
    void ShowTab(int32_t tab, const char16_t* title, CDXWindow* page) {
        CDXWindow::SetTab(Windows().PropertyTabs, tab, title, page);
        CDXWindow::SetTabIndex(Windows().PropertyTabs, tab);
        Windows().PropertyTabs->ShowCurrentPageOnly();
    }
    CModelInfo& Info() { return *container.EditedModelInfo; }

private:
    std::vector<char> m_mapBytes;
};

// One row as a test expects it: the control's kind, its caption or shown value, and its place
// from the window's borders.
struct ExpectedControl {
    ControlKind kind;
    std::u16string text;
    int32_t x;
    int32_t y;
};

// The text a test compares: a static text's caption, else the value as shown.
inline std::u16string ShownText(const testsupport::ControlFacts& facts) {
    return facts.kind == ControlKind::StaticText ? facts.caption : facts.value;
}

// Every control of the window, in order, against the expected rows.
inline void ExpectControls(const CDXWindow* window, const std::vector<ExpectedControl>& expected) {
    const std::vector<testsupport::ControlFacts> controls = testsupport::ControlsOf(window);
    ASSERT_EQ(controls.size(), expected.size());
    const int32_t x0 = window->GetLeftBorderWidth();
    const int32_t y0 = window->GetTopBorderHeight();
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "control " << i << " " << os::Utf16ToUtf8(expected[i].text));
        EXPECT_EQ(controls[i].kind, expected[i].kind);
        EXPECT_EQ(ShownText(controls[i]), expected[i].text);
        EXPECT_EQ(controls[i].x - x0, expected[i].x);
        EXPECT_EQ(controls[i].y - y0, expected[i].y);
    }
}

}  // namespace zovk::test
