/*
 * Builds property references from plain numbers and checks which object's slot each one resolves
 * to. A Target holds the kind and UIDs, Ref turns it into a PropertyRef, and the tests call
 * GetValue or FindPropertyIndex on it against the globals that the World fixture installs.
 * PopulatedWorld holds several objects of some kinds, so the address in the slot tells which one
 * was picked. EmptyWorld starts with no objects, so an answer there comes from a temporary whose
 * life the Census counters follow. The last tests read a reference from binary data and need no
 * world.
 */
#include "game/entities/property_ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "tests/game/entities/probe_world.h"
#include "tests/game/systems/game_values.h"
#include "tests/support/binary_writer.h"

namespace {

using probe::Census;

// Filled by position in the cases below, so the field order matters: {0, kNoUID, kNoUID, 61} is
// kind 0 with node UID 61. Fields left out stay kNoUID.
struct Target {
    int32_t kind = 0;
    int32_t entity = kNoUID;
    int32_t system = kNoUID;
    int32_t node = kNoUID;
    int32_t element = kNoUID;
};

// Index 0 is the default because it is the probe's marker property, which identifies the object.
// The kind is a plain number cast to the enum, so cases can also pass values such as -1.
PropertyRef Ref(const Target& target, int32_t propertyIndex = 0) {
    PropertyRef ref;
    ref.propertyIndex = propertyIndex;
    ref.entityUID = target.entity;
    ref.systemUID = target.system;
    ref.levelNodeUID = target.node;
    ref.mapElementUID = target.element;
    ref.targetKind = static_cast<PropertyTargetKind>(target.kind);
    return ref;
}

// The state of a slot when nothing was reached. A zero first unit is enough to make the name and
// text empty strings.
void ExpectEmpty(const PropertySlot& slot) {
    EXPECT_EQ(slot.tag, 0);
    EXPECT_EQ(slot.name[0], u'\0');
    EXPECT_EQ(slot.text[0], u'\0');
    EXPECT_EQ(slot.value, nullptr);
    EXPECT_EQ(slot.minimum, 0.0f);
    EXPECT_EQ(slot.maximum, 0.0f);
    EXPECT_EQ(slot.dataType, DataType::Int);
}

// A level with every kind of object, several of some kinds, in an order that tells the
// first of a kind from the one a rule should pick.
class PopulatedWorld : public probe::World {
protected:
    // The objects already exist when this runs, since member initialisers come before SetUp.
    // World::SetUp sets Census::alive to 0 after they were counted, so in this fixture that
    // counter does not give the number of living probes; cleanups is still meaningful.
    void SetUp() override {
        World::SetUp();
        scenery.Place(100);
        inactiveNPC.Place(200, false);
        activeNPC.Place(201);
        looseWeapon.Place(300);
        looseShield.Place(700);
        // SetNumber and GiveShield come before Place because Place returns the Entity base, which
        // has neither of them.
        player2.SetNumber(2).GiveShield(&player2Shield);
        player2.Place(502).Arm(1, &player2Weapon);
        player2Weapon.Place(301);
        player2Shield.Place(701);
        player1.SetNumber(1);
        // The weapon goes into slot 2 and no lower slot is armed here, so finding player 1's first
        // weapon means going past the slots before it.
        player1.Place(501).Arm(2, &player1Weapon);
        player1Weapon.Place(302);
        bullet.Place(400);
        emitter.Place(450);
        player3.SetNumber(3);
        // Player 3 is active but disabled, while its weapon is both active and enabled. The weapon
        // can thus be reached by its UID 303 but not through its owner.
        player3.Place(503, true, false).Arm(0, &player3Weapon);
        player3Weapon.Place(303);

        // Node kinds 2 to 6 each lead to an object in the cases below and 7 leads to none. UID 66
        // is left free for the case of a missing node.
        level.nodes = {{60, 2}, {61, 3}, {62, 4}, {63, 5}, {64, 6}, {65, 7}};
        // Each element UID is 80 plus its kind, so 87 is kind 7, the trigger.
        level.elements = {{83, 3}, {84, 4}, {85, 5}, {86, 6}, {87, 7}, {88, 8},
                          {89, 9}, {90, 10}, {91, 11}, {92, 12}};
    }

