/*
 * Builds sprites from the frame records of the library groups and keeps a list of the live ones.
 * AddLibraryFrames does the building, turning the texture indexes of matching records into
 * pointers, and AddLive enters the finished sprite in m_liveSprites. DeleteSprite accepts only
 * sprites in that list, while standalone ones belong to the caller. m_liveLock guards the list
 * alone, not the groups or what is inside a sprite.
 */
#include "engine/graphics/sprite_manager.h"

#include <algorithm>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture_manager.h"

namespace {

// Room set aside to spare reallocations, not a limit: the list still grows beyond it.
constexpr size_t kLiveSpriteReserve = 8000;

CTexture* EntryAt(const std::deque<CTexture*>& list, int32_t index) {
    // The sign is tested before the cast, so -1 gives null instead of a huge index.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
}

void ApplyFlags(CSprite& sprite, uint8_t flags) {
    sprite.SetLooping((flags & kSpriteFlagLooping) != 0);
    sprite.SetFlip((flags & kSpriteFlagFlipX) != 0, (flags & kSpriteFlagFlipY) != 0);
}

}  // namespace

CSpriteManager::CSpriteManager() { m_liveSprites.reserve(kLiveSpriteReserve); }

CSpriteManager::~CSpriteManager() { DeleteAllSprites(); }

CSpriteLibraryGroup* CSpriteManager::GetLibraryGroup(int32_t group) {
    return group >= 0 && group < kSpriteLibraryGroupCount ? &m_groups[group] : nullptr;
}

const CSpriteLibraryGroup* CSpriteManager::GetLibraryGroup(int32_t group) const {
    return group >= 0 && group < kSpriteLibraryGroupCount ? &m_groups[group] : nullptr;
}

CSprite* CSpriteManager::AddLive(CSprite* sprite) {
    const std::lock_guard<std::mutex> lock(m_liveLock);
    m_liveSprites.push_back(sprite);
    return sprite;
}

CSprite* CSpriteManager::CreateEmptySprite() { return AddLive(new CSprite); }

bool CSpriteManager::AddLibraryFrames(CSprite& sprite, const CSpriteLibraryGroup& group, int32_t spriteId,
                                      bool standalone) const {
    bool added = false;
    for (const SpriteFrameRecord& record : group.records) {
        if (record.spriteId != spriteId) continue;
        // Ends the sprite instead of skipping the record. Matching records with textures 4, 5, -1,
        // 6 give two frames; a standalone sprite gets all four, the third with a null texture.
        if (!standalone && record.textureIndex == kSpriteNoTexture) break;
        sprite.AddFrame(record, EntryAt(group.textures, record.textureIndex), EntryAt(group.maskTextures, record.maskIndex));
        added = true;
        // When no record of frame 1 is reached, the sprite keeps the looping and flips it had.
        if (!standalone && record.frameNumber == 1) ApplyFlags(sprite, record.flags);
    }
    if (standalone && !group.records.empty()) ApplyFlags(sprite, group.records.front().flags);
    return added;
}

CSprite* CSpriteManager::CreateSprite(int32_t group, int32_t spriteId) {
    const CSpriteLibraryGroup* library = GetLibraryGroup(group);
    if (library == nullptr) return nullptr;
    auto* sprite = new CSprite;
    sprite->SetLibrary(group, spriteId);
    AddLibraryFrames(*sprite, *library, spriteId, false);
    // Listed only once its frames are in, so DeleteAllSprites on another thread cannot meet it
    // half built.
    return AddLive(sprite);
}

CSprite* CSpriteManager::CreateStandaloneSprite(int32_t group, int32_t spriteId) {
    const CSpriteLibraryGroup* library = GetLibraryGroup(group);
    if (library == nullptr) return nullptr;
    auto* sprite = new CSprite;
    sprite->SetLibrary(group, spriteId);
    AddLibraryFrames(*sprite, *library, spriteId, true);
    return sprite;
}

