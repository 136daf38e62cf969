/*
 * Builds systems from a table of constructors and keeps them as raw pointers, which the manager
 * deletes itself, each after its Cleanup. CreateSystem relies on ConstructSystem, which hands out
 * a system that is not yet listed. Lookups walk the list from the front, so the oldest match wins.
 */
#include "game/system_manager.h"

#include <algorithm>

#include "app/logging.h"

CSystemManager::~CSystemManager() {
    DeleteAll();
}

CSystem* CSystemManager::CreateSystem(int32_t type) {
    std::unique_ptr<CSystem> system = ConstructSystem(type);
    if (!system) {
        LogSystemMessage("Error: %s\n", "CreateSystem: Unable to create system.");
        return nullptr;
    }
    m_systems.push_back(system.release());
    return m_systems.back();
}

void CSystemManager::DeleteSystem(CSystem* system) {
    // The search compares addresses only, so a pointer that the list no longer holds is dropped
    // without being dereferenced.
    if (!system || std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end()) return;
    system->Cleanup();
    std::erase(m_systems, system);
    delete system;
}

void CSystemManager::DeleteAll() {
    for (CSystem* system : m_systems) {
        if (!system) continue;
        system->Cleanup();
        delete system;
    }
    m_systems.clear();
}

CSystem* CSystemManager::FindSystem(int32_t uid) const {
    for (CSystem* system : m_systems) {
        if (system && system->GetUID() == uid) return system;
    }
    LogSystemMessage("FindSystem failed to find UID %d\n", uid);
    return nullptr;
}

CSystem* CSystemManager::FindSystemByType(int32_t type, bool report) const {
    for (CSystem* system : m_systems) {
        if (system && system->GetType() == type) return system;
    }
    if (report) LogSystemMessage("FindSystem failed to find system type %d\n", type);
    return nullptr;
}

std::unique_ptr<CSystem> CSystemManager::ConstructSystem(int32_t type) const {
    // The range test has to come before the table lookup: type 13 would index past the 13 entries.
    if (type < 0 || type >= kSystemTypeCount || !m_kinds[type]) return nullptr;
    std::unique_ptr<CSystem> system = m_kinds[type]();
    if (system) system->SetType(type);
    return system;
}
