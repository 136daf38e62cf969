/*
 * Checks how event effects are read from model files of versions 0 to 11, and how a model stores
 * its own edited ones. The loading tests write a record with the test writer, read it with
 * CEventEffect::Load and compare the fields; a number placed after the record shows whether the
 * reader stopped in the right place. Fields that an older version lacks keep the value they had or
 * take a fixed one, depending on the field. The last test covers CModelInfo, where effects read as
 * defaults until edited.
 */
#include <gtest/gtest.h>

#include "engine/model_info/event_effect.h"
#include "engine/model_info/model_info.h"
#include "tests/support/binary_writer.h"
#include "tests/support/model_info_writer.h"

namespace {

using testsupport::BinaryWriter;
using testsupport::EventEffectRecord;

// Written directly after a record. If Load takes too few or too many bytes, the next read starts
// in the wrong place and does not give this number.
constexpr int32_t kSentinel = 0x5EED;

// Values unlike every default, so that a field read from the wrong place or not read shows.
EventEffectRecord Distinct() {
    EventEffectRecord record;
    record.eventIndex = 12;
    record.particleDefinition = 40;
    record.particleRotation = {0.1f, 0.2f, 0.3f};
    record.particleScale = {2.0f, 3.0f, 4.0f};
    record.rotationOffset = {0.5f, 0.0f, 0.0f};
    record.secondScale = {5.0f, 6.0f, 7.0f};
    record.bank = {0.0f, 0.0f, 0.7f};
    record.soundCue = 8;
    record.animation = 2;
    record.tagPoint = 1;
    record.useOuterGlow = 1;
    record.useInnerGlow = 1;
    record.outerGlowDuration = 0.5f;
    record.innerGlowDuration = 0.75f;
    record.keptValues = {4, 5, 6};
    record.spriteGroup = 3;
    record.spriteIndex = 9;
    record.selfRighting = 1;
    record.useMicroPause = 1;
    record.useCameraShake = 1;
    record.cameraRoll = 1;
    record.cameraShakeDuration = 2.5f;
    record.cameraShakeSeverity = 0.5f;
    record.useSlowMotion = 1;
    record.slowMotionDuration = 3.5f;
    record.slowMotionSpeed = 0.4f;
    record.cameraShot = 17;
    record.keptByte = 1;
    record.keptFloats = {2.0f, 3.0f, 4.0f, 5.0f};
    record.keptFloat = 6.0f;
    return record;
}

// The effect is a fresh one, so a field the version lacks shows either its constructor value or
// what Load assigns. Tests that need to tell those two apart must call Load on an effect they have
// changed first.
CEventEffect LoadAt(const EventEffectRecord& record, int32_t version) {
    BinaryWriter out;
    testsupport::WriteEventEffect(out, record, version);
    out.Int32(kSentinel);
    CBinaryReader in(out.Data());
    CEventEffect effect;
    EXPECT_TRUE(effect.Load(in, version));
    int32_t next = 0;
    // The result of this read is not checked, because next stays 0 if it fails and the comparison
    // then reports it.
    in.ReadInt32(next);
    EXPECT_EQ(next, kSentinel) << "version " << version << " read the wrong number of bytes";
    return effect;
}

TEST(EventEffect, EveryVersionReadsExactlyItsBytes) {
    for (int32_t version = 0; version <= 11; ++version) {
        // The same values are written for each version, so a difference between passes comes from
        // the version alone.
        const CEventEffect effect = LoadAt(Distinct(), version);
        SCOPED_TRACE(version);
        EXPECT_EQ(effect.m_eventIndex, 12);
        EXPECT_EQ(effect.m_particleDefinition, 40);
        EXPECT_FLOAT_EQ(effect.m_particleRotation.z, 0.3f);
        EXPECT_FLOAT_EQ(effect.m_particleScale.y, 3.0f);
        EXPECT_EQ(effect.m_soundCue, 8);
        EXPECT_EQ(effect.m_animation, 2);
        EXPECT_EQ(effect.m_tagPoint, 1);
        // The thresholds below give the first version that stores each field: 2 for the bank, 6
        // for self-righting, 7 for the sprite, and 8 for the second scale, camera shot and kept
        // float.
        EXPECT_FLOAT_EQ(effect.m_bank.z, version >= 2 ? 0.7f : 0.0f);
        EXPECT_EQ(effect.m_selfRighting, version >= 6 ? 1 : 0);
        EXPECT_EQ(effect.m_spriteIndex, version >= 7 ? 9 : -1);
        EXPECT_FLOAT_EQ(effect.m_secondScale.x, version >= 8 ? 5.0f : 1.0f);
        EXPECT_EQ(effect.m_cameraShot, version >= 8 ? 17 : -1);
        EXPECT_FLOAT_EQ(effect.m_keptFloat, version >= 8 ? 6.0f : 0.1f);
    }
}

TEST(EventEffect, VersionSevenTakesTheOlderFilesCameraAndTimeValues) {
    CEventEffect effect = LoadAt(Distinct(), 7);
    EXPECT_EQ(effect.m_useMicroPause, 0);
    EXPECT_EQ(effect.m_useCameraShake, 0);
    EXPECT_EQ(effect.m_cameraRoll, 0) << "camera roll keeps the value it had";
    // These are not the constructor's values, which are 1.0 for this duration, 0.2 for the
    // severity and 1.5 for slow motion, so Load has to assign them for older files.
    EXPECT_FLOAT_EQ(effect.m_cameraShakeDuration, 1.2f);
    EXPECT_FLOAT_EQ(effect.m_cameraShakeSeverity, 0.015f);
    EXPECT_EQ(effect.m_useSlowMotion, 0);
    EXPECT_FLOAT_EQ(effect.m_slowMotionDuration, 2.0f);
    EXPECT_FLOAT_EQ(effect.m_slowMotionSpeed, 0.2f);
    EXPECT_EQ(effect.m_keptByte, 0);
    EXPECT_FLOAT_EQ(effect.m_keptFloats[3], 1.0f);
    EXPECT_FLOAT_EQ(effect.m_rotationOffset.x, 0.0f);
    // Glow values are already stored in version 7, so these come from the record and not from a
    // default.
    EXPECT_EQ(effect.m_useInnerGlow, 1);
    EXPECT_FLOAT_EQ(effect.m_innerGlowDuration, 0.75f);
    EXPECT_EQ(effect.m_keptValues[2], 6);

    // Version 9 reads the same fields from the record, which shows that the fixed values above
    // depend on the version.
    const CEventEffect nine = LoadAt(Distinct(), 9);
    EXPECT_FLOAT_EQ(nine.m_cameraShakeDuration, 2.5f);
    EXPECT_FLOAT_EQ(nine.m_slowMotionSpeed, 0.4f);
    EXPECT_EQ(nine.m_cameraRoll, 1);
    EXPECT_FLOAT_EQ(nine.m_rotationOffset.x, 0.5f);
}

TEST(EventEffect, BeforeVersionSevenGlowAndSpriteTakeTheirOldValues) {
    CEventEffect effect;
    // These start with values that are neither the constructor's nor the record's, so the checks
    // below pass only if Load overwrites them. Skipping the fields would leave 1, 5.0 and 4 in
    // place.
    effect.m_useOuterGlow = 1;
    effect.m_innerGlowDuration = 5.0f;
    effect.m_spriteGroup = 4;
    BinaryWriter out;
    testsupport::WriteEventEffect(out, Distinct(), 6);
    CBinaryReader in(out.Data());
    effect.Load(in, 6);
    EXPECT_EQ(effect.m_useOuterGlow, 0);
    // The record holds 0.75 and 0.5 for the two durations, but version 6 has no place for them, so
    // both become 0.1.
    EXPECT_FLOAT_EQ(effect.m_innerGlowDuration, 0.1f);
    EXPECT_FLOAT_EQ(effect.m_outerGlowDuration, 0.1f);
    EXPECT_EQ(effect.m_spriteGroup, -1);
    EXPECT_EQ(effect.m_keptValues[0], -1);
}

TEST(EventEffect, OnlyTheInnerGlowDurationIsRepaired) {
    struct Durations {
        float stored;
        float inner;
    };
    // An inner duration below zero or as large as 100000 is replaced by 0.1, while 0 and 99999 are
    // kept as stored. The same number in the outer duration passes through unchanged.
    for (const Durations& row : {Durations{-1.0f, 0.1f}, Durations{100000.0f, 0.1f}, Durations{0.0f, 0.0f},
                                 Durations{99999.0f, 99999.0f}}) {
        EventEffectRecord record = Distinct();
        record.outerGlowDuration = row.stored;
        record.innerGlowDuration = row.stored;
        const CEventEffect effect = LoadAt(record, 9);
        EXPECT_FLOAT_EQ(effect.m_innerGlowDuration, row.inner) << row.stored;
        EXPECT_FLOAT_EQ(effect.m_outerGlowDuration, row.stored);
    }
}

// Load leans on these starting values for some fields that older versions lack, so changing one
// can also change how old files load.
TEST(EventEffect, ConstructorValues) {
    const CEventEffect effect;
    EXPECT_EQ(effect.m_particleDefinition, -1);
    EXPECT_FLOAT_EQ(effect.m_particleScale.x, 1.0f);
    EXPECT_FLOAT_EQ(effect.m_secondScale.z, 1.0f);
    EXPECT_FLOAT_EQ(effect.m_outerGlowDuration, 0.1f);
    EXPECT_EQ(effect.m_keptValues[1], -1);
    EXPECT_FLOAT_EQ(effect.m_keptFloats[0], 1.0f);
    EXPECT_FLOAT_EQ(effect.m_cameraShakeDuration, 1.0f);
    EXPECT_FLOAT_EQ(effect.m_cameraShakeSeverity, 0.2f);
    EXPECT_FLOAT_EQ(effect.m_slowMotionDuration, 1.5f);
    EXPECT_FLOAT_EQ(effect.m_slowMotionSpeed, 0.2f);
    EXPECT_EQ(effect.m_cameraShot, -1);
}

TEST(EventEffect, ARecordCutShortSaysSo) {
    BinaryWriter out;
    testsupport::WriteEventEffect(out, Distinct(), 9);
    std::vector<uint8_t> bytes = out.Data();
    // One missing byte is enough to make Load fail, even though the fields before it are filled
    // in.
    bytes.pop_back();
    CBinaryReader in(bytes);
    CEventEffect effect;
    EXPECT_FALSE(effect.Load(in, 9));
    EXPECT_EQ(effect.m_cameraShot, 17) << "fields before the end are read";
}

}  // namespace