bool CSpriteManager::BuildSpriteFromLibrary(CSprite* sprite, int32_t group, int32_t spriteId) {
    const CSpriteLibraryGroup* library = GetLibraryGroup(group);
    // Checked before anything is cleared, so a bad group leaves the sprite as it was. A valid
    // group without that id leaves it empty and returns false.
    if (sprite == nullptr || library == nullptr) return false;
    sprite->ClearFrames();
    sprite->SetLibrary(group, spriteId);
    const bool added = AddLibraryFrames(*sprite, *library, spriteId, false);
    sprite->SetAnimationTime(0.0f);
    return added;
}

CSprite* CSpriteManager::CloneSprite(const CSprite* source) {
    if (source == nullptr) return nullptr;
    auto* sprite = new CSprite;
    sprite->CopyFrom(source);
    return AddLive(sprite);
}

bool CSpriteManager::CopySprite(CSprite* destination, const CSprite* source) {
    if (destination == nullptr || source == nullptr) return false;
    return destination->CopyFrom(source);
}

CSpriteFrame* CSpriteManager::CloneFrame(const CSpriteFrame* source) {
    if (source == nullptr) return nullptr;
    // The copy is not tracked by the manager; the caller has to delete it.
    auto* frame = new CSpriteFrame;
    frame->CopyFrom(source);
    return frame;
}

bool CSpriteManager::DeleteSprite(CSprite* sprite) {
    {
        const std::lock_guard<std::mutex> lock(m_liveLock);
        // The pointer is only compared, not followed, until it is found. Since it is erased under
        // the lock, only one of two threads deleting the same sprite goes on to destroy it.
        const auto found = std::find(m_liveSprites.begin(), m_liveSprites.end(), sprite);
        if (sprite == nullptr || found == m_liveSprites.end()) return false;
        m_liveSprites.erase(found);
    }
    sprite->Destroy();
    delete sprite;
    return true;
}

// Does not look at the live list. A live sprite passed here would stay listed and be deleted again
// by DeleteAllSprites.
bool CSpriteManager::DeleteStandaloneSprite(CSprite* sprite) {
    if (sprite == nullptr) return false;
    sprite->Destroy();
    delete sprite;
    return true;
}

void CSpriteManager::DeleteAllSprites() {
    std::vector<CSprite*> sprites;
    {
        const std::lock_guard<std::mutex> lock(m_liveLock);
        // The list is taken out under the lock and the sprites destroyed after it is let go; one
        // added meanwhile goes into the new list and survives.
        sprites.swap(m_liveSprites);
        // The swap leaves a vector without capacity, so the room is set aside again.
        m_liveSprites.reserve(kLiveSpriteReserve);
    }
    for (CSprite* sprite : sprites) {
        sprite->Destroy();
        delete sprite;
    }
}

void CSpriteManager::UnloadLibraryGroup(int32_t group) {
    CSpriteLibraryGroup* library = GetLibraryGroup(group);
    if (library == nullptr) return;
    for (std::deque<CTexture*>* list : {&library->textures, &library->maskTextures}) {
        for (CTexture* texture : *list) {
            if (texture && g_pTextureManager) g_pTextureManager->ReleaseTexture(texture);
        }
        list->clear();
    }
    // Records refer to textures by index, so they must go together with the lists.
    library->records.clear();
}

const SpriteFrameRecord* CSpriteManager::FindFrameRecord(int32_t group, int32_t spriteId, int32_t frameNumber) const {
    const CSpriteLibraryGroup* library = GetLibraryGroup(group);
    if (library == nullptr) return nullptr;
    for (const SpriteFrameRecord& record : library->records) {
        // The pointer leads into the group's deque: records appended at the end leave it valid,
        // but UnloadLibraryGroup does not.
        if (record.spriteId == spriteId && record.frameNumber == frameNumber) return &record;
    }
    return nullptr;
}

size_t CSpriteManager::GetLiveSpriteCount() const {
    const std::lock_guard<std::mutex> lock(m_liveLock);
    return m_liveSprites.size();
}
