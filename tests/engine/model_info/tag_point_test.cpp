/*
 * Checks how CTagPoint::Load reads one record: a length-prefixed UTF-16 name followed by fixed
 * fields. Each test reads a single record, so fields that come out right after the name show that
 * the name took the proper number of units.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/model_info/tag_point.h"
#include "tests/support/binary_writer.h"
#include "tests/support/model_info_writer.h"

namespace {

using testsupport::BinaryWriter;
using testsupport::TagPointRecord;

// The fields hold distinct values, so a swapped pair is noticed. The vertex index has its top bit
// set to show that it survives as an unsigned number.
TagPointRecord Vertex() {
    TagPointRecord record;
    record.name = u"Exhaust";
    record.type = 1;
    record.position = {1.0f, 2.0f, 3.0f};
    record.rotation = {0.5f, 0.25f, 0.125f};
    record.bone = 4;
    record.keptValue = 5;
    record.vertexIndex = 0xFFFFFFF0u;
    record.faceIndex = 7;
    record.meshContainerNumber = 2;
    return record;
}

TEST(TagPoint, ReadsTheNameAndTheTwelveFields) {
    BinaryWriter out;
    testsupport::WriteTagPoint(out, Vertex());
    CBinaryReader in(out.Data());
    CTagPoint tag;
    // Any non-null address will do here. It is only compared, never followed, and Load must
    // replace it with null.
    tag.m_cachedContainer = reinterpret_cast<const gfx::MeshContainer*>(&tag);
    EXPECT_TRUE(tag.Load(in));
    EXPECT_EQ(std::u16string(tag.m_name), u"Exhaust");
    EXPECT_EQ(tag.m_type, kTagVertex);
    EXPECT_FLOAT_EQ(tag.m_position.z, 3.0f);
    EXPECT_FLOAT_EQ(tag.m_rotation.x, 0.5f);
    EXPECT_EQ(tag.m_bone, 4);
    EXPECT_EQ(tag.m_keptValue, 5);
    EXPECT_EQ(tag.m_vertexIndex, 0xFFFFFFF0u);
    EXPECT_EQ(tag.m_faceIndex, 7u);
    EXPECT_EQ(tag.m_meshContainerNumber, 2);
    EXPECT_EQ(tag.m_cachedContainer, nullptr) << "a container found for an older load is forgotten";
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(TagPoint, ANameLengthOutsideOneToTwentyThreeReadsNoUnits) {
    for (int32_t length : {24, 0, -3}) {
        TagPointRecord record = Vertex();
        record.name = u"";
        // Overrides the length that is written while the name stays empty, so no units follow it.
        // 24 is the first length above the range.
        record.nameLength = length;
        BinaryWriter out;
        testsupport::WriteTagPoint(out, record);
        CBinaryReader in(out.Data());
        CTagPoint tag;
        tag.Load(in);
        EXPECT_EQ(std::u16string(tag.m_name), u"") << length;
        EXPECT_EQ(tag.m_type, kTagVertex) << "the fields follow the length directly";
        EXPECT_EQ(tag.m_meshContainerNumber, 2);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(TagPoint, TheLongestNameFitsWithItsTerminator) {
    TagPointRecord record = Vertex();
    // 23 units plus the terminator fill 24, the most a stored name may need.
    record.name = std::u16string(23, u'x');
    BinaryWriter out;
    testsupport::WriteTagPoint(out, record);
    CBinaryReader in(out.Data());
    CTagPoint tag;
    tag.Load(in);
    EXPECT_EQ(std::u16string(tag.m_name), record.name);
    EXPECT_EQ(tag.m_faceIndex, 7u);
}

}  // namespace