namespace {

// A model keeps no table of effects until one is edited; a copy takes the source's table, or
// none, whatever it had before.
TEST(ModelEventEffects, AnEditedEffectIsTheModelsOwnAndACopyTakesTheSourcesEffects) {
    CModelInfo plain(1);
    // This points into the effects of the unedited model. It is read again after another model has
    // been edited, so that edit must not move or change it.
    const CEventEffect* destroyed = plain.GetEventEffect(0);
    ASSERT_NE(destroyed, nullptr);
    EXPECT_EQ(destroyed->m_particleDefinition, 3) << "a death plays the explosion unless told otherwise";
    EXPECT_EQ(plain.GetEventEffect(5)->m_soundCue, -1);
    EXPECT_EQ(plain.GetEventEffect(5)->m_eventIndex, 5);

    CModelInfo edited(2);
    // The first edit gives the model a table of its own. The other entries in it must still hold
    // their defaults, including their own index and effect 0's special values.
    edited.EditEventEffect(5)->m_soundCue = 9;
    EXPECT_EQ(edited.GetEventEffect(5)->m_soundCue, 9);
    EXPECT_EQ(edited.GetEventEffect(4)->m_soundCue, -1);
    EXPECT_EQ(edited.GetEventEffect(4)->m_eventIndex, 4);
    EXPECT_EQ(edited.GetEventEffect(0)->m_soundCue, destroyed->m_soundCue);
    EXPECT_EQ(plain.GetEventEffect(5)->m_soundCue, -1) << "another model's effects stay as they were";

    CModelInfo copy(3);
    // The target has an edited table before the copy, so copying from a model without one must
    // drop it.
    copy.EditEventEffect(3)->m_animation = 4;
    copy.CopyFrom(plain);
    EXPECT_EQ(copy.GetEventEffect(3)->m_animation, -1);
    copy.CopyFrom(edited);
    EXPECT_EQ(copy.GetEventEffect(5)->m_soundCue, 9);
    // The source is changed after the copy, so a table shared by both would show 10 below.
    edited.EditEventEffect(5)->m_soundCue = 10;
    EXPECT_EQ(copy.GetEventEffect(5)->m_soundCue, 9) << "the copy's table is its own";
    // An index past the table gives null, so callers must check the result before writing through
    // it.
    EXPECT_EQ(edited.EditEventEffect(61), nullptr);
}

}  // namespace
