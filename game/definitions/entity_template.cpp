/*
 * Reads one template record: names and flags, the model body, then rotation, scale and sprite
 * references. The body's position is noted on the way, so that LoadBody can later fetch that part
 * alone from a newly opened file while the other fields stay as they are. Both paths build the
 * body through ReadBody and only then hand it the model file name.
 */
#include "game/definitions/entity_template.h"

#include <cmath>

#include "basics/data/binary_reader.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/models/legacy_asset_names.h"
#include "platform/os/text.h"

namespace {

constexpr int32_t kScaleVersion = 5;
constexpr int32_t kSpriteReferenceVersion = 9;
constexpr int32_t kTemplateRecordKind = 1;
constexpr float kLargestAngle = 360.0f;
// Each stored sprite reference is a group and an id.
constexpr size_t kSpriteReferenceBytes = 8;

// One bad component refuses the whole rotation; 360 and -360 themselves pass.
bool OutOfRange(const CVector3& rotation) {
    // NaN counts as out of range too.
    return !(std::fabs(rotation.x) <= kLargestAngle && std::fabs(rotation.y) <= kLargestAngle &&
             std::fabs(rotation.z) <= kLargestAngle);
}

}  // namespace

EntityTemplate::EntityTemplate() = default;

void EntityTemplate::Load(CBinaryReader& file, int32_t version) {
    file.ReadInt32(m_id);
    // A count the field cannot take reads no units: the record goes on right after it.
    file.ReadCountedString(m_name, StringCountRule::Refuse);
    file.ReadByte(m_embeddedThumbnail);
    file.ReadInt32(m_flags);
    file.ReadCountedString(m_modelFileName, StringCountRule::RefuseButEmptyOnZero);
    file.ReadCountedString(m_collisionMeshName, StringCountRule::RefuseButEmptyOnZero);
    file.ReadInt32(m_spareValue);
    m_bodyOffset = file.Position();
    ReadBody(file, version);
    file.ReadVector3(m_rotation);
    if (OutOfRange(m_rotation)) {
        file.ReportDamage(os::FormatNarrow("a rotation of (%g, %g, %g) degrees, past 360; no rotation is used",
                                           m_rotation.x, m_rotation.y, m_rotation.z));
        m_rotation = CVector3(0, 0, 0);
    }
    // Older records hold no scale, so m_scale keeps its value and the sprite group comes next.
    if (version >= kScaleVersion) file.ReadVector3(m_scale);
    file.ReadInt32(m_spriteGroup);
    file.ReadInt32(m_spriteId);
    // The name was read before the body but is handed over only now, because ReadBody makes the
    // model info anew. It is updated in the stored field, so LoadBody later passes on the updated
    // name.
    if (m_modelFileName[0] != u'\0') {
        UpdateLegacyModelName(m_modelFileName, kTemplateFileNameUnits);
        m_modelInfo->SetModelFileName(m_modelFileName);
    }
    if (version >= kSpriteReferenceVersion) ReadSpriteReferences(file);
}

void EntityTemplate::LoadBody(CBinaryReader& file, int32_t version) {
    if (m_modelInfo) return;
    // The body must lie at or ahead of the reader's position; testing that first keeps the
    // subtraction from going below zero.
    if (m_bodyOffset < file.Position() || !file.Skip(m_bodyOffset - file.Position())) return;
    ReadBody(file, version);
    if (m_modelFileName[0] != u'\0') m_modelInfo->SetModelFileName(m_modelFileName);
}

void EntityTemplate::ReadBody(CBinaryReader& file, int32_t version) {
    m_modelInfo.emplace(-1).Load(file, version, kTemplateRecordKind);
}

void EntityTemplate::ReadSpriteReferences(CBinaryReader& file) {
    int32_t count = 0;
    file.ReadCount(count, kSpriteReferenceBytes);
    // Replaces the references of an earlier load rather than adding to them.
    m_spriteReferences.assign(static_cast<size_t>(count), TemplateSpriteReference{});
    for (TemplateSpriteReference& reference : m_spriteReferences) {
        file.ReadInt32(reference.group);
        file.ReadInt32(reference.spriteId);
        // Without a sprite manager the two numbers are still read, so the reader ends up in the
        // right place.
        if (g_pSpriteManager) reference.sprite = g_pSpriteManager->CreateSprite(reference.group, reference.spriteId);
    }
}
