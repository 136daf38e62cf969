#pragma once
// The game's one table of user variables, in file order, with the next id to hand out. The
// behaviour file and the saved game embed its record.
#include <cstdint>
#include <deque>

#include "game/definitions/variable.h"

class CBinaryReader;
class CBinaryWriter;

class CVariableList {
public:
    // Empties the table and reads its record: the count, the next id and each variable.
    bool Load(CBinaryReader& file);
    bool Save(CBinaryWriter& file) const;
    void Clear();

    // The variable at a table position, or null outside the table.
    Variable* GetVariableAt(int32_t index);
    // The first variable with the id, or null.
    Variable* FindVariable(int32_t id);
    int32_t GetCount() const { return static_cast<int32_t>(m_variables.size()); }
    int32_t GetNextId() const { return m_nextId; }

    // Every variable back to its starting value.
    void ResetValues();

protected:
    std::deque<Variable> m_variables;
    int32_t m_nextId = 0;
};
