/*
 * Feeds entity records written in memory to CEntity::Load and checks the fields that come out,
 * then copies a loaded entity with CopyEntity. EntityRecord lays out the bytes for a given version
 * from a set of field values, and Record::LoadWithSentinel appends a marker, loads, and returns
 * what follows the record. Tests that pass no fields expect the writer's default values, such as
 * team 3 or maximum speed 12, so changing those defaults changes the expectations here.
 */
#include <gtest/gtest.h>

#include <string>

#include "basics/data/binary_reader.h"
#include "game/entities/entity.h"
#include "game/entities/entity_manager.h"
#include "tests/game/entities/probe_world.h"
#include "tests/support/entity_record_writer.h"

namespace {

using testsupport::EntityRecord;
using testsupport::EntityRecordFields;

// The using-declarations make inherited members public, so the tests can check fields directly.
class Record : public CEntity {
public:
    using CEntity::m_acceleration;
    using CEntity::m_additiveForwardVelocity;
    using CEntity::m_additiveVelocityOn;
    using CEntity::m_brake;
    using CEntity::m_collisionResponse;
    using CEntity::m_controls;
    using CEntity::m_controlFlags;
    using CEntity::m_controlOptions;
    using CEntity::m_effectNumber;
    using CEntity::m_enableWhenInView;
    using CEntity::m_events;
    using CEntity::m_killScore;
    using CEntity::m_maxSpeed;
    using CEntity::m_minimumTurnSpeed;
    using CEntity::m_sourceNode;
    using CEntity::m_spareInt;
    using CEntity::m_stepSize;
    using CEntity::m_storedBlockVectorA;
    using CEntity::m_restartFlag;
    using CEntity::m_team;

