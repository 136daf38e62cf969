/*
 * Creates, finds, updates and deletes the systems of the running game. The list holds raw pointers
 * that it owns, so removal has to go through DeleteSystem or DeleteAll, which clean a system up
 * before deleting it. Lookups walk the list from the front and skip emptied slots, which exist
 * while DeleteAll is at work.
 */
#include "game/systems/system_manager.h"

#include <algorithm>
#include <new>

#include "basics/logging.h"
#include "game/systems/npc_formation.h"

CSystemManager::~CSystemManager() {
    DeleteAll();
}

CSystem* CSystemManager::CreateSystem(int32_t type) {
    std::unique_ptr<CSystem> system = ConstructSystem(type);
    if (!system) {
        LogSystemMessage("Error: %s\n", "CreateSystem: Unable to create system.");
        return nullptr;
    }
    // The lead is created before the formation joins the list; one taken straight from
    // ConstructSystem has not had this step.
    if (auto* formation = dynamic_cast<NPCFormation*>(system.get())) formation->CreateLead();
    m_systems.push_back(system.release());
    return m_systems.back();
}

void CSystemManager::DeleteSystem(CSystem* system) {
    // The pointer is only compared, not followed, until it is found in the list, so null or a
    // system already removed is ignored.
    if (!system || std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end()) return;
    system->Cleanup();
    // The slot goes after the clean-up but before the delete, so the system's destructor no longer
    // finds it in the list.
    std::erase(m_systems, system);
    delete system;
}

void CSystemManager::DeleteAll() {
    // By index and slot by slot: a clean-up that looks systems up finds none already deleted.
    for (size_t i = 0; i < m_systems.size(); ++i) {
        CSystem* system = m_systems[i];
        if (!system) continue;
        system->Cleanup();
        m_systems[i] = nullptr;
        delete system;
    }
    m_systems.clear();
}

void CSystemManager::ForgetEntities(const EntitySet& gone) {
    // This loop uses iterators, which adding to or erasing from a deque invalidates, so an
    // override of ForgetEntities must not create or delete systems.
    for (CSystem* system : m_systems) {
        if (system) system->ForgetEntities(gone);
    }
}

CSystem* CSystemManager::GetSystem(int32_t index) const {
    return (index >= 0 && index < GetCount()) ? m_systems[static_cast<size_t>(index)] : nullptr;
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

void CSystemManager::UpdateAll(std::optional<int32_t> currentLevelId) {
    if (!currentLevelId) return;
    // By index: an update may append systems, and the pass visits them too.
    for (size_t i = 0; i < m_systems.size(); ++i) {
        CSystem* system = m_systems[i];
        if (system && system->GetLevelId() == *currentLevelId) system->Update();
    }
}

std::unique_ptr<CSystem> CSystemManager::ConstructSystem(int32_t type) const {
    if (type < 0 || type >= kSystemTypeCount || !m_kinds[type]) return nullptr;
    std::unique_ptr<CSystem> system;
    // Only a failed allocation becomes null; another exception from a constructor passes on to the
    // caller.
    try {
        system = m_kinds[type]();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // The type is set after construction, so a kind's constructor cannot rely on GetType yet.
    if (system) system->SetType(type);
    return system;
}
