/*
 * Turns the movement steps of one state into editable rows, framed by a group box, at the caller's
 * cursor. For each step a builder adds a head, then the rows that the step tables give for its
 * type, then a weighting slider when the state has more than one step. Each control is stored in
 * the slot of its step in the shared record, which is emptied before anything is built. The first
 * step is shown even when its type is 0; after it, the first step of type 0 ends the list and
 * leaves room for the add button.
 */
#include <algorithm>
#include <string>

#include "basics/error_context.h"
#include "editor/panes/ai_logic_rows.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/pane_rows.h"
#include "editor/panes/ai_step_rows.h"
#include "editor/kit/placed_rows.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/list_box.h"
#include "engine/gui/scroll_bar.h"
#include "flow/level/new_level_editor.h"
#include "game/kinds/ai_type.h"

ZOVK_TRACE_SOURCE("newleveleditornodes");

namespace {

// The client width once the scroll bar is in use: the rows built now make it so, and the box
// around them must not reach under the bar.
int32_t WidthBesideScrollBar(const CDXWindow& window) {
    const CDXScrollBar* bar = window.GetScrollBar();
    // A bar with range 0 is not scrolling yet, so its width is taken off in advance. A client
    // width of 400 and a bar of 16 give 384; once the bar has a range, the client width is used as
    // it is.
    return window.GetClientWidth() - (bar && bar->GetRange() == 0 ? bar->GetWidth() : 0);
}

constexpr int32_t kDeleteX = 300;
constexpr int32_t kTypeTextWidth = 120;
constexpr int32_t kNameTextWidth = 100;

// "None" for a stored type outside the table.
std::u16string TypeNameOf(int32_t type) {
    const char* name = AITypeDisplayName(type);
    return name ? std::u16string(name, name + std::char_traits<char>::length(name)) : u"None";
}

const char16_t* NodeNameOf(const CNewLevelEditor& levels, int32_t uid) {
    CLevelMap* level = levels.GetCurrentLevel();
    return level ? level->GetNodeName(uid) : nullptr;
}

// The name of the element of that kind with its object; null for any other UID.
const char16_t* ElementNameOf(CNewLevelEditor& levels, int32_t uid, MapElementKind kind) {
    // UIDs below 1 name nothing here, unlike state numbers, where 0 is the first state.
    if (uid < 1) return nullptr;
    const SPHEREELEMENT* element = levels.GetSphereFromUID(uid);
    // The kind is compared because the step stores a bare UID, which could belong to an element of
    // another kind. HasObject is asked before the name is read from that object.
    if (!element || element->kind != static_cast<int32_t>(kind) || !element->HasObject()) return nullptr;
    return element->ObjectName();
}

// The selected node's state of that number; its stored name need not end within its units.
std::u16string StateNameOf(const CNewLevelEditor& levels, int32_t state) {
    const LevelNode* node = levels.GetSelectedMapElement();
    if (!node || state < 0 || state >= kNodeStateCount) return u"None";
    const char16_t* name = node->states.states[state].name;
    return std::u16string(name, std::find(name, name + kStateNameUnits, u'\0'));
}

CDXListBox* OptionList(PaneRows& rows, const StepOptions& options, int32_t position) {
    CDXListBox* list = SizedListBox(rows, options.width, options.height, options.visibleRows, options.resetRows);
    if (!list) return nullptr;
    // The data of an item is its position, so the stored word can be used directly as the position
    // to select.
    for (size_t i = 0; i < options.items.size(); ++i) list->AddItem(options.items[i], static_cast<int32_t>(i));
    SelectListPosition(list, position);
    return list;
}

// Builds the rows of one step. It holds references to the row cursor, the step and the step's
// control slot, so it is made afresh for each step and must not outlive them. The calls go head,
// type rows, weighting, since each continues where the cursor was left.
class StepRowsBuilder {
public:
    StepRowsBuilder(PaneRows& rows, CNewLevelEditor& levels, const NodeMovementStep& step, AIStepControls& controls)
        : m_rows(rows), m_levels(levels), m_step(step), m_controls(controls) {}

    void AddHead() {
        m_rows.Label(u"A.I. Type");
        m_controls.typeText = ValueTextOfWidth(m_rows, kTypeTextWidth, TypeNameOf(m_step.aiType).c_str());
        m_controls.deleteButton = m_rows.PictureButton(kDeleteX, u"Delete", kDeletePicture);
        m_rows.Step(PaneRows::kGroupStep);
    }

    void AddTypeRows() {
        for (const StepRow* row : RowsOfStep(m_step)) AddRow(*row);
    }

