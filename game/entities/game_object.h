#pragma once
// The base of every object that lives in a level and publishes named properties: the
// entities and the systems.
#include <cstdint>
#include <utility>
#include <vector>

#include "basics/out_of_line.h"
#include "basics/vector3.h"
#include "game/entities/property_table.h"
#include "game/systems/value_history.h"

constexpr int32_t kGameObjectNameUnits = 64;

class CGameObject {
public:
    CGameObject() = default;
    CGameObject(const CGameObject&) = default;
    CGameObject& operator=(const CGameObject&) = default;
    virtual ~CGameObject() = default;

    virtual void Activate();
    virtual void Deactivate();

    // The property table; registration comes from each class's own registration.
    void AddProperty(int32_t tag, const char16_t* name, void* value, DataType type) {
        Properties().AddProperty(tag, name, value, type);
    }
    // A table never made stays so: there is no slot to give.
    PropertySlot* GetProperty(int32_t index) {
        return std::as_const(*this).GetProperty(index) ? Properties().GetProperty(index) : nullptr;
    }
    const PropertySlot* GetProperty(int32_t index) const { return Properties().GetProperty(index); }
    int32_t FindProperty(const char16_t* name) const { return Properties().FindProperty(name); }
    int32_t GetPropertyCount() const { return Properties().GetCount(); }
    // Whether the values the properties point at are the object's own fields, gone with it.
    virtual bool OwnsPropertyValues() const { return true; }

    int32_t GetUID() const { return m_uid; }
    void SetUID(int32_t uid) { m_uid = uid; }
    int32_t GetLevelId() const { return m_levelId; }
    void SetLevelId(int32_t levelId) { m_levelId = levelId; }
    const CVector3& GetPosition() const { return m_position; }
    const CVector3& GetRotation() const { return m_rotation; }
    const CVector3& GetScale() const { return m_scale; }
    bool IsActive() const { return m_active != 0; }
    bool IsKilled() const { return m_killed != 0; }

protected:
    // The table empties, and AddProperties fills it when it is next asked for: most objects'
    // tables (every definition's, every shot's) are never read.
    void RegisterOnFirstUse() {
        if (m_properties.IsMade()) m_properties->Clear();
        m_registrationPending = 1;
    }
    // What an object that registers on first use registers, in order.
    virtual void AddProperties() {}

    int32_t m_uid = -1;
    int32_t m_levelId = -1;  // per-frame updates skip objects of other levels
    uint8_t m_active = 1;
    uint8_t m_killed = 0;  // an entity marked for removal
    uint8_t m_registrationPending = 0;
    CVector3 m_position{0, 0, 0};
    CVector3 m_rotation{0, 0, 0};  // radians: yaw, pitch, roll
    CVector3 m_scale{1, 1, 1};
    // Copied with the object as it stands: the value pointers keep naming the source's fields.
    // Out of line: the frame reads the fields around it, seldom the table.
    OutOfLine<CPropertyTable> m_properties;
    // Debugging histories the object owns; copied with it.
    std::vector<CValueHistory> m_valueHistories;
    // After the fields the frame reads, which they would otherwise split.
    int32_t m_spareWord = 0;
    char16_t m_name[kGameObjectNameUnits] = u"<unset>";

private:
    // The table, with a pending registration run first; a read of one never made sees an empty one.
    const CPropertyTable& Properties() const;
    CPropertyTable& Properties();
    void RunPendingRegistration() const;
};
