#pragma once
// Objects that never move once made, kept several to a block: a table read from a file asks
// memory once for a block sized by its count instead of once for every record, and objects
// added one by one share blocks that double in size. Objects are made in place on demand, so
// room asked for ahead that is never used is never touched, and they are destroyed first to
// last.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

template <typename T, size_t MaxBlock = 256>
class BlockStore {
public:
    BlockStore() = default;
    BlockStore(const BlockStore&) = delete;
    BlockStore& operator=(const BlockStore&) = delete;
    ~BlockStore() { Clear(); }

    // The next count objects are made in one block (of at most MaxBlock) when the current
    // block has no room for them all.
    void Reserve(size_t count) {
        if (count == 0 || Room() >= count) return;
        AddBlock(std::min(count, MaxBlock));
    }
    template <typename... Args>
    T& Emplace(Args&&... args) {
        if (Room() == 0) {
            AddBlock(m_nextGrowth);
            m_nextGrowth = std::min(m_nextGrowth * 2, MaxBlock);
        }
        Block& block = m_blocks.back();
        void* where = block.objects + block.used;
        // Without arguments the object is default-initialised, as new T would make it: value
        // initialisation would first zero-fill an object whose constructor is not the user's.
        T* made = nullptr;
        if constexpr (sizeof...(Args) == 0) {
            made = ::new (where) T;
        } else {
            made = ::new (where) T(static_cast<Args&&>(args)...);
        }
        ++block.used;
        m_objects.push_back(made);
        return *made;
    }
    // Every object destroyed, first to last, and its memory given back.
    void Clear() {
        for (T* object : m_objects) object->~T();
        m_objects.clear();
        for (const Block& block : m_blocks) std::allocator<T>().deallocate(block.objects, block.capacity);
        m_blocks.clear();
        m_nextGrowth = kFirstGrowth;
    }

    size_t Size() const { return m_objects.size(); }
    bool Empty() const { return m_objects.empty(); }
    T& operator[](size_t index) const { return *m_objects[index]; }
    T& Back() const { return *m_objects.back(); }
    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }

private:
    // The first block of objects added one at a time.
    static constexpr size_t kFirstGrowth = std::min<size_t>(8, MaxBlock);

    struct Block {
        T* objects;
        size_t capacity;
        size_t used;
    };

    size_t Room() const { return m_blocks.empty() ? 0 : m_blocks.back().capacity - m_blocks.back().used; }
    void AddBlock(size_t capacity) {
        m_blocks.reserve(m_blocks.size() + 1);
        m_blocks.push_back(Block{std::allocator<T>().allocate(capacity), capacity, 0});
    }

    std::vector<T*> m_objects;
    std::vector<Block> m_blocks;
    size_t m_nextGrowth = kFirstGrowth;
};
