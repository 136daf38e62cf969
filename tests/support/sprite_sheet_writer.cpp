/*
 * Serialises a sprite sheet from its lists: signature, both counts, texture names, mask names,
 * then the frame records. The record count is not stored. Overridden counts and lengths change
 * just the number written, and the cut is applied last, to the finished bytes, so it can fall
 * anywhere in the layout.
 */
#include "tests/support/sprite_sheet_writer.h"

#include <algorithm>

namespace testsupport {

namespace {

void WriteName(BinaryWriter& writer, const SheetName& name) {
    writer.Int32(name.length.value_or(static_cast<int32_t>(name.text.size())));
    writer.Units(name.text);
}

void WriteRecord(BinaryWriter& writer, const SheetFrameRecord& record) {
    // The order of this list is the order of the integers in the record.
    for (int32_t field : {record.recordNumber, record.spriteId, record.textureIndex, record.maskIndex, record.frameNumber,
                          record.x, record.y, record.width, record.height, record.maskX, record.maskY, record.maskWidth,
                          record.maskHeight}) {
        writer.Int32(field);
    }
    writer.Float(record.duration);
    writer.Byte(record.flags);
}

}  // namespace

std::vector<uint8_t> SpriteSheet::Bytes() const {
    BinaryWriter writer;
    writer.Bytes("SPRITESHEET001");
    writer.Int32(textureCount.value_or(static_cast<int32_t>(textures.size())));
    writer.Int32(maskCount.value_or(static_cast<int32_t>(masks.size())));
    for (const SheetName& name : textures) WriteName(writer, name);
    for (const SheetName& name : masks) WriteName(writer, name);
    for (const SheetFrameRecord& record : records) WriteRecord(writer, record);
    std::vector<uint8_t> bytes = writer.Data();
    // The cut is limited to the size, since the unsigned subtraction would otherwise wrap: cutting
    // 500 bytes from a 100-byte sheet leaves it empty.
    bytes.resize(bytes.size() - std::min(cutBytes, bytes.size()));
    return bytes;
}

}  // namespace testsupport
