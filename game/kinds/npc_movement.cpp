/*
 * Copies, edits and queries the step program that steers an NPC, without running it. GetStep,
 * ClearMovingSteps and ResolveCurrentEnemy reach steps through the current state, so the other
 * states' steps stay as they are. The resolved enemy is stored in the owner, where the chasing,
 * evading and matching steps read it later.
 */
#include "game/kinds/npc_movement.h"

#include <algorithm>
#include <iterator>

#include "game/kinds/ai_type.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"
#include "game/systems/spline_follower.h"

namespace {

// The steps whose word 5 names the enemy.
bool NamesEnemy(int32_t type) {
    switch (static_cast<AIType>(type)) {
        case AIType::Chase:
        case AIType::Evade:
        case AIType::TurnTowards:
        case AIType::MatchX:
        case AIType::MatchY:
        case AIType::MatchZ:
        case AIType::MoveToPointOnly:
            return true;
        default:
            return false;
    }
}

}  // namespace

NPCMovement::NPCMovement(NPC* owner) : m_owner(owner) {}

// Defaulted here, where CSplineFollower is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete a follower.
NPCMovement::~NPCMovement() = default;

void NPCMovement::CopyFrom(const NPCMovement& source) {
    std::copy(std::begin(source.m_spareWords), std::end(source.m_spareWords), m_spareWords);
    m_formationSlot = source.m_formationSlot;
    m_formationUID = source.m_formationUID;
    std::copy(std::begin(source.m_fireCountdowns), std::end(source.m_fireCountdowns), m_fireCountdowns);
    std::copy(std::begin(source.m_stepTimers), std::end(source.m_stepTimers), m_stepTimers);
    std::copy(std::begin(source.m_stepPoints), std::end(source.m_stepPoints), m_stepPoints);
    // The source's followers are not copied; dropping our own keeps one built for the old steps
    // from running under the new ones.
    ReleaseStepObjects();
    std::copy(std::begin(source.m_swingFlags), std::end(source.m_swingFlags), m_swingFlags);
    std::copy(std::begin(source.m_rangeFlags), std::end(source.m_rangeFlags), m_rangeFlags);
    std::copy(std::begin(source.m_stepValues), std::end(source.m_stepValues), m_stepValues);
    m_currentState = source.m_currentState;
    std::copy(std::begin(source.m_states), std::end(source.m_states), m_states);
}

MovementStep& NPCMovement::GetStep(int32_t index) {
    if (index < 0 || index >= kStepsPerState) index = 0;
    return m_states[GetCurrentState()].steps[index];
}

void NPCMovement::ReleaseStepObjects() {
    for (auto& follower : m_stepFollowers) follower.reset();
}

void NPCMovement::ClearMovingSteps() {
    for (MovementStep& step : m_states[GetCurrentState()].steps) {
        // Only the type changes; the step's other words stay, and Update passes over an empty
        // step.
        if (IsMovingAIType(step.type)) step.type = AITypeCode(AIType::None);
    }
}

// The enemy is cleared first, so a negative UID leaves none. The first step that names an enemy
// decides, even when it yields none; later steps are not tried.
void NPCMovement::ResolveCurrentEnemy() {
    m_owner->SetCurrentEnemy(nullptr);
    for (const MovementStep& step : m_states[GetCurrentState()].steps) {
        if (!NamesEnemy(step.type)) continue;
        if (step.target >= 0 && g_pEntityManager) {
            m_owner->SetCurrentEnemy(g_pEntityManager->FindEntityByUID(step.target, false));
        }
        return;
    }
}
