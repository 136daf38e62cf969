/*
 * Starts a system inactive with zero ids; the base Cleanup releases nothing.
 */
#include "game/system.h"

CSystem::CSystem() {
    m_uid = 0;
    m_levelId = 0;
    m_active = 0;
}

void CSystem::Cleanup() {}
