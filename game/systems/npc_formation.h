#pragma once
// A level system (type 3) that flies a group of NPCs in a fixed shape: an invisible lead NPC,
// steered by its own movement program, carries up to 128 slots, each a position relative to
// the lead. An NPC whose state holds a "Formation" step takes a free slot and steers towards
// the slot's world position. The members use the formation's active area in place of their own.
#include <cstdint>

#include "basics/vector3.h"
#include "game/entities/entity.h"
#include "game/systems/system.h"

class NPC;

constexpr int32_t kFormationSlots = 128;
// What a slot picker answers when no slot qualifies.
constexpr int32_t kNoFormationSlot = -1;
// The lead's collision team, which no one aims at.
constexpr int32_t kFormationLeadTeam = 28;

// The "Node" choice of a "Formation" step.
enum class FormationSlotChoice : int32_t { Sequential = 0, Closest = 1, Furthest = 2, Random = 3 };

class NPCFormation : public CSystem {
public:
    NPCFormation();

    // Makes the lead through the entity manager when there is none yet.
    void CreateLead();
    NPC* GetLead() const { return m_lead; }
    void ForgetEntities(const EntitySet& gone) override;

    // Each marks the slot it picks taken and returns it; kNoFormationSlot, with a log line,
    // when no slot qualifies. The first free slot is looked for among all 128 slots.
    int32_t TakeFirstFreeSlot();
    // Compares the point with the slots' stored positions.
    int32_t TakeNearestSlot(const CVector3& point);
    int32_t TakeFarthestSlot(const CVector3& point);
    int32_t TakeRandomSlot();
    int32_t TakeSlot(FormationSlotChoice choice, const CVector3& point);
    // A slot outside 0 to 127 changes nothing.
    void ReleaseSlot(int32_t slot);
    bool IsSlotFree(int32_t slot) const { return ValidSlot(slot) && m_freeFlags[slot] != 0; }

    // The lead's world position plus the slot's position; a slot outside 0 to 127 gives the
    // lead's position.
    CVector3 GetSlotWorldPosition(int32_t slot) const;
    // The slot's position or rotation for 0 to the slot count minus 1, else (0, 0, 0).
    CVector3 GetSlotOffset(int32_t index) const;
    CVector3 GetSlotSecondOffset(int32_t index) const;
    // The placed slot's position and rotation; an index outside 0 to 127 changes nothing.
    void SetSlot(int32_t index, const CVector3& position, const CVector3& rotation);
    int32_t GetSlotCount() const { return m_slotCount; }
    // 0 to 128.
    void SetSlotCount(int32_t count);

    // The lead takes the NPC's movement type, acceleration, brake, top speed, damping and
    // angular acceleration and braking.
    void CopyMotionToLeader(const NPC& npc);

    const ActiveAreaRecord& GetActiveAreaSettings() const { return m_activeArea; }
    void SetActiveAreaSettings(const ActiveAreaRecord& area) { m_activeArea = area; }
    void MarkForRecentre() { m_recentre = 1; }
    bool IsMarkedForRecentre() const { return m_recentre != 0; }
    bool CopiesMotionToLeader() const { return m_copyMotion != 0; }
    void SetCopyMotionToLeader(bool copy) { m_copyMotion = copy ? 1 : 0; }

    // Takes back what a copy made when play started holds, except the live lead and which
    // slots are taken: the copy's lead may be gone, and the NPCs that hold slots now keep them.
    void RestoreFrom(const NPCFormation& copy);

    // Hands the lead the level id and re-centres once when marked.
    void Update() override;
    // The record of a level-map element; false when the slot count does not fit the table or
    // the bytes end early.
    bool Load(CBinaryReader& file, int32_t mapVersion) override;
    using CSystem::Load;
    bool Save(CBinaryWriter& file) const override;

private:
    static bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kFormationSlots; }
    int32_t MarkTaken(int32_t slot);
    int32_t ReportAllTaken() const;
    template <class Better>
    int32_t TakeByDistance(const CVector3& point, float start, Better better);
    void Recentre();

    int32_t m_orderValues[kFormationSlots];
    uint8_t m_freeFlags[kFormationSlots];
    CVector3 m_slotPositions[kFormationSlots];
    CVector3 m_slotRotations[kFormationSlots];
    // The stored fields are kept and written back only.
    CVector3 m_formationVector{0, 0, 0};
    int32_t m_formationValues[2] = {};
    int32_t m_slotCount = 0;
    int32_t m_valueBeforeLead = 0;
    NPC* m_lead = nullptr;
    int32_t m_spareValue = 0;
    int32_t m_valueAfterSpare = 0;
    ActiveAreaRecord m_activeArea{{0, 0, 0}, {0, 0, 0}, 0, 0, 6, -1};
    uint8_t m_recentre = 0;
    uint8_t m_copyMotion = 0;
};
