/*
 * Reads the node section of a level map: the level id, a counted run of node records and, from
 * version 40, a closing byte. Fields are read in file order, and the map version and the node's
 * kind decide which are present. Fixed runs of fields go through ReadWhole with a size from
 * BodyBytes, LinkBytes or TailBytes, so each size and its reads must change together. ReadNode
 * returns false once the position of the next record is unknown, and LoadNodes then stops. The
 * node's model or sprite is built after its record is read.
 */
#include <cmath>
#include <memory>

#include "basics/data/binary_reader.h"
#include "game/game_globals.h"
#include "game/level/level_map.h"
#include "game/level/level_node_instances.h"
#include "game/systems/system.h"
#include "game/systems/system_manager.h"
#include "game/systems/system_type.h"

namespace {

// The fields that the oldest layout stores, with an empty name: 345 bytes in all. The terms follow
// the order of reading, from the UID to the active area.
constexpr size_t kMinNodeRecordBytes = 4 + 1 + 4 + 3 * 4 + 36 + 4 * 4 + 3 * 32 + 160 + 16;
// Four steps of 40 bytes, 160 in all: one state without its name.
constexpr int32_t kOldStateBytes = kStateStepCount * static_cast<int32_t>(sizeof(NodeMovementStep));
constexpr int32_t kOldEventActionCount = 28;

// A new generator read from the record; null when generators cannot be made, which leaves
// the record's length unknown.
CSystem* LoadGenerator(CBinaryReader& file, int32_t version) {
    if (!g_pSystemManager) return nullptr;
    std::unique_ptr<CSystem> generator =
        g_pSystemManager->ConstructSystem(static_cast<int32_t>(SystemType::NPCGenerator));
    if (!generator) return nullptr;
    generator->Load(file, version);
    // Ownership passes to the caller, which keeps the generator in the node.
    return generator.release();
}

// The order is that of the file, not of the versions. Arrays that an older map lacks keep the
// node's defaults: target -1, fire button 0, weapon enabled.
void ReadWeapons(CBinaryReader& file, int32_t version, LevelNode& node) {
    file.ReadInt32s(node.weaponDefinitions.data(), kNodeWeaponSlots);
    file.ReadInt32s(node.attachTags.data(), kNodeWeaponSlots);
    file.ReadInt32s(node.fireTags.data(), kNodeWeaponSlots);
    if (version >= 22) file.ReadInt32s(node.targetEntities.data(), kNodeWeaponSlots);
    if (version >= 15) file.ReadInt32s(node.fireButtons.data(), kNodeWeaponSlots);
    if (version >= 25) file.ReadBytes(node.weaponEnabled.data(), node.weaponEnabled.size());
}

// From version 46 the whole table is copied as stored, 4 x (64 + 160) = 896 bytes, so the layout
// of LevelNodeStates is part of the file format. Older maps fill just the first state's steps; the
// names and the other states keep their defaults.
void ReadStates(CBinaryReader& file, int32_t version, LevelNode& node) {
    if (version >= 46) {
        file.ReadBytes(&node.states, sizeof(node.states));
        return;
    }
    file.ReadBytes(node.states.states[0].steps, kOldStateBytes);
}

// Older maps meant a step of type 1 to keep going; the seventh field now says so.
void UpgradeOldSteps(int32_t version, LevelNode& node) {
    // Version 33 itself is still upgraded. The first state is enough, since these maps store no
    // other.
    if (version > 33) return;
    for (NodeMovementStep& step : node.states.states[0].steps) {
        if (step.aiType == 1) step.parameters[5] = 1;
    }
}

// False when the stored count does not fit the node's table.
bool ReadEventActions(CBinaryReader& file, int32_t version, LevelNode& node) {
    int32_t count = 0;
    if (version >= 33) {
        // Running out of file is left to the IsShort() test that ends ReadNode; false from here
        // means a bad count.
        if (!file.ReadInt32(count)) return true;
        if (count < 0 || count > kEntityEventCount) return false;
    } else if (version >= 26) {
        // Versions 26 to 32 store 28 actions with no count before them; older maps store none.
        count = kOldEventActionCount;
    }
    for (EventAction& action : node.eventActions.Stored(count)) action.Load(file, version);
    return true;
}

// The fields below are read by CBinaryReader or, where the bytes hold them whole, by
// CWholeFields: one list of reads for both.
template <typename Fields>
void ReadPlacement(Fields& file, int32_t version, LevelNode& node) {
    file.ReadVector3(node.position);
    file.ReadVector3(node.rotation);
    file.ReadVector3(node.scale);
    if (version >= 13) file.ReadVector3(node.vectorK);
    // A mirrored node is stored with a negative scale; it is kept positive with a flip.
    node.flipX = node.scale.x < 0 ? 1 : 0;
    node.flipY = node.scale.y < 0 ? 1 : 0;
    // The flips must be taken before the signs are dropped: a stored x of -2 gives flipX 1 and a
    // scale of 2. The z scale has no flip and keeps its sign.
    node.scale.x = std::fabs(node.scale.x);
    node.scale.y = std::fabs(node.scale.y);
}

// Must equal what ReadLinks takes: 16 bytes before version 20, 24 at 20, 28 from 21 and 32 from
// 29.
size_t LinkBytes(int32_t version) {
    return sizeof(ActiveArea) + (version >= 20 ? 8 : 0) + (version >= 21 ? 4 : 0) + (version >= 29 ? 4 : 0);
}

template <typename Fields>
void ReadLinks(Fields& file, int32_t version, LevelNode& node) {
    file.ReadBytes(&node.activeArea, sizeof(node.activeArea));
    if (version >= 20) {
        file.ReadInt32(node.parentUID);
        file.ReadInt32(node.parentTag);
    }
    if (version >= 21) file.ReadInt32(node.parentFlags);
    if (version >= 29) file.ReadInt32(node.movementSpline);
}

// Must equal what ReadTail takes: nothing before version 33, 14 bytes from version 50, where the
// last five are the shield's tag and its enabled byte.
size_t TailBytes(int32_t version) {
    return (version >= 33 ? 1 : 0) + (version >= 36 ? 4 : 0) + (version >= 47 ? 4 : 0) + (version >= 50 ? 5 : 0);
}

template <typename Fields>
void ReadTail(Fields& file, int32_t version, LevelNode& node) {
    node.hidden = 0;
    if (version >= 33) file.ReadByte(node.hidden);
    node.inputController = 1;
    if (version >= 36) file.ReadInt32(node.inputController);
    if (version >= 47) file.ReadInt32(node.shieldDefinition);
    if (version >= 50) {
        file.ReadInt32(node.shieldTag);
        file.ReadByte(node.shieldEnabled);
    }
}

// From the name to the weapons.
size_t BodyBytes(int32_t version) { return (version >= 39 ? 8 : 0) + 12 + 36 + (version >= 13 ? 12 : 0) + 16; }

// BodyBytes must match these reads: 64 bytes before version 13, 76 from 13 and 84 from 39.
template <typename Fields>
void ReadBody(Fields& file, int32_t version, LevelNode& node, NodeBody& body) {
    if (version >= 39) {
        file.ReadInt32(node.cloneSource);
        file.ReadInt32(node.templateId);
    }
    file.ReadInt32(node.kind);
    file.ReadInt32(body.spriteId);
    file.ReadInt32(body.modelInfoId);
    ReadPlacement(file, version, node);
    file.ReadInt32(node.settingL);
    file.ReadInt32(node.modelLoadOption);
    file.ReadInt32(node.definition);
    file.ReadInt32(node.team);
}

// One node record into the node; false when the rest of the file cannot be followed.
bool ReadNode(CBinaryReader& file, int32_t version, LevelNode& node, NodeBody& body) {
    file.ReadInt32(node.uid);
    file.ReadByte(node.enabled);
    file.ReadCountedString(node.name, StringCountRule::Refuse);
    file.ReadWhole(BodyBytes(version), [&](auto& fields) { ReadBody(fields, version, node, body); });
    ReadWeapons(file, version, node);
    // The kind comes from ReadBody above. A generator's own record lies between the weapons and
    // the states, so without a generator to read it the states cannot be found.
    if (node.kind == static_cast<int32_t>(LevelNodeKind::NPCGenerator)) {
        delete node.generator;
        node.generator = LoadGenerator(file, version);
        if (!node.generator) return false;
    }
    ReadStates(file, version, node);
    UpgradeOldSteps(version, node);
    file.ReadWhole(LinkBytes(version), [&](auto& fields) { ReadLinks(fields, version, node); });
    if (!ReadEventActions(file, version, node)) return false;
    file.ReadWhole(TailBytes(version), [&](auto& fields) { ReadTail(fields, version, node); });
    // Has to follow ReadTail, which sets hidden from the file: an enabled player node is shown
    // whatever was stored.
    if (node.kind == static_cast<int32_t>(LevelNodeKind::Player) && node.enabled) node.hidden = 0;
    return !file.IsShort();
}

}  // namespace

bool CLevelMap::LoadNodes(CBinaryReader& file, int32_t version) {
    Clear();
    file.ReadInt32(m_levelId);
    int32_t count = 0;
    file.ReadCount(count, kMinNodeRecordBytes);
    bool followed = true;
    for (int32_t i = 0; i < count && followed && file.BeginRecord(); ++i) {
        LevelNode& node = m_nodes.emplace_back();
        NodeBody body;
        followed = ReadNode(file, version, node, body);
        // Also runs for a record that broke off; that node stays in the list and the loop ends at
        // its next test.
        BuildNodeInstances(node, body);
        node.levelId = m_levelId;
    }
    m_nodeCount = static_cast<int32_t>(m_nodes.size());
    m_settingH = 0;
    if (version >= 40) file.ReadByte(m_settingH);
    return followed && !file.IsShort();
}
