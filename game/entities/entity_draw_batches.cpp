#include "game/entities/entity_draw_batches.h"

#include <vector>

#include "game/entities/entity.h"

namespace {

// How far ahead of the visit an entity's fields, its sprite, the sprite's play list and its frame
// are asked for: each before the next, so that the next one's address is at hand when it is asked
// for.
constexpr size_t kFieldsAhead = 8;
constexpr size_t kSpriteAhead = 6;
constexpr size_t kPlayListAhead = 4;
constexpr size_t kFrameAhead = 2;

}  // namespace

void EntityDrawBatches::Clear() {
    // The batches keep their room: a frame's sort fills the same ones again.
    for (Batch& batch : m_batches) batch.entries.clear();
    m_anyBatch.clear();
    m_effects.clear();
    m_models.clear();
    m_sorted = false;
}

void EntityDrawBatches::MarkSorted() {
    // A batch no entity draws in goes, so the batches follow the layers in use.
    std::erase_if(m_batches, [](const Batch& batch) { return batch.entries.empty(); });
    m_sorted = true;
}

void EntityDrawBatches::AddSprite(size_t slot, CEntity& entity) {
    const std::optional<SpriteBatchKey> key = entity.GetSpriteBatch();
    if (!key) {
        m_anyBatch.push_back({slot, &entity});
        return;
    }
    for (Batch& batch : m_batches) {
        if (batch.key == *key) {
            batch.entries.push_back({slot, &entity});
            return;
        }
    }
    m_batches.push_back({*key, {{slot, &entity}}});
}

const std::vector<EntityDrawBatches::Entry>* EntityDrawBatches::FindBatch(SpriteBatchKey key) const {
    for (const Batch& batch : m_batches) {
        if (batch.key == key) return &batch.entries;
    }
    return nullptr;
}

void EntityDrawBatches::PrefetchAhead(const std::vector<Entry>& list, size_t place) {
    if (place + kFieldsAhead < list.size()) list[place + kFieldsAhead].entity->PrefetchDrawFields();
    if (place + kSpriteAhead < list.size()) list[place + kSpriteAhead].entity->PrefetchDrawnParts();
    if (place + kPlayListAhead < list.size()) list[place + kPlayListAhead].entity->PrefetchSpritePlayList();
    if (place + kFrameAhead < list.size()) list[place + kFrameAhead].entity->PrefetchSpriteFrame();
}
