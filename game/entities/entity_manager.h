#pragma once
// Owns every entity of the running game in an ordered list of slots; a destroyed entity leaves an
// empty slot that the next creation reuses, so slot indexes stay stable.
//
// No pointer to a destroyed entity survives: before deleting it the manager has every entity that
// may point at it forget it (parents, damage sources, weapon slots, owners: the links each entity
// notes, EntityBackLinks) and tells each registered reference holder. A death costs what holds the
// entity, not a walk of every entity; many destroyed together are forgotten in one pass.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "game/entities/entity.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_reference_holder.h"
#include "game/entities/entity_draw_batches.h"
#include "game/entities/kind_table.h"

using EntityKindTable = KindTable<CEntity, kEntityKindCount>;

class CEntityManager {
public:
    explicit CEntityManager(const EntityKindTable& kinds) : m_kinds(kinds) {}
    CEntityManager(const CEntityManager&) = delete;
    CEntityManager& operator=(const CEntityManager&) = delete;
    ~CEntityManager();

    // A new entity of the kind in the first empty slot, else in a new slot at the end. A kind
    // without a class leaves the slot empty and returns null.
    CEntity* CreateEntity(int32_t kind);
    // Cleans up and deletes the entity and empties its slot; false, with a log line, when no slot
    // holds it.
    bool DestroyEntity(CEntity* entity);
    // Every entity in a slot that the test picks is cleaned up and deleted, its slot emptied. All
    // of them are forgotten at once before any clean-up, so none sees a link to another that goes,
    // and all are cleaned up before any is deleted.
    void DestroyEntitiesWhere(const std::function<bool(const CEntity&)>& picked);
    // Every entity destroyed; the slots stay, empty.
    void DestroyAll();

    // The first active entity with the UID; with includeInactive, failing that, the first inactive
    // one; null when none.
    CEntity* FindEntityByUID(int32_t uid, bool includeInactive) const;
    // The first entity of the kind that qualifies: an active one when playerIndex is 0 or it is
    // enabled, any one with includeInactive; a player must also carry the number playerIndex + 1.
    CEntity* FindEntityOfKind(int32_t kind, bool includeInactive, int32_t playerIndex) const;
    // The entity in a slot (null for an empty slot or an index outside the list).
    CEntity* GetEntity(int32_t slot) const;
    int32_t GetSlotCount() const { return static_cast<int32_t>(m_slots.size()); }
    // Whether a slot holds the entity at this address; the address is only compared.
    bool HoldsEntity(const void* entity) const { return m_held.contains(entity); }

    // An entity of the kind, its kind set, that no slot holds; null for a kind without a class.
    std::unique_ptr<CEntity> ConstructEntity(int32_t kind) const;

    // The destination takes on the source's state as a definition hands it to a running
    // entity; either null is logged and copies nothing. The destination shares the source's
    // model instances and sprite: the caller gives it its own before either is cleaned up.
    void CopyEntity(CEntity* destination, const CEntity* source);

    // The frame of every entity of the current level: killed ones count down to their destruction,
    // the others update. Entities created meanwhile wait for the next frame.
    void UpdateAll(std::optional<int32_t> currentLevelId);
    // Live entities whose model has physics take their pose from their actors.
    void ApplyPhysicsResults();
    void CollisionCheck();

    // The drawing passes; live means active, enabled and not killed.
    void RenderModels(std::optional<int32_t> currentLevelId);
    void RenderEffects(std::optional<int32_t> currentLevelId);
    void RenderSprites();
    // Between these the entities are sorted once into what they draw: each RenderSprites visits
    // only the live ones whose sprite shows in the current batch (CurrentSpriteLayer and
    // CurrentSpriteSpace), each RenderEffects only those with effects and each model pass only
    // those with a model, in slot order as before. A creation or destroy ends the sort early.
    void BeginDrawBatches();
    void EndDrawBatches();
    // Live models of the current level whose instance defers its drawing.
    void RenderFlaggedModels(std::optional<int32_t> currentLevelId);

    // Holders hear of every destroy until removed; the manager does not own them.
    void AddReferenceHolder(EntityReferenceHolder* holder);
    void RemoveReferenceHolder(EntityReferenceHolder* holder);

private:
    void EmptySlot(size_t slot);
    void ForgetEverywhere(const EntitySet& gone, std::span<CEntity* const> going);
    // The sorted list while the sort holds, from where it stopped every slot after.
    template <typename VisitList, typename Visit>
    void VisitSortedThenRest(VisitList visitList, Visit visit);

    EntityKindTable m_kinds;
    // A flat array: the frame's walks index it thousands of times.
    std::vector<CEntity*> m_slots;
    // What the slots hold, so that a hit's actor finds its entity without a walk of them all.
    std::unordered_set<const void*> m_held;
    // Every slot below this one is taken, so a creation looks for an empty slot from here.
    size_t m_takenBelow = 0;
    std::vector<EntityReferenceHolder*> m_holders;
    // The entities of the passes of DestroyEntitiesWhere under way: out of their slots, not yet
    // deleted, so they still forget what their neighbours' clean-ups destroy.
    std::vector<CEntity*> m_tearingDown;
    EntityDrawBatches m_drawBatches;
};
