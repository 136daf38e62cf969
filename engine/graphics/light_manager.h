#pragma once
// The 256 light slots of the scene, the eight lights nearest the camera target chosen
// each frame, and the test of which lights reach an object. The game derives its own
// manager, which creates the lights into free slots.
#include <array>
#include <bitset>
#include <cstdint>

#include "basics/vector3.h"

class CLight;

constexpr int32_t kLightSlotCount = 256;
constexpr int32_t kNearestLightCount = 8;

class CLightManager {
public:
    CLightManager() = default;
    // Deletes the lights of every slot.
    virtual ~CLightManager();
    CLightManager(const CLightManager&) = delete;
    CLightManager& operator=(const CLightManager&) = delete;

    // Keeps the group filter (negative: every group) and lists the eight lights of that group
    // nearest the camera target, nearest first, directional lights at distance 0; equal
    // distances keep slot order. Enabled or not does not matter. Clears their dirty marks.
    virtual void Update(int32_t groupFilter);
    virtual bool IsWithinLightRange(const CVector3& position, float radius) const;

    // Null outside 0..255.
    CLight* GetLight(int32_t slot) const;
    // The light of the n-th used slot, counted from 0.
    CLight* GetUsedLight(int32_t n) const;
    CLight* FindLightByID(int32_t uid) const;
    // Disables the light and frees its slot; the object stays in the slot. False for null,
    // for a light no slot holds (logged) and for one whose slot is free already.
    bool Destroy(CLight* light);
    // Whether the light of the slot lights an object at the position: it must be enabled,
    // lit and in the group of the last update, reach the position (unless directional) and
    // have fewer than eight other such lights strictly nearer.
    bool IsLightRelevant(const CVector3& position, int32_t slot) const;

    int32_t GetNearestCount() const { return m_nearestCount; }
    CLight* GetNearest(int32_t index) const;
    int32_t GetSlotCount() const { return m_slotCount; }
    int32_t GetGroupFilter() const { return m_groupFilter; }
    bool IsSlotUsed(int32_t slot) const;

protected:
    // Slots to look through, never more than exist whatever the count says.
    int32_t ScanLimit() const;
    bool PassesGroupFilter(const CLight& light) const;

    std::array<CLight*, kLightSlotCount> m_lights{};
    std::array<CLight*, kNearestLightCount> m_nearest{};
    int32_t m_slotCount = 0;
    int32_t m_nearestCount = 0;
    std::bitset<kLightSlotCount> m_usedMask;
    int32_t m_groupFilter = -1;
};
