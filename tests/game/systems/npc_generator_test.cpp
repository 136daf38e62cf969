/*
 * Drives NPC generators through a fixture whose clock, entity list and event log the tests
 * control. On each update that reaches the next spawn time, a generator draws how many clones to
 * make, cuts that number by its limits and its points, and copies its template onto different
 * spawn points. The template is either a live NPC found by uid or one the generator owns. Clones
 * report back when they die, which lowers the number alive but not the number made. The last tests
 * load and save records of several versions.
 */
#include "game/systems/npc_generator.h"

#include <gtest/gtest.h>

#include <set>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "game/kinds/ai_type.h"
#include "tests/game/kinds/npc_group_fixture.h"
#include "tests/support/npc_generator_record_writer.h"

namespace {

using groups::GroupNPC;
using testsupport::GeneratorRecord;
using testsupport::GeneratorRecordFields;

class Generators : public groups::NPCGroups {
protected:
    // A generator of a borrowed template, its points along x at 10 apart.
    NPCGenerator& Generator(SpawnLimits limits, int32_t points) {
        NPCGenerator& generator = MakeGenerator(60);
        GroupNPC& source = MakeNPC(900, {0, 0, 0});
        // A name unlike the one clones are given, so a clone that kept its template's name would
        // be noticed.
        source.SetName(u"Drone");
        // Must match the uid of the source above; the generator finds its template by it.
        generator.SetTemplateUID(900);
        std::vector<SpawnPoint> table(static_cast<size_t>(points));
        for (int32_t i = 0; i < points; ++i) table[i].position = {10.0f * static_cast<float>(i), 0, 0};
        // With zero points data() may be null, so the count alone has to decide whether the table
        // is read.
        generator.SetSpawnPoints(table.data(), points);
        generator.SetLimits(limits);
        return generator;
    }
    // One update at each time.
    std::vector<size_t> MadeAt(NPCGenerator& generator, std::initializer_list<double> times) {
        std::vector<size_t> made;
        for (double time : times) {
            // Clones are counted before and after, so the difference is what this update made,
            // provided none goes away during it.
            const size_t before = Clones().size();
            now = time;
            generator.Update();
            made.push_back(Clones().size() - before);
        }
        return made;
    }
};

TEST_F(Generators, TheCountAtOnceRunsFromTheMinimumUpToButNeverTheMaximum) {
    // The limits run: least and most at once, shortest and longest interval, most alive, most ever
    // made. Zero intervals make each update a spawn time, and 60 updates of at most 3 make 180,
    // far below both caps, so only the draw decides the count.
    NPCGenerator& generator = Generator({2, 4, 0, 0, 999, 9999}, 10);
    std::set<size_t> seen;
    for (int i = 0; i < 60; ++i) {
        const size_t before = Clones().size();
        generator.Update();
        seen.insert(Clones().size() - before);
    }
    // From 2 up to but not including 4.
    EXPECT_EQ(seen, (std::set<size_t>{2, 3}));
}

TEST_F(Generators, LimitsBoundEachSpawnTime) {
    struct Case {
        const char* name;
        SpawnLimits limits;
        int32_t points;
        std::vector<size_t> made;
    };
    // With 3 wanted and 5 allowed in all, the updates make 3, then 5 - 3 = 2, then 0. With 4
    // allowed alive they make 3, then 4 - 3 = 1, then 0. Two points cut a wish for 5 down to 2
    // each time, as points can be used again at the next spawn time. Equal minimum and maximum
    // give that number itself.
    const Case cases[] = {
        {"the most that can be made", {3, 3, 0, 0, 99, 5}, 10, {3, 2, 0}},
        {"the most alive", {3, 3, 0, 0, 4, 99}, 10, {3, 1, 0}},
        {"the points there are", {5, 5, 0, 0, 99, 99}, 2, {2, 2, 2}},
        {"no points", {1, 1, 0, 0, 99, 99}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        NPCGenerator& generator = Generator(c.limits, c.points);
        EXPECT_EQ(MadeAt(generator, {0, 1, 2}), c.made) << c.name;
        systems.DeleteSystem(&generator);
        // Removes the clones and the template, so the next case starts with none alive and can
        // make its own NPC with uid 900.
        entities.DestroyAll();
    }
}

TEST_F(Generators, ClonesAreCountedAndGoBackWhenTheyDieOnce) {
    NPCGenerator& generator = Generator({2, 2, 0, 0, 99, 99}, 4);
    generator.Update();
    EXPECT_EQ(generator.GetNumGenerated(), 2);
    EXPECT_EQ(generator.GetNumActive(), 2);
    GroupNPC& clone = *Clones()[0];
    // The first update without health reports the death. Disabling the clone and updating it again
    // must not report it a second time, or the number alive would fall to 0 instead of 1.
    clone.m_health = 0;
    clone.Update();
    clone.SetEnabled(false);
    clone.Update();
    EXPECT_EQ(generator.GetNumActive(), 1);
    EXPECT_EQ(generator.GetNumGenerated(), 2);
}

TEST_F(Generators, TheNextSpawnTimeIsDrawnWithinTheIntervalsEvenWithoutClones) {
    NPCGenerator& generator = Generator({1, 1, 2.0, 3.0, 99, 99}, 0);
    now = 10;
    generator.Update();
    // The clock stands at 10 and the interval lies between 2 and 3, so the next time falls between
    // 12 and 13. It has to be drawn although there are no points and nothing was made.
    EXPECT_GE(generator.GetNextSpawnTime(), 12.0);
    EXPECT_LE(generator.GetNextSpawnTime(), 13.0);
    const double next = generator.GetNextSpawnTime();
    // Just before the time is due, an update must leave it as it is; drawing again each frame
    // would keep pushing it away.
    now = next - 0.01;
    generator.Update();
    EXPECT_EQ(generator.GetNextSpawnTime(), next);
}

TEST_F(Generators, NothingIsMadeWhileDisabledOrWithoutATemplate) {
    NPCGenerator& disabled = Generator({1, 1, 0, 0, 99, 99}, 3);
    disabled.SetEnabled(false);
    disabled.Update();
    EXPECT_TRUE(Clones().empty());
    NPCGenerator& orphan = MakeGenerator(61);
    SpawnPoint point;
    orphan.SetSpawnPoints(&point, 1);
    // The point is usable but no entity has this uid, so there is nothing to copy.
    orphan.SetTemplateUID(12345);
    orphan.Update();
    EXPECT_TRUE(Clones().empty());
}

TEST_F(Generators, ClonesTakeDifferentPoints) {
    NPCGenerator& generator = Generator({3, 3, 0, 0, 99, 99}, 5);
    generator.Update();
    // A set drops equal values, so three entries mean that no two clones share a point.
    std::set<float> xs;
    for (const GroupNPC* clone : Clones()) xs.insert(clone->GetPosition().x);
    EXPECT_EQ(xs.size(), 3u);
    EXPECT_EQ(eventLog.lines, std::vector<std::string>(3, "Hive is spawning a new NPC"));
    EXPECT_TRUE(eventLog.prefixed[0]);
}

TEST_F(Generators, AFullTableOfPointsIsCutToOneLess) {
    NPCGenerator& generator = Generator({1, 1, 0, 0, 999, 999}, kGeneratorSpawnPoints);
    // The setter accepts a full table; the cut happens at the next update.
    EXPECT_EQ(generator.GetSpawnPointCount(), kGeneratorSpawnPoints);
    generator.Update();
    EXPECT_EQ(generator.GetSpawnPointCount(), kGeneratorUsablePoints);
}

TEST_F(Generators, PointsFromTheFirstPlayerAreOffsetByItsPosition) {
    NPCGenerator& generator = Generator({1, 1, 0, 0, 99, 99}, 0);
    SpawnPoint point;
    point.position = {0, 0, 5};
    generator.SetSpawnPoints(&point, 1);
    generator.SetCoordinates(SpawnCoordinates::FromFirstPlayer);
    CEntity& player = *entities.CreateEntity(KindNumber(EntityKind::Player));
    player.Activate();
    player.SetPosition({10, 0, 0});
    // Point (0,0,5) plus player (10,0,0) gives (10,0,5). The player is activated and placed
    // beforehand, as its position is needed when the clone is made.
    generator.Update();
    ASSERT_EQ(Clones().size(), 1u);
    EXPECT_TRUE(groups::SameVector(Clones()[0]->GetPosition(), (CVector3{10, 0, 5})));
}

TEST_F(Generators, AClonesOwnsItsMovementAndNameAndStartsWhereItStands) {
    NPCGenerator& generator = Generator({1, 1, 0, 0, 99, 99}, 2);
    generator.SetLevelId(4);
    GroupNPC& source = static_cast<GroupNPC&>(*entities.FindEntityByUID(900, false));
    source.Movement().GetStep(0).type = AITypeCode(AIType::MoveX);
    generator.Update();
    GroupNPC& clone = *Clones()[0];
    EXPECT_EQ(std::u16string(clone.GetName()), u"NPC generated from Hive");
    EXPECT_EQ(clone.GetLevelId(), 4);
    EXPECT_TRUE(groups::SameVector(clone.GetStartPosition(), clone.GetPosition()));
    EXPECT_EQ(clone.GetGenerator(), &generator);
    // Changing the clone's step must not reach the template. If the two shared one movement, the
    // template would lose its MoveX here.
    clone.Movement().GetStep(0).type = AITypeCode(AIType::None);
    EXPECT_EQ(source.Movement().GetStep(0).type, AITypeCode(AIType::MoveX));
}

TEST_F(Generators, EachCloneHoldsOneSlotOfItsFormation) {
    NPCFormation& formation = MakeFormation(50);
    formation.SetSlotCount(4);
    formation.SetCopyMotionToLeader(true);
    NPCGenerator& generator = Generator({2, 2, 0, 0, 99, 99}, 4);
    GroupNPC& source = static_cast<GroupNPC&>(*entities.FindEntityByUID(900, false));
    source.m_maxSpeed = 21.0f;
    MovementStep& step = source.Movement().GetStep(0);
    step.type = AITypeCode(AIType::Formation2);
    step.target = 50;
    // The template itself joins first and takes slot 0. Had it kept that slot, the clones would
    // hold 1 and 2 and the check that slot 2 is free would fail.
    source.Movement().JoinFormation(step);
    EXPECT_EQ(source.Movement().FormationSlot(), 0);
    generator.Update();
    // The template leaves the formation; the two clones hold the first two slots.
    std::set<int32_t> held;
    for (GroupNPC* clone : Clones()) held.insert(clone->Movement().FormationSlot());
    EXPECT_EQ(held, (std::set<int32_t>{0, 1}));
    EXPECT_TRUE(formation.IsSlotFree(2));
    EXPECT_FLOAT_EQ(static_cast<GroupNPC&>(*formation.GetLead()).m_maxSpeed, 21.0f);
}

TEST_F(Generators, TheGeneratorOwnsATemplateGivenToIt) {
    NPCGenerator& generator = MakeGenerator(60);
    auto owned = std::make_unique<GroupNPC>();
    owned->Activate();
    // Ownership moves to the generator, so this template needs no uid and never enters the entity
    // list.
    generator.SetTemplate(std::move(owned));
    SpawnPoint point;
    generator.SetSpawnPoints(&point, 1);
    generator.Update();
    EXPECT_EQ(Clones().size(), 1u);
    systems.DeleteSystem(&generator);
    // The template goes with its generator, but clones belong to the entity list and live on.
    EXPECT_EQ(Clones().size(), 1u);
}

TEST_F(Generators, AClonesSpriteIsItsOwnAndLeavesTheTemplatesStanding) {
    CSpriteManager sprites;
    // The global points at a local manager for the length of this test.
    g_pSpriteManager = &sprites;
    NPCGenerator& generator = MakeGenerator(60);
    auto owned = std::make_unique<GroupNPC>();
    owned->Activate();
    owned->SetSprite(sprites.CreateEmptySprite());
    // Kept as a plain pointer because the template is moved away below; it serves only for
    // comparison.
    CSprite* templateSprite = owned->GetSprite();
    generator.SetTemplate(std::move(owned));
    SpawnPoint point;
    generator.SetSpawnPoints(&point, 1);
    generator.Update();
    ASSERT_EQ(Clones().size(), 1u);
    EXPECT_NE(Clones()[0]->GetSprite(), nullptr);
    EXPECT_NE(Clones()[0]->GetSprite(), templateSprite);
    entities.DestroyEntity(Clones()[0]);
    // The clone took its own sprite with it; the one left is the template's, which goes when the
    // generator does.
    EXPECT_EQ(sprites.GetLiveSpriteCount(), 1u);
    systems.DeleteSystem(&generator);
    EXPECT_EQ(sprites.GetLiveSpriteCount(), 0u);
    // Reset before the local manager goes out of scope, or later code would reach a dead object
    // through the global.
    g_pSpriteManager = nullptr;
}

TEST_F(Generators, SpawnPointLookupsStayInsideThePoints) {
    NPCGenerator& generator = Generator({1, 1, 0, 0, 99, 99}, 2);
    generator.SetPosition({7, 7, 7});
    EXPECT_TRUE(groups::SameVector(generator.GetSpawnPoint(1), (CVector3{10, 0, 0})));
    // With two points, index 2 is the first past the end and gives the generator's own position.
    EXPECT_TRUE(groups::SameVector(generator.GetSpawnPoint(2), (CVector3{7, 7, 7})));
    EXPECT_TRUE(
        groups::SameVector(generator.GetSecondSpawnPoint(kGeneratorSpawnPoints), generator.GetSecondSpawnPoint(0)));
}

class GeneratorRecords : public Generators {
protected:
    NPCGenerator& Loaded(int32_t mapVersion, const GeneratorRecordFields& fields, bool expected = true) {
        testsupport::BinaryWriter bytes = GeneratorRecord(mapVersion, fields);
        bytes.Int32(0x5EA1);
        CBinaryReader file(bytes.Data());
        NPCGenerator& generator = MakeGenerator(0);
        EXPECT_EQ(generator.Load(file, mapVersion), expected);
        // Nothing more can be read in step after a refusal, so the marker check is skipped.
        if (!expected) return generator;
        int32_t sentinel = 0;
        file.ReadInt32(sentinel);
        EXPECT_EQ(sentinel, 0x5EA1);
        return generator;
    }
};

TEST_F(GeneratorRecords, EveryVersionReadsItsFields) {
    struct Case {
        int32_t mapVersion;
        int32_t recordVersion;
        int32_t maxActive;
    };
    // Only the record of version 3 brings its own limit of 6 alive; the earlier ones get 99. The
    // other limits have to read alike in all four.
    for (const Case& c : {Case{47, 1, 99}, Case{48, 1, 99}, Case{48, 2, 99}, Case{50, 3, 6}}) {
        GeneratorRecordFields fields;
        fields.recordVersion = c.recordVersion;
        NPCGenerator& generator = Loaded(c.mapVersion, fields);
        EXPECT_EQ(std::u16string(generator.GetName()), u"Hive");
        EXPECT_EQ(generator.GetSpawnPointCount(), 2);
        EXPECT_TRUE(groups::SameVector(generator.GetSpawnPoint(1), (CVector3{-1, -2, -3})));
        EXPECT_TRUE(groups::SameVector(generator.GetSecondSpawnPoint(0), (CVector3{0.5f, 0, 0})));
        const SpawnLimits& limits = generator.GetLimits();
        EXPECT_EQ(limits.minAtOnce, 2);
        EXPECT_EQ(limits.maxAtOnce, 4);
        EXPECT_EQ(limits.minSpawnTime, 0.25);
        EXPECT_EQ(limits.maxSpawnTime, 1.75);
        EXPECT_EQ(limits.maxActive, c.maxActive) << c.mapVersion << " " << c.recordVersion;
        EXPECT_EQ(limits.maxCanGenerate, 12);
        EXPECT_TRUE(generator.IsActive());
        EXPECT_TRUE(generator.IsEnabled());
        systems.DeleteSystem(&generator);
    }
}

TEST_F(GeneratorRecords, SavingWritesTheNewestVersionBack) {
    NPCGenerator& generator = Loaded(50, {});
    CBinaryWriter saved;
    EXPECT_TRUE(generator.Save(saved));
    // Compared byte for byte with the test-side writer's output, which does not depend on Save.
    EXPECT_EQ(saved.Data(), GeneratorRecord(50, {}).Data());
}

TEST_F(GeneratorRecords, ASpawnPointCountPastTheTableRefusesTheRecord) {
    // Just outside both ends of the allowed range; after the refusal the count has to read 0.
    for (int32_t count : {-1, kGeneratorSpawnPoints + 1}) {
        GeneratorRecordFields fields;
        fields.pointCount = count;
        EXPECT_EQ(Loaded(50, fields, false).GetSpawnPointCount(), 0) << count;
    }
}

}  // namespace
