#pragma once
// Memory for objects of several types whose lives end together, handed out from a few blocks:
// a set of tables read from a file asks for one block sized by its counts instead of one for
// every record. The objects' owners destroy them; Release gives the blocks back, once no
// object in them is left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Allocations of up to bytes in all, none aligned past alignment, take one block from here on.
    void Reserve(size_t bytes, size_t alignment) {
        if (bytes == 0 || Room(alignment) >= bytes) return;
        AddBlock(bytes + alignment);
    }
    // Room for size bytes at a multiple of alignment (a power of two).
    void* Allocate(size_t size, size_t alignment) {
        if (Room(alignment) < size) AddBlock(std::max(kBlockBytes, size + alignment));
        Block& block = m_blocks.back();
        const size_t at = AlignedOffset(block, alignment);
        block.used = at + size;
        return block.bytes.get() + at;
    }
    void Release() { m_blocks.clear(); }

private:
    static constexpr size_t kBlockBytes = size_t{64} * 1024;

    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        size_t size;
        size_t used;
    };

    static size_t AlignedOffset(const Block& block, size_t alignment) {
        const auto start = reinterpret_cast<uintptr_t>(block.bytes.get());
        return ((start + block.used + alignment - 1) & ~(uintptr_t{alignment} - 1)) - start;
    }
    size_t Room(size_t alignment) const {
        if (m_blocks.empty()) return 0;
        const Block& block = m_blocks.back();
        const size_t at = AlignedOffset(block, alignment);
        return at <= block.size ? block.size - at : 0;
    }
    void AddBlock(size_t size) {
        // Left uninitialised: the objects made in it initialise what they use.
        m_blocks.push_back(Block{std::unique_ptr<std::byte[]>(new std::byte[size]), size, 0});
    }

    std::vector<Block> m_blocks;
};

// What owns an object made in an arena: its end destroys the object and leaves the arena's memory.
struct DestroyInArena {
    template <typename T>
    void operator()(T* object) const {
        std::destroy_at(object);
    }
};

// What owns an object made either in an arena or alone by new: its end destroys the first in
// place and deletes the second.
struct DestroyInArenaOrDelete {
    bool inArena = false;
    template <typename T>
    void operator()(T* object) const {
        if (inArena) {
            std::destroy_at(object);
        } else {
            delete object;
        }
    }
};
