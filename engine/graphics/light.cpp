/*
 * Keeps a light's values in its own fields and mirrors position, direction and spot cone into the
 * device light block. Create starts the block afresh, so those three have to be set after it to
 * reach the block. Their setters raise the dirty mark, as Enable and Disable do, while Create
 * lowers it. Enable and Disable change the stored flag and leave the block alone.
 */
#include "engine/graphics/light.h"

#include "basics/point_transforms.h"
#include "basics/vector_helpers.h"

gfx::LightType LightTypeOfKind(int32_t kind) {
    switch (kind) {
        case kLightDirectional: return gfx::LightType::Directional;
        case kLightSpot: return gfx::LightType::Spot;
        default: return gfx::LightType::Point;
    }
}

bool CLight::Create(int32_t uid, float r, float g, float b, float a, int32_t kind, float range, int16_t slotIndex,
                    int32_t levelId) {
    m_block = gfx::Light{};
    m_block.type = LightTypeOfKind(kind);
    m_block.diffuse = gfx::ColourValue{r, g, b, 0.0f};
    m_block.range = range;
    m_block.attenuation0 = 1.0f;
    m_uid = uid;
    m_kind = kind;
    m_colour[0] = r;
    m_colour[1] = g;
    m_colour[2] = b;
    m_colour[3] = a;
    m_range = range;
    m_slotIndex = slotIndex;
    m_levelId = levelId;
    m_rotation = CVector3(0.0f, 0.0f, 0.0f);
    m_direction = CVector3(0.0f, 0.0f, 1.0f);
    m_castsShadow = 0;
    m_spare = 0;
    m_shadowActive = 0;
    m_dirty = 0;
    return true;
}

void CLight::SetPosition(const CVector3& position) {
    m_position = position;
    m_block.position = position;
    m_dirty = 1;
}

void CLight::SetDirection(const CVector3& direction) {
    m_direction = NormaliseVector3(direction);
    m_block.direction = m_direction;
    m_dirty = 1;
}

void CLight::SetRotation(float yaw, float pitch, float roll) {
    m_rotation = CVector3(yaw, pitch, roll);
    CVector3 turned;
    // Going through SetDirection normalises the turned axis and updates the block and dirty mark
    // with it. A direct SetDirection call leaves m_rotation as it was.
    RotatePointAboutPivot(&turned, CVector3(0.0f, 0.0f, 1.0f), &m_rotation);
    SetDirection(turned);
}

void CLight::SetSpotCone(float falloff, float innerCone, float outerCone) {
    m_block.falloff = falloff;
    m_block.theta = innerCone;
    m_block.phi = outerCone;
    m_falloff = falloff;
    m_innerCone = innerCone;
    m_outerCone = outerCone;
    m_dirty = 1;
}

void CLight::Enable() {
    m_enabled = 1;
    m_dirty = 1;
}

void CLight::SetName(const char16_t* name) {
    size_t length = 0;
    // With a capacity of 24 the loop stops at length 23, which leaves the last element for the
    // terminator.
    while (name && length + 1 < kLightNameCapacity && name[length] != u'\0') {
        m_name[length] = name[length];
        ++length;
    }
    m_name[length] = u'\0';
}

void CLight::Disable() {
    m_enabled = 0;
    m_dirty = 1;
}
