/*
 * Finds and runs behaviour graphs and looks after what they leave behind. RunBehaviour clears the
 * marks of the last run, executes the instructions without inputs, then keeps executing those
 * whose inputs have all fired. While an instruction executes, its results come back through
 * FireOutput, which fills the receiver's input link and so makes later instructions ready.
 * Emitters started by a graph outlive the run: Update advances them, and DestroyEmitters has to be
 * called to free them.
 */
#include "game/behaviours/behaviour_manager.h"

#include <algorithm>

#include "basics/frame_time.h"
#include "basics/logging.h"
#include "game/definitions/variable_list.h"
#include "game/entities/entity.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/particles/particle_emitter.h"
#include "game/systems/system.h"

namespace {

// The last link in the list that matches, or null: a port drives (and takes) one link only.
template <typename Links, typename Match>
auto LastLink(Links& links, Match match) -> decltype(&links.front()) {
    for (auto link = links.rbegin(); link != links.rend(); ++link) {
        if (match(*link)) return &*link;
    }
    return nullptr;
}

// Also true for an instruction without inputs; the executed mark is what keeps RunBehaviour from
// running such a one twice.
bool AllInputsFired(const Instruction& instruction) {
    return std::all_of(instruction.inputs.begin(), instruction.inputs.end(),
                       [](const InstructionLink& link) { return link.fired != 0; });
}

void ClampToRange(Variable& variable) {
    const PropertySlot& slot = variable.slot;
    // Equal limits, such as 0 and 0, mean that the variable has no range.
    if (slot.minimum == slot.maximum || !slot.value) return;
    if (slot.dataType == DataType::Int) {
        int32_t& value = *static_cast<int32_t*>(slot.value);
        // The limits are floats and lose their fraction here: 0.5 to 9.9 holds a whole number
        // between 0 and 9.
        value = std::clamp(value, static_cast<int32_t>(slot.minimum), static_cast<int32_t>(slot.maximum));
    } else if (slot.dataType == DataType::Float) {
        float& value = *static_cast<float*>(slot.value);
        value = std::clamp(value, slot.minimum, slot.maximum);
    }
}

}  // namespace

// All three parts must match, and the first match wins. The null for no match can go straight to
// RunBehaviour, which ignores it.
BehaviourInstance* CBehaviourManager::FindBehaviour(int32_t ownerKind, int32_t ownerUID, int32_t slot) {
    auto found = std::find_if(m_behaviours.begin(), m_behaviours.end(), [&](const BehaviourInstance& instance) {
        return instance.ownerKind == ownerKind && instance.ownerUID == ownerUID && instance.slot == slot;
    });
    return found == m_behaviours.end() ? nullptr : &*found;
}

void CBehaviourManager::RunBehaviour(BehaviourInstance* instance, CEntity* self, CEntity* other) {
    if (!instance) return;
    // The marks live in the instance and survive a run. Without this reset the next run would find
    // its instructions executed and their inputs fired already.
    for (Instruction& instruction : instance->instructions) {
        for (InstructionLink& link : instruction.inputs) link.fired = 0;
        instruction.executed = 0;
    }
    // The instructions without inputs start, in order; running one adds no inputs to another.
    bool poseChanged = false;
    for (Instruction& instruction : instance->instructions) {
        if (instruction.inputs.empty()) ExecuteInstruction(*instance, instruction, self, other, poseChanged);
    }
    // Passes repeat until one runs nothing, so list order need not follow the links. If the last
    // instruction feeds the first, the first is skipped in one pass and runs in the next. Each
    // runs at most once, so the loop ends even when links form a circle; instructions that wait
    // only for each other do not run.
    for (bool ran = true; ran;) {
        ran = false;
        for (Instruction& instruction : instance->instructions) {
            if (instruction.executed || !AllInputsFired(instruction)) continue;
            ExecuteInstruction(*instance, instruction, self, other, poseChanged);
            ran = true;
        }
    }
    // Done once after the whole graph, however many instructions changed the pose.
    if (!poseChanged) return;
    if (self) self->ProcessControls(true);
    if (other) other->ProcessControls(true);
}

// An output link names its receiver by id and port, and the value is written into the receiver's
// own input link for that port. If any part of this chain is missing the value is dropped, and
// nothing is marked as fired.
void CBehaviourManager::FireOutput(BehaviourInstance& instance, const Instruction& instruction, int32_t port,
                                   float value, int32_t entity, int32_t tag) {
    const InstructionLink* out =
        LastLink(instruction.outputs, [port](const InstructionLink& link) { return link.outputPort == port; });
    if (!out) return;
    Instruction* receiver = FindInstruction(instance, out->nodeId);
    if (!receiver) return;
    InstructionLink* in =
        LastLink(receiver->inputs, [out](const InstructionLink& link) { return link.inputPort == out->inputPort; });
    if (!in) return;
    in->fired = 1;
    in->value = value;
    in->entity = entity;
    in->tag = tag;
}

Instruction* CBehaviourManager::FindInstruction(BehaviourInstance& instance, int32_t id) {
    auto found = std::find_if(instance.instructions.begin(), instance.instructions.end(),
                              [id](const Instruction& instruction) { return instruction.id == id; });
    if (found != instance.instructions.end()) return &*found;
    LogSystemMessage("Error: %s\n", "Unable to find Instruction.");
    return nullptr;
}

bool CBehaviourManager::Update() {
    const float frame = GetFrameTime();
    for (ParticleEmitter* emitter : m_emitters) {
        if (emitter) emitter->UpdateParticles(frame);
    }
    if (g_pVariableList) {
        // Every variable in the list is brought back into its range on each call, whatever changed
        // it.
        for (int32_t i = 0; i < g_pVariableList->GetCount(); ++i) ClampToRange(*g_pVariableList->GetVariableAt(i));
    }
    return true;
}

void CBehaviourManager::DestroyEmitters() {
    for (ParticleEmitter* emitter : m_emitters) {
        if (!emitter) continue;
        emitter->Cleanup();
        delete emitter;
    }
    // Emptied so that a later Update does not reach the deleted emitters.
    m_emitters.clear();
}

// The system's own behaviour runs first, then the game state's for the same slot. Both get a null
// self, since a system is not an entity.
void RunSystemAndGameBehaviours(const CSystem& system, BehaviourSlot slot, CEntity* other) {
    if (!g_pBehaviourManager) return;
    g_pBehaviourManager->RunBehaviour(system.GetBehaviour(SlotNumber(slot)), nullptr, other);
    if (g_pGameState) g_pBehaviourManager->RunBehaviour(g_pGameState->GetBehaviour(slot), nullptr, other);
}