    // Declaration order is creation order, and the cases for the first of a kind depend on it. The
    // inactive NPC stands before the active one, the loose weapon and shield before those with an
    // owner, and player 2 before player 1. Moving a line here can change which object a case
    // should expect.
    probe::Scenery& scenery = Create<probe::Scenery>(0);
    probe::NPC& inactiveNPC = Create<probe::NPC>(2);
    probe::NPC& activeNPC = Create<probe::NPC>(2);
    probe::Weapon& looseWeapon = Create<probe::Weapon>(3);
    probe::Shield& looseShield = Create<probe::Shield>(7);
    probe::PlayerEntity& player2 = Create<probe::PlayerEntity>(1);
    probe::Weapon& player2Weapon = Create<probe::Weapon>(3);
    probe::Shield& player2Shield = Create<probe::Shield>(7);
    probe::PlayerEntity& player1 = Create<probe::PlayerEntity>(1);
    probe::Weapon& player1Weapon = Create<probe::Weapon>(3);
    probe::Bullet& bullet = Create<probe::Bullet>(4);
    probe::Emitter& emitter = Create<probe::Emitter>(5);
    probe::PlayerEntity& player3 = Create<probe::PlayerEntity>(1);
    probe::Weapon& player3Weapon = Create<probe::Weapon>(3);

