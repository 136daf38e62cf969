/*
 * Checks how a wave of NPCs is cleared and how its record is read from a map. In the fixture each
 * death goes through OnMemberKilled; the last distinct one clears the wave, shows the wave entity,
 * applies the upgrade and starts the pop-up, and Deactivate sets all this back for another run.
 * The record tests write bytes for a given map version and read them again, with a sentinel or
 * further records behind to show that the reader stopped at the right place.
 */
#include "game/level/wave.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "basics/data/binary_reader.h"
#include "game/definitions/upgrade.h"
#include "game/level/level_object_lookup.h"
#include "tests/game/kinds/npc_group_fixture.h"
#include "tests/game/recording_hud.h"
#include "tests/support/wave_record_writer.h"

namespace {

using groups::GroupNPC;
using testsupport::WaveRecord;
using testsupport::WaveRecordFields;

constexpr int32_t kHealthUpgrade = 5;

// Finds nothing in the level, so the fixture's entities are the only objects behind the uids.
class NoLevelObjects : public LevelObjectLookup {
public:
    std::optional<int32_t> FindLevelNodeKind(int32_t) const override { return std::nullopt; }
    std::optional<int32_t> FindMapElementKind(int32_t) const override { return std::nullopt; }
};

// One upgrade: 25 more health.
class HealthUpgrade : public UpgradeSource {
public:
    HealthUpgrade() {
        upgrade.id = kHealthUpgrade;
        upgrade.modifiers[0] = {8, -1, 0, 25.0f};
    }
    // Other ids give null, so only a wave that names kHealthUpgrade changes any health.
    const Upgrade* FindUpgrade(int32_t id) const override { return id == kHealthUpgrade ? &upgrade : nullptr; }
    const Player* FindPlayerDefinition(int32_t) const override { return nullptr; }
    Upgrade upgrade;
};

class Waves : public groups::NPCGroups {
protected:
    void SetUp() override {
        NPCGroups::SetUp();
        g_pCurrentLevelObjects = &level;
        g_pUpgradeSource = &upgrades;
        wave.memberCount = 3;
        // Members 11, 12 and 13 stand at x = 0, 1 and 2, so the position of the reward tells which
        // death brought it there.
        for (int32_t i = 0; i < 3; ++i) members[i] = &MakeNPC(11 + i, {static_cast<float>(i), 0, 0});
        for (int32_t i = 0; i < 3; ++i) wave.memberUIDs[i] = 11 + i;
        reward = &MakeNPC(70);
        wave.waveEntityUID = 70;
        wave.upgradeId = kHealthUpgrade;
        // Comes last because it hides the wave entity, whose uid must be set by then.
        wave.Deactivate();
    }
    CEntity& MakePlayer(int32_t health) {
        CEntity& player = *entities.CreateEntity(KindNumber(EntityKind::Player));
        player.Activate();
        player.SetHealth(health, false);
        return player;
    }