    void AddWeighting() {
        m_rows.Label(u"Weighting");
        // Word 1 of the step holds the weighting as a float between 0 and 1.
        m_controls.weightingSlider = Slider(m_rows, 100, 24, 0.0f, 1.0f, 0.01f, StepFloat(m_step, 1));
        m_rows.Step(40);
    }

private:
    void AddRow(const StepRow& row) {
        // A row without a label continues the one above, such as the Y of a vector, and leaves the
        // label column empty.
        if (row.label) row.helpGroup ? m_rows.Label(row.label) : PlainLabel(m_rows, PaneRows::kLabelX, row.label);
        if (row.axis) m_rows.AxisLabel(row.axis);
        AddControl(row);
        m_rows.Step(row.stepAfter);
    }

    void AddControl(const StepRow& row) {
        // The word is read as an integer for lists, names and the check box. Spin boxes read the
        // same word again as a float, because a stored 1.0 would be 1065353216 as an integer.
        const int32_t word = StepWord(m_step, row.word);
        switch (row.control) {
            case StepControl::Spin:
                AddValue(m_rows.SpinBox(StepFloat(m_step, row.word), row.code, row.range));
                break;
            case StepControl::FireButtons:
                m_controls.fireButtonList = OptionList(m_rows, *row.options, word);
                break;
            case StepControl::Options:
                m_controls.optionList = OptionList(m_rows, *row.options, word);
                break;
            case StepControl::AvoidTeam:
                m_controls.avoidTeamCheck = m_rows.CheckBox(row.label, word != 0);
                break;
            case StepControl::EntityName:
                AddName(NodeNameOf(m_levels, word));
                break;
            case StepControl::SplineName:
                AddName(ElementNameOf(m_levels, word, MapElementKind::Spline));
                break;
            case StepControl::FormationName:
                AddName(ElementNameOf(m_levels, word, MapElementKind::Formation));
                break;
            case StepControl::StateName:
                // The temporary string lives until the end of this statement, so the pointer is
                // valid for the call but must not be kept.
                AddName(StateNameOf(m_levels, word).c_str());
                break;
        }
    }

    void AddValue(CDXSpinBox* spin) {
        // The values fill up in build order, so the meaning of a slot depends on the type: for a
        // fire step, slot 0 is the minimum frequency and slot 4 the proximity. A spin box beyond
        // the array would still be shown but not recorded.
        if (m_values < AIStepControls::kValueControls) m_controls.values[m_values++] = spin;
    }
    void AddName(const char16_t* name) { m_controls.nameText = ValueTextOfWidth(m_rows, kNameTextWidth, name); }

    PaneRows& m_rows;
    CNewLevelEditor& m_levels;
    const NodeMovementStep& m_step;
    AIStepControls& m_controls;
    int32_t m_values = 0;
};

}  // namespace

void AddAILogic(PaneEditor& /*editor*/, CNewLevelEditor& levels, const NodeMovementStep* steps, int32_t* y,
                CDXWindow* window, int32_t) {
    ZOVK_TRACE("CNewLevelEditor::AddAILogic", "Begin");
    AIRowsPaneVariables& variables = AIRowsPaneRecord();
    variables.addAITypeButton = nullptr;
    // Rows of an earlier, longer state are gone with their window.
    variables.steps = {};
    if (!steps || !y) return;
    PaneRows rows(window, u"AI");
    rows.SetY(*y);
    const int32_t top = rows.Y();
    rows.Step(5);
    // Weighting only makes sense between several steps, so a filled second step turns it on for
    // all shown steps, the first included.
    const bool weighted = steps[1].aiType != 0;
    for (int32_t i = 0; i < kStateStepCount; ++i) {
        // The first step is exempt from this test, so an empty state still shows one head. When
        // all steps are in use the loop ends by itself and no add button is built.
        if (i > 0 && steps[i].aiType == 0) {
            if (i == 1) rows.Step(20);
            variables.addAITypeButton = rows.Button(PaneRows::kValueX, 120, 18, u"Add A.I. Type");
            rows.Step(20);
            break;
        }
        StepRowsBuilder step(rows, levels, steps[i], variables.steps[i]);
        step.AddHead();
        step.AddTypeRows();
        if (weighted) step.AddWeighting();
        // The index is tested before the next step is read, which keeps the last pass inside the
        // array.
        if (i + 1 < kStateStepCount && steps[i + 1].aiType != 0) rows.Step(10);
    }
    rows.Step(5);
    // The box is added last because its height runs from the saved top to the cursor, which is
    // known only after all the rows.
    if (window) GroupBoxDownToCursor(rows, 5, top, WidthBesideScrollBar(*window) - 10, 0.8f);
    *y = rows.Y();
}