    // Reads the record and the sentinel word written after it.
    int32_t LoadWithSentinel(int32_t version, const EntityRecordFields& fields = {}) {
        testsupport::BinaryWriter bytes = EntityRecord(version, fields);
        // The marker shows where reading stopped. If Load takes too few bytes, the next word is a
        // leftover of the record and bytes remain; if it takes too many, the marker is already
        // partly consumed.
        bytes.Int32(0x5EA1);
        CBinaryReader file(bytes.Data());
        EXPECT_TRUE(Load(file, version));
        int32_t sentinel = 0;
        file.ReadInt32(sentinel);
        EXPECT_EQ(file.Remaining(), 0u);
        return sentinel;
    }
};

TEST(EntityRecord, EveryVersionReadsItsWholeLayoutAndNoMore) {
    for (int32_t version : {1, 4, 5, 10, 11, 13, 14, 15, 16, 17, 18, 19, 21, 22, 26, 27, 30}) {
        SCOPED_TRACE(version);
        // A fresh entity for each version, so a value left by an earlier load cannot satisfy the
        // check.
        Record entity;
        EXPECT_EQ(entity.LoadWithSentinel(version), 0x5EA1);
        EXPECT_EQ(entity.m_team, 3);
    }
}

TEST(EntityRecord, TheCurrentLayoutFillsEveryField) {
    Record entity;
    EntityRecordFields fields;
    fields.controlBlock[26] = 61;
    // Hidden beforehand, so the last expectation proves that loading cleared the flag.
    entity.SetHidden(true);
    entity.LoadWithSentinel(30, fields);
    EXPECT_EQ(entity.GetUID(), 501);
    EXPECT_FALSE(entity.IsEnabled());
    EXPECT_EQ(std::u16string(entity.GetName()), u"Saucer");
    EXPECT_EQ(entity.m_sourceNode, 77);
    EXPECT_EQ(entity.GetKind(), 2);
    EXPECT_FLOAT_EQ(entity.GetRotationOffset().z, 0.3f);
    EXPECT_FLOAT_EQ(entity.GetScale().y, 3.0f);
    EXPECT_EQ(entity.m_effectNumber, 5);
    EXPECT_EQ(entity.m_spareInt, 7);
    EXPECT_EQ(entity.GetHealth(), 55);
    EXPECT_EQ(entity.m_collisionResponse, 10);
    EXPECT_FLOAT_EQ(entity.m_acceleration, 13.0f);
    EXPECT_EQ(entity.m_additiveVelocityOn, 0);
    EXPECT_EQ(entity.m_controlOptions[3], 1);
    EXPECT_FLOAT_EQ(entity.m_minimumTurnSpeed, 26.0f);
    EXPECT_EQ(entity.m_controlFlags[1], 1);
    EXPECT_EQ(entity.ActiveArea().areaSystemUID, 44);
    EXPECT_FLOAT_EQ(entity.ActiveArea().maximum.z, 7.0f);
    EXPECT_EQ(entity.m_killScore, 250);
    EXPECT_FLOAT_EQ(entity.m_storedBlockVectorA.y, 29.0f);
    EXPECT_EQ(entity.m_restartFlag, 1);
    EXPECT_EQ(entity.m_enableWhenInView, 1);
    EXPECT_FLOAT_EQ(entity.m_stepSize, 35.0f);
    EXPECT_EQ(entity.m_controls->block[26], 61);
    EXPECT_FALSE(entity.IsHidden());
}

TEST(EntityRecord, OlderVersionsTakeTheDefaultsOfWhatTheyLack) {
    // Acceleration and brake are times up to version 21 and divide the maximum speed of 12, giving
    // 12 / 13 and 12 / 14; from version 22 the stored 13 and 14 are taken as they are. The step
    // size stays at its default of 20 through version 22, and the row for 27 reads the stored 35.
    struct Case {
        int32_t version;
        int32_t collisionResponse;
        float acceleration, brake;
        int32_t additiveVelocityOn;
        float additiveForwardVelocity;
        uint8_t lastControlOption;
        float stepSize;
        uint8_t restartFlag, enableWhenInView;
    } cases[] = {
        {4, 0, 12.0f / 13, 12.0f / 14, 1, 0, 0, 20, 0, 0},
        {13, 10, 12.0f / 13, 12.0f / 14, 1, 0, 0, 20, 0, 0},
        {21, 10, 12.0f / 13, 12.0f / 14, 0, 25, 1, 20, 1, 1},
        {22, 10, 13, 14, 0, 25, 1, 20, 1, 1},
        {27, 10, 13, 14, 0, 25, 1, 35, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Record entity;
        entity.LoadWithSentinel(c.version);
        EXPECT_EQ(entity.m_collisionResponse, c.collisionResponse);
        EXPECT_FLOAT_EQ(entity.m_acceleration, c.acceleration);
        EXPECT_FLOAT_EQ(entity.m_brake, c.brake);
        EXPECT_EQ(entity.m_additiveVelocityOn, c.additiveVelocityOn);
        EXPECT_FLOAT_EQ(entity.m_additiveForwardVelocity, c.additiveForwardVelocity);
        EXPECT_EQ(entity.m_controlOptions[3], c.lastControlOption);
        EXPECT_FLOAT_EQ(entity.m_stepSize, c.stepSize);
        EXPECT_EQ(entity.m_restartFlag, c.restartFlag);
        EXPECT_EQ(entity.m_enableWhenInView, c.enableWhenInView);
    }
}

TEST(EntityRecord, TheStoredResponsesAreRenumbered) {
    // Stored 2, 3 and 4 become 9, 10 and 11, while 1 and 9 pass through unchanged.
    for (auto [stored, expected] : {std::pair{2, 9}, {3, 10}, {4, 11}, {1, 1}, {9, 9}}) {
        Record entity;
        EntityRecordFields fields;
        fields.collisionResponse = stored;
        entity.LoadWithSentinel(30, fields);
        EXPECT_EQ(entity.m_collisionResponse, expected);
    }
}

TEST(EntityRecord, AVersion21RecordTurnsItsTimesIntoRates) {
    Record entity;
    EntityRecordFields fields;
    // A time of 2 to reach speed 10 becomes a rate of 10 / 2 = 5, and a brake time of 0.5 becomes
    // 10 / 0.5 = 20.
    fields.maxSpeed = 10;
    fields.acceleration = 2;
    fields.brake = 0.5f;
    entity.LoadWithSentinel(21, fields);
    EXPECT_FLOAT_EQ(entity.m_acceleration, 5.0f);
    EXPECT_FLOAT_EQ(entity.m_brake, 20.0f);
}

class EntityCopy : public probe::World {};

TEST_F(EntityCopy, ADefinitionHandsOnItsStateButNotItsIdentity) {
    Record definition, running;
    definition.LoadWithSentinel(30);
    // Entry 60 is the last event action, so a copy that stops short would miss it.
    definition.m_events->eventActions[60].actionType = 7;
    running.SetUID(9);
    running.SetLevelId(2);
    running.ActiveArea().areaKind = 0;
    entities.CopyEntity(&running, &definition);
    EXPECT_EQ(running.GetUID(), 9);
    EXPECT_EQ(running.GetLevelId(), 2);
    EXPECT_EQ(running.ActiveArea().areaKind, 0);
    // The definition loaded effect number 5, so -1 shows that this field is not handed on.
    EXPECT_EQ(running.m_effectNumber, -1);
    EXPECT_EQ(std::u16string(running.GetName()), u"Saucer");
    EXPECT_EQ(running.GetHealth(), 55);
    EXPECT_FLOAT_EQ(running.GetPosition().y, 2.0f);
    EXPECT_EQ(running.m_team, 3);
    EXPECT_FLOAT_EQ(running.m_maxSpeed, 12.0f);
    EXPECT_EQ(running.m_events->eventActions[60].actionType, 7);
    // The carrier pointers must name the entity that received the copy. Copied as plain values
    // they would still point at the definition.
    EXPECT_EQ(running.AppliedUpgrades().carrier, &running);
    EXPECT_EQ(running.AppliedUpgrades().slots[7].carrier, &running);
}

TEST_F(EntityCopy, ANullSideIsLoggedAndCopiesNothing) {
    Record running;
    // Either side may be null. Each call logs one message, and the target keeps its default name.
    entities.CopyEntity(&running, nullptr);
    entities.CopyEntity(nullptr, &running);
    EXPECT_EQ(log, "Error: CopyEntity: Tried to copy NULL pointer.\nError: CopyEntity: Tried to copy NULL pointer.\n");
    EXPECT_EQ(std::u16string(running.GetName()), u"Unnamed Entity");
}

}  // namespace
