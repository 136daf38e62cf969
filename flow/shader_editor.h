#pragma once
// The entity editor page: the assets of the edited entity, and the UID queries answered for
// that one entity. The level editor derives from it and answers for the nodes of its level.
#include <cstdint>

#include "app/core/vector3.h"
#include "flow/editor_page.h"

class CModelInfo;
class CSkinnedModel;
class CSprite;

class CShaderEditor : public CEditorPage {
public:
    bool Update() override { return true; }
    bool AllowFlaggedModelPass() const override { return true; }

    virtual int32_t GetEntityUID() const { return 0; }
    virtual CSkinnedModel* GetMeshForUID(int32_t /*uid*/) { return EditedModel; }
    virtual CSkinnedModel* GetCollisionMeshForUID(int32_t /*uid*/) { return EditedCollisionModel; }
    virtual CSprite* GetSpriteForUID(int32_t /*uid*/) { return EditedSprite; }
    virtual CVector3* GetRotationForUID(int32_t /*uid*/) { return &m_editedRotation; }
    virtual CVector3* GetScaleForUID(int32_t /*uid*/) { return &m_editedScale; }

    // Set while the sprite and model windows show rotation rows.
    uint8_t ShowRotationRows = 0;
    CSkinnedModel* EditedModel = nullptr;
    CModelInfo* EditedModelInfo = nullptr;
    CSkinnedModel* EditedCollisionModel = nullptr;
    int32_t EditedSpriteId = -1;
    int32_t m_editedUID = -1;
    int32_t EditedSpriteGroup = -1;
    CSprite* EditedSprite = nullptr;
    float EditedSphereRadius = 0.0f;
    // The entity event whose effect and action the panes show, 0 .. 60; -1 none.
    int32_t CurrentEvent = -1;

protected:
    CVector3 m_editedRotation{0, 0, 0};
    CVector3 m_editedScale{1, 1, 1};
};
