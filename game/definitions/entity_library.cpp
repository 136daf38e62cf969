/*
 * Reads a project's entity templates into a store and answers lookups by id or position. Load
 * appends each record with its thumbnail, taken from embedded pixels or from the template's
 * sprite, and remembers the path and version. Both are needed later: when a lookup asks for the
 * body of a template that has none, LoadTemplateBody opens the file again and reads just that
 * part. Lookups by id go through FindPosition, which first checks the id against m_nextId.
 */
#include "game/definitions/entity_library.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "basics/data/data_file.h"
#include "basics/logging.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/graphics/texture_manager.h"
#include "platform/gfx/device/rect.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

namespace {

// The id after the highest one read; the largest id leaves no id after it, so it stays.
int32_t NextIdAfter(int32_t id) { return id < INT32_MAX ? id + 1 : INT32_MAX; }

constexpr int32_t kThumbnailBitsPerPixel = 32;
constexpr int32_t kProgressSteps = 20;
// A template record holds far more than its id.
constexpr size_t kMinTemplateBytes = 4;
// Comes to 80 * 60 * 4 = 19200 bytes.
constexpr size_t kThumbnailBytes = size_t{kThumbnailWidth} * kThumbnailHeight * kThumbnailBitsPerPixel / 8;
// The start of the next template, asked for while the thumbnail before it is passed over.
constexpr size_t kNextTemplateBytes = 1024;

}  // namespace

int32_t CEntityLibrary::Load(const std::u16string& path, const ProgressStep& step) {
    m_filePath = path;
    CDataFile file;
    // An unreadable file or an empty path gives 0, and one that was read but refused gives
    // kEntityFileNotValid; the templates already held stay.
    if (!file.Open(path, DataFileKind::EntityLibrary)) return file.CouldNotRead() || path.empty() ? 0 : kEntityFileNotValid;
    CBinaryReader& in = file.Body();
    int32_t count = 0;
    in.ReadCount(count, kMinTemplateBytes);
    m_entries.Reserve(static_cast<size_t>(count));
    // At least 1, so that the remainder below never divides by 0. 100 templates give a stride of 5
    // and 20 steps, 45 a stride of 2 and 23 steps, and 7 a stride of 1 and 7 steps.
    const int32_t stride = std::max(count / kProgressSteps, 1);
    for (int32_t i = 0; i < count && in.BeginRecord(); ++i) {
        if (i % stride == 0 && step) step();
        in.NameRecord("template", static_cast<size_t>(i));
        CSpriteFrame* thumbnail = nullptr;
        EntityTemplate& entityTemplate = AddTemplate(&thumbnail);
        entityTemplate.Load(in, file.Version());
        if (entityTemplate.HasEmbeddedThumbnail()) in.PrefetchAhead(kThumbnailBytes, kNextTemplateBytes);
        ReadThumbnail(in, file.ShareBytes(), entityTemplate, *thumbnail);
        // Ids can come in any order: 3, 7, 5 in a new library take m_nextId to 4, then 8, where it
        // stays.
        if (entityTemplate.m_id >= m_nextId) m_nextId = NextIdAfter(entityTemplate.m_id);
    }
    m_fileVersion = file.Version();
    return m_fileVersion;
}

// Leaves m_nextId alone, so a template that the caller itself gives an id from there upwards is
// not found by id.
EntityTemplate& CEntityLibrary::AddTemplate(CSpriteFrame** thumbnail) {
    Entry& entry = m_entries.Emplace();
    if (thumbnail) *thumbnail = &entry.thumbnail;
    ++m_count;
    return entry.entityTemplate;
}

void CEntityLibrary::Clear() {
    m_toldMissing.clear();
    // Textures are released while the entries that own the frames still exist.
    for (Entry* entry : m_entries) entry->thumbnail.ReleaseTextures();
    m_entries.Clear();
    m_count = 0;
}

