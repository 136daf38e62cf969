/*
 * Holds the game's variables in order and moves them to and from a record. Load replaces the whole
 * table, and Save writes the same sequence back, so the two must change together. Lookups hand out
 * pointers into the deque: they survive variables appended at the end, but not a Clear or a Load.
 */
#include "game/definitions/variable_list.h"

#include <algorithm>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"

namespace {

// The smallest stored variable: version, tag, type, an empty name and no value.
constexpr size_t kSmallestVariableRecord = 16;

}  // namespace

bool CVariableList::Load(CBinaryReader& file) {
    Clear();
    int32_t count = 0;
    file.ReadCount(count, kSmallestVariableRecord);
    file.ReadInt32(m_nextId);
    // When BeginRecord returns false the table keeps fewer variables than count.
    for (int32_t i = 0; i < count && file.BeginRecord(); ++i) {
        Variable& variable = m_variables.emplace_back();
        // Set before the variable's own Load, so that a value read there takes their place.
        variable.slot.tag = -1;
        variable.slot.maximum = 0;
        variable.Load(file);
    }
    return true;
}

bool CVariableList::Save(CBinaryWriter& file) const {
    file.WriteInt32(GetCount());
    file.WriteInt32(m_nextId);
    for (const Variable& variable : m_variables) variable.Save(file);
    return true;
}

void CVariableList::Clear() {
    m_variables.clear();
    m_nextId = 0;
}

Variable* CVariableList::GetVariableAt(int32_t index) {
    return (index >= 0 && index < GetCount()) ? &m_variables[static_cast<size_t>(index)] : nullptr;
}

Variable* CVariableList::FindVariable(int32_t id) {
    auto found = std::find_if(m_variables.begin(), m_variables.end(),
                              [id](const Variable& variable) { return variable.id == id; });
    return found == m_variables.end() ? nullptr : &*found;
}

void CVariableList::ResetValues() {
    for (Variable& variable : m_variables) variable.ResetValue();
}
