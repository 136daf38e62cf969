/*
 * Owns the model information records in the order they were made, gives out their ids and deletes
 * them. Each deletion goes through Destroy, which gives back the textures before the record is
 * freed. SetMark remembers how many records there are, and DeleteSinceMark cuts the list back to
 * that number.
 */
#include "engine/model_info/model_info_manager.h"

#include <algorithm>

#include "engine/model_info/model_info.h"

namespace {

// The fewest bytes a stored record of the level map takes.
constexpr size_t kMinRecordBytes = 104;

void Destroy(CModelInfo* record) {
    record->ReleaseTextures();
    delete record;
}

}  // namespace

CModelInfoManager::~CModelInfoManager() { DeleteAll(); }

CModelInfo* CModelInfoManager::Create() {
    auto* record = new CModelInfo(m_nextId++);
    m_records.push_back(record);
    return record;
}

CModelInfo* CModelInfoManager::CreateCopy(const CModelInfo* source) {
    CModelInfo* record = Create();
    if (source) record->CopyFrom(*source);
    return record;
}

CModelInfo* CModelInfoManager::FindModelInfo(int32_t id) const {
    const auto found = std::find_if(m_records.begin(), m_records.end(), [id](const CModelInfo* record) {
        return record->m_id == id;
    });
    return found != m_records.end() ? *found : nullptr;
}

void CModelInfoManager::Delete(CModelInfo* record) {
    const auto found = std::find(m_records.begin(), m_records.end(), record);
    if (!record || found == m_records.end()) return;
    m_records.erase(found);
    Destroy(record);
}

void CModelInfoManager::DeleteAll() {
    for (CModelInfo* record : m_records) Destroy(record);
    m_records.clear();
}

bool CModelInfoManager::Load(CBinaryReader& file, int32_t fileVersion) {
    int32_t count = 0;
    file.ReadCount(count, kMinRecordBytes);
    // Each record gets a provisional id from Create, which its own Load then replaces with the
    // stored one. The next id is read after the records, so it overrides what Create counted up.
    for (int32_t i = 0; i < count && file.BeginRecord(); ++i) Create()->Load(file, fileVersion, 0);
    file.ReadInt32(m_nextId);
    return !file.IsShort();
}

void CModelInfoManager::SetMark() { m_markCount = static_cast<int32_t>(m_records.size()); }

void CModelInfoManager::DeleteSinceMark() {
    if (m_markCount < 0) return;
    // New records are appended, so the later ones are at the back: with a mark of 10 and 13
    // records, three are deleted.
    while (m_records.size() > static_cast<size_t>(m_markCount)) {
        Destroy(m_records.back());
        m_records.pop_back();
    }
    m_markCount = -1;
}
