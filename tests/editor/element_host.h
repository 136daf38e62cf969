#pragma once
// The map-element panes hosted for tests: the pane host with the game's camera and light
// manager, so that camera-shot and light elements get their objects, a level map of the test's
// elements or the sample game's, and the element pane's controls as the test reads them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "flow/game_camera.h"
#include "flow/game_light_manager.h"
#include "game/level/level_light_link.h"
#include "tests/editor/pane_host.h"
#include "tests/support/level_map_writer.h"

namespace zovk::test {

// The level-map version the fixtures are written in.
inline constexpr int32_t kMapVersion = 50;

class ElementHost : public PaneHost {
protected:

    void SetUp() override {
        PaneHost::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        g_pGameCamera = &gameCamera;
        g_pLightManager = &lights;
        g_pLevelLightLink = &lights;
    }

    void TearDown() override {
        PaneHost::TearDown();
        g_pLightManager = nullptr;
        g_pLevelLightLink = nullptr;
    }

    // One level (id 1) of these nodes, with the upgrades "Boost" (9) and "Overdrive" (12), with the elements, written and read as the editor reads it.
    void LoadElements(const std::vector<testsupport::ElementRecordFields>& elements,
                      const std::vector<testsupport::NodeRecordFields>& nodes = {}) {
        testsupport::DefinitionsFileFields file = levelnodes::Definitions();
        file.upgrades.push_back(testsupport::UpgradeRecord({9, u"Boost"}));
        file.upgrades.push_back(testsupport::UpgradeRecord({12, u"Overdrive"}));
        project.WriteProjectFile("zvd", testsupport::DefinitionsFile(file));
        definitions.Load(project.ProjectFile(u"zvd"));
        testsupport::LevelMapFields map;
        map.version = kMapVersion;
        map.levels[0].id = 1;
        map.levels[0].nodes = nodes;
        map.levels[0].videoName = u"None";
        map.elements = elements;
        testsupport::LevelMapFile(map).WriteToFile(folder.Path(), "game.zvm");
        mapPath = folder.Path() / "game.zvm";
        container.LoadMap(folder.Wide() + u"/game.zvm");
        ASSERT_EQ(container.GetElementCount(), static_cast<int32_t>(elements.size())) << SystemLog();
    }

    void LoadSampleMap() {
        mapPath = ZOVK_SAMPLE_MAP;
        container.LoadMap(mapPath.u16string());
        ASSERT_GT(container.GetElementCount(), 0) << SystemLog();
    }

    // The UID of the current level's first element of the kind.
    int32_t FirstOfKind(MapElementKind kind) {
        const int32_t level = container.GetCurrentLevel()->m_levelId;
        for (int32_t i = 0; i < container.GetElementCount(); ++i) {
            const SPHEREELEMENT& element = *container.GetSphere(i);
            if (element.kind == static_cast<int32_t>(kind) && element.levelId == level) return element.uid;
        }
        ADD_FAILURE() << "no element of kind " << static_cast<int32_t>(kind);
        return -1;
    }

    std::vector<testsupport::ControlFacts> Pane() { return testsupport::ControlsOf(Windows().ElementPaneWindow); }
    int32_t X0() { return Windows().ElementPaneWindow->GetLeftBorderWidth(); }
    int32_t Y0() { return Windows().ElementPaneWindow->GetTopBorderHeight(); }

    std::vector<char> MapBytes() const {
        std::ifstream file(mapPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    GameCamera gameCamera;
    GameLightManager lights;
    std::filesystem::path mapPath;
};

// The first control of the caption (a label's text), null when none.
inline const testsupport::ControlFacts* Find(const std::vector<testsupport::ControlFacts>& controls,
                                             std::u16string_view caption) {
    auto found = std::find_if(controls.begin(), controls.end(),
                              [&](const testsupport::ControlFacts& c) { return c.caption == caption; });
    return found == controls.end() ? nullptr : &*found;
}

// The y of the label's row, -1 when the label is missing.
inline int32_t RowOf(const std::vector<testsupport::ControlFacts>& controls, std::u16string_view label) {
    const testsupport::ControlFacts* found = Find(controls, label);
    return found ? found->y : -1;
}

// The controls on the label's row after it, in order.
inline std::vector<testsupport::ControlFacts> RowAfter(const std::vector<testsupport::ControlFacts>& controls,
                                                       std::u16string_view label) {
    std::vector<testsupport::ControlFacts> row;
    auto it = std::find_if(controls.begin(), controls.end(),
                           [&](const testsupport::ControlFacts& c) { return c.caption == label; });
    if (it == controls.end()) return row;
    const int32_t y = it->y;
    for (++it; it != controls.end() && it->y >= y && it->y < y + 8; ++it) row.push_back(*it);
    return row;
}

}  // namespace zovk::test
