#pragma once
// The node panes hosted over the sample game's level map, or over small levels of the node
// fixtures, with the lookups their tests share: a row's controls by its label, its y, and where
// the rows of NodePaneWindow start.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gui/spin_box.h"
#include "flow/game_camera.h"
#include "tests/editor/node_pane_fixture.h"

namespace zovk::test {

// The sample game's UIDs in its last level, the level editor's current one once the map is read.
constexpr int32_t kSampleShip = 301;
constexpr int32_t kSampleHive = 360;
constexpr int32_t kSampleDerelict = 331;

// A label for a failure message.
inline std::string Ascii(std::u16string_view text) { return std::string(text.begin(), text.end()); }

class NodePanes : public NodePaneHost {
protected:
    // The sample game's definitions and level map, as the build writes them.
    void LoadSample() {
        // The level's camera shots are the game's, whose records go on past the engine's.
        g_pGameCamera = &gameCamera;
        definitions.Load(SampleFile(u"zvd"));
        container.LoadMap(SampleFile(u"zvm"));
        ASSERT_NE(container.GetLevelMap(0), nullptr) << SystemLog();
    }
    static std::vector<char> SampleMapBytes() {
        std::ifstream file(std::string(ZOVK_SAMPLE_DIR) + "/skyreach.zvm", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static std::u16string SampleFile(const std::u16string& extension) {
        const std::string folder = ZOVK_SAMPLE_DIR;
        return std::u16string(folder.begin(), folder.end()) + u"/skyreach." + extension;
    }

    int32_t Y0() { return Windows().NodePaneWindow->GetTopBorderHeight(); }

    // The controls of the row whose label is the text: the label first, then every control
    // after it on its y.
    static std::vector<testsupport::ControlFacts> Row(const std::vector<testsupport::ControlFacts>& controls,
                                                      std::u16string_view label) {
        std::vector<testsupport::ControlFacts> row;
        for (const testsupport::ControlFacts& control : controls) {
            if (row.empty() && control.kind == ControlKind::StaticText && control.caption == label) {
                row.push_back(control);
            } else if (!row.empty() && control.y == row.front().y) {
                row.push_back(control);
            }
        }
        return row;
    }
    // The y of the row's label; -1 when there is no such label.
    static int32_t RowY(const std::vector<testsupport::ControlFacts>& controls, std::u16string_view label) {
        const std::vector<testsupport::ControlFacts> row = Row(controls, label);
        return row.empty() ? -1 : row.front().y;
    }
    // The y of the first label of that text below the y; -1 when there is none.
    static int32_t RowYBelow(const std::vector<testsupport::ControlFacts>& controls, std::u16string_view label,
                             int32_t y) {
        for (const testsupport::ControlFacts& control : controls) {
            if (control.kind == ControlKind::StaticText && control.caption == label && control.y > y) return control.y;
        }
        return -1;
    }
    // The y of the last separator above the y; -1 when there is none.
    static int32_t SeparatorAbove(const std::vector<testsupport::ControlFacts>& controls, int32_t y) {
        int32_t above = -1;
        for (const testsupport::ControlFacts& control : controls) {
            if (control.kind == ControlKind::Separator && control.y < y) above = control.y;
        }
        return above;
    }
    static const CDXSpinBox* Spin(const testsupport::ControlFacts* facts) {
        return facts ? dynamic_cast<const CDXSpinBox*>(facts->control) : nullptr;
    }

    GameCamera gameCamera;
};

}  // namespace zovk::test
