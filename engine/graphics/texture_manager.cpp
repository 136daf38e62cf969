#include "engine/graphics/texture_manager.h"

#include <algorithm>

#include "basics/basics_globals.h"
#include "basics/error_log.h"
#include "basics/logging.h"
#include "platform/gfx/resources/texture.h"
#include "platform/os/case_fold.h"
#include "platform/os/printable_name.h"

namespace {

// The device passes look no further than this.
constexpr size_t kDevicePassRecords = 1024;

bool SameNameIgnoringCase(const char16_t* a, const char16_t* b) {
    for (; *a != u'\0' && *b != u'\0'; ++a, ++b) {
        if (os::ToLowerSimple(*a) != os::ToLowerSimple(*b)) return false;
    }
    return *a == *b;
}

bool IsDefaultPool(gfx::Texture* texture) {
    gfx::SurfaceDesc desc;
    return os::Succeeded(texture->GetLevelDesc(0, &desc)) && desc.pool == gfx::Pool::Default;
}

}  // namespace

CTextureManager::~CTextureManager() {
    for (CTexture* record : m_records) {
        if (record == nullptr) continue;
        gfx::ReleaseAndClear(record->m_texture);
        gfx::ReleaseAndClear(record->m_cubeTexture);
    }
}

CTexture* CTextureManager::FindByName(const char16_t* name) const {
    // Released and wrapped records lose their names without being indexed.
    if (name[0] == u'\0') {
        for (CTexture* record : m_records) {
            if (record && record->m_name[0] == u'\0') return record;
        }
        return nullptr;
    }
    if (m_byNameKey.empty()) return nullptr;
    const uint32_t key = TextureNameKey(name);
    const size_t mask = m_byNameKey.size() - 1;
    // The first record that has the name, as a walk over all of them would find it.
    CTexture* first = nullptr;
    for (size_t i = NameIndexHome(key); m_byNameKey[i].record != nullptr; i = (i + 1) & mask) {
        const NameEntry& entry = m_byNameKey[i];
        if (!entry.named || entry.key != key) continue;
        CTexture* record = entry.record;
        if (record->m_nameKey != key || !SameNameIgnoringCase(record->m_name, name)) continue;
        if (!first || record->m_slot < first->m_slot) first = record;
    }
    return first;
}

void CTextureManager::IndexName(CTexture* record) {
    if ((m_nameEntriesUsed + 1) * 2 > m_byNameKey.size()) GrowNameIndex();
    const uint32_t key = record->m_nameKey;
    const size_t mask = m_byNameKey.size() - 1;
    NameEntry* passedOver = nullptr;
    size_t i = NameIndexHome(key);
    for (; m_byNameKey[i].record != nullptr; i = (i + 1) & mask) {
        NameEntry& entry = m_byNameKey[i];
        if (entry.named && entry.key == key && entry.record == record) return;
        // Records of other keys are left unread: their stale entries go when the table grows.
        if (!passedOver && (!entry.named || (entry.key == key && !IsCurrent(entry)))) passedOver = &entry;
    }
    // Taking an entry in use keeps every search that passes it going on as before.
    NameEntry& taken = passedOver ? *passedOver : m_byNameKey[i];
    if (!passedOver) ++m_nameEntriesUsed;
    taken = {key, true, record};
}

void CTextureManager::UnindexName(const CTexture* record) {
    if (m_byNameKey.empty()) return;
    const size_t mask = m_byNameKey.size() - 1;
    for (size_t i = NameIndexHome(record->m_nameKey); m_byNameKey[i].record != nullptr; i = (i + 1) & mask) {
        NameEntry& entry = m_byNameKey[i];
        if (entry.record == record && entry.key == record->m_nameKey) entry.named = false;
    }
}

void CTextureManager::GrowNameIndex() {
    std::vector<NameEntry> kept;
    for (const NameEntry& entry : m_byNameKey) {
        if (entry.record != nullptr && IsCurrent(entry)) kept.push_back(entry);
    }
    // At most a quarter full after the growth, so that searches stay short.
    uint32_t bits = 4;
    while ((size_t{1} << bits) < (kept.size() + 1) * 4) ++bits;
    m_nameIndexBits = bits;
    m_byNameKey.assign(size_t{1} << bits, NameEntry{});
    m_nameEntriesUsed = kept.size();
    const size_t mask = m_byNameKey.size() - 1;
    for (const NameEntry& entry : kept) {
        size_t i = NameIndexHome(entry.key);
        while (m_byNameKey[i].record != nullptr) i = (i + 1) & mask;
        m_byNameKey[i] = entry;
    }
}

// A record still held by users is not free even when a lost device took its texture:
// handing it to a second owner would mix two textures under one count.
CTexture* CTextureManager::TakeFreeRecord() {
    for (size_t i = m_firstMaybeFree; i < m_records.size(); ++i) {
        CTexture*& record = m_records[i];
        if (record == nullptr) {
            record = &m_recordStore.Emplace();
            record->m_slot = i;
        }
        if (record->IsEmpty() && record->m_refCount == 0) {
            m_firstMaybeFree = i;
            return record;
        }
    }
    m_firstMaybeFree = m_records.size();
    m_records.push_back(&m_recordStore.Emplace());
    m_records.back()->m_slot = m_firstMaybeFree;
    return m_records.back();
}

CTexture* CTextureManager::Register(CTexture* record) {
    ++record->m_refCount;
    record->m_textureId = m_nextTextureId++;
    return record;
}

