#pragma once
// What the A.I. logic rows show of a movement step, by its A.I. type: the rows in order, each
// with its control, the step word it shows and its spin range and code.
#include <cstdint>
#include <span>
#include <vector>

#include "editor/kit/pane_rows.h"
#include "game/level/level_node.h"

enum class StepControl : uint8_t {
    Spin,
    FireButtons,
    AvoidTeam,
    EntityName,
    SplineName,
    FormationName,
    StateName,
    Options,
};

// A list whose items have their positions as data; the step's word selects by position.
struct StepOptions {
    int32_t width;
    int32_t height;
    int32_t visibleRows;
    int32_t resetRows;
    std::span<const char16_t* const> items;
};

struct StepRow {
    // Null on the later rows of a vector or a minimum and maximum.
    const char16_t* label;
    // "X", "Min", ... at the axis column; null for none.
    const char16_t* axis;
    StepControl control;
    // The step's word the control shows: 1 .. 9, 0 the type.
    int32_t word;
    SpinRange range{};
    int32_t code = 0;
    // The cursor's move down after the row.
    int32_t stepAfter = PaneRows::kRowStep;
    const StepOptions* options = nullptr;
    bool helpGroup = true;
};

// The rows below the head rows of a step, in the order they are built.
std::vector<const StepRow*> RowsOfStep(const NodeMovementStep& step);

// Word 1 .. 9 of a step as stored, as an integer or as the float its bits hold.
int32_t StepWord(const NodeMovementStep& step, int32_t word);
float StepFloat(const NodeMovementStep& step, int32_t word);
