#pragma once
// The entities sorted once into what they draw in a frame: the live ones with a sprite into the
// sprite batches, so that each batch visits only its own, those with effects to draw, so that
// the effect passes skip the rest, and those with a model, so that the model passes do. Each
// list keeps slot order; an entity whose sprite may draw in any batch is visited in every one,
// in its place.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/graphics/sprite_batch_key.h"

class CEntity;

class EntityDrawBatches {
public:
    // Emptied and marked unsorted; the lists keep their room for the next frame.
    void Clear();
    // Marked unsorted at once, emptied at the next Clear: a visit under way may have caused it.
    void Invalidate() { m_sorted = false; }
    bool IsSorted() const { return m_sorted; }
    // Once every entity went in.
    void MarkSorted();
    // Entities go in by rising slot.
    void AddSprite(size_t slot, CEntity& entity);
    void AddEffects(size_t slot, CEntity& entity) { m_effects.push_back({slot, &entity}); }
    void AddModel(size_t slot, CEntity& entity) { m_models.push_back({slot, &entity}); }

    // Visits the entities of the batch in slot order. Stops when a visit invalidates the sort and
    // returns the slot after the last one visited; none when all were visited.
    template <typename Visit>
    std::optional<size_t> VisitBatch(SpriteBatchKey key, Visit visit) const;
    // The same for the entities with effects, and for those with a model.
    template <typename Visit>
    std::optional<size_t> VisitEffects(Visit visit) const {
        return VisitList(m_effects, visit);
    }
    template <typename Visit>
    std::optional<size_t> VisitModels(Visit visit) const {
        return VisitList(m_models, visit);
    }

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
    // The entities some places after the one at place in the list are asked to load what their
    // drawing reads, so that the visit seldom waits for memory.
    static void PrefetchAhead(const std::vector<Entry>& list, size_t place);
    template <typename Visit>
    std::optional<size_t> VisitList(const std::vector<Entry>& list, Visit visit) const;

    std::vector<Batch> m_batches;
    std::vector<Entry> m_anyBatch;
    std::vector<Entry> m_effects;
    std::vector<Entry> m_models;
    bool m_sorted = false;
};

template <typename Visit>
std::optional<size_t> EntityDrawBatches::VisitBatch(SpriteBatchKey key, Visit visit) const {
    static const std::vector<Entry> kNone;
    const std::vector<Entry>* own = FindBatch(key);
    if (own == nullptr) own = &kNone;
    auto mine = own->begin();
    auto any = m_anyBatch.begin();
    while (mine != own->end() || any != m_anyBatch.end()) {
        const bool takeMine = any == m_anyBatch.end() || (mine != own->end() && mine->slot < any->slot);
        if (takeMine) PrefetchAhead(*own, static_cast<size_t>(mine - own->begin()));
        const Entry entry = takeMine ? *mine++ : *any++;
        visit(*entry.entity);
        if (!m_sorted) return entry.slot + 1;
    }
    return std::nullopt;
}

template <typename Visit>
std::optional<size_t> EntityDrawBatches::VisitList(const std::vector<Entry>& list, Visit visit) const {
    for (size_t place = 0; place < list.size(); ++place) {
        PrefetchAhead(list, place);
        const Entry& entry = list[place];
        visit(*entry.entity);
        if (!m_sorted) return entry.slot + 1;
    }
    return std::nullopt;
}