    probe::System<0>& gameVariables = CreateSystem<0>(1000);
    // Two generators let a case tell the first one from the one named by system UID 1021.
    probe::System<2>& generator = CreateSystem<2>(1020);
    probe::System<2>& secondGenerator = CreateSystem<2>(1021);
    probe::System<3>& formation = CreateSystem<3>(1030);
    probe::System<5>& spline = CreateSystem<5>(1050);
    probe::System<6>& line = CreateSystem<6>(1060);
    probe::System<7>& trigger = CreateSystem<7>(1070);
    // Has to stay ahead of sharedUID, which is also a System<8>; kind 10 expects the first
    // position.
    probe::System<8>& position = CreateSystem<8>(1080);
    probe::System<9>& sound = CreateSystem<9>(1090);
    probe::System<11>& timer = CreateSystem<11>(1110);
    probe::System<12>& checkpoint = CreateSystem<12>(1120);
    // Shares its UID with the scenery.
    probe::System<8>& sharedUID = CreateSystem<8>(100);
};

// The text in what starts with the target kind and is shown by SCOPED_TRACE when a case fails.
struct ResolutionCase {
    const char* what;
    Target target;
    const void* expected;  // the marker of the object reached; null: the empty slot
};

// Compares addresses, not marker values: two NPC probes hold the same marker number, but each has
// its own field.
TEST_F(PopulatedWorld, ResolvesEachTargetKindToTheObjectItsRuleNames) {
    // UID 100 belongs to both a system and the scenery. With {0, 100, 100} the system wins; with
    // {0, 100, 999} no system matches and the entity is taken. For kinds 2, 13 and 14 a given UID
    // that finds nothing ends the search: {14, 999} gives the empty slot, although {14} alone
    // reaches player 1's weapon. The player kinds do not run in sequence: weapons of players 1 to
    // 4 are 29, 26, 27 and 28, shields 15, 30, 31 and 32.
    const ResolutionCase cases[] = {
        {"0: a system UID wins over an entity UID", {0, 100, 100}, &sharedUID.marker},
        {"0: the entity when no system has the UID", {0, 100, 999}, &scenery.marker},
        {"0: an inactive entity is not reached", {0, 200}, nullptr},
        {"0: the self marker is no entity UID", {0, kSelfEntityUID}, nullptr},
        {"0: the other marker is no entity UID, the node decides", {0, kOtherEntityUID, kNoUID, 61}, &inactiveNPC.marker},
        {"0: player node, player number 1", {0, kNoUID, kNoUID, 60}, &player1.marker},
        {"0: NPC node, first NPC", {0, kNoUID, kNoUID, 61}, &inactiveNPC.marker},
        {"0: object node, first plain entity", {0, kNoUID, kNoUID, 62}, &scenery.marker},
        {"0: generator node", {0, kNoUID, kNoUID, 63}, &generator.marker},
        {"0: emitter node", {0, kNoUID, kNoUID, 64}, &emitter.marker},
        {"0: node of another kind", {0, kNoUID, kNoUID, 65}, nullptr},
        {"0: node missing from the level", {0, kNoUID, kNoUID, 66}, nullptr},
        {"0: generator element", {0, kNoUID, kNoUID, kNoUID, 83}, &generator.marker},
        {"0: spline element", {0, kNoUID, kNoUID, kNoUID, 84}, &spline.marker},
        {"0: formation element", {0, kNoUID, kNoUID, kNoUID, 85}, &formation.marker},
        {"0: line element reaches nothing", {0, kNoUID, kNoUID, kNoUID, 86}, nullptr},
        {"0: trigger element", {0, kNoUID, kNoUID, kNoUID, 87}, &trigger.marker},
        {"0: position element", {0, kNoUID, kNoUID, kNoUID, 88}, &position.marker},
        {"0: sound element", {0, kNoUID, kNoUID, kNoUID, 89}, &sound.marker},
        {"0: particle element reaches nothing", {0, kNoUID, kNoUID, kNoUID, 90}, nullptr},
        {"0: timer element", {0, kNoUID, kNoUID, kNoUID, 91}, &timer.marker},
        {"0: checkpoint element", {0, kNoUID, kNoUID, kNoUID, 92}, &checkpoint.marker},
        {"0: no UID at all", {0}, nullptr},
        {"1: game variables", {1}, &gameVariables.marker},
        {"2: first generator", {2}, &generator.marker},
        {"2: the generator of the system UID", {2, kNoUID, 1021}, &secondGenerator.marker},
        {"2: a system UID that nothing has", {2, kNoUID, 999}, nullptr},
        {"3: formation", {3}, &formation.marker},
        {"4: spline", {4}, &spline.marker},
        {"5: line", {5}, &line.marker},
        {"6: trigger", {6}, &trigger.marker},
        {"7: timer", {7}, &timer.marker},
        {"8: checkpoint", {8}, &checkpoint.marker},
        {"9: formation, second entry", {9}, &formation.marker},
        {"10: first position", {10}, &position.marker},
        {"11: sound", {11}, &sound.marker},
        {"12: player number 1, not the first player", {12}, &player1.marker},
        {"13: first NPC, inactive as it is", {13}, &inactiveNPC.marker},
        {"13: the active entity of the UID", {13, 201}, &activeNPC.marker},
        {"13: an inactive entity of the UID", {13, 200}, nullptr},
        {"14: player 1's first weapon", {14}, &player1Weapon.marker},
        {"14: the entity UID before the player", {14, 303}, &player3Weapon.marker},
        {"14: an entity UID that nothing has", {14, 999}, nullptr},
        {"26: player 2's weapon", {26}, &player2Weapon.marker},
        {"27: player 3 is disabled, first weapon", {27}, &looseWeapon.marker},
        {"28: no player 4, first weapon", {28}, &looseWeapon.marker},
        {"29: player 1's first weapon", {29}, &player1Weapon.marker},
        {"15: player 1 has no shield, first shield", {15}, &looseShield.marker},
        {"30: player 2's shield", {30}, &player2Shield.marker},
        {"31: player 3 is disabled, first shield", {31}, &looseShield.marker},
        {"32: no player 4, first shield", {32}, &looseShield.marker},
        {"16: first bullet", {16}, &bullet.marker},
        {"17: first plain entity", {17}, &scenery.marker},
        {"18: first emitter", {18}, &emitter.marker},
        {"19", {19}, nullptr},
        {"20", {20}, nullptr},
        {"21", {21}, nullptr},
        {"22", {22}, nullptr},
        {"23", {23}, nullptr},
        {"24", {24}, nullptr},
        {"33", {33}, nullptr},
        {"-1", {-1}, nullptr},
    };
    // Taken before the lookups so that an entity left behind or removed by one of them shows up in
    // the comparison after the loop.
    const std::vector<CEntity*> slotsBefore = EntitySlots();
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(c.what);
        PropertySlot slot = Ref(c.target).GetValue();
        if (c.expected) {
            EXPECT_EQ(slot.value, c.expected);
            EXPECT_EQ(slot.dataType, DataType::Int);
        } else {
            ExpectEmpty(slot);
        }
    }
    EXPECT_EQ(EntitySlots(), slotsBefore);
    // The twelve systems the fixture created; a temporary one left in the manager would raise the
    // count.
    EXPECT_EQ(systems.GetCount(), 12);
    // The slot and count checks cannot see a temporary that came and went within one call, but its
    // clean-up would be counted here.
    EXPECT_EQ(Census::cleanups, 0);
}

