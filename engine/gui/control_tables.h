#pragma once
// The GUI manager's control tables: each kind's capacity, its place among the manager's
// control slots and the message logged when it is full.
#include <array>
#include <optional>

#include "engine/gui/gui_control.h"

struct ControlTable {
    ControlKind kind;
    int capacity;
    // Null: a full table refuses without a log line.
    const char* fullMessage;
    int first = 0;
};

// In the order the manager deletes them at its end.
const std::array<ControlTable, 16>& ControlTables();
// None for a kind without a table.
std::optional<ControlTable> FindControlTable(ControlKind kind);
