#include "game/entities/game_object.h"

void CGameObject::Activate() {
    m_active = 1;
}

void CGameObject::Deactivate() {
    m_active = 0;
}

const CPropertyTable& CGameObject::Properties() const {
    if (m_registrationPending) RunPendingRegistration();
    return *std::as_const(m_properties);
}

CPropertyTable& CGameObject::Properties() {
    if (m_registrationPending) RunPendingRegistration();
    return *m_properties;
}

// A registration adds through Properties, so the flag goes first. The object was made
// non-const, as every game object is; only its table changes here.
void CGameObject::RunPendingRegistration() const {
    auto* self = const_cast<CGameObject*>(this);
    self->m_registrationPending = 0;
    self->AddProperties();
}
