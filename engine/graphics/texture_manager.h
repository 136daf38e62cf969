#pragma once
// The one owner of every CTexture record: records are shared by name (compared ignoring
// case) and counted, get ids from 5000 upwards, are reused once free and never removed
// while the manager lives. Also drops and reloads textures across a lost device.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "basics/block_store.h"
#include "engine/graphics/texture.h"

namespace gfx {
class CubeTexture;
class Texture;
}  // namespace gfx

// Renames an old built-in texture file name in place (at most capacity - 1 units).
using LegacyTextureNameHook = void (*)(char16_t* fileName, size_t capacity);

class CTextureManager {
public:
    CTextureManager() = default;
    // Deletes the records, releasing any device object a user left behind.
    ~CTextureManager();
    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;

    // A record of that name gains a reference; otherwise a free record loads the file (from
    // the asset folders, or from the path itself). Null on failure, which the error log hears of.
    CTexture* CreateFromFile(const char16_t* name, bool mipmaps, bool fromPath);
    // A record of that name gains a reference, even one whose creation failed; otherwise a
    // free record is created empty. Null on failure.
    CTexture* CreateTexture(const char16_t* name, int32_t width, int32_t height, bool systemMemory, int32_t bitsPerPixel);
    // The same in the managed pool, a new record's device texture made on its first use.
    CTexture* CreateTextureOnFirstUse(const char16_t* name, int32_t width, int32_t height, int32_t bitsPerPixel);
    CTexture* CreateCubeFromFile(const char16_t* name);
    // The record holding that device object gains a reference; otherwise a free record takes
    // over the caller's reference, unmanaged.
    CTexture* CreateFromD3DTexture(gfx::Texture* texture);
    CTexture* CreateFromD3DCubeTexture(gfx::CubeTexture* texture);
    // The record holding the same device object (normally record itself) gains a reference
    // and takes record's name. Null when record holds nothing.
    CTexture* DuplicateTexture(CTexture* record);
    // False for null or a record this manager does not hold.
    bool ReleaseTexture(CTexture* record);

    // Releases the default-pool textures, which cannot outlive the device.
    void OnLostDevice();
    // Reloads nothing: the loss pass releases only default-pool textures, which no file
    // holds and whose owners make them again.
    void OnResetDevice();

    // Null means no renaming.
    void SetLegacyNameHook(LegacyTextureNameHook hook) { m_legacyNameHook = hook; }
    // For loaders of names stored by older projects, before they ask for the texture.
    void UpdateLegacyName(char16_t* fileName, size_t capacity) const;

    size_t GetRecordCount() const { return m_records.size(); }
    // Null for an entry that never received a record or beyond the end.
    CTexture* GetRecord(size_t index) const { return index < m_records.size() ? m_records[index] : nullptr; }

private:
    CTexture* FindByName(const char16_t* name) const;
    // The record holding either device object given.
    CTexture* FindByObject(gfx::Texture* texture, gfx::CubeTexture* cubeTexture) const;
    CTexture* TakeFreeRecord();
    // A record of that name gains a reference; otherwise create makes a free record's texture.
    template <typename Create>
    CTexture* CreateEmpty(const char16_t* name, const Create& create);
    // One reference and the next texture id, for a record that received its texture.
    CTexture* Register(CTexture* record);
    CTexture* Wrap(gfx::Texture* texture, gfx::CubeTexture* cubeTexture);
    // After the record may have been given a new name.
    void IndexName(CTexture* record);
    // Before a release that takes the record's name: its entry is passed over from then on
    // without a look at the record.
    void UnindexName(const CTexture* record);
    // Room for one more entry, the entries of records renamed since dropped.
    void GrowNameIndex();
    // Where the search for a key starts.
    size_t NameIndexHome(uint32_t key) const { return (key * 2654435769u) >> (32 - m_nameIndexBits); }

    struct NameEntry {
        uint32_t key = 0;
        bool named = false;
        CTexture* record = nullptr;
    };
    // Whether the entry's record still has the name it was indexed under.
    static bool IsCurrent(const NameEntry& entry) { return entry.named && entry.record->m_nameKey == entry.key; }

    // The records themselves, a few to a block; m_records holds them by slot.
    BlockStore<CTexture> m_recordStore;
    std::deque<CTexture*> m_records;
    // Records by the key of a name they were given, each searched from its key's home on to the
    // first unused entry. An entry whose record was released or renamed since is passed over, and
    // the next record indexed on its way takes it.
    std::vector<NameEntry> m_byNameKey;
    uint32_t m_nameIndexBits = 0;
    size_t m_nameEntriesUsed = 0;
    // Every record before this one is in use.
    size_t m_firstMaybeFree = 0;
    int32_t m_nextTextureId = 5000;
    LegacyTextureNameHook m_legacyNameHook = nullptr;
};
