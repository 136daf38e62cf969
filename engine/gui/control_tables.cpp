/*
 * Lays the control tables end to end over the manager's slots at compile time and finds one by its
 * kind. The order of the rows decides where each table starts, so changing a capacity shifts the
 * tables after it.
 */
#include "engine/gui/control_tables.h"

#include <algorithm>

#include "engine/gui/gui_manager.h"

namespace {

constexpr std::array<ControlTable, 16> PlaceTables(std::array<ControlTable, 16> tables) {
    int first = 0;
    for (ControlTable& table : tables) {
        // Each table starts where the one before ends: buttons take slots 0 to 639, check boxes
        // start at 640 and text boxes at 820.
        table.first = first;
        first += table.capacity;
    }
    return tables;
}

constexpr std::array<ControlTable, 16> kTables = PlaceTables({{
    {ControlKind::Button, 640, "Unable to allocate Button."},
    {ControlKind::CheckBox, 180, "Unable to allocate CheckBox."},
    {ControlKind::TextBox, 180, "Unable to allocate TextBox."},
    {ControlKind::SliderBar, 240, "Unable to allocate SliderBar."},
    {ControlKind::SpinBox, 400, "Unable to allocate SpinBox."},
    {ControlKind::ListBox, 140, "Unable to allocate ListBox."},
    {ControlKind::StaticText, 800, "Unable to allocate StaticText."},
    {ControlKind::Image, 120, "Unable to allocate Image."},
    {ControlKind::Timeline, 5, "Unable to allocate Timeline."},
    {ControlKind::ScrollBar, 320, "Unable to allocate ScrollBar."},
    {ControlKind::SharedPage, 10, "Unable to allocate shared-page control."},
    {ControlKind::Separator, 60, "Unable to allocate Separator."},
    {ControlKind::GroupBox, 60, "Unable to allocate GroupBox."},
    {ControlKind::AdvancedScope, 60, "Unable to allocate AdvancedScope."},
    {ControlKind::AccordionScope, 60, nullptr},
    {ControlKind::SingleSlot, 1, "Unable to allocate control."},
}});

// The last table starts at 3275 and holds one control, so the manager must have exactly 3276 slots
// or the build stops.
static_assert(kTables.back().first + kTables.back().capacity == CDXGUIManager::kControlSlots);

}  // namespace

const std::array<ControlTable, 16>& ControlTables() { return kTables; }

std::optional<ControlTable> FindControlTable(ControlKind kind) {
    const auto* found =
        std::find_if(kTables.begin(), kTables.end(), [kind](const ControlTable& table) { return table.kind == kind; });
    if (found == kTables.end()) return std::nullopt;
    return *found;
}
