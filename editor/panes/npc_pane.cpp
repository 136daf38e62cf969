/*
 * Builds the pane of a selected NPC node together with its AI and effects pages. BuildNPCRows
 * clears the shared record, then lets the run table place the rows from top to bottom with one
 * cursor. Partway through, PagesRun fills the other pages, and the AI page notes in the record
 * which state it built last. The remaining entity pages follow, unless the node is a clone or the
 * caller skips them. The steps of the noted state are copied last, so that copy depends on the AI
 * page having been built first.
 */
#include <string>

#include "editor/panes/entity_editor_tail.h"
#include "editor/kit/node_pane_opening.h"
#include "editor/kit/node_pane_rows.h"
#include "editor/kit/node_pane_runs.h"
#include "editor/kit/node_pane_tabs.h"
#include "editor/panes/ai_logic_rows.h"
#include "editor/panes/npc_pane.h"
#include "editor/kit/pane_editor.h"
#include "engine/gui/accordion_scope.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/static_text.h"
#include "flow/level/new_level_editor.h"
#include "game/definitions/game_definitions.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"
#include "game/level/level_map.h"

namespace {

constexpr int32_t kSeparatorWidth = 240;
constexpr int32_t kDefinitionNameUnits = 63;
// The AI page's sections start below its own strip of tabs.
constexpr int32_t kAIPageTop = 30;
constexpr int32_t kSectionHeight = 20;

// A missing definition shows as "Error" rather than as an empty field. Names are cut to 63 units,
// and shorter ones pass through whole.
std::u16string NPCDefinitionName(int32_t definition) {
    const CEntity* npc = g_pGameDefinitions ? g_pGameDefinitions->FindNPC(definition) : nullptr;
    if (!npc) return u"Error";
    const auto* named = dynamic_cast<const NPC*>(npc);
    const std::u16string name = named ? named->GetDefinitionName() : npc->GetName();
    return name.substr(0, kDefinitionNameUnits);
}

void AddDefinitionRow(PaneRows& rows, NPCPaneVariables& v, const LevelNode& node) {
    rows.Label(u"NPC Definition");
    if (node.definition == 0) {
        v.definition = rows.ValueText(u"None");
    } else {
        v.definition = rows.ValueText(NPCDefinitionName(node.definition).c_str());
        v.goToDefinition = SmallPictureButton(rows, 280, u"Go to Definition", kGoToPicture);
    }
    // Applied after the branch so that "None" and a real name get the same width, which ends
    // before the button at 280.
    if (v.definition) v.definition->SetWidth(160);
}

// The state's name as the section's title, bounded by its field.
std::u16string StateTitle(const NodeState& state) {
    // A name that fills its field may have no terminator, so the bound is tested before the
    // character is read.
    const char16_t* end = state.name;
    while (end != state.name + kStateNameUnits && *end) ++end;
    return std::u16string(state.name, end);
}

// One section a state; the first state's rows are built whether its section is open or not.
void BuildAIPage(PaneEditor& editor, CNewLevelEditor& levels, const LevelNode& node) {
    CDXWindow* page = editor.windows.AIPage;
    PaneWindowRebuild rebuild(page);
    PaneRows rows(page, u"AI", kAIPageTop);
    const int32_t sectionX = editor.windows.NodePaneWindow ? editor.windows.NodePaneWindow->GetLeftBorderWidth() : 0;
    for (int32_t s = 0; s < kNodeStateCount; ++s) {
        const NodeState& state = node.states.states[s];
        const std::u16string title = StateTitle(state);
        // The section is null without a page or a manager. The loop still runs then, and the first
        // state's rows are still asked for.
        CDXAccordionScope* section =
            page && g_pDXGUIManager ? g_pDXGUIManager->AddAccordionScope(page, sectionX, rows.Cursor(), 200,
                                                                         kSectionHeight, kPaneColour, title.c_str(),
                                                                         s == 0)
                                    : nullptr;
        rows.Step();
        if (s == 0 || (section && section->IsOpen())) {
            // Each state built overwrites this and stateName, so the last one wins: with sections
            // 0 and 2 open, the record ends with state 2 and its name box.
            NPCPaneRecord().CurrentAIState = s;
            rows.Label(u"State Name");
            NPCPaneRecord().stateName = NarrowTextBox(rows, title.c_str());
            rows.Step(PaneRows::kGroupStep);
            AddAILogic(editor, levels, state.steps, rows.Cursor(), page, 0);
        }
        // Closed at the cursor's position after the rows, so a section that built none ends right
        // after its title.
        CDXAccordionScope::EndAccordionScope(section, rows.Cursor());
    }
}

void DefinitionRun(NodeRows& at, NPCPaneVariables& v) { AddDefinitionRow(at.rows, v, at.opened.node); }

void ActiveAreaRun(NodeRows& at, NPCPaneVariables&) {
    AddActiveArea(at.editor, at.levels, at.opened.node.activeArea, at.rows.Cursor(), at.rows.Window(), true);
}

void PagesRun(NodeRows& at, NPCPaneVariables&) {
    BuildAIPage(at.editor, at.levels, at.opened.node);
    BuildNodeEffectsPane(at.editor, at.levels, at.opened.node, at.opened.skipEntityTail);
}

constexpr NodeRunsStyle kNPCRunsStyle{u"NPC", u"NPC", u"NPC", &kNPCWeaponSlots, NodeHeader::kForClones};

// The order on screen. PagesRun stands among the rows but writes to other windows, so the
// separator and parent rows after it carry on in the node window.
constexpr NodeRun<NPCPaneVariables> kNPCRuns[] = {
    {.add = node_runs::Head},
    {.step = PaneRows::kGroupStep, .add = DefinitionRun},
    {.step = PaneRows::kGroupStep, .add = node_runs::Team},
    {.step = 35, .separatorWidth = kSeparatorWidth},
    {.step = 20, .add = node_runs::Weapons},
    {.step = 20, .separatorWidth = kSeparatorWidth},
    {.step = 20, .add = node_runs::Transform},
    {.step = PaneRows::kGroupStep, .add = ActiveAreaRun},
    {.add = PagesRun},
    {.separatorWidth = kSeparatorWidth},
    {.step = 20, .add = node_runs::Parent},
    {.step = PaneRows::kGroupStep, .add = node_runs::Visibility},
};

void BuildNPCRows(PaneEditor& editor, CNewLevelEditor& levels, const OpenedNode& opened) {
    CDXWindow* window = editor.windows.NodePaneWindow;
    NPCPaneVariables& v = NPCPaneRecord();
    v.Forget();
    NodeRows at{editor, levels, opened, kNPCRunsStyle,
                PaneRows(window, u"NPC", NodePaneTopOffset(window, opened.clone, opened.instance))};
    AddNodeRuns<NPCPaneVariables>(at, kNPCRuns, v);
    if (!opened.skipEntityTail && !opened.clone) {
        // Must be set before the entity pages are built; an instance gets no rotation rows there.
        levels.ShowRotationRows = opened.instance ? 0 : 1;
        RunEntityEditorTail(editor, levels, opened.node,
                            {EntityPage::Model, EntityPage::Sprite, EntityPage::Material, EntityPage::Collision,
                             EntityPage::Physics, EntityPage::Tag});
    }
    // Read only now, because Forget set it to 0 and BuildAIPage may have raised it since.
    const int32_t state = v.CurrentAIState;
    for (int32_t i = 0; i < kStateStepCount; ++i) v.CurrentAILogic[i] = opened.node.states.states[state].steps[i];
    // Comes last, once the rows are in place.
    if (window && window->GetScrollBar()) window->GetScrollBar()->Reposition();
}

constexpr NodePaneKind kNPCPane{.traceLabel = "FillNPCPane",
                                .cloneTabsFirst = true,
                                .cloneTabsAfter = true,
                                .instanceTabsFirst = true,
                                .buildRows = BuildNPCRows};

}  // namespace

void FillNPCPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail) {
    OpenNodePane(editor, levels, kNPCPane, skipEntityTail);
}
