/*
 * Applies upgrades to a player and checks its properties during and after each one. The fixture
 * points the global upgrade source at its own map, so ApplyUpgrade finds by id what a test put
 * there with Add. Frames then steps the player's list of active upgrades at the fixed frame time,
 * which is what makes timers run out and effects be undone. The last test reads an upgrade record
 * from bytes and needs no player.
 */
#include "game/definitions/upgrade.h"

#include <gtest/gtest.h>

#include <map>

#include "basics/data/binary_reader.h"
#include "game/kinds/player.h"
#include "tests/game/entities/entity_frames.h"
#include "tests/support/binary_writer.h"

namespace {

constexpr int kOneSecond = 60;  // frames

class Definitions : public UpgradeSource {
public:
    const Upgrade* FindUpgrade(int32_t id) const override {
        // The pointers handed out lead into the map. They stay good while other ids are added,
        // because a std::map does not move its elements.
        auto found = upgrades.find(id);
        return found == upgrades.end() ? nullptr : &found->second;
    }
    const Player* FindPlayerDefinition(int32_t id) const override {
        auto found = players.find(id);
        return found == players.end() ? nullptr : found->second;
    }
    // Fills only the first of the modifiers and returns the stored upgrade, so that a caller can
    // set further fields on it. Adding an id again overwrites the fields set here and keeps the
    // rest.
    Upgrade& Add(int32_t id, float duration, UpgradeModifier modifier) {
        Upgrade& upgrade = upgrades[id];
        upgrade.id = id;
        upgrade.duration = duration;
        upgrade.lostOnDeath = 0;
        upgrade.modifiers[0] = modifier;
        return upgrade;
    }
    std::map<int32_t, Upgrade> upgrades;
    std::map<int32_t, const Player*> players;
};

// The using declarations make inherited members public here, so that the tests can read them
// directly.
class Carried : public Player {
public:
    using CEntity::m_maxSpeed;
    using CEntity::m_speedMultiplier;
    using Player::m_lives;
};

class Upgrades : public frames::EntityFrames {
protected:
    void SetUp() override {
        EntityFrames::SetUp();
        g_pUpgradeSource = &definitions;
        player.SetKind(KindNumber(EntityKind::Player));
        player.Activate();
    }
    void Frames(int count) {
        // Only the upgrade list is stepped, not the whole player, so a changed property can come
        // only from an upgrade.
        ForFrames(count, [&] { player.AppliedUpgrades().Update(); });
    }
    int32_t SlotsInUse() {
        int32_t used = 0;
        for (const ActiveUpgrade& slot : player.AppliedUpgrades().slots) used += slot.inUse;
        return used;
    }
    Definitions definitions;
    Carried player;
};

TEST_F(Upgrades, ATimedMultiplierIsUndoneWhenItsTimeRunsOut) {
    definitions.Add(1, 5, {5, 1, 0, 0.5f});
    ApplyUpgrade(player.AppliedUpgrades(), 1);
    EXPECT_FLOAT_EQ(player.m_speedMultiplier, 1.5f);
    Frames(4 * kOneSecond);
    EXPECT_FLOAT_EQ(player.m_speedMultiplier, 1.5f);
    // 240 frames have passed, so these 62 make 302, just past the 300 of five seconds. The two
    // spare frames absorb rounding in the summed frame times.
    Frames(kOneSecond + 2);
    EXPECT_FLOAT_EQ(player.m_speedMultiplier, 1.0f);
    EXPECT_EQ(SlotsInUse(), 0);
}

TEST_F(Upgrades, OperationsOnPropertiesAndTheirUndo) {
    // Floats start at 3 and integers at 7. For an integer the amount is truncated first: 2.9
    // becomes 2, 7 / 2 gives 3, and the undo gives 3 * 2 = 6, not 7. A multiplication by 0 can't
    // be undone by dividing, so the old value has to come back another way.
    struct Case {
        const char* what;
        const char16_t* property;
        int32_t operation;
        float amount;
        float during, after;
    } cases[] = {
        {"set a float", u"Max Speed", 4, 10, 10, 3},
        {"integer division truncates", u"Kill Score", 3, 2.9f, 3, 6},
        {"a multiplication by 0 puts the value back", u"Max Speed", 2, 0, 0, 3},
        {"a division by 0 changes nothing", u"Max Speed", 3, 0, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t index = player.FindProperty(c.property);
        ASSERT_GE(index, 0);
        PropertySlot& slot = *player.GetProperty(index);
        const auto read = [&] {
            return slot.dataType == DataType::Float ? *static_cast<float*>(slot.value)
                                                    : static_cast<float>(*static_cast<int32_t*>(slot.value));
        };
        if (slot.dataType == DataType::Float)
            *static_cast<float*>(slot.value) = 3;
        else
            *static_cast<int32_t*>(slot.value) = 7;
        // Each pass rewrites definition 2. The upgrade of the pass before has run out by then,
        // since it lasts 60 frames and 62 are stepped.
        definitions.Add(2, 1, {4, index, c.operation, c.amount});
        ApplyUpgrade(player.AppliedUpgrades(), 2);
        EXPECT_FLOAT_EQ(read(), c.during);
        Frames(kOneSecond + 2);
        EXPECT_FLOAT_EQ(read(), c.after);
    }
}

TEST_F(Upgrades, AFullListOnlyRefreshesItsTimers) {
    definitions.Add(3, 2, {7, -1, 0, 0});
    for (int i = 0; i < kActiveUpgradeSlots; ++i) ApplyUpgrade(player.AppliedUpgrades(), 3);
    const int32_t lives = player.m_lives;
    Frames(kOneSecond);
    // Every slot is taken, so this call grants no life. It only sets the timers, by now down to
    // about one second, back to the full two.
    ApplyUpgrade(player.AppliedUpgrades(), 3);
    EXPECT_EQ(player.m_lives, lives);
    for (const ActiveUpgrade& slot : player.AppliedUpgrades().slots) EXPECT_FLOAT_EQ(slot.timeRemaining, 2.0f);
}

TEST_F(Upgrades, APermanentLifeFreesItsSlotAtTheNextFrame) {
    // With a duration of 0 the life is granted at once and is not taken back. The slot stays in
    // use until the next update.
    definitions.Add(4, 0, {7, -1, 0, 0});
    ApplyUpgrade(player.AppliedUpgrades(), 4);
    EXPECT_EQ(player.m_lives, 4);
    EXPECT_EQ(SlotsInUse(), 1);
    Frames(1);
    EXPECT_EQ(SlotsInUse(), 0);
    EXPECT_EQ(player.m_lives, 4);
}

TEST_F(Upgrades, AnUpgradeLostWhenDamagedIsUndoneOnce) {
    definitions.Add(5, 30, {5, 0, 0, 1}).lostWhenDamaged = 1;
    ApplyUpgrade(player.AppliedUpgrades(), 5);
    EXPECT_FLOAT_EQ(player.GetScoreMultiplier(), 2.0f);
    player.ApplyDamage(1, nullptr);
    // The second hit finds the upgrade already gone. Undoing it again would take another 1 off the
    // multiplier.
    player.ApplyDamage(1, nullptr);
    EXPECT_FLOAT_EQ(player.GetScoreMultiplier(), 1.0f);
}

TEST_F(Upgrades, AnotherDefinitionIsTakenAndGivenBack) {
    Player base, fast;
    base.SetUID(10);
    fast.SetUID(11);
    *static_cast<float*>(fast.GetProperty(fast.FindProperty(u"Max Speed"))->value) = 40;
    definitions.players = {{10, &base}, {11, &fast}};
    player.SetDefinitions(10, 10);
    definitions.Add(6, 1, {11, -1, 11, 0});
    ApplyUpgrade(player.AppliedUpgrades(), 6);
    EXPECT_FLOAT_EQ(player.m_maxSpeed, 40.0f);
    EXPECT_EQ(player.GetCurrentDefinition(), 11);
    Frames(kOneSecond + 2);
    EXPECT_FLOAT_EQ(player.m_maxSpeed, 10.0f);
    EXPECT_EQ(player.GetCurrentDefinition(), 10);
}

TEST_F(Upgrades, NothingIsAppliedOutsideALevel) {
    definitions.Add(7, 0, {7, -1, 0, 0});
    // Definition 7 exists, so the missing level objects are the only reason for the lives to stay
    // at 3.
    g_pCurrentLevelObjects = nullptr;
    ApplyUpgrade(player.AppliedUpgrades(), 7);
    EXPECT_EQ(player.m_lives, 3);
}

TEST(UpgradeRecord, ReadsItsFieldsAndRefusesALongName) {
    testsupport::BinaryWriter bytes;
    bytes.Int32(9).Int32(5).Units(u"Boost").Float(4).Byte(1).Byte(0).Byte(0).Int32(3).Int32(2);
    // Each modifier's second number is its index, so modifiers[3].target is 3 only if the three
    // modifiers before it were read at their full length.
    for (int i = 0; i < 4; ++i) bytes.Int32(5).Int32(i).Int32(0).Float(0.5f);
    CBinaryReader file(bytes.Data());
    Upgrade upgrade;
    ASSERT_TRUE(upgrade.Load(file));
    EXPECT_EQ(std::u16string(upgrade.name), u"Boost");
    EXPECT_EQ(upgrade.modifiers[3].target, 3);
    EXPECT_EQ(file.Remaining(), 0u);

    testsupport::BinaryWriter longName;
    longName.Int32(9).Int32(24);
    CBinaryReader refused(longName.Data());
    Upgrade other;
    EXPECT_FALSE(other.Load(refused));
}

}  // namespace