// The pixels are read whether or not a texture could be made, so that the next template is
// read from its own place.
void CEntityLibrary::ReadThumbnail(CBinaryReader& file, const std::shared_ptr<const void>& fileBytes,
                                   const EntityTemplate& entityTemplate, CSpriteFrame& thumbnail) {
    // Without embedded pixels the record has nothing to read here, so the sprite path leaves the
    // reader alone.
    if (!entityTemplate.HasEmbeddedThumbnail()) {
        ThumbnailFromSprite(entityTemplate, thumbnail);
        return;
    }
    CTexture* texture = g_pTextureManager
                            ? g_pTextureManager->CreateTextureOnFirstUse(entityTemplate.m_name, kThumbnailWidth,
                                                                         kThumbnailHeight, kThumbnailBitsPerPixel)
                            : nullptr;
    thumbnail.SetSourceRect(0, kThumbnailWidth, 0, kThumbnailHeight);
    if (texture) thumbnail.AdoptTexture(texture);
    thumbnail.ReadTextureData(file, fileBytes);
}

// The template's sprite's first frame, shrunk to fit the thumbnail but never enlarged.
void CEntityLibrary::ThumbnailFromSprite(const EntityTemplate& entityTemplate, CSpriteFrame& thumbnail) {
    if (!g_pSpriteManager) return;
    CSprite* sprite = g_pSpriteManager->CreateSprite(entityTemplate.m_spriteGroup, entityTemplate.m_spriteId);
    if (!sprite) return;
    // The sprite is made only for this frame, which has to be copied before the sprite is deleted.
    thumbnail.CopyFrom(sprite->GetFrame(1));
    g_pSpriteManager->DeleteSprite(sprite);
    const int32_t width = gfx::RectWidth(thumbnail.GetSourceRect());
    const int32_t height = gfx::RectHeight(thumbnail.GetSourceRect());
    // An empty frame has nothing to fit.
    if (width <= 0 || height <= 0) return;
    // Width and height scale separately, so proportions can change: a 160 by 60 frame gets 0.5 and
    // 1.
    thumbnail.SetScale(std::min(static_cast<float>(kThumbnailWidth) / static_cast<float>(width), 1.0f),
                       std::min(static_cast<float>(kThumbnailHeight) / static_cast<float>(height), 1.0f));
}

int32_t CEntityLibrary::FindPosition(int32_t id) const {
    // Turns away ids outside the loaded range without the linear search below.
    if (id < 0 || id >= m_nextId) return -1;
    for (size_t i = 0; i < m_entries.Size(); ++i) {
        if (m_entries[i].entityTemplate.m_id == id) return static_cast<int32_t>(i);
    }
    return -1;
}

EntityTemplate& CEntityLibrary::GetTemplate(int32_t id) {
    const int32_t position = FindPosition(id);
    if (position >= 0) return GetTemplateAt(position, true);
    // An id of none is negative; one the library lacks is told once, with the file it came from.
    if (id >= 0 && m_toldMissing.insert(id).second) {
        LogSystemMessage("Error: Entity template %d is not in the entity library; the default template is used. (%s)\n",
                         id, os::Utf16ToUtf8(os::PrintableName(m_filePath)).c_str());
    }
    // Failed lookups share this one object, so a change made through the reference shows in later
    // ones too.
    return m_defaultTemplate;
}

EntityTemplate& CEntityLibrary::GetTemplateAt(int32_t index, bool loadBody) {
    // The bound is the size of the store, not m_count, which ResetCounters can set to 0 while
    // entries remain.
    if (index < 0 || index >= GetTemplateCount()) return m_defaultTemplate;
    EntityTemplate& entityTemplate = m_entries[static_cast<size_t>(index)].entityTemplate;
    if (loadBody) LoadTemplateBody(entityTemplate);
    return entityTemplate;
}

CSpriteFrame* CEntityLibrary::GetThumbnail(int32_t id) {
    const int32_t position = FindPosition(id);
    // The address holds until Clear, as entries do not move.
    return position < 0 ? nullptr : &m_entries[static_cast<size_t>(position)].thumbnail;
}

int32_t CEntityLibrary::FindFirstFlaggedTemplate() const {
    for (const Entry* entry : m_entries) {
        if (entry->entityTemplate.m_flags & kBulletTemplateFlag) return entry->entityTemplate.m_id;
    }
    return -1;
}

void CEntityLibrary::LoadTemplateBody(EntityTemplate& entityTemplate) const {
    if (entityTemplate.m_modelInfo) return;
    CDataFile file;
    // When the file no longer opens, the template stays without a body, and GetTemplate still
    // returns it.
    if (!file.Open(m_filePath, DataFileKind::EntityLibrary)) return;
    entityTemplate.LoadBody(file.Body(), m_fileVersion);
}
