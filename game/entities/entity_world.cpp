/*
 * Gives an entity's position, rotation and health, taking each from the parent when its attachment
 * bit is set and from the entity's own fields otherwise. The bits are independent, so an entity
 * can follow its parent's position and keep its own rotation. Without a tag the question passes up
 * from parent to parent, so the chain must not loop.
 */
#include "engine/model_info/model_info.h"
#include "engine/model_info/tag_point.h"
#include "engine/models/skinned_model.h"
#include "game/entities/entity.h"

namespace {

// The parent's tag point the attachment follows; null for the parent's origin.
CTagPoint* FollowedTag(const CEntity& parent, int32_t tag) {
    if (tag == -1 || !parent.GetModelInfo()) return nullptr;
    return parent.GetModelInfo()->GetTagPoint(tag);
}

}  // namespace

void CEntity::GetWorldPosition(CVector3& position) const {
    if (!m_parent || !(m_attachmentFlags & kAttachPosition)) {
        position = m_position;
        return;
    }
    CTagPoint* tag = FollowedTag(*m_parent, m_parentTag);
    if (!tag) {
        m_parent->GetWorldPosition(position);
        return;
    }
    position = m_parent->GetSprite() ? tag->GetSpritePosition(m_parent->GetSprite())
                                     : tag->GetWorldPosition(m_parent->GetModel());
}

void CEntity::GetWorldRotation(CVector3& rotation) const {
    if (!m_parent || !(m_attachmentFlags & kAttachRotation)) {
        rotation = m_rotation;
        return;
    }
    CTagPoint* tag = FollowedTag(*m_parent, m_parentTag);
    if (!tag) {
        m_parent->GetWorldRotation(rotation);
        // GetWorldRotation leaves out the offset of the entity it is asked about, so the parent's
        // is added here. The entity's own is added by the caller, as RenderSprite does.
        rotation = rotation + m_parent->GetRotationOffset();
        return;
    }
    rotation = m_parent->GetSprite() ? tag->GetSpriteRotation(m_parent->GetSprite())
                                     : tag->GetWorldRotation(m_parent->GetModel());
}

[[gnu::hot]] int32_t CEntity::GetHealth() const {
    return (m_parent && (m_attachmentFlags & kAttachHealth)) ? m_parent->GetHealth() : m_health;
}

// Writes the entity's own health even when GetHealth answers with the parent's. Setting 0 and
// keeping the previous value lets Update see a death; setting 0 without keeping it makes both 0,
// and no death is found.
void CEntity::SetHealth(int32_t health, bool keepPrevious) {
    m_health = health;
    if (!keepPrevious) m_previousHealth = health;
}
