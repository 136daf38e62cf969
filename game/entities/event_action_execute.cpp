/*
 * Carries out one event action on an entity and, when given, a second one. Execute applies the
 * upgrades, triggers the HUD pop-up, runs the single typed action and then switches the listed
 * objects on and off. Switching an object can start further actions, so one count shared by all
 * calls limits how deep they nest. A step whose global object is absent does nothing.
 */
#include <algorithm>

#include "basics/logging.h"
#include "engine/model_info/model_info.h"
#include "game/definitions/upgrade.h"
#include "game/entities/entity_manager.h"
#include "game/entities/event_action.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/hud_link.h"
#include "platform/framework/message_pump.h"

namespace {

constexpr float kKillDamage = 999999.875f;
constexpr float kDetachEffectTime = 0.8f;
// Actions that switch each other on would otherwise run without end.
constexpr int32_t kDeepestNesting = 16;
// One count for every action, so a ring of different actions is caught as well. It is a plain
// integer, so Execute must stay on one thread.
int32_t g_nesting = 0;

// Holds one level of nesting for a scope, so leaving Execute by any path lowers the count. A copy
// would lower it twice for one rise, hence no copying.
struct Nesting {
    Nesting() { ++g_nesting; }
    ~Nesting() { --g_nesting; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
};

void SetMode(GameMode mode) {
    if (g_pGameState) g_pGameState->SetMode(ModeNumber(mode));
}

// Whether attaching the other to the entity would close a loop of parents.
bool WouldFormCycle(const CEntity& entity, const CEntity& other) {
    // The walk starts at the entity itself, so attaching it to itself is refused too. If C hangs
    // on B and B on A, attaching A to C meets A on the third step.
    for (const CEntity* parent = &entity; parent; parent = parent->GetParent()) {
        if (parent == &other) return true;
    }
    return false;
}

void AttachOther(CEntity& entity, CEntity* other) {
    if (!other || entity.GetKind() != KindNumber(EntityKind::Player) || WouldFormCycle(entity, *other)) return;
    const bool hasTagZero = entity.GetModelInfo() && entity.GetModelInfo()->GetTagPoint(0);
    other->AttachTo(&entity, hasTagZero ? 0 : -1, other->GetAttachmentFlags());
}

void DetachAll(CEntity& entity) {
    if (g_pEntityManager) {
        // Children are found by their parent pointer, and only direct ones are detached; what
        // hangs on a child stays on it.
        for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
            CEntity* attached = g_pEntityManager->GetEntity(slot);
            if (attached && attached->GetParent() == &entity) attached->Detach();
        }
    }
    entity.SetEffectTimer(kDetachEffectTime);
}

void Kill(CEntity* victim) {
    if (victim) victim->ApplyDamage(kKillDamage, nullptr);
}

void RunActionType(int32_t type, CEntity& entity, CEntity* other) {
    switch (static_cast<EventActionType>(type)) {
        case EventActionType::KillOther:
            Kill(other);
            break;
        case EventActionType::KillFirstPlayer:
            // Index 0 takes the active player with number 1, even a disabled one.
            if (g_pEntityManager) Kill(g_pEntityManager->FindEntityOfKind(KindNumber(EntityKind::Player), false, 0));
            break;
        case EventActionType::GameOver:
            SetMode(GameMode::GameOver);
            break;
        case EventActionType::CompleteLevel:
            if (g_pGameState) g_pGameState->SetCompletionFlags(1);
            break;
        case EventActionType::KillSelf:
            Kill(&entity);
            break;
        case EventActionType::DetachAll:
            DetachAll(entity);
            break;
        case EventActionType::AttachOther:
            AttachOther(entity, other);
            break;
        case EventActionType::BackToMenu:
            SetMode(GameMode::Menu);
            break;
        case EventActionType::QuitApplication:
            framework::PostQuit(0);
            break;
        default:
            break;
    }
}

void SwitchObjects(const int32_t (&uids)[kEventSwitchListLength], int32_t count, bool on) {
    if (!g_pGameState) return;
    // A count of -1 switches nothing, and one past the list stops at its end.
    const int32_t used = std::clamp(count, 0, kEventSwitchListLength);
    for (int32_t i = 0; i < used; ++i) {
        on ? g_pGameState->ActivateObject(uids[i]) : g_pGameState->DeactivateObject(uids[i]);
    }
}

}  // namespace

void EventAction::Execute(CEntity* entity, CEntity* other) const {
    if (!entity) return;
    // Tested before the count rises: 16 nested calls run, and the 17th returns with the count
    // still at 16.
    if (g_nesting >= kDeepestNesting) {
        LogSystemMessage("Error: %s\n", "Event actions nested too deeply; the innermost is not run.");
        return;
    }
    const Nesting nesting;
    // Upgrades come before the action, which may kill either entity; after it neither is touched
    // here.
    if (selfUpgrade >= 0) ApplyUpgrade(entity->AppliedUpgrades(), selfUpgrade);
    if (other && otherUpgrade >= 0) ApplyUpgrade(other->AppliedUpgrades(), otherUpgrade);
    if (hudPopUp >= 0 && g_pHudLink) g_pHudLink->TriggerPopUp(hudPopUp);
    RunActionType(actionType, *entity, other);
    // A UID in both lists is activated first and ends with the deactivation.
    SwitchObjects(switchOn, switchOnCount, true);
    SwitchObjects(switchOff, switchOffCount, false);
}
