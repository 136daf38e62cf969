#pragma once
// A scene light: the device's light block and, beside it, the values that levels store and
// editors change. The game's own light kind derives from it.
#include <cstdint>

#include "basics/vector3.h"
#include "platform/gfx/device/light.h"

class CBinaryReader;
namespace os {
class File;
}  // namespace os

constexpr int kLightNameCapacity = 24;

enum LightKind : int32_t {
    kLightDirectional = 0,
    kLightPoint = 1,
    kLightSpot = 2,
};

class CLight {
public:
    CLight() = default;
    virtual ~CLight() = default;

    // Clears the light block and sets its type from the kind (anything but directional and
    // spot is a point light), its diffuse colour (alpha 0), range and attenuation 1, 0, 0;
    // keeps the arguments; rotation (0, 0, 0), direction (0, 0, 1); clears casts-shadow,
    // spare, dirty and shadow-active. Enabled and lit are left as they were. Always true.
    virtual bool Create(int32_t uid, float r, float g, float b, float a, int32_t kind, float range, int16_t slotIndex,
                        int32_t levelId);
    virtual CVector3 GetPosition() const { return m_position; }
    virtual CVector3 GetDirection() const { return m_direction; }
    virtual CVector3 GetRotation() const { return m_rotation; }
    // The stored light record, in the layout of the newest level-map version.
    virtual bool Save(os::File& file) const;
    // The stored light record of a level map of that version; marks the light dirty but does
    // not rebuild the light block, which is the caller's part. False when the record ends
    // early.
    virtual bool Load(CBinaryReader& reader, int32_t fileVersion);

    // The position in the stored copy and in the light block; the block's direction stays.
    void SetPosition(const CVector3& position);
    // Normalised, in the stored copy and in the light block.
    void SetDirection(const CVector3& direction);
    // The direction becomes (0, 0, 1) turned by the rotation.
    void SetRotation(float yaw, float pitch, float roll);
    void SetSpotCone(float falloff, float innerCone, float outerCone);
    void Enable();
    void Disable();
    void SetLit(bool lit) { m_lit = lit ? 1 : 0; }
    // At most 23 characters; null empties it.
    void SetName(const char16_t* name);

    const char16_t* GetName() const { return m_name; }
    int32_t GetUID() const { return m_uid; }
    int32_t GetLevelId() const { return m_levelId; }
    const gfx::Light& GetLightBlock() const { return m_block; }
    int32_t GetKind() const { return m_kind; }
    const float* GetColour() const { return m_colour; }
    int16_t GetSlotIndex() const { return m_slotIndex; }
    float GetRange() const { return m_range; }
    float GetFalloff() const { return m_falloff; }
    float GetInnerCone() const { return m_innerCone; }
    float GetOuterCone() const { return m_outerCone; }
    bool IsEnabled() const { return m_enabled != 0; }
    bool IsLit() const { return m_lit != 0; }
    bool CastsShadow() const { return m_castsShadow != 0; }
    bool IsDirty() const { return m_dirty != 0; }
    // Set by the frame renderer on every shadow-casting light each frame; not stored.
    bool IsShadowActive() const { return m_shadowActive != 0; }
    void SetShadowActive(bool active) { m_shadowActive = active ? 1 : 0; }
    void ClearDirty() { m_dirty = 0; }

protected:
    char16_t m_name[kLightNameCapacity] = {};
    int32_t m_uid = 0;
    int32_t m_levelId = 0;
    gfx::Light m_block;
    int32_t m_kind = kLightDirectional;
    float m_colour[4] = {};
    CVector3 m_position{0.0f, 0.0f, 0.0f};
    CVector3 m_direction{0.0f, 0.0f, 0.0f};
    CVector3 m_rotation{0.0f, 0.0f, 0.0f};
    int16_t m_slotIndex = 0;
    float m_range = 0.0f;
    float m_falloff = 0.0f;
    float m_innerCone = 0.0f;
    float m_outerCone = 0.0f;
    uint8_t m_enabled = 0;
    uint8_t m_lit = 0;
    uint8_t m_castsShadow = 0;
    uint8_t m_spare = 0;
    uint8_t m_dirty = 0;
    uint8_t m_shadowActive = 0;
};

// The light block's type for a light kind.
gfx::LightType LightTypeOfKind(int32_t kind);
