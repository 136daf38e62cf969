/*
 * Finds a user variable by linear search and hands out a pointer into the table itself, not a
 * copy.
 */
#include "game/variable_list.h"

#include <algorithm>

Variable* CVariableList::FindVariable(int32_t id) {
    auto found = std::find_if(m_variables.begin(), m_variables.end(),
                              [id](const Variable& variable) { return variable.id == id; });
    return found == m_variables.end() ? nullptr : &*found;
}
