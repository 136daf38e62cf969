/*
 * Checks how a shader parameter is read from a model info stream. Records are laid out in memory,
 * mostly by testsupport::WriteShaderParam, and read back through ShaderParam::Load or
 * ShaderParam::Skip. Besides the stored fields, the tests watch where the reader stands
 * afterwards, because records follow one another with no marker between them. The texture tests
 * also need files on disk and the global texture manager, which TextureTest works with.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/graphics/texture.h"
#include "engine/model_info/shader_param.h"
#include "tests/engine/model_info/model_info_fixture.h"
#include "tests/support/model_info_writer.h"

namespace {

using testsupport::BinaryWriter;
using testsupport::ShaderParamRecord;
using zovk::test::ModelInfoTest;
using zovk::test::TextureTest;

// Written straight after a record. Reading it back intact proves that the record's reader stopped
// on exactly the right byte.
constexpr int32_t kSentinel = 0x5EED;

// The value bytes are those between the kind and the element count, including the length prefix of
// kinds that hold text or a texture name.
struct KindBytes {
    int32_t kind;
    size_t valueBytes;
};

// The value bytes of each kind: a reader that takes one byte too few or too many reads the
// next record from the wrong place.
TEST_F(ModelInfoTest, EachKindConsumesItsValueBytes) {
    // Kind 7 stores a 4-byte length and the 5 bytes of "glass". Kinds 6 and 8 store a 4-byte
    // length and the 7 two-byte units of "sky.dds", 18 bytes in all. Kinds 0 and 9 have no value,
    // so the element count follows the kind directly.
    const KindBytes table[] = {
        {1, 16}, {2, 64}, {3, 64}, {4, 64}, {5, 128}, {7, 4 + 5}, {6, 4 + 2 * 7}, {8, 4 + 2 * 7}, {0, 0}, {9, 0},
    };
    for (const KindBytes& row : table) {
        ShaderParamRecord record;
        record.name = "abc";
        record.kind = row.kind;
        record.text = "glass";
        record.textureName = u"sky.dds";
        BinaryWriter out;
        testsupport::WriteShaderParam(out, record);
        out.Int32(kSentinel);
        CBinaryReader in = Reader(out);
        ShaderParam parameter;
        EXPECT_TRUE(parameter.Load(in));
        // Name length, the 3 characters of "abc", kind, element count and the two flag bytes make
        // 17. A kind 1 record therefore ends at 17 + 16 = 33, and the kind 7 record at 17 + 9 =
        // 26.
        const size_t fixedBytes = 4 + 3 + 4 + 4 + 1 + 1;
        EXPECT_EQ(in.Position(), fixedBytes + row.valueBytes) << "kind " << row.kind;
        int32_t next = 0;
        EXPECT_TRUE(in.ReadInt32(next));
        EXPECT_EQ(next, kSentinel) << "kind " << row.kind;
        EXPECT_STREQ(parameter.m_name, "abc");
        EXPECT_EQ(parameter.m_kind, row.kind);
    }
}

// The two records lie back to back, so the second can only come out right if the first consumed
// exactly its own bytes.
TEST_F(ModelInfoTest, StoredValuesFlagsAndCountAreKept) {
    ShaderParamRecord numbers;
    numbers.name = "vColour";
    numbers.kind = 4;
    numbers.values = testsupport::FloatValues({0.25f, 0.5f, 0.75f, 1.0f});
    numbers.elementCount = 4;
    numbers.automatic = 1;
    numbers.applied = 0;
    ShaderParamRecord text;
    text.kind = 7;
    text.text = "additive";
    BinaryWriter out;
    testsupport::WriteShaderParam(out, numbers);
    testsupport::WriteShaderParam(out, text);
    CBinaryReader in = Reader(out);

    ShaderParam colour;
    colour.Load(in);
    float values[4] = {};
    // The floats are copied out as raw bytes. Four of them take the first 16 of the 64 value bytes
    // that kind 4 carries.
    std::memcpy(values, colour.m_values, sizeof(values));
    EXPECT_FLOAT_EQ(values[2], 0.75f);
    EXPECT_EQ(colour.m_elementCount, 4);
    EXPECT_TRUE(colour.m_automatic);
    EXPECT_FALSE(colour.m_applied);

    ShaderParam mode;
    mode.Load(in);
    EXPECT_EQ(mode.GetText(), "additive");
    EXPECT_EQ(mode.m_texture, nullptr);
    EXPECT_FALSE(in.IsShort());
}

// Pairs a length as written in the stream with whether it is accepted, which also decides whether
// any characters are written behind it.
struct Length {
    int32_t stored;
    bool read;
};

// A length outside its range reads no characters: the slot keeps its name or text, and the
// fields after it are read from right after the length.
TEST_F(ModelInfoTest, LengthsOutsideTheirRangeReadNothing) {
    // Accepted lengths run from 1 to 63, so the table holds both ends and the nearest value
    // outside each, plus a negative one.
    const Length table[] = {{-1, false}, {0, false}, {1, true}, {63, true}, {64, false}};
    for (const Length& row : table) {
        SCOPED_TRACE(row.stored);
        // A refused length gets no characters behind it. A reader that tried to consume 64 of them
        // anyway would swallow the kind and the fields that follow.
        const std::string stored(row.read ? static_cast<size_t>(row.stored) : 0, 'n');
        BinaryWriter out;
        // Written field by field so that the stored length can disagree with the characters
        // present. The same length serves for the name and for the kind 7 text, so each row tests
        // both limits.
        out.Int32(row.stored).Bytes(stored).Int32(7).Int32(row.stored).Bytes(std::string(stored.size(), 't'));
        out.Int32(1).Byte(0).Byte(1).Int32(kSentinel);
        CBinaryReader in = Reader(out);
        ShaderParam parameter;
        // Load starts from a filled parameter, since a fresh one could not show whether a refused
        // length keeps the old contents or clears them.
        std::strcpy(parameter.m_name, "kept");
        parameter.SetText("old text");
        parameter.Load(in);
        EXPECT_EQ(std::string(parameter.m_name), row.read ? stored : "kept");
        EXPECT_EQ(parameter.GetText(), row.read ? std::string(stored.size(), 't') : "old text");
        EXPECT_EQ(parameter.m_kind, 7);
        EXPECT_TRUE(parameter.m_applied);
        int32_t next = 0;
        in.ReadInt32(next);
        EXPECT_EQ(next, kSentinel);
    }
}

TEST_F(ModelInfoTest, ElementCountStaysWithinTheValues) {
    // Kind 2 carries 64 value bytes, room for sixteen 4-byte numbers. A stored 1000 is cut to 16,
    // 16 itself passes unchanged, and -5 is raised to 0.
    for (const auto& [stored, kept] : {std::pair{1000, 16}, std::pair{16, 16}, std::pair{-5, 0}}) {
        ShaderParamRecord record;
        record.kind = 2;
        record.elementCount = stored;
        BinaryWriter out;
        testsupport::WriteShaderParam(out, record);
        CBinaryReader in = Reader(out);
        ShaderParam parameter;
        parameter.Load(in);
        EXPECT_EQ(parameter.m_elementCount, kept) << stored;
    }
}

TEST_F(ModelInfoTest, AParameterCutShortSaysSo) {
    ShaderParamRecord record;
    record.kind = 5;
    BinaryWriter out;
    testsupport::WriteShaderParam(out, record);
    std::vector<uint8_t> bytes = out.Data();
    // The last 6 bytes of a record are the element count and the two flags. Dropping 3 removes
    // both flags and the final byte of the count, so the 128 value bytes are still whole and the
    // shortage appears only in the closing fields.
    bytes.resize(bytes.size() - 3);
    CBinaryReader in(bytes);
    ShaderParam parameter;
    EXPECT_FALSE(parameter.Load(in));
}

// Rewrites the name in place, as the hook has no other way to return it. The capacity counts
// char16_t units: "rock.png" needs 8 plus the terminator, hence the copy of 9 and the check for
// more than 8.
void RenameOldTexture(char16_t* name, size_t capacity) {
    if (std::u16string_view(name) == u"old_rock.png" && capacity > 8) std::copy_n(u"rock.png", 9, name);
}

TEST_F(TextureTest, TextureKindsLoadThroughTheManagerAfterTheLegacyRename) {
    WriteTexture("rock.png");
    WriteCubeTexture("sky.dds");
    // The hook has to be in place before the first Load, because the rename happens while the
    // texture is being loaded. No file called old_rock.png is written here, so only a renamed
    // request can find one.
    g_pTextureManager->SetLegacyNameHook(RenameOldTexture);
    ShaderParamRecord flat;
    flat.kind = 6;
    flat.textureName = u"old_rock.png";
    ShaderParamRecord cube;
    cube.kind = 8;
    cube.textureName = u"sky.dds";
    ShaderParamRecord missing;
    missing.kind = 6;
    missing.textureName = u"nowhere.png";
    BinaryWriter out;
    // The stream order is flat, cube, missing, and the three loads below must follow it.
    for (const ShaderParamRecord& record : {flat, cube, missing}) testsupport::WriteShaderParam(out, record);
    CBinaryReader in = Reader(out);

    ShaderParam rock;
    EXPECT_TRUE(rock.Load(in));
    ASSERT_NE(rock.m_texture, nullptr);
    EXPECT_NE(rock.m_texture->GetTexture(), nullptr);
    // The parameter holds the one reference to the texture.
    EXPECT_EQ(rock.m_texture->GetRefCount(), 1);
    EXPECT_EQ(rock.GetText(), "rock.png") << "the name is kept as it was loaded";

    ShaderParam sky;
    EXPECT_TRUE(sky.Load(in));
    ASSERT_NE(sky.m_texture, nullptr);
    EXPECT_NE(sky.m_texture->GetCubeTexture(), nullptr) << "a cube parameter holds a cube map the effect can use";

    ShaderParam nowhere;
    // A texture that can't be found does not fail the load. The record was read in full, so Load
    // returns true, the texture pointer stays null and the requested name is kept.
    EXPECT_TRUE(nowhere.Load(in));
    EXPECT_EQ(nowhere.m_texture, nullptr);
    EXPECT_EQ(nowhere.GetText(), "nowhere.png");
    EXPECT_FALSE(in.IsShort());
}

TEST_F(TextureTest, SkippingATextureParameterLoadsNothing) {
    WriteTexture("rock.png");
    ShaderParamRecord record;
    record.kind = 6;
    record.textureName = u"rock.png";
    BinaryWriter out;
    testsupport::WriteShaderParam(out, record);
    out.Int32(kSentinel);
    CBinaryReader in = Reader(out);
    // Skip is called without a parameter object and must still move past the length-prefixed
    // texture name to reach the sentinel.
    ShaderParam::Skip(in);
    int32_t next = 0;
    in.ReadInt32(next);
    EXPECT_EQ(next, kSentinel);
    // Looks at reference counts, not at the number of records, so a texture the manager merely
    // knows about is allowed as long as nothing holds it.
    for (size_t i = 0; i < g_pTextureManager->GetRecordCount(); ++i) {
        EXPECT_EQ(g_pTextureManager->GetRecord(i)->GetRefCount(), 0);
    }
}

}  // namespace
