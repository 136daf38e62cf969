#pragma once
// A system of one class found by its UID without a log line: objects that keep a system's UID
// instead of a pointer look it up each time, so a deleted system is never reached.
#include <cstdint>

#include "game/game_globals.h"
#include "game/systems/system_manager.h"

template <class Kind>
Kind* FindSystemOfClass(int32_t uid) {
    if (!g_pSystemManager || uid < 0) return nullptr;
    for (int32_t i = 0; i < g_pSystemManager->GetCount(); ++i) {
        CSystem* system = g_pSystemManager->GetSystem(i);
        if (system && system->GetUID() == uid) return dynamic_cast<Kind*>(system);
    }
    return nullptr;
}
