/*
 * Checks what starting or changing a level does to the players, NPCs, weapons, formations and
 * music already in the world. The fixture's helpers put players and NPCs in a known start state,
 * record it and list them in levels.runtimeEntities; a test then moves, kills or disables them and
 * calls StartLevel, NextLevel or RespawnPlayer. StartLevel(true) is the restart after a lost life
 * and StartLevel(false) the fresh start, and two tests run both to show the difference.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "basics/data/binary_reader.h"
#include "flow/flow_globals.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/kind_table.h"
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"
#include "game/kinds/weapon.h"
#include "game/systems/npc_formation.h"
#include "game/systems/npc_generator.h"
#include "game/systems/system_type.h"
#include "tests/flow/game_world.h"
#include "tests/support/npc_record_writer.h"
#include "tests/support/sound_bank_writer.h"

namespace {

using gameworld::Mode;

const CVector3 kStart{1, 0, 0};
const CVector3 kLevelStart{2, 0, 0};
const CVector3 kCheckpoint{3, 0, 0};
const CVector3 kElsewhere{9, 9, 9};
constexpr int32_t kRecordVersion = 30;

class GameLevelStart : public gameworld::GameWorld {
protected:
    // A player whose start, level start and checkpoint lie apart, now elsewhere and dead.
    Player& PlacedPlayer(int32_t respawnMode) {
        Player& player = AddPlayer(1);
        // RecordStartState takes the position held at that moment, so kStart must be set before it
        // and kElsewhere after it.
        player.SetPosition(kStart);
        player.RecordStartState();
        player.SetLevelStartTransform(kLevelStart, {0, 0, 0}, {1, 1, 1});
        player.SetCheckpointTransform(kCheckpoint, {0, 0, 0}, {1, 1, 1});
        player.SetRespawnMode(respawnMode);
        player.SetPosition(kElsewhere);
        player.SetHealth(0, false);
        player.SetEnabled(false);
        levels.runtimeEntities.push_back(&player);
        return player;
    }
    NPC& AddNPC(int32_t team, const CVector3& at) {
        auto* npc = static_cast<NPC*>(g_pEntityManager->CreateEntity(KindNumber(EntityKind::NPC)));
        npc->Activate();
        npc->SetTargetingTeam(team);
        npc->SetPosition(at);
        npc->RecordStartState();
        levels.runtimeEntities.push_back(npc);
        return *npc;
    }
    // An NPC read from a stored record whose restart flag is as given; its one step fires
    // weapon slot 2 at intervals of exactly 2 seconds.
    NPC& AddStoredNPC(uint8_t restartFlag) {
        testsupport::NPCRecordFields fields;
        fields.entity.restartFlag = restartFlag;
        fields.movement.states = {};
        // The two 2.0 values are the ends of the interval range; as they are equal, a draw can
        // give nothing else and the test can expect an exact countdown.
        fields.movement.states[0][0] = {AITypeCode(AIType::Fire), 1, {0, 0, 0}, 2, 0, 0, 2.0f, 2.0f};
        const std::vector<uint8_t> bytes = testsupport::NPCRecord(kRecordVersion, fields).Data();
        CBinaryReader reader(bytes);
        auto* npc = static_cast<NPC*>(g_pEntityManager->CreateEntity(KindNumber(EntityKind::NPC)));
        // A failed ASSERT macro returns without a value, so it can't be used in a function that
        // returns a reference.
        EXPECT_TRUE(npc->Load(reader, kRecordVersion));
        npc->Activate();
        npc->SetPosition(kStart);
        npc->RecordStartState();
        levels.runtimeEntities.push_back(npc);
        return *npc;
    }
    NPCGenerator& AddGenerator() {
        auto* generator =
            static_cast<NPCGenerator*>(g_pSystemManager->CreateSystem(static_cast<int32_t>(SystemType::NPCGenerator)));
        generator->SetUID(70);
        generator->Activate();
        generator->SetEnabled(true);
        return *generator;
    }
};

void ExpectAt(const CEntity& entity, const CVector3& at) {
    EXPECT_FLOAT_EQ(entity.GetPosition().x, at.x);
    EXPECT_FLOAT_EQ(entity.GetPosition().y, at.y);
    EXPECT_FLOAT_EQ(entity.GetPosition().z, at.z);
}

TEST_F(GameLevelStart, PlayersGoBackByTheirRespawnModeWithTheirStartValues) {
    struct Case {
        int32_t mode;
        CVector3 at;
    };
    // Mode 0 names no place: the player is revived where it stands, at kElsewhere.
    for (const Case& c : {Case{3, kStart}, Case{2, kLevelStart}, Case{1, kCheckpoint}, Case{0, kElsewhere}}) {
        SCOPED_TRACE(c.mode);
        // The player of the previous case was destroyed, so its pointer must leave the list.
        levels.runtimeEntities.clear();
        Player& player = PlacedPlayer(c.mode);
        game.StartLevel(true);
        ExpectAt(player, c.at);
        EXPECT_TRUE(player.IsEnabled());
        EXPECT_EQ(player.GetHealth(), 100);
        EXPECT_FLOAT_EQ(player.GetInvulnerabilityLeft(), player.GetTimeInvulnerable());
        g_pEntityManager->DestroyEntity(&player);
    }
}

TEST_F(GameLevelStart, ARespawnedPlayerIsEnabledWhateverItStartedAs) {
    Player& player = PlacedPlayer(3);
    // A recorded start state of disabled must not win over the respawn.
    player.SetStartEnabled(false);
    game.RespawnPlayer(player);
    ExpectAt(player, kStart);
    EXPECT_TRUE(player.IsEnabled());
    EXPECT_EQ(player.GetHealth(), 100);
}

// A living NPC of team 2 or a generator puts the timer from 0.5 back to 0 within one frame. A dead
// NPC, or one of team 0 or 5, does not hold it.
TEST_F(GameLevelStart, NPCsAndGeneratorsLeftToMakeHoldTheClearedTimer) {
    struct Case {
        const char* what;
        int32_t team;
        int32_t health;
        bool generator;
        bool held;
    };
    for (const Case& c : {Case{"hostile", 2, 10, false, true}, Case{"neutral", 0, 10, false, false},
                          Case{"untargeted", 5, 10, false, false}, Case{"dead", 2, 0, false, false},
                          Case{"generator", 0, 10, true, true}}) {
        SCOPED_TRACE(c.what);
        // The list is emptied before the entities go, so that it doesn't keep pointers to
        // destroyed ones.
        levels.runtimeEntities.clear();
        g_pEntityManager->DestroyAll();
        g_pSystemManager->DeleteAll();
        AddNPC(c.team, kStart).SetHealth(c.health, false);
        if (c.generator) AddGenerator();
        game.SetMode(Mode(GameMode::Play));
        game.levelClearedTimer = 0.5f;
        Frames(1);
        EXPECT_EQ(game.levelClearedTimer == 0.0f, c.held);
    }
}

TEST_F(GameLevelStart, ALevelChangeRestoresTheNPCsNoGeneratorMade) {
    NPCGenerator& generator = AddGenerator();
    NPC& placed = AddNPC(2, kStart);
    NPC& generated = AddNPC(2, kStart);
    // The tie to a generator is what sets the two NPCs apart; both are then killed and switched
    // off, and the level change may revive just the placed one.
    generated.SetGenerator(&generator);
    for (NPC* npc : {&placed, &generated}) {
        npc->SetHealth(0, false);
        npc->SetEnabled(false);
    }
    game.NextLevel();
    EXPECT_EQ(placed.GetHealth(), 100);
    EXPECT_TRUE(placed.IsEnabled());
    EXPECT_EQ(generated.GetHealth(), 0);
    EXPECT_FALSE(generated.IsEnabled());
}

TEST_F(GameLevelStart, AFreshStartPutsPlacedNPCsBackAndSendsGeneratedOnesAway) {
    NPCGenerator& generator = AddGenerator();
    NPC& placed = AddNPC(2, kStart);
    NPC& generated = AddNPC(2, kStart);
    generated.SetGenerator(&generator);
    for (NPC* npc : {&placed, &generated}) npc->SetPosition(kElsewhere);

    // After a lost life the placed NPC stays where it had moved to, and the generated one stays
    // on.
    game.StartLevel(true);
    ExpectAt(placed, kElsewhere);
    EXPECT_TRUE(generated.IsEnabled());

    // A fresh start moves the placed NPC to its recorded position but switches the generated one
    // off.
    game.StartLevel(false);
    ExpectAt(placed, kStart);
    EXPECT_TRUE(placed.IsEnabled());
    EXPECT_FALSE(generated.IsEnabled());
}

TEST_F(GameLevelStart, TheLevelsMusicStartsWithItsLevelAtFullPriority) {
    CSoundBank bank;
    testsupport::SoundBankFile({testsupport::SoundOf(0, u"Theme", u"theme.wav")},
                               {testsupport::CueRecord{7, u"Music", {{0, 1.0f, 0.05f}}, 0, 0.3f}})
        .WriteToFile(folder.Path(), "bank.zvs");
    ASSERT_TRUE(bank.Load(folder.Wide(u"bank.zvs")));
    g_pSoundBank = &bank;
    levels.levels[0].musicCue = 7;
    game.StartLevel(true);
    EXPECT_EQ(LevelMusicCue, 7);
    EXPECT_FLOAT_EQ(bank.FindCue(7)->priority, 1.0f);
    // The bank is a local object, so the global must let go of it before the test returns.
    g_pSoundBank = nullptr;
}

TEST_F(GameLevelStart, AnNPCWhoseStoredRecordAsksToRestartGoesBackAfterALostLife) {
    NPC& restarting = AddStoredNPC(1);
    NPC& staying = AddStoredNPC(0);
    ASSERT_TRUE(restarting.RestartsWithLevel());
    ASSERT_FALSE(staying.RestartsWithLevel());
    for (NPC* npc : {&restarting, &staying}) npc->SetPosition(kElsewhere);

    game.StartLevel(true);
    ExpectAt(restarting, kStart);
    ExpectAt(staying, kElsewhere);
    // The restart drew the fire step's countdown from its range again.
    EXPECT_FLOAT_EQ(restarting.Movement().GetFireCountdown(2), 2.0f);
    // Without a restart there is no new draw, so the countdown is still 0.
    EXPECT_FLOAT_EQ(staying.Movement().GetFireCountdown(2), 0.0f);
}

TEST_F(GameLevelStart, OnlyAFreshStartRestoresAndMarksTheFormations) {
    auto* formation = static_cast<NPCFormation*>(
        g_pSystemManager->CreateSystem(static_cast<int32_t>(SystemType::NPCFormation)));
    formation->Activate();
    formation->SetEnabled(true);

    game.StartLevel(true);
    EXPECT_FALSE(formation->IsMarkedForRecentre());
    // The level container notes the calls made to it in levels.calls, so the count shows whether
    // the formations were restored.
    EXPECT_EQ(std::count(levels.calls.begin(), levels.calls.end(), "formations"), 0);

    game.StartLevel(false);
    EXPECT_TRUE(formation->IsMarkedForRecentre());
    EXPECT_EQ(std::count(levels.calls.begin(), levels.calls.end(), "formations"), 1);
}

// A weapon in the middle of a stream burst.
class StreamingWeapon : public Weapon {
public:
    StreamingWeapon() { m_streamTimer = 2.0f; }
};

TEST_F(GameLevelStart, AnNPCsWeaponsThatAimAtATargetEndTheirStreamBursts) {
    // CreateWeapon is given no weapon class, so the kind table is changed to build StreamingWeapon
    // for the weapon kind. The manager with that table has to be the global one before the NPC and
    // its weapons are made.
    EntityKindTable kinds = GameEntityKinds();
    kinds[KindNumber(EntityKind::Weapon)] = &ConstructKind<CEntity, StreamingWeapon>;
    CEntityManager streaming(kinds);
    CEntityManager* const kept = g_pEntityManager;
    g_pEntityManager = &streaming;
    NPC& npc = AddNPC(2, kStart);
    auto* aimed = static_cast<Weapon*>(npc.CreateWeapon(nullptr, 0));
    auto* unaimed = static_cast<Weapon*>(npc.CreateWeapon(nullptr, 1));
    // The NPC itself serves as target; what counts is that one weapon has a target and the other
    // none.
    aimed->SetTarget(&npc);
    ASSERT_GT(aimed->GetStreamTimer(), 0.0f);

    game.StartLevel(true);
    EXPECT_LT(aimed->GetStreamTimer(), 0.0f);
    EXPECT_GT(unaimed->GetStreamTimer(), 0.0f);
    // The list is cleared before its NPC is destroyed, and the global gets the old manager back
    // before the local one leaves scope.
    levels.runtimeEntities.clear();
    streaming.DestroyAll();
    g_pEntityManager = kept;
}

}  // namespace
