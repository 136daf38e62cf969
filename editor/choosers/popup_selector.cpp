/*
 * Runs a popup grid of group headers that fold out into the properties of a system or an entity,
 * or into the variables. A click on a header goes from Update through CollapseGroups to FillGroup,
 * which works out the first child row, and on to ListGroup, which picks the source whose names
 * WriteRows puts in the grid. The groups share the grid through their rowCount: row positions are
 * computed from it, so it must match the rows really there. A finished selection leaves its value
 * in choice.
 */
#include "editor/choosers/popup_selector.h"

#include <optional>

#include "engine/gui/grid_window.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "game/definitions/variable.h"
#include "game/definitions/variable_list.h"
#include "game/entities/entity.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/systems/system.h"
#include "game/systems/system_manager.h"

namespace {

constexpr int32_t kPlayerKind = 1;
constexpr int32_t kVariableGroup = 25;
// Property rows stand one level in below their header.
constexpr int32_t kPropertyRowIndent = 1;

// What a group type lists: a system type, an entity kind, or (neither) the variable list.
struct GroupSource {
    std::optional<int32_t> systemType;
    std::optional<int32_t> entityKind;
};

// Types 1 to 11 index the table from 0, so type 4 gives system type 5, and types 3 and 9 both give
// 3. An empty GroupSource means the variable list, while nullopt means there is nothing to list.
std::optional<GroupSource> SourceOf(int32_t type) {
    constexpr int32_t kSystemTypes[] = {0, 2, 3, 5, 6, 7, 11, 12, 3, 8, 9};
    if (type >= 1 && type <= 11) return GroupSource{kSystemTypes[type - 1], std::nullopt};
    switch (type) {
        case 12: return GroupSource{std::nullopt, kPlayerKind};
        case 13: return GroupSource{std::nullopt, 2};
        case 14: case 26: case 27: case 28: case 29: return GroupSource{std::nullopt, 3};
        case 15: case 30: case 31: case 32: case 33: return GroupSource{std::nullopt, 7};
        case 16: return GroupSource{std::nullopt, 4};
        case kVariableGroup: return GroupSource{};
        default: return std::nullopt;
    }
}

bool IsShown(const CDXControl* owner) { return owner == nullptr || owner->IsVisible(); }

}  // namespace

void CPopupSelector::RemoveGrid() {
    if (grid && g_pDXGUIManager) g_pDXGUIManager->RemoveGrid(grid);
    grid = nullptr;
}

void CPopupSelector::Close() {
    RemoveGrid();
    openerValue = -1;
    expandedHeader = -1;
    choice = -1;
    openerCount = 0;
}

int32_t CPopupSelector::FindGroup(int32_t headerValue) const {
    for (int32_t i = 0; i < kGroupCount; ++i) {
        if (groups[static_cast<size_t>(i)].headerValue == headerValue) return i;
    }
    return -1;
}

void CPopupSelector::CollapseGroups() {
    if (!grid) return;
    for (int32_t i = 0; i < kGroupCount; ++i) {
        // Rows are deleted from the bottom up, so that those still to go keep their numbers: a
        // header at row 2 with 3 children deletes rows 5, 4 and 3.
        Group& group = groups[static_cast<size_t>(i)];
        // With the groups above collapsed, this group's header stands at row i.
        for (int32_t row = i + group.rowCount; row > i; --row) grid->DeleteRow(row);
        group.rowCount = 0;
    }
}

void CPopupSelector::FillGroup(int32_t headerValue) {
    int32_t index = FindGroup(headerValue);
    // A header value that no group has falls to the last group.
    if (index < 0) index = kGroupCount - 1;
    // Each group above stands as its header and its listed rows; the first child follows the header.
    int32_t row = 0;
    // With 4 rows open in group 0 and none in group 1, the header of group 2 is at row 5 + 1 = 6
    // and its first child at 7.
    for (int32_t i = 0; i < index; ++i) row += 1 + groups[static_cast<size_t>(i)].rowCount;
    ++row;
    Group& group = groups[static_cast<size_t>(index)];
    group.rowCount = 0;
    ListGroup(group.type, &row, index);
}

