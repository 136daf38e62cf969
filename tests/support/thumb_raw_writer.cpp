/*
 * Writes thumbnail records back to back, with no header or count, each picture filled with a
 * single colour. A record takes 256 + 8 + 16384 = 16648 bytes, which is kThumbRecordBytes.
 */
#include "tests/support/thumb_raw_writer.h"

#include "tests/support/binary_writer.h"

namespace testsupport {

namespace {

constexpr size_t kNameUnits = 128;
constexpr size_t kPixels = 64 * 64;

}  // namespace

std::vector<uint8_t> ThumbRawBytes(const std::vector<ThumbRecord>& records) {
    BinaryWriter writer;
    for (const ThumbRecord& record : records) {
        writer.FixedName(record.name, kNameUnits);
        // Low half first: 0x0000000100000002 is stored as 2, then 1.
        writer.UInt32(static_cast<uint32_t>(record.fileTime)).UInt32(static_cast<uint32_t>(record.fileTime >> 32));
        for (size_t i = 0; i < kPixels; ++i) writer.UInt32(record.colour);
    }
    return writer.Data();
}

}  // namespace testsupport
