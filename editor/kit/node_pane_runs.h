#pragma once
// A node pane's rows as data: the runs it is built of, in order, each the cursor's step before
// it and either a separator or what builds it; and the shared runs, which fill the members every
// node record names alike.
#include <cstdint>
#include <span>

#include "editor/kit/node_pane_opening.h"
#include "editor/kit/node_pane_rows.h"
#include "flow/level/new_level_editor.h"

// What stands above a node pane's name row.
enum class NodeHeader {
    kNone,
    // The "Clone of ..." line, for a clone.
    kForClones,
    // That line for a clone, an empty row for any other node.
    kRowKept,
};

// How a node kind's shared runs differ: the help groups of their labels (null for none), its
// weapon slots and its header.
struct NodeRunsStyle {
    const char16_t* parentHelpGroup;
    const char16_t* libraryHelpGroup;
    const char16_t* visibilityHelpGroup;
    const WeaponSlotStyle* weaponSlots;
    NodeHeader header;
};

// What a node pane's runs are built with.
struct NodeRows {
    PaneEditor& editor;
    CNewLevelEditor& levels;
    const OpenedNode& opened;
    const NodeRunsStyle& style;
    PaneRows rows;
};

template <typename Record>
struct NodeRun {
    int32_t step = 0;
    void (*add)(NodeRows& at, Record& record) = nullptr;
    // Where there is nothing to add: a separator this wide at x0 + 30.
    int32_t separatorWidth = 0;
};

template <typename Record>
void AddNodeRuns(NodeRows& at, std::span<const NodeRun<Record>> runs, Record& record) {
    for (const NodeRun<Record>& run : runs) {
        at.rows.Step(run.step);
        if (run.add) {
            run.add(at, record);
        } else {
            at.rows.Separator(run.separatorWidth);
        }
    }
}

namespace node_runs {

// The library instance's entity row a group below, for an instance only.
template <typename Record>
void Library(NodeRows& at, Record& record) {
    if (!at.opened.instance) return;
    at.rows.Step(PaneRows::kGroupStep);
    record.library = AddLibraryRow(at.rows, at.opened.node, at.style.libraryHelpGroup);
}

// The header the style asks for, the name and the library instance's row.
template <typename Record>
void Head(NodeRows& at, Record& record) {
    if (at.opened.clone && at.style.header != NodeHeader::kNone) {
        AddCloneHeader(at.rows, at.levels.GetCurrentLevel(), at.opened.node);
    } else if (at.style.header == NodeHeader::kRowKept) {
        at.rows.Step(PaneRows::kGroupStep);
    }
    record.name = AddNameRow(at.rows, at.opened.node);
    Library(at, record);
}

template <typename Record>
void Team(NodeRows& at, Record& record) {
    record.team = AddTeamRow(at.rows, at.opened.node);
}

template <typename Record>
void Weapons(NodeRows& at, Record& record) {
    record.weapons =
        AddWeaponSlotRows(at.rows, at.levels.GetCurrentLevel(), at.opened.node, at.opened.clone, *at.style.weaponSlots);
}

// Rotation and scale as well for a clone or a library instance.
template <typename Record>
void Transform(NodeRows& at, Record& record) {
    record.transform = AddTransformRows(at.rows, at.opened.node, at.opened.clone || at.opened.instance);
}

template <typename Record>
void Parent(NodeRows& at, Record& record) {
    record.parent = AddParentRows(at.rows, at.levels.GetCurrentLevel(), at.opened.node, at.style.parentHelpGroup);
}

template <typename Record>
void Visibility(NodeRows& at, Record& record) {
    record.visibility = AddVisibilityRows(at.rows, at.opened.node, at.style.visibilityHelpGroup);
}

}  // namespace node_runs
