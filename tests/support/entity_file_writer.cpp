/*
 * Writes an entity library: a header, a template count and then the templates one after another.
 * EntityFile passes its own version to EntityTemplateRecord, so the templates share the layout the
 * header announces. Both counts and name lengths can be overridden to disagree with the data that
 * follows.
 */
#include "tests/support/entity_file_writer.h"

namespace testsupport {

namespace {

constexpr int32_t kScaleVersion = 5;
constexpr int32_t kSpriteReferenceVersion = 9;

}  // namespace

BinaryWriter EntityTemplateRecord(int32_t version, const EntityTemplateFields& fields) {
    BinaryWriter out;
    out.Int32(fields.id);
    // An override changes only the stored length: with nameLength 100, "Saucer" is still written
    // as its six units.
    out.Int32(fields.nameLength.value_or(static_cast<int32_t>(fields.name.size()))).Units(fields.name);
    out.Byte(fields.embeddedThumbnail).Int32(fields.flags);
    out.CountedString(fields.modelFileName).CountedString(fields.collisionMeshName).Int32(fields.spareValue);
    WriteModelInfo(out, fields.body);
    out.Vector3(fields.rotation[0], fields.rotation[1], fields.rotation[2]);
    if (version >= kScaleVersion) out.Vector3(fields.scale[0], fields.scale[1], fields.scale[2]);
    out.Int32(fields.spriteGroup).Int32(fields.spriteId);
    // Below version 9 the list is dropped without a count, and only the single group and id above
    // are stored.
    if (version >= kSpriteReferenceVersion) {
        out.Int32(static_cast<int32_t>(fields.spriteReferences.size()));
        for (const auto& [group, id] : fields.spriteReferences) out.Int32(group).Int32(id);
    }
    // Any nonzero flag is stored as given and adds 80 * 60 * 4 = 19200 bytes; with 0 the next
    // template follows at once.
    if (fields.embeddedThumbnail != 0) out.Bytes(std::vector<uint8_t>(kThumbnailBytes, fields.thumbnailFill));
    return out;
}

BinaryWriter EntityFile(const EntityFileFields& fields) {
    BinaryWriter out;
    out.Header(fields.magic, fields.version);
    out.Int32(fields.templateCount.value_or(static_cast<int32_t>(fields.templates.size())));
    for (const EntityTemplateFields& entityTemplate : fields.templates) {
        out.Bytes(EntityTemplateRecord(fields.version, entityTemplate).Data());
    }
    return out;
}

}  // namespace testsupport
