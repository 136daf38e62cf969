/*
 * Answers where a light is and which way it points, either from its own stored values or from the
 * entity it is attached to. The three getters share one order of choice: no entity gives the
 * light's own value, a usable tag point comes next, and the entity itself, or plain forward for a
 * direction, is the fallback. Save and Load carry the attachment as numbers, so after a load the
 * entity pointer must be set again with Attach before the light follows anything.
 */
#include "flow/game_light.h"

#include "basics/data/binary_reader.h"
#include "basics/point_transforms.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/tag_point.h"
#include "engine/models/skinned_model.h"
#include "game/entities/entity.h"
#include "game/level/light_attachment_record.h"
#include "platform/os/file.h"

namespace {

const CVector3 kForward{0.0f, 0.0f, 1.0f};

// A vector of length 0 has no direction, so it becomes forward instead of dividing by zero; (0, 3,
// 4) has length 5 and gives (0, 0.6, 0.8).
CVector3 Normalised(const CVector3& v) {
    const float length = v.Length();
    return length > 0.0f ? CVector3(v.x / length, v.y / length, v.z / length) : kForward;
}

}  // namespace

GameLight::GameLight() {
    for (float& channel : m_colour) channel = 1.0f;
}

CTagPoint* GameLight::UsableTag() const {
    if (!m_attached || m_tagIndex < 0 || !m_attached->GetModelInfo()) return nullptr;
    // The getters test the sprite first and otherwise hand the model to the tag point, so one of
    // the two must exist here.
    if (!m_attached->GetSprite() && !m_attached->GetModel()) return nullptr;
    return m_attached->GetModelInfo()->GetTagPoint(m_tagIndex);
}

CVector3 GameLight::GetPosition() const {
    if (!m_attached) return m_position;
    CTagPoint* tag = UsableTag();
    if (!tag) return m_attached->GetPosition();
    if (m_attached->GetSprite()) return tag->GetSpritePosition(m_attached->GetSprite());
    return tag->GetWorldPosition(m_attached->GetModel());
}

CVector3 GameLight::GetDirection() const {
    if (!m_attached) return m_direction;
    CVector3 turned = kForward;
    if (CTagPoint* tag = UsableTag()) {
        if (!m_attached->GetSprite()) return Normalised(tag->GetWorldDirection(m_attached->GetModel(), nullptr));
        const CVector3 rotation = tag->GetSpriteRotation(m_attached->GetSprite());
        RotatePointAboutPivot(&turned, kForward, &rotation);
        return Normalised(turned);
    }
    // A model without a usable tag still turns the light through its own matrix, which may also
    // scale, hence the normalising.
    if (const CSkinnedModel* model = m_attached->GetModel()) {
        TransformPoint(&turned, kForward, &model->m_rotationScaleMatrix);
        return Normalised(turned);
    }
    return kForward;
}

CVector3 GameLight::GetRotation() const {
    if (!m_attached) return m_rotation;
    if (CTagPoint* tag = UsableTag()) {
        return m_attached->GetSprite() ? tag->GetSpriteRotation(m_attached->GetSprite())
                                       : tag->GetWorldRotation(m_attached->GetModel());
    }
    return m_attached->GetRotation().AddAngles(m_attached->GetRotationOffset());
}

bool GameLight::Save(os::File& file) const {
    if (!CLight::Save(file)) return false;
    for (int32_t value : {m_attachedUid, m_tagIndex, m_option}) {
        if (!file.Write(&value, sizeof value)) return false;
    }
    return true;
}

bool GameLight::Load(CBinaryReader& reader, int32_t fileVersion) {
    const bool loaded = CLight::Load(reader, fileVersion);
    LightAttachmentRecord stored;
    stored.Load(reader, fileVersion);
    m_attached = nullptr;
    m_attachedUid = stored.attachedUid;
    m_tagIndex = stored.tagIndex;
    m_option = stored.option;
    return loaded && !reader.IsShort();
}

void GameLight::ResetAttachment() {
    m_attached = nullptr;
    m_attachedUid = -1;
    m_tagIndex = -1;
    m_option = 0;
    m_gameLight = true;
}

void GameLight::RefreshIfAttached() {
    if (m_attached) m_dirty = 1;
}
