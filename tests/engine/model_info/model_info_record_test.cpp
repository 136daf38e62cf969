/*
 * Checks how CModelInfo reads one stored record and what a new record holds before anything is
 * read. A test fills a ModelInfoRecord, the writer turns it into bytes, and Load reads them back
 * under a given file version and record kind. Those two decide whether a record version is stored,
 * and the record version in turn decides which fields and how many event effects follow. Fields
 * that a record does not store must keep their starting values, so many checks compare against
 * those.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model_info/model_info.h"
#include "tests/engine/model_info/model_info_fixture.h"
#include "tests/support/model_info_writer.h"

namespace {

using testsupport::BinaryWriter;
using testsupport::ModelInfoRecord;
using zovk::test::ModelInfoTest;

// It must differ from 0, the value the read variable starts with, so that a failed read cannot
// pass for a match.
constexpr int32_t kSentinel = 0x5EED;

class ModelInfoRecordTest : public ModelInfoTest {
protected:
    // Loads the record followed by a sentinel, which must be the next field.
    std::unique_ptr<CModelInfo> Load(const ModelInfoRecord& record, int32_t fileVersion = 20, int32_t kind = 0) {
        BinaryWriter out;
        testsupport::WriteModelInfo(out, record);
        out.Int32(kSentinel);
        CBinaryReader in = Reader(out);
        // The starting id is one that no test stores, so an id left unread would show.
        auto model = std::make_unique<CModelInfo>(-7);
        EXPECT_TRUE(model->Load(in, fileVersion, kind));
        int32_t next = 0;
        in.ReadInt32(next);
        EXPECT_EQ(next, kSentinel) << "the record was not read to its end";
        return model;
    }
};

struct VersionPresence {
    int32_t kind;
    int32_t fileVersion;
    bool present;
};

// A record version is stored from file version 16 for kind 0, from 4 for kind 1 and from 2 for
// kind 2. Kind 3 has none, even at file version 99.
TEST_F(ModelInfoRecordTest, TheRecordKindAndFileVersionDecideWhetherARecordVersionIsStored) {
    const VersionPresence table[] = {{0, 15, false}, {0, 16, true}, {1, 3, false}, {1, 4, true},
                                     {2, 1, false},  {2, 2, true},  {3, 99, false}};
    for (const VersionPresence& row : table) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " file version " << row.fileVersion);
        EXPECT_EQ(ModelInfoRecordHasVersion(row.fileVersion, row.kind), row.present);
        ModelInfoRecord record;
        record.id = 31;
        // Without a stored version the reader expects 24 event effects, so the record must supply
        // exactly that many or the sentinel would be missed.
        if (!row.present) {
            record.recordVersion.reset();
            record.eventEffects = testsupport::NumberedEventEffects(24);
        }
        const std::unique_ptr<CModelInfo> model = Load(record, row.fileVersion, row.kind);
        EXPECT_EQ(model->m_id, 31) << "the stored id replaces the one it was made with";
    }
}

// A version 0 record still carries its collision shape and 24 event effects. The damage values
// stay at 100 and the direction fields at 0 and 2, where a newer record made by the same writer
// gives 50, 90, 3 and 1.
TEST_F(ModelInfoRecordTest, VersionZeroSkipsOldBlocksAndKeepsNewerFieldsAtTheirStart) {
    ModelInfoRecord record;
    record.recordVersion = 0;
    testsupport::CollisionShapeRecord box;
    box.primitive = 2;
    box.offset = {1.0f, 2.0f, 3.0f};
    box.scale = {4.0f, 5.0f, 6.0f};
    record.collisionShapes = {box};
    record.eventEffects = testsupport::NumberedEventEffects(24);
    record.eventEffects[23].soundCue = 99;
    const std::unique_ptr<CModelInfo> model = Load(record);
    EXPECT_EQ(model->GetCollisionPrimitive(), kCollisionSphereAndBox);
    EXPECT_FLOAT_EQ(model->GetCollisionScale().z, 6.0f);
    EXPECT_FLOAT_EQ(model->m_collisionDamage, 100.0f);
    EXPECT_FLOAT_EQ(model->m_damageAtMinSpeed, 100.0f);
    EXPECT_FLOAT_EQ(model->m_damageAtMaxSpeed, 100.0f);
    EXPECT_EQ(model->m_visualDirections, 0);
    EXPECT_EQ(model->m_directionMethod, 2);
    EXPECT_EQ(model->GetEventEffect(23)->m_soundCue, 99);
    EXPECT_EQ(model->GetEventEffect(24)->m_eventIndex, 24) << "records past the stored ones keep their start";
}

// A record version and the number of event effects written for it.
struct EventCount {
    int32_t version;
    int stored;
};

// Up to version 5 the number is fixed by the version: 24, then 28 from version 3 and 30 at version
// 5. The version 10 row writes only 3, so there the number comes from the record.
TEST_F(ModelInfoRecordTest, EventEffectCountsFollowTheRecordVersion) {
    const EventCount table[] = {{1, 24}, {2, 24}, {3, 28}, {4, 28}, {5, 30}, {10, 3}};
    for (const EventCount& row : table) {
        SCOPED_TRACE(row.version);
        ModelInfoRecord record;
        record.recordVersion = row.version;
        record.eventEffects = testsupport::NumberedEventEffects(row.stored);
        // The value 5 differs from the starting -1, which makes the border visible: at version 3,
        // record 27 holds 5 and record 28 still holds -1.
        for (auto& effect : record.eventEffects) effect.animation = 5;
        const std::unique_ptr<CModelInfo> model = Load(record);
        EXPECT_EQ(model->GetEventEffect(row.stored - 1)->m_animation, 5);
        EXPECT_EQ(model->GetEventEffect(row.stored)->m_animation, -1);
    }
}

// Values not set here come from the writer's defaults for ModelInfoRecord, so changing those
// defaults changes what this test must expect.
TEST_F(ModelInfoRecordTest, ANewerRecordReadsEveryField) {
    ModelInfoRecord record;
    record.id = 12;
    // In the braces the third group is the rotation, whose x is 0.5, and the last number is the
    // kept value 9.
    record.collisionShapes = {testsupport::CollisionShapeRecord{3, {1, 0, 0}, {0.5f, 0, 0}, {2, 2, 2}, 9}};
    testsupport::TagPointRecord tag;
    tag.name = u"Gun";
    tag.position = {0.0f, 1.0f, 0.0f};
    record.tagPoints = {tag, tag};
    const std::unique_ptr<CModelInfo> model = Load(record);
    EXPECT_EQ(std::u16string(model->m_modelFileName), u"ship.x");
    EXPECT_EQ(std::u16string(model->m_collisionMeshName), u"ship_collision.x");
    EXPECT_EQ(model->m_physicsEnabled, 1);
    EXPECT_FLOAT_EQ(model->m_mass, 2.0f);
    EXPECT_FLOAT_EQ(model->m_angularDamping, 0.2f);
    EXPECT_FLOAT_EQ(model->m_defaultForce.y, -9.8f);
    EXPECT_FLOAT_EQ(model->m_thrustForces[4], 5.0f);
    EXPECT_EQ(model->m_collisionShapeCount, 1);
    EXPECT_EQ(model->GetCollisionPrimitive(), kCollisionSphereAndCapsule);
    EXPECT_FLOAT_EQ(model->GetCollisionRotation().x, 0.5f);
    EXPECT_EQ(model->m_collisionShapes[0].m_keptValue, 9);
    EXPECT_EQ(model->m_collisionGroup, 2);
    EXPECT_FLOAT_EQ(model->m_sphereRadius, 4.0f);
    EXPECT_FLOAT_EQ(model->m_collisionDamage, 50.0f);
    EXPECT_FLOAT_EQ(model->m_damageAtMaxSpeed, 90.0f);
    EXPECT_EQ(model->m_useSpriteMask, 1);
    EXPECT_EQ(model->m_spriteFlags, kSpriteBillboard | kSpriteAnimationLoops);
    EXPECT_EQ(model->m_visualDirections, 3);
    EXPECT_EQ(model->m_directionMethod, 1);
    EXPECT_EQ(model->m_tagPointCount, 2);
    ASSERT_NE(model->GetTagPoint(1), nullptr);
    EXPECT_EQ(std::u16string(model->GetTagPoint(1)->m_name), u"Gun");
    EXPECT_EQ(model->GetTagPoint(1)->m_owner, model.get());
    // The limit is the number of tag points loaded, not the size of the array, which has room for
    // at least 16.
    EXPECT_EQ(model->GetTagPoint(2), nullptr);
    EXPECT_EQ(model->GetTagPoint(-1), nullptr);
}

// Only the exact byte 0xCD is turned into 0; its neighbour 0xCC passes through unchanged.
TEST_F(ModelInfoRecordTest, SpriteFlagsLeftUnsetReadAsNone) {
    for (const auto& [stored, read] : {std::pair{0xCD, 0}, std::pair{0xCC, 0xCC}, std::pair{0x0F, 0x0F}}) {
        ModelInfoRecord record;
        record.spriteFlags = static_cast<uint8_t>(stored);
        EXPECT_EQ(Load(record)->m_spriteFlags, read) << stored;
    }
}

TEST_F(ModelInfoRecordTest, NamesOfZeroLengthAreEmptiedAndTooLongOnesKept) {
    ModelInfoRecord record;
    record.modelFileName = u"";
    // The longest name that fits: 63 units and the terminator.
    record.collisionMeshName = std::u16string(63, u'c');
    std::unique_ptr<CModelInfo> model = Load(record);
    EXPECT_EQ(std::u16string(model->m_modelFileName), u"");
    EXPECT_EQ(std::u16string(model->m_collisionMeshName), record.collisionMeshName);

    BinaryWriter out;
    // The data ends right after the length of 64, so the result of Load is not checked, only that
    // the name keeps its starting value.
    out.Int32(10).Int32(1).Int32(64);
    CBinaryReader in = Reader(out);
    CModelInfo kept(0);
    kept.Load(in, 20, 0);
    EXPECT_EQ(std::u16string(kept.m_modelFileName), u"None") << "a length of 64 reads no units";
}

// Names match with regard to case, and of two equal names the later position wins: metal.fx is at
// 1 and 5 and gives 5. An empty or unknown name leaves the index as it was. The main effect and
// the material's effect follow the same rules.
TEST_F(ModelInfoRecordTest, EffectNamesSelectSharedEffectsExactly) {
    AddSharedEffect(1, u"metal.fx", "float fShine;");
    AddSharedEffect(2, u"glass.fx", "float fClarity;");
    AddSharedEffect(5, u"metal.fx", "float fShine;");
    struct Selection {
        std::u16string name;
        int32_t index;
    };
    const Selection table[] = {{u"glass.fx", 2}, {u"metal.fx", 5}, {u"Glass.fx", 9}, {u"", 9}, {u"none.fx", 9}};
    for (const Selection& row : table) {
        ModelInfoRecord record;
        record.effectName = row.name;
        testsupport::MaterialBlockRecord block;
        block.level = 3;
        block.material = 5;
        block.effectName = row.name;
        record.materialBlocks = {block};
        BinaryWriter out;
        testsupport::WriteModelInfo(out, record);
        CBinaryReader in = Reader(out);
        CModelInfo model(0);
        // Both indices start at 9, a position none of the effects occupies, so an untouched index
        // can be told from a selected one.
        model.SetEffectIndex(9);
        model.m_materialEffectIndices[3][5] = 9;
        model.Load(in, 20, 0);
        EXPECT_EQ(model.m_mainEffectIndex, row.index) << os::Utf16ToUtf8(row.name);
        EXPECT_EQ(model.m_materialEffectIndices[3][5], row.index) << os::Utf16ToUtf8(row.name);
    }
}

TEST_F(ModelInfoRecordTest, ANewRecordStartsFromTheDataModel) {
    const auto model = std::make_unique<CModelInfo>(44);
    EXPECT_EQ(model->m_id, 44);
    EXPECT_EQ(std::u16string(model->m_modelFileName), u"None");
    EXPECT_EQ(std::u16string(model->m_collisionMeshName), u"None");
    EXPECT_FLOAT_EQ(model->m_mass, 10.0f);
    EXPECT_FLOAT_EQ(model->m_density, 5.0f);
    EXPECT_EQ(model->m_collisionShapeCount, 1);
    EXPECT_EQ(model->GetCollisionPrimitive(), kCollisionSphere);
    EXPECT_FLOAT_EQ(model->m_collisionDamage, 100.0f);
    EXPECT_EQ(model->m_directionMethod, 2);
    EXPECT_EQ(model->m_parameterCount, 0);
    // The owner is set in advance even for the last of the 16 tag points, although none has been
    // loaded.
    EXPECT_EQ(model->m_tagPoints[15].m_owner, model.get());

    // Event 0 has starting values of its own, unlike event 60, where the particle definition and
    // sound are -1.
    const CEventEffect* destroyed = model->GetEventEffect(0);
    EXPECT_EQ(destroyed->m_particleDefinition, 3);
    EXPECT_EQ(destroyed->m_soundCue, 23);
    const CEventEffect* last = model->GetEventEffect(60);
    EXPECT_EQ(last->m_eventIndex, 60);
    EXPECT_EQ(last->m_particleDefinition, -1);
    EXPECT_FLOAT_EQ(last->m_particleScale.y, 1.0f);
    EXPECT_EQ(last->m_soundCue, -1);
    EXPECT_EQ(last->m_animation, -1);
    EXPECT_EQ(last->m_tagPoint, -1);
    EXPECT_EQ(last->m_spriteGroup, -1);
    EXPECT_EQ(last->m_spriteIndex, -1);
    // Everything else of a model's own records is 0, unlike a new record's defaults.
    EXPECT_FLOAT_EQ(last->m_secondScale.x, 0.0f);
    EXPECT_FLOAT_EQ(last->m_outerGlowDuration, 0.0f);
    EXPECT_EQ(last->m_keptValues[0], 0);
    EXPECT_FLOAT_EQ(last->m_keptFloats[0], 0.0f);
    EXPECT_FLOAT_EQ(last->m_cameraShakeDuration, 0.0f);
    EXPECT_FLOAT_EQ(last->m_slowMotionSpeed, 0.0f);
    EXPECT_EQ(last->m_cameraShot, 0);
    // Valid event numbers run from 0 to 60; anything outside gives null.
    EXPECT_EQ(model->GetEventEffect(61), nullptr);
    EXPECT_EQ(model->GetEventEffect(-1), nullptr);
}

// A new model starts with one shape, so Load must bring the count down to 0. The accessors then
// have to look at the count and not at the first shape, which may still hold its starting values.
TEST_F(ModelInfoRecordTest, WithoutShapesTheCollisionAccessorsGiveZero) {
    ModelInfoRecord record;
    record.collisionShapes.clear();
    const std::unique_ptr<CModelInfo> model = Load(record);
    EXPECT_EQ(model->m_collisionShapeCount, 0);
    EXPECT_EQ(model->GetCollisionPrimitive(), kCollisionNone);
    EXPECT_FLOAT_EQ(model->GetCollisionOffset().x, 0.0f);
    EXPECT_FLOAT_EQ(model->GetCollisionScale().x, 0.0f);
    EXPECT_FLOAT_EQ(model->GetCollisionRotation().y, 0.0f);
}

}  // namespace
