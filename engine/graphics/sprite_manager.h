#pragma once
// The owner of the sprite-sheet libraries (groups 0, 1 and 2) and of the live sprites that
// are built from them. Sprites may be created and deleted from the particle set-up thread
// as well as the main thread; the live list is guarded for that.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/graphics/sprite_library.h"

class CSprite;
class CSpriteFrame;

class CSpriteManager {
public:
    CSpriteManager();
    // Deletes the sprites still live; the groups keep their textures (see UnloadLibraryGroup).
    ~CSpriteManager();
    CSpriteManager(const CSpriteManager&) = delete;
    CSpriteManager& operator=(const CSpriteManager&) = delete;

    // Appends the sheet "<folder>\<fileName>" (the project folder, or the program folder when
    // asked, which is also where a sheet missing from the project is looked for) to the group.
    // False when the group is not 0..2 or the file cannot be opened in either place.
    bool LoadSprites(const char16_t* fileName, int32_t group, bool fromProgramFolder);

    CSprite* CreateEmptySprite();
    // A live sprite of the group's records of that id, in file order, up to the first record
    // without a texture; looping and flips from the record of frame 1. Null for a group
    // outside 0..2.
    CSprite* CreateSprite(int32_t group, int32_t spriteId);
    // The same, not live and owned by the caller: records without a texture give frames
    // without one, and looping and flips come from the group's first record.
    CSprite* CreateStandaloneSprite(int32_t group, int32_t spriteId);
    // As CreateSprite, into a sprite emptied first; its time goes back to 0. True when a frame was added.
    bool BuildSpriteFromLibrary(CSprite* sprite, int32_t group, int32_t spriteId);
    // A live copy (CSprite::CopyFrom); null for null.
    CSprite* CloneSprite(const CSprite* source);
    bool CopySprite(CSprite* destination, const CSprite* source);
    // A frame copied with CSpriteFrame::CopyFrom, holding a reference of each texture; null for null.
    CSpriteFrame* CloneFrame(const CSpriteFrame* source);
    // Destroys and deletes a live sprite; false (the sprite left alone) for any other.
    bool DeleteSprite(CSprite* sprite);
    bool DeleteStandaloneSprite(CSprite* sprite);
    void DeleteAllSprites();
    // Gives the group's textures back to the texture manager and empties its lists. Sprites
    // built from the group must be gone before.
    void UnloadLibraryGroup(int32_t group);

    // Null outside 0..2.
    CSpriteLibraryGroup* GetLibraryGroup(int32_t group);
    const CSpriteLibraryGroup* GetLibraryGroup(int32_t group) const;
    // The first record of the group with both numbers; null when there is none.
    const SpriteFrameRecord* FindFrameRecord(int32_t group, int32_t spriteId, int32_t frameNumber) const;
    size_t GetLiveSpriteCount() const;

private:
    CSprite* AddLive(CSprite* sprite);
    // Adds the frames of the group's records of that id; true when one was added.
    bool AddLibraryFrames(CSprite& sprite, const CSpriteLibraryGroup& group, int32_t spriteId, bool standalone) const;

    CSpriteLibraryGroup m_groups[kSpriteLibraryGroupCount];
    std::vector<CSprite*> m_liveSprites;
    mutable std::mutex m_liveLock;
};
