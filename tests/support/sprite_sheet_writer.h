#pragma once
// Sprite-sheet files (".pas") in the layout the sheet loader reads. Counts are written from
// the lists unless a test sets its own, and a name may carry a stored length of its own,
// so that a damaged sheet is one field away.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"

namespace testsupport {

struct SheetName {
    SheetName(std::u16string name) : text(std::move(name)) {}
    // A stored length of its own; the text is written whatever it says.
    SheetName(std::u16string name, int32_t storedLength) : text(std::move(name)), length(storedLength) {}

    std::u16string text;
    std::optional<int32_t> length;  // the text's size unless set
};

struct SheetFrameRecord {
    int32_t recordNumber = 0;
    int32_t spriteId = 0;
    int32_t textureIndex = 0;
    int32_t maskIndex = -1;
    int32_t frameNumber = 1;
    int32_t x = 0, y = 0, width = 1, height = 1;
    int32_t maskX = 0, maskY = 0, maskWidth = 0, maskHeight = 0;
    float duration = 0.1f;
    uint8_t flags = 0;
};

struct SpriteSheet {
    std::vector<SheetName> textures;
    std::vector<SheetName> masks;
    std::vector<SheetFrameRecord> records;
    std::optional<int32_t> textureCount;
    std::optional<int32_t> maskCount;
    // Bytes cut off the end of the file.
    size_t cutBytes = 0;

    std::vector<uint8_t> Bytes() const;
};

}  // namespace testsupport
