#pragma once
// The editor's panes hosted for tests: the GUI toolkit on the OpenGL backend offscreen with the
// skin our build draws, the editor floor's windows made and handed to the flow as its editor
// link, and a level container whose level map the test-side writers write. A test loads
// nodes, selects one by UID as the editor does, then reads what the pane windows hold or draws
// them against an expected picture.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "editor/editor_floor.h"
#include "engine/graphics/lines.h"
#include "engine/graphics/render_target.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/tab_strip.h"
#include "engine/models/skinned_model.h"
#include "game/level/map_element.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/gui/gui_screen_picture.h"
#include "tests/flow/level/level_nodes_fixture.h"
#include "tests/support/expected_picture.h"
#include "tests/support/gui/window_contents.h"
#include "tests/support/level_map_writer.h"
#include "tests/support/npc_generator_record_writer.h"

namespace zovk::test {

// A node of the node fixtures; a generator node with its generator's record.
inline testsupport::NodeRecordFields Node(int32_t uid, LevelNodeKind kind) {
    testsupport::NodeRecordFields node = levelnodes::Node(uid, kind);
    if (kind == LevelNodeKind::NPCGenerator) node.generatorRecord = testsupport::GeneratorRecord(50).Data();
    return node;
}

// A map element of the level-map fixtures: its UID, kind and its object's record.
inline testsupport::ElementRecordFields Element(int32_t uid, MapElementKind kind, std::vector<uint8_t> record) {
    testsupport::ElementRecordFields element;
    element.uid = uid;
    element.kind = static_cast<int32_t>(kind);
    element.record = std::move(record);
    return element;
}

class PaneHost : public GuiFixture, protected levelnodes::LevelWorld {
protected:
    PaneHost() : GuiFixture(true, true, kPaneScreenWidth) { checkCaptions = true; }

    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(editor.CreateWindows(kPaneScreenWidth, kScreenHeight));
        g_pEditorLink = &editor;
        Install();
    }

    // Whatever panes the test built show their captions whole, checked while they stand.
    void TearDown() override {
        if (checkCaptions) ExpectCaptionsWhole();
        checkCaptions = false;
        for (LevelNode* node : m_givenModels) node->model = nullptr;
        if (g_pEditorLink) {
            LeaveLevel();
            editor.Shutdown();
            ReleaseWorld();
        }
        g_pEditorLink = nullptr;
        GuiFixture::TearDown();
    }

    // One level of these nodes and map elements, with the definitions the node fixtures use
    // unless others are given.
    void Load(const std::vector<testsupport::NodeRecordFields>& nodes,
              const testsupport::DefinitionsFileFields& file = levelnodes::Definitions(),
              std::vector<testsupport::ElementRecordFields> elements = {}) {
        LoadLevel(project, folder, nodes, file, std::move(elements));
        ASSERT_NE(container.GetLevelMap(0), nullptr);
        ASSERT_EQ(container.GetLevelMap(0)->m_nodes.size(), nodes.size()) << SystemLog();
    }
    // The node shows the test's model (taken back before the level goes).
    void GiveModel(size_t index) {
        NodeAt(index).model = &model;
        m_givenModels.push_back(&NodeAt(index));
    }

    PaneWindows& Windows() { return editor.Panes().windows; }
    std::vector<testsupport::TabFacts> Tabs() { return testsupport::TabsOf(Windows().PropertyTabs); }
    // The titles of the tabs that hold a page, in tab order, joined by spaces.
    std::u16string TabTitles() {
        std::u16string titles;
        for (const testsupport::TabFacts& tab : Tabs()) titles += (titles.empty() ? u"" : u" ") + tab.title;
        return titles;
    }

    // The windows drawn in the order given into a picture of the screen's size, after a frame;
    // no control of theirs may lie outside its client band's sides.
    testsupport::ArgbPicture Draw(std::initializer_list<CDXWindow*> windows) {
        driver->Frame();
        for (CDXWindow* window : windows) {
            const std::vector<testsupport::ControlFacts> outside = testsupport::ControlsOutsideClientSides(window);
            EXPECT_TRUE(outside.empty()) << testsupport::Describe(outside);
        }
        return DrawGuiPicture(kPaneScreenWidth, kScreenHeight, [&] {
            for (CDXWindow* window : windows) {
                if (window) window->Render(false, false, false);
            }
        });
    }
    // Two pane columns side by side.
    static constexpr int32_t kPaneScreenWidth = 720;
    static testsupport::PictureCheck Check() { return {ZOVK_EDITOR_PICTURES, ZOVK_PICTURE_OUTPUT}; }

    TestProject project{folder};
    CSkinnedModel model;
    EditorFloor editor;

private:
    std::vector<LevelNode*> m_givenModels;
};

}  // namespace zovk::test