TEST_F(PopulatedWorld, EquipmentComesOnlyFromAPlayerInPlay) {
    // Player 1 gets a shield that is not the first in the list, so its own shield and the one used
    // as a substitute have different addresses.
    player1.GiveShield(&player2Shield);
    EXPECT_EQ(Ref({14}).GetValue().value, &player1Weapon.marker);
    EXPECT_EQ(Ref({15}).GetValue().value, &player2Shield.marker);
    // Disabled but still active: weapon and shield now come from the first of their kind in the
    // list.
    player1.Place(501, true, false);
    EXPECT_EQ(Ref({14}).GetValue().value, &looseWeapon.marker);
    EXPECT_EQ(Ref({15}).GetValue().value, &looseShield.marker);
    // The opposite mix, enabled but inactive, rules the player out as well, so both flags are
    // needed.
    player1.Place(501, false, true);
    EXPECT_EQ(Ref({29}).GetValue().value, &looseWeapon.marker);
}

TEST_F(PopulatedWorld, ReadsTheSlotAtThePropertyIndex) {
    PropertySlot health = Ref({0, 100}, 1).GetValue();
    EXPECT_EQ(std::u16string(health.name), u"Health");
    EXPECT_EQ(health.value, &scenery.health);

    PropertySlot enabled = Ref({5}, 1).GetValue();
    EXPECT_EQ(std::u16string(enabled.name), u"Enabled");
    EXPECT_EQ(enabled.dataType, DataType::Bool);

    // The probe registers two properties, so 2 is the first index past the end. Both it and -1
    // give an empty slot although the scenery itself was found.
    ExpectEmpty(Ref({0, 100}, 2).GetValue());
    ExpectEmpty(Ref({0, 100}, -1).GetValue());
}

// The entity UID 100 still resolves, but the failed search for system 999 leaves its line in the
// log. Comparing the whole log also shows that nothing else was written.
TEST_F(PopulatedWorld, AStaleSystemUIDIsReportedByTheSystemLookup) {
    Ref({0, 100, 999}).GetValue();
    EXPECT_EQ(log, "FindSystem failed to find UID 999\n");
}

TEST_F(PopulatedWorld, VariableTargetsReadTheVariablesOwnSlot) {
    // For kind 25 the property index is a variable's id, not its position: this variable has id 7
    // yet is the first in the list.
    Variable& lives = variables.Add(7, u"Lives Left");
    PropertySlot slot = Ref({25}, 7).GetValue();
    EXPECT_EQ(slot.value, &lives.intValue);
    EXPECT_EQ(std::u16string(slot.name), u"Lives Left");
    EXPECT_EQ(slot.maximum, 99999.0f);

    ExpectEmpty(Ref({25}, 8).GetValue());
}

// No object of any kind exists: each kind is answered from an object made for the call.
class EmptyWorld : public probe::World {};

struct TemporaryCase {
    int32_t kind;
    const char16_t* label;
};

