#pragma once
// The entity library file (".zve"): its templates in the layout of a file version, each followed
// by its thumbnail's pixels when it embeds one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/binary_writer.h"
#include "tests/support/model_info_writer.h"

namespace testsupport {

constexpr size_t kThumbnailBytes = 80 * 60 * 4;

struct EntityTemplateFields {
    int32_t id = 0;
    std::u16string name = u"Saucer";
    std::optional<int32_t> nameLength;  // the name's size unless set
    uint8_t embeddedThumbnail = 0;
    int32_t flags = 0;
    std::u16string modelFileName = u"saucer.x";
    std::u16string collisionMeshName = u"None";
    int32_t spareValue = 17;
    ModelInfoRecord body;
    std::array<float, 3> rotation{10, 20, 30};
    std::array<float, 3> scale{2, 3, 4};  // version 5 on
    int32_t spriteGroup = -1;
    int32_t spriteId = -1;
    std::vector<std::pair<int32_t, int32_t>> spriteReferences;  // version 9 on
    uint8_t thumbnailFill = 0x40;                               // every byte of the embedded thumbnail
};
BinaryWriter EntityTemplateRecord(int32_t version, const EntityTemplateFields& fields);

struct EntityFileFields {
    int32_t version = 9;
    std::string magic = "ZelvoraEnt000.001";
    std::vector<EntityTemplateFields> templates;
    std::optional<int32_t> templateCount;  // the list's size unless set
};
BinaryWriter EntityFile(const EntityFileFields& fields);

}  // namespace testsupport
