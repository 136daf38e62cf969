/*
 * Hands out and takes back gizmos through the slots of m_gizmos, where a null slot is a free one.
 * The manager creates and deletes the objects, so a caller's pointer is dead after RemoveGizmo.
 */
#include <algorithm>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "engine/gui/gui_gizmo.h"
#include "engine/gui/gui_manager.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

CDXGizmo* CDXGUIManager::AddGizmo(const CVector3* position, const CVector3* rotation, const CVector3* scale,
                                  int32_t mode, int32_t kind) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddGizmo");
    auto slot = std::find(m_gizmos.begin(), m_gizmos.end(), nullptr);
    if (slot == m_gizmos.end()) {
        LogSystemMessage("Error: %s\n", "Unable to allocate Gizmo.");
        return nullptr;
    }
    *slot = new CDXGizmo;
    (*slot)->Create(position, rotation, scale, mode, kind);
    return *slot;
}

void CDXGUIManager::RemoveGizmo(CDXGizmo* gizmo) {
    ZOVK_TRACE_AUTO("CDXGUIManager::RemoveGizmo");
    // Null is ruled out first because searching for it would find a free slot, and Destroy would
    // then be called on null.
    auto slot = gizmo ? std::find(m_gizmos.begin(), m_gizmos.end(), gizmo) : m_gizmos.end();
    if (slot == m_gizmos.end()) return;
    gizmo->Destroy();
    delete gizmo;
    *slot = nullptr;
}