// The slot is a copy, so name and type outlast the temporary. The value would point into the
// destroyed object and therefore has to be null.
TEST_F(EmptyWorld, AMissingObjectIsAnsweredByATemporaryThatIsGoneWithNoValueLeft) {
    const TemporaryCase cases[] = {
        {1, u"GameVariables"}, {2, u"NPCGenerator"}, {3, u"NPCFormation"}, {4, u"Spline"},   {5, u"Line"},
        {6, u"Trigger"},       {7, u"Timer"},        {8, u"Checkpoint"},   {9, u"NPCFormation"},
        {10, u"Position"},     {11, u"Sound"},       {12, u"Player"},      {13, u"NPC"},      {14, u"Weapon"},
        {15, u"Shield"},       {16, u"Bullet"},      {17, u"Scenery"},     {18, u"Emitter"},  {26, u"Weapon"},
        {27, u"Weapon"},       {28, u"Weapon"},      {29, u"Weapon"},      {30, u"Shield"},   {31, u"Shield"},
        {32, u"Shield"},
    };
    int expectedCleanups = 0;
    for (const TemporaryCase& c : cases) {
        SCOPED_TRACE(c.kind);
        PropertySlot slot = Ref({c.kind}).GetValue();
        EXPECT_EQ(std::u16string(slot.name), c.label);
        EXPECT_EQ(slot.dataType, DataType::Int);
        EXPECT_EQ(slot.value, nullptr);
        EXPECT_EQ(Census::alive, 0);
        // The increment inside the macro is sound because EXPECT_EQ evaluates its arguments once.
        // Each lookup must clean up exactly one temporary.
        EXPECT_EQ(Census::cleanups, ++expectedCleanups);
    }
    EXPECT_EQ(EntitySlots(), std::vector<CEntity*>(64, nullptr));
    EXPECT_EQ(systems.GetCount(), 0);
    // No case gives a system UID, so no failed UID search is reported.
    EXPECT_EQ(log, "");
}

// Here the real system kinds are used instead of the probes. The properties point at the game's
// values, which lie outside the temporary system, so their addresses remain valid after it is gone
// and are kept.
TEST_F(EmptyWorld, AGameVariableFromATemporarySystemKeepsTheGamesOwnValue) {
    CSystemManager gameSystems{GameSystemKinds()};
    g_pSystemManager = &gameSystems;
    probe::GameValues game;
    game.Point();
    // High scores are numbered from 1 in the names and from 0 in the array, so "High Score 5" is
    // highScores[4].
    const struct {
        int32_t index;
        const char16_t* name;
        DataType type;
        const void* value;
    } cases[] = {
        {4, u"Level", DataType::Int, &game.level},
        {14, u"High Score 5", DataType::Int, &game.highScores[4]},
        {15, u"High Score 5 Name", DataType::String, game.highScoreNames[4]},
        {20, u"UI Page Duration", DataType::Float, &game.pageDuration},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        PropertySlot slot = Ref({1}, c.index).GetValue();
        EXPECT_EQ(std::u16string(slot.name), c.name);
        EXPECT_EQ(slot.dataType, c.type);
        EXPECT_EQ(slot.value, c.value);
    }
    EXPECT_EQ(gameSystems.GetCount(), 0);
}

// Health is a field of the player itself, so the value is cleared with the temporary while the
// layout remains.
TEST_F(EmptyWorld, APlayerReferenceWithNoPlayerKeepsTheHealthLayoutOfAFreshPlayer) {
    PropertySlot health = Ref({12}, 1).GetValue();
    EXPECT_EQ(std::u16string(health.name), u"Health");
    EXPECT_EQ(health.tag, 0);
    EXPECT_EQ(health.dataType, DataType::Int);
    EXPECT_EQ(health.value, nullptr);
    EXPECT_EQ(Census::alive, 0);
    EXPECT_EQ(entities.GetEntity(0), nullptr);
}

TEST_F(EmptyWorld, AKindWithoutAClassReachesNothing) {
    EntityKindTable kinds = probe::EntityKinds();
    // Entity kind 5 is the emitter, which target kind 18 asks for. With no constructor in the
    // table no temporary can be made, so even the name stays empty.
    kinds[5] = nullptr;
    CEntityManager withoutEmitters(kinds);
    g_pEntityManager = &withoutEmitters;
    ExpectEmpty(Ref({18}).GetValue());
    EXPECT_EQ(withoutEmitters.GetEntity(0), nullptr);
}