CTexture* CTextureManager::CreateFromFile(const char16_t* name, bool mipmaps, bool fromPath) {
    if (name == nullptr) return nullptr;
    if (CTexture* found = FindByName(name)) {
        found->AddRef();
        return found;
    }
    CTexture* record = TakeFreeRecord();
    const bool loaded = fromPath ? record->LoadFromPath(name, mipmaps) : record->Load(name, mipmaps);
    IndexName(record);
    if (!loaded) {
        if (g_pErrorLog) g_pErrorLog->LogError(u"CTexture::Create failed to load texture %s.", os::PrintableName(name).c_str());
        return nullptr;
    }
    return Register(record);
}

CTexture* CTextureManager::CreateTexture(const char16_t* name, int32_t width, int32_t height, bool systemMemory,
                                         int32_t bitsPerPixel) {
    return CreateEmpty(name, [&](CTexture& record) {
        return record.Create(name, width, height, systemMemory, bitsPerPixel);
    });
}

CTexture* CTextureManager::CreateTextureOnFirstUse(const char16_t* name, int32_t width, int32_t height,
                                                   int32_t bitsPerPixel) {
    return CreateEmpty(name, [&](CTexture& record) { return record.CreateOnFirstUse(name, width, height, bitsPerPixel); });
}

template <typename Create>
CTexture* CTextureManager::CreateEmpty(const char16_t* name, const Create& create) {
    if (name == nullptr) return nullptr;
    if (CTexture* found = FindByName(name)) {
        found->AddRef();
        return found;
    }
    CTexture* record = TakeFreeRecord();
    const bool created = create(*record);
    IndexName(record);
    if (!created) {
        LogSystemMessage("Error: %s\n", "Error: Unable to create the requested texture.");
        return nullptr;
    }
    return Register(record);
}

CTexture* CTextureManager::CreateCubeFromFile(const char16_t* name) {
    if (name == nullptr) return nullptr;
    if (CTexture* found = FindByName(name)) {
        found->AddRef();
        return found;
    }
    CTexture* record = TakeFreeRecord();
    const bool loaded = record->LoadCube(name);
    IndexName(record);
    return loaded ? Register(record) : nullptr;
}

// A wrapped texture may live in the default pool whatever the record held before, so the
// record is unmanaged and the device-loss pass can release it. It has no name: a name left
// by a failed creation would let lookups hand the wrapped texture out under that name.
CTexture* CTextureManager::Wrap(gfx::Texture* texture, gfx::CubeTexture* cubeTexture) {
    CTexture* record = TakeFreeRecord();
    record->ClearName();
    record->m_texture = texture;
    record->m_cubeTexture = cubeTexture;
    record->m_cube = cubeTexture ? 1 : 0;
    record->m_managed = 0;
    return Register(record);
}

CTexture* CTextureManager::FindByObject(gfx::Texture* texture, gfx::CubeTexture* cubeTexture) const {
    for (CTexture* record : m_records) {
        if (record == nullptr) continue;
        if ((texture && record->m_texture == texture) || (cubeTexture && record->m_cubeTexture == cubeTexture)) {
            return record;
        }
    }
    return nullptr;
}

CTexture* CTextureManager::CreateFromD3DTexture(gfx::Texture* texture) {
    if (texture == nullptr) return nullptr;
    if (CTexture* found = FindByObject(texture, nullptr)) {
        found->AddRef();
        return found;
    }
    return Wrap(texture, nullptr);
}

CTexture* CTextureManager::CreateFromD3DCubeTexture(gfx::CubeTexture* texture) {
    if (texture == nullptr) return nullptr;
    if (CTexture* found = FindByObject(nullptr, texture)) {
        found->AddRef();
        return found;
    }
    return Wrap(nullptr, texture);
}

// A record from elsewhere gives its device object no reference to take over, so the copy
// takes one of its own.
CTexture* CTextureManager::DuplicateTexture(CTexture* record) {
    if (record == nullptr) return nullptr;
    // A texture made on first use is made now, so that the copy shares its device object.
    record->GetTexture();
    if (record->IsEmpty()) return nullptr;
    CTexture* result = nullptr;
    if (record->m_cubeTexture) {
        if (FindByObject(nullptr, record->m_cubeTexture) == nullptr) record->m_cubeTexture->AddRef();
        result = CreateFromD3DCubeTexture(record->m_cubeTexture);
    } else {
        if (FindByObject(record->m_texture, nullptr) == nullptr) record->m_texture->AddRef();
        result = CreateFromD3DTexture(record->m_texture);
    }
    if (result != record) {
        result->SetName(record->m_name);
        IndexName(result);
    }
    return result;
}

bool CTextureManager::ReleaseTexture(CTexture* record) {
    if (record == nullptr || record->m_slot >= m_records.size() || m_records[record->m_slot] != record) return false;
    if (record->m_refCount <= 1) UnindexName(record);
    record->Release();
    if (record->m_refCount == 0) m_firstMaybeFree = std::min(m_firstMaybeFree, record->m_slot);
    return true;
}

void CTextureManager::OnLostDevice() {
    for (size_t i = 0; i < m_records.size() && i < kDevicePassRecords; ++i) {
        CTexture* record = m_records[i];
        if (record == nullptr || record->m_managed != 0 || record->m_texture == nullptr) continue;
        // Textures in system memory survive the device; only the default pool must go.
        if (IsDefaultPool(record->m_texture)) gfx::ReleaseAndClear(record->m_texture);
    }
}

// Managed textures outlive the device, and the loss pass releases only default-pool
// textures, which no file holds: their owners make them again (a render target on its next
// Begin). Reloading records by name here would put file images into records that never held
// one, so nothing is reloaded.
void CTextureManager::OnResetDevice() {}

void CTextureManager::UpdateLegacyName(char16_t* fileName, size_t capacity) const {
    if (m_legacyNameHook && fileName && capacity > 0) m_legacyNameHook(fileName, capacity);
}
