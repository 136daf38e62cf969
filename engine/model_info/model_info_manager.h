#pragma once
// The model information of the level map, and the copies made of it and of templates
// while a game is played: created here, found by id, deleted here.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "basics/data/binary_reader.h"

class CModelInfo;

class CModelInfoManager {
public:
    CModelInfoManager() = default;
    ~CModelInfoManager();
    CModelInfoManager(const CModelInfoManager&) = delete;
    CModelInfoManager& operator=(const CModelInfoManager&) = delete;

    // A record with the next id, appended.
    CModelInfo* Create();
    // A new record holding a copy of the source, with textures of its own; with a null
    // source just the new record.
    CModelInfo* CreateCopy(const CModelInfo* source);
    // The first record with the id, or null.
    CModelInfo* FindModelInfo(int32_t id) const;
    // Gives back the record's textures and deletes it; nothing for null or a record the
    // manager does not hold.
    void Delete(CModelInfo* record);
    void DeleteAll();

    // A count, that many stored records of the level map (each into a new record), then the
    // next id. A count past what the file holds reads what is there; the records read
    // before a damaged one stay. False when the file ended early.
    bool Load(CBinaryReader& file, int32_t fileVersion);

    // Entering play: the records that exist now are the level's.
    void SetMark();
    // Leaving play: deletes the records made since the mark, then forgets the mark.
    void DeleteSinceMark();

    size_t GetCount() const { return m_records.size(); }
    CModelInfo* GetRecord(size_t index) const { return index < m_records.size() ? m_records[index] : nullptr; }
    int32_t GetNextId() const { return m_nextId; }
    int32_t GetMarkCount() const { return m_markCount; }

private:
    std::deque<CModelInfo*> m_records;
    int32_t m_nextId = 0;
    int32_t m_markCount = -1;
};
