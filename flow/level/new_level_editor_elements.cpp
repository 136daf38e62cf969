/*
 * Appends map elements to the container's list and finds them again by index or by UID. An
 * element's index is its place in the list, and m_elementCount mirrors the list's size and bounds
 * the index lookups, so code that changes the list has to update the count too.
 */
#include <algorithm>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "flow/level/new_level_editor.h"
#include "flow/level/numbered_name.h"

ZOVK_TRACE_SOURCE("newleveleditor");

int32_t CNewLevelEditor::AddSphere(int32_t kind, const CVector3& position, const CVector3& rotation) {
    // Appending to a deque leaves references to its other elements valid, so pointers handed out
    // earlier survive this call.
    SPHEREELEMENT& element = m_elements.emplace_back();
    element.uid = NextUID();
    element.levelId = m_currentLevel ? m_currentLevel->m_levelId : 0;
    element.kind = kind;
    element.position = position;
    element.rotation = rotation;
    m_elementCount = static_cast<int32_t>(m_elements.size());
    return m_elementCount - 1;
}

void CNewLevelEditor::CreateName(char16_t* name, int32_t kind) const {
    ZOVK_TRACE_AUTO("CNewLevelEditor::CreateName");
    const char16_t* prefix = ElementNamePrefix(kind);
    if (!prefix) return;
    int32_t highest = 0;
    for (const SPHEREELEMENT& element : m_elements) {
        if (element.kind != kind || !element.HasObject()) continue;
        highest = std::max(highest, NumberAfterPrefix(element.ObjectName(), prefix));
    }
    // With 3 as the highest number in use this writes 4; gaps below are not filled, and with no
    // match the number is 1.
    WriteNumberedName(name, kCreatedNameUnits, prefix, highest + 1);
}

SPHEREELEMENT* CNewLevelEditor::GetSphere(int32_t index) {
    return index >= 0 && index < m_elementCount ? &m_elements[index] : nullptr;
}

SPHEREELEMENT* CNewLevelEditor::GetSphereFromUID(int32_t uid) {
    for (SPHEREELEMENT& element : m_elements) {
        if (element.uid == uid) return &element;
    }
    LogSystemMessage("Error: %s\n", "Invalid Sphere UID.  UID was not found.");
    return nullptr;
}

int32_t CNewLevelEditor::GetSphereIndexFromUID(int32_t uid) const {
    ZOVK_TRACE_AUTO("CNewLevelEditor::GetSphereIndexFromUID");
    for (int32_t i = 0; i < m_elementCount; ++i) {
        if (m_elements[i].uid == uid) return i;
    }
    return -1;
}
