/*
 * Supplies the world that level tests run in, and the records they load into it. LevelWorld holds
 * the managers, camera, definitions, library, game and container as plain members and points the
 * game's globals at them. LevelNodes wraps it as a test fixture, adding a temporary project folder
 * and a captured log. A test builds node records, passes them to Load, adjusts the loaded nodes if
 * needed and then prepares the container for play. Teardown goes the other way: the level is left
 * first, then the world is released, and the globals are reset after that.
 */
#pragma once
// A level container over the game's entity and system kinds, the game definitions of a project
// written by the test-side writers and a physics scene, for levels whose Player, NPC and NPC
// Generator nodes are prepared for play.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "engine/models/models_globals.h"
#include "engine/physics/physics_globals.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/game.h"
#include "flow/level/new_level_editor.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/definitions/entity_library.h"
#include "game/definitions/game_definitions.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "platform/os/debugger_output.h"
#include "platform/physics/sdk.h"
#include "tests/game/test_project.h"
#include "tests/support/bullet_record_writer.h"
#include "tests/support/definitions_file_writer.h"
#include "tests/support/level_map_writer.h"
#include "tests/support/npc_record_writer.h"
#include "tests/support/shield_record_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/weapon_def_writer.h"

namespace levelnodes {

// The file header and the records in Definitions are all written for this one version, so that the
// layout of each record agrees with the version the file declares.
constexpr int32_t kDefinitionsVersion = 28;
constexpr int32_t kPlayerDefinition = 41;
constexpr int32_t kNPCDefinition = 600;
constexpr int32_t kWeaponDefinition = 70;
constexpr int32_t kBulletDefinition = 501;
constexpr int32_t kShieldDefinition = 301;

inline void ExpectVector(const CVector3& actual, const CVector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

inline testsupport::NodeRecordFields Node(int32_t uid, LevelNodeKind kind) {
    testsupport::NodeRecordFields node;
    node.uid = uid;
    node.kind = static_cast<int32_t>(kind);
    // The last letter follows the UID modulo 26: UID 1 gives "NodeB" and UID 26 gives "NodeA".
    // UIDs that are 26 apart share a name, so tests tell nodes apart by UID.
    node.name = u"Node" + std::u16string(1, static_cast<char16_t>(u'A' + uid % 26));
    node.parentUID = -1;
    node.movementSpline = -1;
    node.shieldDefinition = -1;
    node.hidden = 0;
    node.firstStepType = 0;
    node.weaponSlots = testsupport::NodeWeaponSlots{};
    return node;
}

// A step of the ten words, of which words 8 and 9 hold floats.
inline testsupport::NodeStepWords Step(int32_t type, int32_t word5, int32_t word6, float word8 = 0, float word9 = 0) {
    // Words are counted from zero. The float arguments keep their bit pattern instead of being
    // converted, so 1.0f is stored as 0x3F800000 and not as 1.
    return {type, 0, 0, 0, 0, word5, word6, 0, std::bit_cast<int32_t>(word8), std::bit_cast<int32_t>(word9)};
}

inline testsupport::PlayerRecordFields PlayerDefinition(int32_t uid, int32_t collisionResponse) {
    testsupport::PlayerRecordFields player;
    player.entity.uid = uid;
    player.entity.collisionResponse = collisionResponse;
    return player;
}

// One player, NPC, weapon, bullet and shield definition of their own UIDs.
inline testsupport::DefinitionsFileFields Definitions() {
    // The set is returned by value, so a test can change its own copy and hand that to Load. No
    // UID is passed for the bullet and the shield: they carry what their writers give by default,
    // and the bullet ID set on the weapon has to agree with that.
    testsupport::DefinitionsFileFields file;
    file.version = kDefinitionsVersion;
    file.players.push_back(testsupport::PlayerRecord(kDefinitionsVersion, PlayerDefinition(kPlayerDefinition, 3)));
    testsupport::NPCRecordFields npc;
    npc.entity.uid = kNPCDefinition;
    file.npcs.push_back(testsupport::NPCRecord(kDefinitionsVersion, npc));
    testsupport::WeaponDefFields weapon;
    weapon.base.uid = kWeaponDefinition;
    weapon.bulletId = kBulletDefinition;
    file.weapons.push_back(testsupport::WeaponDefRecord(weapon, kDefinitionsVersion));
    file.bullets.push_back(testsupport::BulletRecord(kDefinitionsVersion, testsupport::BulletRecordFields{}));
    file.shields.push_back(testsupport::ShieldRecord(kDefinitionsVersion));
    return file;
}

// The objects a level container plays with, each the game's global while installed.
struct LevelWorld {
    // The globals and the physics SDK are in place before the container is initialised, so that
    // its start-up can reach them. They hold addresses of this object's members, so the object
    // must stay where it is until the world has been released.
    void Install() {
        g_pBaseGame = &baseGame;
        g_pSystemManager = &systems;
        g_pEntityManager = &entities;
        entities.AddReferenceHolder(&systems);
        g_pModelInfoManager = &modelInfo;
        g_pGameCamera = &camera;
        g_pBehaviourManager = &behaviours;
        g_pGameDefinitions = &definitions;
        g_pEntityLibrary = &library;
        g_pGame = &game;
        PhysicsSDK = physics::CreateSDK(physics::kSDKVersion, {});
        container.Initialise();
    }
    // Play is cleaned up before the container itself is shut down, and both happen while the
    // globals and the SDK still exist.
    void LeaveLevel() {
        container.CleanupGame();
        container.Uninitialise();
    }
    // Call this after LeaveLevel, since the container was initialised with this SDK in place. It
    // pairs with the creation in Install, one release for each install.
    void ReleaseWorld() {
        definitions.DestroyAll();
        physics::ReleaseSDK(PhysicsSDK);
    }

    // The definitions file and the level map of one level holding the nodes and elements,
    // written into the folder and loaded.
    void LoadLevel(zovk::test::TestProject& project, const testsupport::TempFolder& folder,
                   const std::vector<testsupport::NodeRecordFields>& nodes,
                   const testsupport::DefinitionsFileFields& file,
                   std::vector<testsupport::ElementRecordFields> elements) {
        // Definitions are loaded ahead of the map because the nodes name them by ID.
        project.WriteProjectFile("zvd", testsupport::DefinitionsFile(file));
        definitions.Load(project.ProjectFile(u"zvd"));
        testsupport::LevelMapFields map;
        map.levels[0].nodes = nodes;
        map.levels[0].videoName = u"None";
        map.elements = std::move(elements);
        testsupport::LevelMapFile(map).WriteToFile(folder.Path(), "game.zvm");
        container.LoadMap(folder.Wide() + u"/game.zvm");
    }
    // The index is the node's position in the first level's list, not its UID. A map must be
    // loaded and the index in range, as nothing is checked here.
    LevelNode& NodeAt(size_t index) { return container.GetLevelMap(0)->m_nodes[index]; }

    CBaseGame baseGame;
    CSystemManager systems{GameSystemKinds()};
    CEntityManager entities{GameEntityKinds()};
    CModelInfoManager modelInfo;
    CCamera camera;
    CBehaviourManager behaviours;
    CGameDefinitions definitions{GameEntityKinds()};
    CEntityLibrary library;
    CGame game;
    // Declared last, so it is destroyed first, while the managers declared above it still exist.
    CNewLevelEditor container;
};

// Protected inheritance lets test bodies, which derive from the fixture, use the world's members
// directly while hiding them from other code.
class LevelNodes : public ::testing::Test, protected LevelWorld {
protected:
    void SetUp() override {
        // The sink is set before Install so that output from start-up is captured too. It writes
        // to this fixture's log through a captured pointer, so TearDown has to clear it, and does
        // so last to keep the shutdown output as well.
        os::SetDebuggerOutputSink([this](std::string_view text) { log += text; });
        Install();
    }
    void TearDown() override {
        LeaveLevel();
        ReleaseWorld();
        ResetFlowGlobals();
        os::SetDebuggerOutputSink({});
    }

    void Load(const std::vector<testsupport::NodeRecordFields>& nodes,
              const testsupport::DefinitionsFileFields& file = Definitions(),
              std::vector<testsupport::ElementRecordFields> elements = {}) {
        LoadLevel(project, folder, nodes, file, std::move(elements));
    }
    // Model information of the test's own, for nodes whose bodies would need model files.
    CModelInfo* GiveModelInfo(size_t index) {
        // The node receives only a pointer to the new information, and the caller can fill it in
        // through the returned one. A level must be loaded first, since the node is looked up by
        // index.
        CModelInfo* info = modelInfo.Create();
        NodeAt(index).modelInfo = info;
        return info;
    }
    template <class Kind>
    Kind* Made(int32_t uid) const {
        // Null means either that no entity has the UID or that the entity is of another kind,
        // because the cast fails for a wrong type.
        return dynamic_cast<Kind*>(entities.FindEntityByUID(uid, false));
    }
    int32_t LiveEntities() const {
        int32_t count = 0;
        // Slots can be empty, so they are tested one by one; the slot count alone could give too
        // high a number.
        for (int32_t slot = 0; slot < entities.GetSlotCount(); ++slot) count += entities.GetEntity(slot) ? 1 : 0;
        return count;
    }
    // Searches all output since SetUp, so text logged by an earlier step of the same test also
    // matches.
    bool Logged(std::string_view text) const { return log.find(text) != std::string::npos; }

    testsupport::TempFolder folder;
    // Built from the folder, which must therefore be declared before it.
    zovk::test::TestProject project{folder};
    std::string log;
};

}  // namespace levelnodes
