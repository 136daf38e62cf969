#pragma once
// The live entities with a sprite, sorted once into the sprite batches they draw in, so that the
// batches of one frame each visit only their own entities. Each batch keeps slot order; an entity
// that may draw in any batch is visited in every one, in its place.
#include <cstddef>
#include <optional>
#include <vector>

#include "Halvorn/Hvn/hvngfx/sprite_batch_key.h"

class CEntity;

class EntitySpriteBatches {
public:
    // Emptied and marked unsorted; the lists keep their room for the next frame.
    void Clear();
    // Marked unsorted at once, emptied at the next Clear: a visit under way may have caused it.
    void Invalidate() { m_sorted = false; }
    bool IsSorted() const { return m_sorted; }
    void MarkSorted() { m_sorted = true; }
    // Entities go in by rising slot.
    void Add(size_t slot, CEntity& entity);

    // Visits the entities of the batch in slot order. Stops when a visit invalidates the sort and
    // returns the slot after the last one visited; none when all were visited.
    template <typename Visit>
    std::optional<size_t> VisitBatch(SpriteBatchKey key, Visit visit) const;

private:
    struct Entry {
        size_t slot;
        CEntity* entity;
    };
    struct Batch {
        SpriteBatchKey key;
        std::vector<Entry> entries;
    };

    const std::vector<Entry>* FindBatch(SpriteBatchKey key) const;

    std::vector<Batch> m_batches;
    std::vector<Entry> m_anyBatch;
    bool m_sorted = false;
};

template <typename Visit>
std::optional<size_t> EntitySpriteBatches::VisitBatch(SpriteBatchKey key, Visit visit) const {
    static const std::vector<Entry> kNone;
    const std::vector<Entry>* own = FindBatch(key);
    if (own == nullptr) own = &kNone;
    auto mine = own->begin();
    auto any = m_anyBatch.begin();
    while (mine != own->end() || any != m_anyBatch.end()) {
        const bool takeMine = any == m_anyBatch.end() || (mine != own->end() && mine->slot < any->slot);
        const Entry entry = takeMine ? *mine++ : *any++;
        visit(*entry.entity);
        if (!m_sorted) return entry.slot + 1;
    }
    return std::nullopt;
}
