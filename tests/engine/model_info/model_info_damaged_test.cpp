/*
 * Checks that CModelInfo::Load survives records with too many items, impossible counts or missing
 * bytes. Most tests fill a ModelInfoRecord, write it out and load it. Where the excess items are
 * really in the file, LoadInStep also checks that the fields and the number after them are still
 * read from the right place. Where the file ends early, the tests look at the result of Load, the
 * values already read and the limits on the stored counts.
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
using testsupport::ShaderParamRecord;
using zovk::test::ModelInfoTest;

// Follows the record, so any item that is skipped without being read makes the next value differ
// from this one.
constexpr int32_t kSentinel = 0x5EED;

// The name and the value both carry the number, so a test can tell which parameters were kept.
// Kind 2 is read back as kParamInt.
ShaderParamRecord Numbered(int i) {
    ShaderParamRecord parameter;
    parameter.name = "p";
    parameter.name += std::to_string(i);
    parameter.kind = 2;
    parameter.values = testsupport::Int32Values({i});
    return parameter;
}

std::vector<ShaderParamRecord> NumberedParameters(int count) {
    std::vector<ShaderParamRecord> parameters;
    for (int i = 0; i < count; ++i) parameters.push_back(Numbered(i));
    return parameters;
}

// Counts past the tables: the excess is read and dropped, so every field after it is
// still read from its own place.
class DamagedRecord : public ModelInfoTest {
protected:
    // The record must be complete, since Load is expected to succeed even when items are dropped.
    // The model is returned for the checks particular to a test.
    std::unique_ptr<CModelInfo> LoadInStep(const ModelInfoRecord& record) {
        BinaryWriter out;
        testsupport::WriteModelInfo(out, record);
        out.Int32(kSentinel);
        CBinaryReader in = Reader(out);
        auto model = std::make_unique<CModelInfo>(0);
        EXPECT_TRUE(model->Load(in, 20, 0));
        int32_t next = 0;
        in.ReadInt32(next);
        EXPECT_EQ(next, kSentinel) << "the reader lost its step";
        // These two fields are left at the record's defaults by the callers, so a wrong value here
        // means the reader went astray.
        EXPECT_FLOAT_EQ(model->m_sphereRadius, 4.0f);
        EXPECT_EQ(model->m_directionMethod, 1);
        return model;
    }
};

TEST_F(DamagedRecord, MainParametersPastTheTableAreDropped) {
    ModelInfoRecord record;
    // The table holds 24, so p0 to p23 are kept and p24 to p29 are read and dropped.
    record.mainParameters = NumberedParameters(30);
    const std::unique_ptr<CModelInfo> model = LoadInStep(record);
    EXPECT_STREQ(model->m_mainParameters[23]->m_name, "p23");
    EXPECT_EQ(model->m_parameterCount, 24) << "dropped parameters take no slot";
    EXPECT_FALSE(model->HasParameter("p24"));
}

TEST_F(DamagedRecord, MaterialBlocksOutsideTheTablesAreDropped) {
    ModelInfoRecord record;
    // Registered as index 1, which is what the one block that fits must store as its effect.
    AddSharedEffect(1, u"metal.fx", "float fShine;");
    // Level 4, material 6 and level -1 fall outside the tables. The last pair fits, and it comes
    // last to show that the blocks before it were read in full.
    for (const auto& [level, material] : {std::pair{4, 0}, std::pair{0, 6}, std::pair{-1, 0}, std::pair{2, 3}}) {
        testsupport::MaterialBlockRecord block;
        block.level = level;
        block.material = material;
        block.effectName = u"metal.fx";
        block.parameters = NumberedParameters(2);
        record.materialBlocks.push_back(block);
    }
    // Two more than a material's table can hold, so this block tests its own limit as well.
    record.materialBlocks.back().parameters = NumberedParameters(26);
    const std::unique_ptr<CModelInfo> model = LoadInStep(record);
    EXPECT_EQ(model->m_materialEffectIndices[2][3], 1);
    EXPECT_STREQ(model->GetMaterialParameterName(2, 3, 23), "p23");
    EXPECT_EQ(model->GetMaterialParameterType(2, 3, 0), kParamInt);
    // The three dropped blocks had two parameters each, and none of those may use up a slot.
    EXPECT_EQ(model->m_parameterCount, 24);
    // Reading outside the tables gives an empty name or a null value instead of failing.
    EXPECT_STREQ(model->GetMaterialParameterName(4, 0, 0), "");
    EXPECT_EQ(model->GetMaterialParameterValue(2, 3, 24), nullptr);
}

TEST_F(DamagedRecord, ShapesTagsAndEventEffectsPastTheirTablesAreDropped) {
    ModelInfoRecord record;
    for (int i = 0; i < 20; ++i) {
        testsupport::CollisionShapeRecord shape;
        shape.primitive = i;
        record.collisionShapes.push_back(shape);
        testsupport::TagPointRecord tag;
        tag.meshContainerNumber = i;
        record.tagPoints.push_back(tag);
    }
    // Shape 0 would otherwise have primitive 0. The value 4 is kCollisionSphereAndMesh, which the
    // model must report as its own primitive.
    record.collisionShapes.front().primitive = 4;
    record.eventEffects = testsupport::NumberedEventEffects(70);
    // Entry 60 is the last one kept out of the 70 written, and its own sound cue shows it was not
    // overwritten by a later one.
    record.eventEffects[60].soundCue = 600;
    const std::unique_ptr<CModelInfo> model = LoadInStep(record);
    EXPECT_EQ(model->m_collisionShapeCount, 16);
    EXPECT_EQ(model->GetCollisionPrimitive(), kCollisionSphereAndMesh);
    EXPECT_EQ(model->m_tagPointCount, 16);
    EXPECT_EQ(model->GetTagPoint(15)->m_meshContainerNumber, 15);
    EXPECT_EQ(model->GetEventEffect(60)->m_soundCue, 600);
}

TEST_F(DamagedRecord, ParametersWithoutASlotAreDroppedWithTheLogLine) {
    ModelInfoRecord record;
    // The parameters of all tables share 128 slots. The main 24 and the first four blocks of 24
    // use 120, so the fifth block gets the remaining 8, for p0 to p7, and p8 onwards is dropped.
    record.mainParameters = NumberedParameters(24);
    for (const auto& [level, material] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 0}, std::pair{3, 0},
                                          std::pair{3, 1}}) {
        testsupport::MaterialBlockRecord block;
        block.level = level;
        block.material = material;
        block.parameters = NumberedParameters(24);
        record.materialBlocks.push_back(block);
    }
    const std::unique_ptr<CModelInfo> model = LoadInStep(record);
    EXPECT_EQ(model->m_parameterCount, 128);
    // The fourth block is the last to fit whole.
    EXPECT_STREQ(model->GetMaterialParameterName(3, 0, 23), "p23");
    EXPECT_STREQ(model->GetMaterialParameterName(3, 1, 7), "p7") << "slots 120 to 127";
    EXPECT_STREQ(model->GetMaterialParameterName(3, 1, 8), "");
    const std::string log = SystemLog();
    EXPECT_NE(log.find("Error: No free ShaderParam slots.\n"), std::string::npos) << log;
}

TEST_F(ModelInfoTest, CountsPastTheFileStopTheReaderCleanly) {
    // Each pass raises one count to the largest 32-bit value without adding items. Load has to
    // stop at the end of the data instead of looping that many times, and the stored counts must
    // stay within their tables.
    for (int field = 0; field < 5; ++field) {
        ModelInfoRecord record;
        const int32_t huge = 0x7FFFFFFF;
        switch (field) {
        case 0: record.mainParameterCount = huge; break;
        case 1: record.materialBlockCount = huge; break;
        case 2: record.collisionShapeCount = huge; break;
        case 3: record.tagPointCount = huge; break;
        case 4: record.eventEffectCount = huge; break;
        }
        BinaryWriter out;
        testsupport::WriteModelInfo(out, record);
        CBinaryReader in = Reader(out);
        CModelInfo model(0);
        model.Load(in, 20, 0);
        EXPECT_LE(model.m_collisionShapeCount, 16) << field;
        EXPECT_LE(model.m_tagPointCount, 16) << field;
        EXPECT_LE(model.m_parameterCount, 128) << field;
        // The reader must end with nothing left over, so later reads fail instead of picking up
        // stray bytes.
        EXPECT_EQ(in.Remaining(), 0u) << field;
    }
}

TEST_F(ModelInfoTest, ARecordCutShortKeepsWhatItReadAndSaysSo) {
    ModelInfoRecord record;
    record.id = 9;
    record.mainParameters = NumberedParameters(3);
    BinaryWriter out;
    testsupport::WriteModelInfo(out, record);
    std::vector<uint8_t> bytes = out.Data();
    // Three quarters is enough for the id and the three parameters but ends before the tag points.
    bytes.resize(bytes.size() * 3 / 4);
    CBinaryReader in(bytes);
    CModelInfo model(0);
    EXPECT_FALSE(model.Load(in, 20, 0));
    EXPECT_EQ(model.m_id, 9);
    // The parameter was written as p2, so the search ignores case.
    EXPECT_TRUE(model.HasParameter("P2"));
    EXPECT_EQ(model.m_tagPointCount, 0);
    EXPECT_FLOAT_EQ(model.m_collisionDamage, 100.0f) << "fields past the end keep their start";
}

TEST_F(ModelInfoTest, EveryCutOfARecordWithListsIsReportedAsDamaged) {
    ModelInfoRecord record;
    // Two entries in each list let the cuts fall inside an item, between items and at a count.
    record.mainParameters = NumberedParameters(2);
    record.collisionShapes = {testsupport::CollisionShapeRecord{}, testsupport::CollisionShapeRecord{}};
    record.tagPoints = {testsupport::TagPointRecord{}, testsupport::TagPointRecord{}};
    record.eventEffects = testsupport::NumberedEventEffects(2);
    BinaryWriter out;
    testsupport::WriteModelInfo(out, record);
    const std::vector<uint8_t>& whole = out.Data();
    {
        CBinaryReader in(whole);
        CModelInfo model(0);
        // The whole record must load first, or the failures below would prove nothing about the
        // cuts.
        ASSERT_TRUE(model.Load(in, 20, 0));
    }
    // Starts at an empty file and ends one byte short, so a field that forgets to report a failed
    // read is caught at the length where it is cut.
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        CBinaryReader in(cut);
        CModelInfo model(0);
        EXPECT_FALSE(model.Load(in, 20, 0)) << "cut to " << length << " of " << whole.size() << " bytes";
    }
}

}  // namespace
