/*
 * Writes one set of fields through both writers and compares the bytes, with the test-side writer
 * as the reference.
 */
#include "basics/data/binary_writer.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/binary_writer.h"

namespace {

struct Vec {
    float x, y, z;
};

// The game's writer lays fields out exactly as the test-side writer of the stored formats.
TEST(BinaryWriter, WritesTheLayoutTheReaderReads) {
    // Eight units with the implied terminator. The x and y after the first terminator count too,
    // so WriteFixedName must store the whole array and not stop at Gate.
    const char16_t name[8] = u"Gate\0xy";
    CBinaryWriter ours;
    ours.WriteInt32(0x01020304);
    ours.WriteInt32(-2);
    ours.WriteUInt32(0xDEADBEEF);
    ours.WriteFloat(1.5f);
    ours.WriteFloat(-std::numeric_limits<float>::infinity());
    ours.WriteByte(0xFF);
    ours.WriteVector3(Vec{1, -2, 3.25f});
    ours.WriteFixedName(name);

    testsupport::BinaryWriter expected;
    expected.Int32(0x01020304).Int32(-2).UInt32(0xDEADBEEF).Float(1.5f);
    expected.Float(-std::numeric_limits<float>::infinity()).Byte(0xFF).Vector3(1, -2, 3.25f);
    expected.Units(std::u16string_view(name, 8));
    EXPECT_EQ(ours.Data(), expected.Data());
}

}  // namespace
