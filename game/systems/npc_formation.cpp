/*
 * Hands out the places of a formation and keeps its lead NPC in step with them. The pickers share
 * one array of free flags: a picker clears the flag of the slot it returns, and ReleaseSlot sets
 * it again. World positions are worked out on request from the lead's position and the slot's
 * stored offset. Update needs a lead, so CreateLead has to succeed before the level id is passed
 * on or a re-centring takes place.
 */
#include "game/systems/npc_formation.h"

#include <algorithm>
#include <numeric>

#include "basics/logging.h"
#include "basics/vector_helpers.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"
#include "game/systems/spline_follower.h"
#include "platform/os/crt_random.h"

namespace {

// Starting bounds for the distance search. A slot has to be nearer than the first to count as
// nearest, while any distance, even 0, beats the negative second one.
constexpr float kNearestStart = 99999.9f;
constexpr float kFarthestStart = -1.0f;

}  // namespace

NPCFormation::NPCFormation() {
    std::iota(std::begin(m_orderValues), std::end(m_orderValues), 0);
    // 1 means free, so every slot can be taken at the start.
    std::fill(std::begin(m_freeFlags), std::end(m_freeFlags), uint8_t{1});
    std::fill(std::begin(m_slotPositions), std::end(m_slotPositions), CVector3{0, 0, 0});
    std::fill(std::begin(m_slotRotations), std::end(m_slotRotations), CVector3{0, 0, 0});
}

void NPCFormation::CreateLead() {
    // An existing lead is kept, so calling this again makes no second one.
    if (m_lead || !g_pEntityManager) return;
    m_lead = dynamic_cast<NPC*>(g_pEntityManager->CreateEntity(KindNumber(EntityKind::NPC)));
    if (!m_lead) return;
    m_lead->MakeFormationLead(kFormationLeadTeam);
}

void NPCFormation::ForgetEntities(const EntitySet& gone) {
    if (gone.Contains(m_lead)) m_lead = nullptr;
}

int32_t NPCFormation::MarkTaken(int32_t slot) {
    m_freeFlags[slot] = 0;
    return slot;
}

int32_t NPCFormation::ReportAllTaken() const {
    LogSystemMessage("Error: %s\n", "All Formation Slots have been taken.");
    return kNoFormationSlot;
}

int32_t NPCFormation::TakeFirstFreeSlot() {
    for (int32_t slot = 0; slot < kFormationSlots; ++slot) {
        if (m_freeFlags[slot]) return MarkTaken(slot);
    }
    return ReportAllTaken();
}

// Walks the slots below the slot count and keeps the best free one. The comparisons passed in are
// strict, so the lower slot wins a tie: with distances 5, 3 and 3 the nearest is slot 1. If no
// free slot beats the starting bound, the choice stays at kNoFormationSlot and is reported.
template <class Better>
int32_t NPCFormation::TakeByDistance(const CVector3& point, float start, Better better) {
    int32_t chosen = kNoFormationSlot;
    float best = start;
    for (int32_t slot = 0; slot < m_slotCount; ++slot) {
        if (!m_freeFlags[slot]) continue;
        const float distance = Distance3D(m_slotPositions[slot], point);
        if (better(distance, best)) {
            best = distance;
            chosen = slot;
        }
    }
    return chosen == kNoFormationSlot ? ReportAllTaken() : MarkTaken(chosen);
}

int32_t NPCFormation::TakeNearestSlot(const CVector3& point) {
    return TakeByDistance(point, kNearestStart, [](float d, float best) { return d < best; });
}

int32_t NPCFormation::TakeFarthestSlot(const CVector3& point) {
    return TakeByDistance(point, kFarthestStart, [](float d, float best) { return d > best; });
}

int32_t NPCFormation::TakeRandomSlot() {
    // Also keeps the remainder below from dividing by zero.
    if (m_slotCount <= 0) return ReportAllTaken();
    // The scan starts at a random slot, runs to the end and then wraps to the front, so each slot
    // is tried once. With 4 slots and a draw of 10 it starts at 2 and tries 2, 3, 0, 1.
    const int32_t start = os::Random() % m_slotCount;
    for (int32_t slot = start; slot < m_slotCount; ++slot) {
        if (m_freeFlags[slot]) return MarkTaken(slot);
    }
    for (int32_t slot = 0; slot < start; ++slot) {
        if (m_freeFlags[slot]) return MarkTaken(slot);
    }
    return ReportAllTaken();
}