// A plain TEST, so no fixture installs the globals; World::TearDown resets them after the tests
// that do. All UIDs are set to 1, so that a search by UID is asked for as well.
TEST(PropertyRefWithoutWorld, ReachesNothingWithoutManagersOrLevel) {
    for (int32_t kind : {0, 2, 12, 14, 15, 25}) {
        SCOPED_TRACE(kind);
        ExpectEmpty(Ref({kind, 1, 1, 1, 1}).GetValue());
    }
}

// The search uses the object reached and ignores case. The three -1 results differ in cause: a
// name the object lacks, a UID that nothing has, and a kind that reaches no object.
TEST_F(PopulatedWorld, FindsAPropertyIndexByNameOnTheObjectReached) {
    EXPECT_EQ(Ref({0, 100}).FindPropertyIndex(u"health"), 1);
    EXPECT_EQ(Ref({0, kNoUID, kNoUID, kNoUID, 84}).FindPropertyIndex(u"ENABLED"), 1);
    EXPECT_EQ(Ref({14}).FindPropertyIndex(u"Weapon"), 0);
    EXPECT_EQ(Ref({0, 100}).FindPropertyIndex(u"Armour"), -1);
    EXPECT_EQ(Ref({0, 999}).FindPropertyIndex(u"Health"), -1);
    EXPECT_EQ(Ref({21}).FindPropertyIndex(u"Health"), -1);
}

// A variable reference returns its stored index, here 42, without looking at the name; no variable
// has even been added. Shield kinds give -1 although GetValue reaches a shield whose "Health" is
// at index 1.
TEST_F(PopulatedWorld, VariableAndShieldTargetsAreNotLookedUpByName) {
    EXPECT_EQ(Ref({25}, 42).FindPropertyIndex(u"Health"), 42);
    for (int32_t kind : {15, 30, 31, 32}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Ref({kind}).FindPropertyIndex(u"Health"), -1);
    }
}

TEST_F(EmptyWorld, FindsAnIndexOnATemporaryAndLeavesNothingBehind) {
    EXPECT_EQ(Ref({12}).FindPropertyIndex(u"HEALTH"), 1);
    EXPECT_EQ(Ref({3}).FindPropertyIndex(u"enabled"), 1);
    EXPECT_EQ(Census::alive, 0);
    // One clean-up for the temporary player and one for the temporary formation.
    EXPECT_EQ(Census::cleanups, 2);
    EXPECT_EQ(entities.GetEntity(0), nullptr);
    EXPECT_EQ(systems.GetCount(), 0);
}

TEST(PropertyRefRecord, ReadsTheSixFieldsInStoredOrder) {
    testsupport::BinaryWriter w;
    // The sixth number, 14, is the target kind. The 77 after it belongs to whatever follows the
    // record and must stay unread, which the position check at the end confirms.
    w.Int32(3).Int32(10).Int32(20).Int32(30).Int32(40).Int32(14).Int32(77);
    CBinaryReader in(w.Data());
    PropertyRef ref;
    ASSERT_TRUE(ref.Read(in));
    EXPECT_EQ(ref.propertyIndex, 3);
    EXPECT_EQ(ref.entityUID, 10);
    EXPECT_EQ(ref.systemUID, 20);
    EXPECT_EQ(ref.levelNodeUID, 30);
    EXPECT_EQ(ref.mapElementUID, 40);
    EXPECT_EQ(ref.targetKind, PropertyTargetKind::PlayerWeapon);
    EXPECT_EQ(in.Position(), kPropertyRefBytes);
}

TEST(PropertyRefRecord, AShortRecordLeavesTheReferenceAsItWas) {
    testsupport::BinaryWriter w;
    // Five of six fields: the target kind is missing. The fields already read must not reach the
    // reference, so it keeps its defaults, such as -1 for the index.
    w.Int32(3).Int32(10).Int32(20).Int32(30).Int32(40);
    CBinaryReader in(w.Data());
    PropertyRef ref;
    EXPECT_FALSE(ref.Read(in));
    EXPECT_EQ(ref.propertyIndex, -1);
    EXPECT_EQ(ref.entityUID, kNoUID);
    EXPECT_EQ(ref.mapElementUID, kNoUID);
    EXPECT_EQ(ref.targetKind, PropertyTargetKind::ByUID);
}

}  // namespace
