#pragma once
// Room for the records of one type that a file's load makes, handed out from blocks of many, so
// that the records do not each take a block of their own. Room stays where it was handed out
// until Clear, which comes after every record made in it has been destroyed.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

template <typename Record>
class RecordRoom {
public:
    // Room for one record, to be made there in place.
    void* Take() {
        static_assert(alignof(Record) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (m_usedInLastBlock == m_lastBlockSlots) {
            m_lastBlockSlots = m_blocks.empty() ? kFirstBlockSlots : std::min(m_lastBlockSlots * 2, kLargestBlockSlots);
            m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_lastBlockSlots * sizeof(Record)));
            m_usedInLastBlock = 0;
        }
        return m_blocks.back().get() + m_usedInLastBlock++ * sizeof(Record);
    }

    // Every block given back.
    void Clear() {
        m_blocks.clear();
        m_lastBlockSlots = 0;
        m_usedInLastBlock = 0;
    }

private:
    // Blocks grow from a few slots, for a project of a few records, to this many.
    static constexpr size_t kFirstBlockSlots = 8;
    static constexpr size_t kLargestBlockSlots = 64;

    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    size_t m_lastBlockSlots = 0;
    size_t m_usedInLastBlock = 0;
};

// What owns a record made in a room: its end destroys the record and leaves the room's memory.
struct DestroyInRoom {
    template <typename Record>
    void operator()(Record* record) const {
        std::destroy_at(record);
    }
};
