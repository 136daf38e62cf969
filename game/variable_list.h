#pragma once
// The game's one table of user variables, in file order.
#include <cstdint>
#include <deque>

#include "game/variable.h"

class CVariableList {
public:
    // The first variable with the id, or null.
    Variable* FindVariable(int32_t id);

protected:
    std::deque<Variable> m_variables;
};
