/*
 * Checks a player's saved record, its registered fields, its transform history, its cleanup and
 * copying, and how Update settles lost lives. The record tests run on bare players and byte
 * buffers, while the history and weapon tests run in the probe world under a fixed frame time. The
 * lives tests put real players into a manager of their own and into a level list, because a lost
 * life has different results depending on the other players listed there. What Update decided is
 * read back from gameState, as the players respawned and the mode numbers set.
 */
#include "game/kinds/player.h"

#include <gtest/gtest.h>

#include <string>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "basics/frame_time.h"
#include "game/level/level_entity_link.h"
#include "tests/game/entities/probe_world.h"
#include "tests/support/entity_record_writer.h"

namespace {

// Exact in binary, so that a quarter second is two frames to the bit.
constexpr float kFrame = 0.125f;

// Installed as the frame time source, so that elapsed time depends on the number of frames a test
// runs and not on the real clock.
float FixedFrame() { return kFrame; }

// The player with the fields its tests set and read.
class Exposed : public Player {
public:
    using CEntity::m_controls;
    using CEntity::m_team;
    using Player::m_definitionName;
    using Player::m_fireReleased;
    using Player::m_invulnerabilityLeft;
    using Player::m_lives;
    using Player::m_playerNumber;
    using Player::m_playerTeam;
    using Player::m_respawnMode;
    using Player::m_score;
    using Player::m_timeInvulnerable;
};

// The entity part comes from a written record and the player's own fields are set by hand.
// Comparing the bytes of a second save also covers the fields without a check of their own below,
// such as the lives and the invulnerability times.
TEST(PlayerRecord, ASavedPlayerLoadsBackFieldForField) {
    Exposed saved;
    testsupport::BinaryWriter definition = testsupport::EntityRecord(kEntityRecordLayoutVersion);
    CBinaryReader entityPart(definition.Data());
    saved.CEntity::Load(entityPart, kEntityRecordLayoutVersion);
    std::u16string name = u"Second Ship";
    std::copy(name.begin(), name.end() + 1, saved.m_definitionName);
    saved.m_playerTeam = 2;
    saved.m_playerNumber = 2;
    saved.m_timeInvulnerable = 1.5f;
    saved.m_invulnerabilityLeft = 0.5f;
    saved.m_lives = 7;
    saved.m_score = 12345;
    saved.m_respawnMode = 1;
    saved.m_controls->block[26] = 77;
    CBinaryWriter out;
    ASSERT_TRUE(saved.Save(out));

    CBinaryWriter again;
    Exposed loaded;
    CBinaryReader in(out.Data());
    ASSERT_TRUE(loaded.Load(in, kEntityRecordLayoutVersion));
    // Nothing left over and nothing missing: Load takes exactly as many bytes as Save wrote.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(in.IsShort());
    loaded.Save(again);
    EXPECT_EQ(again.Data(), out.Data());
    EXPECT_EQ(std::u16string(loaded.m_definitionName), name);
    EXPECT_EQ(loaded.m_score, 12345);
    EXPECT_EQ(loaded.m_respawnMode, 1);
    EXPECT_EQ(loaded.m_controls->block[26], 77);
    EXPECT_EQ(loaded.m_team, 3);
}

TEST(PlayerRecord, ADefinitionNameOfNoOrTooManyUnitsIsNotRead) {
    for (int32_t count : {0, 128, -1}) {
        SCOPED_TRACE(count);
        testsupport::BinaryWriter bytes = testsupport::EntityRecord(kEntityRecordLayoutVersion);
        // No name units follow the count, so a refused count must take nothing more from the
        // reader. Otherwise the team would not come out as 4, nor the closing 2 land in the
        // respawn mode.
        bytes.Int32(count).Int32(4).Int32(1).Float(2).Float(0).Int32(5).Int32(6).Int32(2);
        Exposed player;
        CBinaryReader in(bytes.Data());
        player.Load(in, kEntityRecordLayoutVersion);
        EXPECT_EQ(std::u16string(player.m_definitionName), u"Default");
        EXPECT_EQ(player.m_playerTeam, 4);
        EXPECT_EQ(player.m_respawnMode, 2);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(PlayerFields, RegistrationResetsThePlayerAndKeepsItInsideItsArea) {
    Exposed player;
    EXPECT_EQ(player.GetLives(), 3);
    EXPECT_EQ(player.GetPadNumber(), 1);
    EXPECT_EQ(player.ActiveArea().areaAction, 6);
    EXPECT_EQ(player.ActiveArea().areaSystemUID, -1);
    EXPECT_EQ(std::u16string(player.m_definitionName), u"Default");
    // Registering again must bring back the default of 3 lives, and the property must point at the
    // field itself, so that a write through it changes the player.
    player.m_lives = 1;
    player.RegisterProperties();
    EXPECT_EQ(player.GetLives(), 3);
    const int32_t lives = player.FindProperty(u"Lives");
    ASSERT_GE(lives, 0);
    EXPECT_EQ(player.GetProperty(lives)->value, &player.m_lives);
}

class PlayerWorld : public probe::World {
protected:
    void SetUp() override {
        probe::World::SetUp();
        SetFrameTimeSource(&FixedFrame);
    }
};

TEST_F(PlayerWorld, AQuarterSecondSamplesTheTransformNewestFirst) {
    Exposed player;
    // Two frames of 0.125 make a quarter second, so sixteen frames give eight samples, at indices
    // 0 to 7. The count nevertheless stops at 7, which is the index of the oldest sample.
    for (int frame = 1; frame <= 16; ++frame) {
        player.SetPosition({static_cast<float>(frame), 0, 0});
        player.SampleHistory();
    }
    // Two seconds: samples at frames 2, 4, ... 16, the oldest kept 1.75 seconds back.
    const PlayerHistory& history = player.History();
    EXPECT_EQ(history.count, 7);
    EXPECT_FLOAT_EQ(history.positions[0].x, 16.0f);
    EXPECT_FLOAT_EQ(history.positions[1].x, 14.0f);
    EXPECT_FLOAT_EQ(history.positions[7].x, 2.0f);
    // Four more frames at x = 16 add two samples and push the rest back two places. The sample of
    // frame 6 moves from index 5 to index 7, and those of frames 2 and 4 drop out.
    for (int frame = 17; frame <= 20; ++frame) player.SampleHistory();
    EXPECT_EQ(history.count, 7);
    EXPECT_FLOAT_EQ(history.positions[7].x, 6.0f);
}

TEST_F(PlayerWorld, CleaningUpAPlayerDestroysItsWeapons) {
    auto& player = Create<probe::PlayerEntity>(1);
    auto& weapon = Create<probe::Weapon>(3);
    player.Arm(2, &weapon);
    Player& asPlayer = player;
    // The qualified call runs Player's own Cleanup, whatever the probe class may override.
    asPlayer.Player::Cleanup();
    EXPECT_EQ(entities.GetEntity(1), nullptr);
    EXPECT_EQ(player.GetWeapon(2), nullptr);
    EXPECT_EQ(log, "");
}

TEST_F(PlayerWorld, ACopyTakesTheDefinitionButNotThePadOrShield) {
    Exposed definition, running;
    definition.m_lives = 9;
    definition.m_score = 40;
    definition.m_playerNumber = 2;
    definition.m_fireReleased = 1;
    definition.SetPadNumber(3);
    probe::Shield shield;
    definition.SetShield(&shield);
    running.CopyFrom(definition);
    EXPECT_EQ(running.GetLives(), 9);
    EXPECT_EQ(running.GetScore(), 40);
    EXPECT_EQ(running.GetPlayerNumber(), 2);
    EXPECT_TRUE(running.HasFireBeenReleased());
    // The pad stays at the default 1 instead of the definition's 3. Had the shield pointer been
    // copied, two players would share one shield.
    EXPECT_EQ(running.GetPadNumber(), 1);
    EXPECT_EQ(running.GetShield(), nullptr);
}

}  // namespace

#include "tests/game/entities/entity_frames.h"

namespace {

class Lives : public Player {
public:
    using Player::m_lives;
    // Sets the health only. The life itself is taken by the next Update, so a test can arrange the
    // other players in between.
    void Die() { SetHealth(0, false); }
};

// The level's entity list as the level container offers it.
struct ListedLevel : LevelEntityLink {
    const std::vector<CEntity*>& GetLevelEntities() const override { return entities; }
    void RemoveLevelEntity(const CEntity& entity) override { std::erase(entities, &entity); }
    std::vector<CEntity*> entities;
};

// Real players in a manager of their own, driven through their updates.
class PlayerLives : public frames::EntityFrames {
protected:
    void SetUp() override {
        EntityFrames::SetUp();
        g_pEntityManager = &players;
        g_pLevelEntityLink = &level;
        EditorModeFlag = false;
    }
    // A player of the level, or one the level's list does not hold.
    Lives& Join(bool listed = true) {
        auto* player = static_cast<Lives*>(players.CreateEntity(1));
        player->SetLevelId(0);
        if (listed) level.entities.push_back(player);
        return *player;
    }

    // Kind 0 has no constructor here. Kind 1, the one Join asks for, makes a Lives, which is what
    // the static_cast there relies on.
    CEntityManager players{{nullptr, &ConstructKind<CEntity, Lives>}};
    ListedLevel level;
};

// The second player is listed and alive, so the loss costs one of three lives and leads straight
// to a respawn, with no change of mode.
TEST_F(PlayerLives, ALifeLostWhileAnotherPlaysOnRespawnsAtOnce) {
    Lives& one = Join();
    Join();
    one.Die();
    one.Update();
    EXPECT_EQ(one.m_lives, 2);
    EXPECT_EQ(gameState.respawned, (std::vector<const Player*>{&one}));
    EXPECT_TRUE(gameState.modes.empty());
}

// The second player is alive in the manager but not in the level's list, so it does not count and
// the dead player is treated as the last one.
TEST_F(PlayerLives, OnlyAnotherPlayerOfTheLevelsListKeepsTheGameGoing) {
    Lives& one = Join();
    Join(false);
    one.Die();
    one.Update();
    EXPECT_EQ(gameState.modes, (std::vector<int32_t>{3}));
    EXPECT_TRUE(gameState.respawned.empty());
}

TEST_F(PlayerLives, TheLastPlayerDownShowsTheLostLifeAndAtTheEndGameOver) {
    Lives& one = Join();
    Lives& two = Join();
    two.Die();
    two.m_lives = 0;
    one.Die();
    one.Update();
    EXPECT_EQ(one.m_lives, 2);
    EXPECT_EQ(gameState.modes, (std::vector<int32_t>{3}));
    EXPECT_TRUE(gameState.respawned.empty());
    // The player was not respawned, so its health is still 0 and the next Update takes another
    // life. Going from 1 to 0 sets mode 3 again and then mode 4.
    one.m_lives = 1;
    one.Update();
    EXPECT_EQ(one.m_lives, 0);
    EXPECT_EQ(gameState.modes, (std::vector<int32_t>{3, 3, 4}));
}

TEST_F(PlayerLives, APlayerWithoutLivesLosesNoMoreWhileAnotherPlays) {
    Lives& one = Join();
    Join();
    one.m_lives = 0;
    one.Die();
    // Several frames, since a dead player is looked at in each Update: the lives must stay at 0
    // and not run below it.
    ForFrames(10, [&] { one.Update(); });
    EXPECT_EQ(one.m_lives, 0);
    EXPECT_TRUE(gameState.modes.empty());
}

}  // namespace

#include "game/kinds/shield.h"

namespace {

TEST_F(PlayerLives, DamageGoesThroughAShieldWithoutABodyFirst) {
    Lives& player = Join();
    player.Activate();
    Shield shield;
    shield.SetOwner(&player);
    player.SetShield(&shield);
    *static_cast<float*>(shield.GetProperty(shield.FindProperty(u"Shield Strength"))->value) = 50;
    // The shield takes 50 of the 80 and the player the other 30, from 100 to 70. It is then worn
    // through, so the next 10 arrive whole.
    player.ApplyDamage(80, nullptr);
    EXPECT_EQ(player.GetHealth(), 70);
    player.ApplyDamage(10, nullptr);
    EXPECT_EQ(player.GetHealth(), 60);
    // The shield is a local that ends with this test while the player lives on in the fixture's
    // manager, so the link is cut first.
    player.SetShield(nullptr);
}

}  // namespace