void CPopupSelector::ListGroup(int32_t type, int32_t* row, int32_t group) {
    const std::optional<GroupSource> source = SourceOf(type);
    if (!source) return;
    if (source->systemType && g_pSystemManager) {
        // When none is found, one is made just so that its properties can be read;
        // ListSystemProperties deletes it again after the rows are written.
        CSystem* system = g_pSystemManager->FindSystemByType(*source->systemType, true);
        const bool temporary = system == nullptr;
        if (temporary) system = g_pSystemManager->CreateSystem(*source->systemType);
        ListSystemProperties(system, row, group, temporary);
    } else if (source->entityKind && g_pEntityManager) {
        const int32_t kind = *source->entityKind;
        // Player 1 stands for the players.
        CEntity* entity = g_pEntityManager->FindEntityOfKind(kind, false, 0);
        const bool temporary = entity == nullptr;
        if (temporary) entity = g_pEntityManager->CreateEntity(kind);
        ListEntityProperties(entity, row, group, temporary);
    } else if (!source->systemType && !source->entityKind) {
        ListVariables(row, group);
    }
}

template <typename NameOf>
void CPopupSelector::WriteRows(int32_t* row, int32_t group, int32_t count, NameOf nameOf) {
    // All rows are inserted first, at one place, which pushes the groups below down; the names
    // then fill them from the top. A nameless entry is skipped, so 4 entries with one nameless
    // give 3 names and a blank last row. rowCount still says 4, so that collapsing removes the
    // blank row too.
    groups[static_cast<size_t>(group)].rowCount = count;
    for (int32_t i = 0; i < count; ++i) grid->InsertRow(*row);
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        const char16_t* name = nameOf(i, value);
        if (!name) continue;
        grid->AddGridItem(*row, 0, name, true, value, kPropertyRowIndent, false, false);
        ++*row;
    }
}

void CPopupSelector::ListEntityProperties(CEntity* entity, int32_t* row, int32_t group, bool destroyAfter) {
    if (!entity) return;
    if (grid) {
        WriteRows(row, group, entity->GetPropertyCount(), [&](int32_t i, int32_t& value) -> const char16_t* {
            const PropertySlot* slot = entity->GetProperty(i);
            value = i;
            return slot ? slot->name : nullptr;
        });
    }
    // Done even without a grid, so that a temporary entity does not outlive the listing, and after
    // the rows, because their names are read from the entity.
    if (destroyAfter && g_pEntityManager) g_pEntityManager->DestroyEntity(entity);
}

void CPopupSelector::ListSystemProperties(CSystem* system, int32_t* row, int32_t group, bool deleteAfter) {
    if (!system) return;
    if (grid) {
        WriteRows(row, group, system->GetPropertyCount(), [&](int32_t i, int32_t& value) -> const char16_t* {
            const PropertySlot* slot = system->GetProperty(i);
            value = i;
            return slot ? slot->name : nullptr;
        });
    }
    if (deleteAfter && g_pSystemManager) g_pSystemManager->DeleteSystem(system);
}

void CPopupSelector::ListVariables(int32_t* row, int32_t group) {
    if (!grid || !g_pVariableList) return;
    WriteRows(row, group, g_pVariableList->GetCount(), [&](int32_t i, int32_t& value) -> const char16_t* {
        const Variable* variable = g_pVariableList->GetVariableAt(i);
        if (!variable) return nullptr;
        // A variable is chosen by its id, a property by its position.
        value = variable->id;
        return variable->slot.name;
    });
}

void CPopupSelector::Update() {
    if (!grid) return;
    if (grid->TakeDone() && !grid->IsCancelled()) {
        int32_t row = -1;
        int32_t column = -1;
        int32_t value = -1;
        // Only a selected property row counts; headers (and nothing selected) set no choice.
        grid->GetSelectedCell(&row, &column, &value);
        // A value outside 0 to kChoosableValues - 1 leaves choice unchanged.
        if (row >= 0 && value >= 0 && value < kChoosableValues) {
            choice = value;
        } else {
            grid->TakeDone();
        }
        return;
    }
    if (grid->IsVisible() && !grid->IsCancelled() && IsShown(owner)) {
        if (!grid->TakeCellClicked()) return;
        int32_t row = -1;
        int32_t column = -1;
        int32_t value = -1;
        grid->GetCellAtMouse(&row, &column, &value);
        // A click on a row whose value matches no header changes nothing.
        const int32_t index = FindGroup(value);
        if (index < 0) return;
        // Read before CollapseGroups sets the row counts to 0. A click on an open header thus only
        // closes it, one on another header closes the open group first, and a group that listed
        // nothing is tried again.
        const bool wasExpanded = groups[static_cast<size_t>(index)].rowCount > 0;
        CollapseGroups();
        if (!wasExpanded) FillGroup(value);
        expandedHeader = value;
        return;
    }
    // Reached when the grid is hidden or cancelled, or its owner is hidden: an earlier choice is
    // dropped along with the grid.
    RemoveGrid();
    openerWord = 0;
    openerCount = 0;
    expandedHeader = -1;
    choice = -1;
}
