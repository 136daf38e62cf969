#pragma once
// Panes built for the nodes of a level read from a map file that also holds a spline, a
// formation and a trigger, and what a pane window then holds as one line of text.
#include <string>
#include <vector>

#include "engine/gui/control_kind.h"
#include "engine/gui/gui_scope.h"
#include "tests/editor/pane_host.h"
#include "tests/support/level_map_writer.h"
#include "tests/support/npc_formation_record_writer.h"
#include "tests/support/spline_record_writer.h"
#include "tests/support/trigger_record_writer.h"

namespace zovk::test {

constexpr int32_t kSplineUID = 52;
constexpr int32_t kFormationUID = 300;
constexpr int32_t kTriggerUID = 88;

class MapHost : public PaneHost {
protected:
    // One level of these nodes with a spline "Ridge", a formation "Vee" and a trigger "Gate".
    void LoadWithElements(const std::vector<testsupport::NodeRecordFields>& nodes,
                          const testsupport::DefinitionsFileFields& definitionsFile = levelnodes::Definitions()) {
        project.WriteProjectFile("zvd", testsupport::DefinitionsFile(definitionsFile));
        definitions.Load(project.ProjectFile(u"zvd"));
        testsupport::LevelMapFields map;
        map.levels[0].nodes = nodes;
        map.levels[0].videoName = u"None";
        map.elements = {
            Element(kSplineUID, MapElementKind::Spline, testsupport::SplineRecord().Data()),
            Element(kFormationUID, MapElementKind::Formation, testsupport::FormationRecord(map.version).Data()),
            Element(kTriggerUID, MapElementKind::Trigger, testsupport::TriggerRecord(map.version).Data())};
        testsupport::LevelMapFile(map).WriteToFile(folder.Path(), "game.zvm");
        container.LoadMap(folder.Wide() + u"/game.zvm");
        ASSERT_NE(container.GetLevelMap(0), nullptr);
        ASSERT_EQ(container.GetLevelMap(0)->m_nodes.size(), nodes.size()) << SystemLog();
        ASSERT_NE(container.GetSphereFromUID(kTriggerUID), nullptr) << SystemLog();
    }

    // Each control in the window's order: a text's text, "=value" of a value control,
    // "<caption>" of a button, "[caption=value]" of a check box, "{title}" of a section,
    // "---" of a separator, "#" of an image; group boxes left out.
    static std::string Described(const std::vector<testsupport::ControlFacts>& controls) {
        std::string line;
        for (const testsupport::ControlFacts& facts : controls) {
            std::string item;
            switch (facts.kind) {
                case ControlKind::GroupBox:
                    continue;
                case ControlKind::StaticText:
                    item = Narrow(facts.caption);
                    break;
                case ControlKind::Button:
                    item = "<" + Narrow(facts.caption) + ">";
                    break;
                case ControlKind::CheckBox:
                    item = "[" + Narrow(facts.caption) + "=" + Narrow(facts.value) + "]";
                    break;
                case ControlKind::AccordionScope:
                case ControlKind::AdvancedScope:
                    item = "{" + Narrow(static_cast<const CDXScope*>(facts.control)->GetTitle()) + "}";
                    break;
                case ControlKind::Separator:
                    item = "---";
                    break;
                case ControlKind::Image:
                    item = "#";
                    break;
                default:
                    item = "=" + Narrow(facts.value);
                    break;
            }
            line += (line.empty() ? "" : "|") + item;
        }
        return line;
    }

    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
};

}  // namespace zovk::test
