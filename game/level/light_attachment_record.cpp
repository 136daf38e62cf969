/*
 * Advances the reader by eight bytes for a version 20 map, by twelve from version 21, and by none
 * for older maps.
 */
#include "game/level/light_attachment_record.h"

#include "basics/data/binary_reader.h"

namespace {

constexpr int32_t kAttachmentVersion = 20;
constexpr int32_t kOptionVersion = 21;

}  // namespace

void LightAttachmentRecord::Load(CBinaryReader& file, int32_t mapVersion) {
    if (mapVersion >= kAttachmentVersion) {
        file.ReadInt32(attachedUid);
        file.ReadInt32(tagIndex);
    }
    if (mapVersion >= kOptionVersion) file.ReadInt32(option);
}
