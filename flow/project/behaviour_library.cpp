/*
 * Reads the behaviour file into the library and empties the library together with its graph view.
 * Load goes through the file strictly in order, from behaviours to their instructions and each
 * instruction's links, with the file's version deciding which fields are present. The variable
 * table that follows goes to the game's global list, not into the library.
 */
#include "flow/project/behaviour_library.h"

#include "basics/data/data_file.h"
#include "engine/graphics/lines.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "game/definitions/variable_list.h"
#include "game/game_globals.h"

namespace {

// A link is three 32-bit fields: 3 * 4 = 12 bytes.
constexpr size_t kLinkBytes = 12;
constexpr size_t kSmallestInstruction = 60;
// Owner kind, owner UID, slot and instruction count make 4 * 4 = 16 bytes; the level id is left
// out because files before version 4 lack it.
constexpr size_t kSmallestBehaviour = 16;
constexpr int32_t kPropertyNameUnits = 64;

void ReadLinks(CBinaryReader& in, std::deque<InstructionLink>& links) {
    int32_t count = 0;
    in.ReadCount(count, kLinkBytes);
    for (int32_t i = 0; i < count && in.BeginRecord(); ++i) {
        InstructionLink& link = links.emplace_back();
        in.ReadInt32(link.nodeId);
        in.ReadInt32(link.inputPort);
        in.ReadInt32(link.outputPort);
    }
}

// The stored name binds the target again, so a reference survives a new order of properties.
void ReadTargetName(CBinaryReader& in, PropertyRef& target) {
    char16_t name[kPropertyNameUnits + 1] = {};
    in.ReadCountedString(name, StringCountRule::Cut);
    const int32_t index = target.FindPropertyIndex(name);
    // When no property has the stored name, the index that the target itself read from the file
    // stands.
    if (index >= 0) target.propertyIndex = index;
}

void ReadInstruction(CBinaryReader& in, int32_t version, StoredInstruction& instruction) {
    in.ReadInt32(instruction.id);
    in.ReadInt32(instruction.type);
    in.ReadInt32(instruction.subtype);
    instruction.target.Read(in);
    if (version >= 3) ReadTargetName(in, instruction.target);
    in.ReadFloat(instruction.constant);
    for (int32_t& value : instruction.storedVector) in.ReadInt32(value);
    ReadLinks(in, instruction.inputs);
    ReadLinks(in, instruction.outputs);
}

}  // namespace

StoredInstruction::StoredInstruction() {
    id = -1;
    subtype = -1;
}

void CBehaviourLibrary::Load(std::u16string_view path, int32_t currentLevelId) {
    CDataFile file;
    if (!file.Open(path, DataFileKind::Behaviours)) return;
    CBinaryReader& in = file.Body();
    const int32_t version = file.Version();
    int32_t count = 0;
    in.ReadCount(count, kSmallestBehaviour);
    for (int32_t i = 0; i < count && in.BeginRecord(); ++i) {
        CBehaviour& behaviour = m_behaviours.emplace_back();
        // Files before version 4 store no level, so a version 3 file loaded with level 7 current
        // gives level 7 to all its behaviours.
        behaviour.levelId = currentLevelId;
        if (version >= 4) in.ReadInt32(behaviour.levelId);
        in.ReadInt32(behaviour.ownerKind);
        in.ReadInt32(behaviour.ownerUID);
        in.ReadInt32(behaviour.slot);
        int32_t instructions = 0;
        in.ReadCount(instructions, kSmallestInstruction);
        for (int32_t j = 0; j < instructions && in.BeginRecord(); ++j) {
            ReadInstruction(in, version, behaviour.instructions.emplace_back());
        }
    }
    // Without the game's table the file's is read past all the same.
    CVariableList unused;
    // The table lies between the behaviours and the trailer, so it has to be consumed before
    // CheckTrailer can look at the right bytes.
    if (version >= 2) (g_pVariableList ? *g_pVariableList : unused).Load(in);
    file.CheckTrailer();
}

void CBehaviourLibrary::Reset() {
    ClearLines2D(0);
    ReleaseGraphView();
    m_behaviours.clear();
}

void CBehaviourLibrary::ReleaseGraphView() {
    for (int i = 0; i < BehaviourGraphView::kSlots; ++i) {
        if (g_pDXGUIManager) {
            g_pDXGUIManager->RemoveWindow(m_graphView.windows[i]);
            g_pDXGUIManager->ReleaseBlock(m_graphView.blocks[i]);
        }
        // Cleared even without a GUI manager, so that a second Reset cannot hand over windows and
        // blocks already released.
        m_graphView.windows[i] = nullptr;
        m_graphView.blocks[i] = nullptr;
    }
}

const CBehaviour* CBehaviourLibrary::GetBehaviour(int32_t index) const {
    // The deque keeps its elements in place when Load appends, so the pointer holds until Reset
    // clears the behaviours.
    return (index >= 0 && index < GetBehaviourCount()) ? &m_behaviours[static_cast<size_t>(index)] : nullptr;
}
