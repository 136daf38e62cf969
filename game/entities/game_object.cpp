#include "game/entities/game_object.h"

void CGameObject::Activate() {
    m_active = 1;
}

void CGameObject::Deactivate() {
    m_active = 0;
}
