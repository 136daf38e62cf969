#pragma once
// A scene light that can be attached to an entity, optionally at one of its tag points, so that
// it moves and turns with it.
#include <cstdint>

#include "engine/graphics/light.h"

class CEntity;
class CTagPoint;

class GameLight : public CLight {
public:
    GameLight();

    // Without an attached entity, the light's own values; otherwise the entity's, or those of its
    // tag point when the entity has that tag and a sprite or model instance to place it on.
    CVector3 GetPosition() const override;
    CVector3 GetDirection() const override;
    CVector3 GetRotation() const override;
    // The engine record, then the attached UID, tag index and option.
    bool Save(os::File& file) const override;
    bool Load(CBinaryReader& reader, int32_t fileVersion) override;

    // Nothing attached, and marked as a game light, which the manager refreshes.
    void ResetAttachment();
    // An attached light's device block is rebuilt from where its entity is now.
    void RefreshIfAttached();
    void Attach(CEntity* object) { m_attached = object; }

    bool IsGameLight() const { return m_gameLight; }
    CEntity* GetAttached() const { return m_attached; }
    int32_t GetAttachedUid() const { return m_attachedUid; }
    int32_t GetTagIndex() const { return m_tagIndex; }
    int32_t GetOption() const { return m_option; }

private:
    // The tag point to follow: it must exist and have a sprite or model instance to sit on.
    CTagPoint* UsableTag() const;

    CEntity* m_attached = nullptr;
    int32_t m_attachedUid = -1;
    int32_t m_tagIndex = -1;
    int32_t m_option = 0;  // stored and loaded; read by nothing
    bool m_gameLight = false;
};
