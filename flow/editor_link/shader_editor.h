#pragma once
// The entity editor page: the assets of the edited entity, and the UID queries answered for
// that one entity. The level editor derives from it and answers for the nodes of its level.
#include <cstdint>

#include "basics/vector3.h"
#include "flow/editor_link/editor_page.h"

class CDXControl;
class CDXGizmo;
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
    // A sprite or model of the UID was changed by an editing tool; the entity editor's own
    // entity needs nothing.
    virtual void SpriteChangedCallback(int32_t /*uid*/, CSprite* /*sprite*/) {}
    virtual void MeshChangedCallback(int32_t /*uid*/) {}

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
    // The tag pane's selected tag and its gizmo, which outlives the pane's rebuilds.
    int32_t SelectedTagPoint = 0;
    CDXGizmo* TagGizmo = nullptr;
    // Tools of the entity editor's own window that the tag pane switches on and off; null
    // while that window does not exist.
    CDXControl* PositionTagOnlyControl = nullptr;
    CDXControl* NoSpriteOnlyControl = nullptr;
    // The event whose effect the effects pane shows, -1 for none; nothing chooses one yet.
    int32_t CurrentEffectEvent = -1;
    // The node kind the effects pane was last built for.
    int32_t EffectsNodeKind = 0;
    // The entity event whose action the action pane shows, 0 .. 60; -1 none.
    int32_t CurrentEvent = -1;

protected:
    CVector3 m_editedRotation{0, 0, 0};
    CVector3 m_editedScale{1, 1, 1};
};