    NoLevelObjects level;
    HealthUpgrade upgrades;
    Wave wave;
    GroupNPC* members[3] = {};
    GroupNPC* reward = nullptr;
};

TEST_F(Waves, PreparationHidesTheWaveEntity) { EXPECT_FALSE(reward->IsEnabled()); }

TEST_F(Waves, TheThirdDistinctDeathClearsTheWaveOnce) {
    CEntity& player = MakePlayer(50);
    wave.OnMemberKilled(members[0]);
    // The same member again: three calls but two distinct deaths so far, so the wave must stay
    // open.
    wave.OnMemberKilled(members[0]);
    wave.OnMemberKilled(members[1]);
    EXPECT_FALSE(wave.IsCleared());
    EXPECT_FALSE(reward->IsEnabled());
    wave.OnMemberKilled(members[2]);
    EXPECT_TRUE(wave.IsCleared());
    EXPECT_TRUE(reward->IsEnabled());
    // The reward appears where the last member died, at x = 2, and the player goes from 50 to 50 +
    // 25 = 75.
    EXPECT_TRUE(groups::SameVector(reward->GetPosition(), (CVector3{2, 0, 0})));
    EXPECT_EQ(player.GetHealth(), 75);
    // A member already marked changes nothing more.
    wave.OnMemberKilled(members[2]);
    EXPECT_EQ(player.GetHealth(), 75);
}

TEST_F(Waves, TheUpgradeGoesToTheLastDamagerWhenThereIsOne) {
    CEntity& player = MakePlayer(50);
    GroupNPC& damager = MakeNPC(99);
    damager.SetHealth(10, false);
    // Only the member that dies last has a damager. It gets the 25 health, 10 + 25 = 35, and the
    // player, who would get it otherwise, stays at 50.
    members[2]->m_lastDamageSource = &damager;
    for (GroupNPC* member : members) wave.OnMemberKilled(member);
    EXPECT_EQ(damager.GetHealth(), 35);
    EXPECT_EQ(player.GetHealth(), 50);
}

TEST_F(Waves, ClearingStartsTheWavesPopUpWhenItNamesOne) {
    // 0 is a valid pop-up id; only a negative one means none.
    for (int32_t popUp : {0, 72, -1}) {
        SCOPED_TRACE(popUp);
        zovk::test::RecordingHud hud;
        wave.popUpId = popUp;
        // Without this the members would still be marked from the round before, and their deaths
        // would change nothing.
        wave.Deactivate();
        wave.OnMemberKilled(members[0]);
        wave.OnMemberKilled(members[1]);
        EXPECT_TRUE(hud.popUps.empty());
        wave.OnMemberKilled(members[2]);
        EXPECT_EQ(hud.popUps, popUp >= 0 ? std::vector<int32_t>{popUp} : std::vector<int32_t>{});
    }
}

TEST_F(Waves, AnNPCOutsideTheWaveOrAnEmptyWaveChangesNothing) {
    // The reward is an NPC but not a member, and null is accepted. An empty wave must not count as
    // cleared just because its zero members are all dead.
    wave.OnMemberKilled(reward);
    wave.OnMemberKilled(nullptr);
    EXPECT_FALSE(wave.IsCleared());
    Wave empty;
    empty.OnMemberKilled(members[0]);
    EXPECT_FALSE(empty.IsCleared());
}

TEST_F(Waves, DeactivatingStartsTheCountAgain) {
    for (GroupNPC* member : members) wave.OnMemberKilled(member);
    // Starts from a cleared wave with the reward showing, so both have to be undone.
    wave.Deactivate();
    EXPECT_FALSE(wave.IsCleared());
    EXPECT_FALSE(reward->IsEnabled());
}

// Each record followed by a sentinel, read in the map's version.
Wave LoadedWave(int32_t mapVersion, const WaveRecordFields& fields, bool& sentinelFollows) {
    testsupport::BinaryWriter bytes = WaveRecord(mapVersion, fields);
    // If Load takes too few or too many bytes, the next integer is not this value. The local
    // starts at 0, so a read that fails at the end of the data also reports false.
    bytes.Int32(0x5EA1);
    CBinaryReader file(bytes.Data());
    Wave wave;
    EXPECT_TRUE(wave.Load(file, mapVersion));
    int32_t sentinel = 0;
    file.ReadInt32(sentinel);
    sentinelFollows = sentinel == 0x5EA1;
    return wave;
}

TEST(WaveRecords, EveryVersionReadsWhatItStores) {
    struct Case {
        int32_t mapVersion;
        int32_t waveEntity;
        int32_t popUp;
    };
    // Version 24 has neither the wave entity nor the pop-up, 27 has the first and 32 both; an id
    // missing from the record stays -1. The upgrade id is read in all three.
    for (const Case& c : {Case{24, -1, -1}, Case{27, 70, -1}, Case{32, 70, 72}}) {
        bool sentinel = false;
        const Wave wave = LoadedWave(c.mapVersion, {}, sentinel);
        EXPECT_TRUE(sentinel) << c.mapVersion;
        EXPECT_EQ(std::u16string(wave.name), u"First");
        EXPECT_EQ(wave.memberCount, 3);
        EXPECT_EQ(wave.memberUIDs[2], 13);
        // The slot after the three stored members keeps its default.
        EXPECT_EQ(wave.memberUIDs[3], -1);
        EXPECT_EQ(wave.waveEntityUID, c.waveEntity) << c.mapVersion;
        EXPECT_EQ(wave.upgradeId, 71);
        EXPECT_EQ(wave.popUpId, c.popUp) << c.mapVersion;
    }
}

// Load still returns true for a damaged record and reads to its end. Stopping early would make the
// wave behind it start in the middle of this one.
TEST(WaveRecords, DamagedNamesAndMemberCountsLeaveTheWaveEmptyAndArePassedOver) {
    struct Case {
        const char* name;
        int32_t mapVersion;
        WaveRecordFields fields;
    };
    WaveRecordFields longName;
    longName.name = std::u16string(24, u'x');
    WaveRecordFields tooMany;
    tooMany.members = std::vector<int32_t>(25, 7);
    const Case cases[] = {
        {"long name, newest", 32, longName},
        // Older maps store fewer ids after the members.
        {"long name, before pop-ups", 27, longName},
        {"long name, before wave entities", 24, longName},
        {"too many members", 32, tooMany},
    };
    for (const Case& c : cases) {
        bool sentinel = false;
        const Wave wave = LoadedWave(c.mapVersion, c.fields, sentinel);
        EXPECT_TRUE(sentinel) << c.name;
        EXPECT_EQ(wave.memberCount, 0) << c.name;
        EXPECT_EQ(wave.memberUIDs[0], -1) << c.name;
    }
}

TEST(WaveRecords, TheLevelMapsWavesAreStoredFromVersion24) {
    Wave waves[kLevelWaves];
    testsupport::BinaryWriter bytes;
    for (int32_t i = 0; i < kLevelWaves; ++i) {
        WaveRecordFields fields;
        // Each record carries its own index, so finding 23 in the last checked wave shows that the
        // ones before it were read at their full length.
        fields.upgradeId = i;
        bytes.Bytes(WaveRecord(32, fields).Data());
    }
    CBinaryReader file(bytes.Data());
    EXPECT_TRUE(LoadWaves(waves, file, 32));
    EXPECT_EQ(waves[23].upgradeId, 23);
    CBinaryReader none(bytes.Data());
    Wave older[kLevelWaves];
    // Version 23 stores no waves: the call succeeds and leaves them empty, although the reader has
    // wave data to offer.
    EXPECT_TRUE(LoadWaves(older, none, 23));
    EXPECT_EQ(older[0].memberCount, 0);
}

}  // namespace