int32_t NPCFormation::TakeSlot(FormationSlotChoice choice, const CVector3& point) {
    switch (choice) {
        case FormationSlotChoice::Sequential:
            return TakeFirstFreeSlot();
        case FormationSlotChoice::Closest:
            return TakeNearestSlot(point);
        case FormationSlotChoice::Furthest:
            return TakeFarthestSlot(point);
        case FormationSlotChoice::Random:
            return TakeRandomSlot();
    }
    return kNoFormationSlot;
}

void NPCFormation::ReleaseSlot(int32_t slot) {
    if (ValidSlot(slot)) m_freeFlags[slot] = 1;
}

CVector3 NPCFormation::GetSlotWorldPosition(int32_t slot) const {
    CVector3 position{0, 0, 0};
    if (m_lead) m_lead->GetWorldPosition(position);
    // The offset is added as stored, without the lead's rotation, so a turning lead does not swing
    // the formation round.
    return ValidSlot(slot) ? position + m_slotPositions[slot] : position;
}

CVector3 NPCFormation::GetSlotOffset(int32_t index) const {
    return index >= 0 && index < m_slotCount ? m_slotPositions[index] : CVector3{0, 0, 0};
}

CVector3 NPCFormation::GetSlotSecondOffset(int32_t index) const {
    return index >= 0 && index < m_slotCount ? m_slotRotations[index] : CVector3{0, 0, 0};
}

void NPCFormation::SetSlot(int32_t index, const CVector3& position, const CVector3& rotation) {
    // Checked against the table size and not the slot count, so slots can be filled before the
    // count is set.
    if (!ValidSlot(index)) return;
    m_slotPositions[index] = position;
    m_slotRotations[index] = rotation;
}

void NPCFormation::SetSlotCount(int32_t count) { m_slotCount = std::clamp(count, 0, kFormationSlots); }

void NPCFormation::CopyMotionToLeader(const NPC& npc) {
    if (m_lead) m_lead->CopyMotionSettingsFrom(npc);
}

void NPCFormation::RestoreFrom(const NPCFormation& copy) {
    // The lead and the flags have to be set aside first, because the assignment below overwrites
    // both.
    NPC* const lead = m_lead;
    uint8_t taken[kFormationSlots];
    std::copy(std::begin(m_freeFlags), std::end(m_freeFlags), taken);
    *this = copy;
    m_lead = lead;
    std::copy(std::begin(taken), std::end(taken), m_freeFlags);
}

void NPCFormation::Update() {
    // Without a lead a re-centring mark is kept and waits for a later update.
    if (!m_lead) return;
    m_lead->SetLevelId(GetLevelId());
    if (m_recentre) Recentre();
}

// The lead moves to the middle of the taken slots, and the slots become relative to it.
void NPCFormation::Recentre() {
    // Only taken slots count towards the centre, but all slots below the count are shifted. Taken
    // slots at x 2 and 6 give a centre of 4 and become -2 and 2, while a free slot at 10 becomes
    // 6. With the lead placed at 4, each slot's world position equals its old stored value.
    CVector3 centre{0, 0, 0};
    int32_t taken = 0;
    for (int32_t slot = 0; slot < m_slotCount; ++slot) {
        if (m_freeFlags[slot]) continue;
        centre += m_slotPositions[slot];
        ++taken;
    }
    // With no slot taken the centre stays (0, 0, 0), which avoids dividing by zero and leaves the
    // offsets unchanged.
    if (taken > 0) centre = centre * (1.0f / static_cast<float>(taken));
    for (int32_t slot = 0; slot < m_slotCount; ++slot) m_slotPositions[slot] = m_slotPositions[slot] - centre;
    m_lead->SetPosition(centre);
    m_lead->SetStartPosition(centre);
    for (int32_t step = 0; step < kStepsPerState; ++step) {
        if (CSplineFollower* follower = m_lead->Movement().GetStepFollower(step)) follower->Reset();
    }
    // The offsets are now relative to the lead; running again on them would place the lead by
    // offsets instead of level coordinates.
    m_recentre = 0;
}
