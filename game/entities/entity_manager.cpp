#include "game/entities/entity_manager.h"

#include <algorithm>
#include <new>
#include <utility>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "game/kinds/player.h"

ZOVK_TRACE_SOURCE("entitymanager");

namespace {

bool QualifiesForKindSearch(const CEntity& entity, bool includeInactive, int32_t playerIndex) {
    if (includeInactive) return true;
    return entity.IsActive() && (playerIndex == 0 || entity.IsEnabled());
}

bool HasPlayerNumber(const CEntity& entity, int32_t number) {
    const Player* player = dynamic_cast<const Player*>(&entity);
    return player && player->GetPlayerNumber() == number;
}

bool InLevel(const CEntity& entity, std::optional<int32_t> levelId) {
    return levelId && entity.GetLevelId() == *levelId;
}

bool DrawsSprite(const CEntity& entity) { return entity.IsLive() && entity.GetSprite(); }

bool HasPhysics(const CEntity& entity) {
    return entity.GetActor() && entity.GetModelInfo() && entity.GetModelInfo()->m_physicsEnabled;
}

}  // namespace

template <typename VisitList, typename Visit>
void CEntityManager::VisitSortedThenRest(VisitList visitList, Visit visit) {
    size_t from = 0;
    if (m_drawBatches.IsSorted()) {
        const std::optional<size_t> stopped = visitList(visit);
        if (!stopped) return;
        from = *stopped;
    }
    // By index: a visit may create entities.
    for (size_t i = from; i < m_slots.size(); ++i) {
        if (m_slots[i]) visit(*m_slots[i]);
    }
}

CEntityManager::~CEntityManager() {
    DestroyAll();
}

CEntity* CEntityManager::CreateEntity(int32_t kind) {
    m_drawBatches.Invalidate();
    // By index: a construction may make entities of its own, and the slots may move.
    const auto empty = std::find(m_slots.begin() + static_cast<std::ptrdiff_t>(m_takenBelow), m_slots.end(), nullptr);
    const auto slot = static_cast<size_t>(empty - m_slots.begin());
    if (slot == m_slots.size()) m_slots.push_back(nullptr);
    CEntity* const entity = ConstructEntity(kind).release();
    m_slots[slot] = entity;
    if (entity) {
        m_held.insert(entity);
        entity->SetSlotIndex(static_cast<int32_t>(slot));
    }
    m_takenBelow = slot + (entity ? 1 : 0);
    return entity;
}

void CEntityManager::EmptySlot(size_t slot) {
    m_drawBatches.Invalidate();
    m_held.erase(m_slots[slot]);
    m_slots[slot]->SetSlotIndex(-1);
    m_slots[slot] = nullptr;
    m_takenBelow = std::min(m_takenBelow, slot);
}

bool CEntityManager::DestroyEntity(CEntity* entity) {
    if (!HoldsEntity(entity)) {
        LogSystemMessage("Error: %s\n", "Unable to destroy entity.");
        return false;
    }
    // The clean-up may destroy entities of its own (a player its weapons); slots never move.
    entity->Cleanup();
    EmptySlot(static_cast<size_t>(entity->GetSlotIndex()));
    ForgetEverywhere(EntitySet(entity), std::span<CEntity* const>(&entity, 1));
    delete entity;
    return true;
}

void CEntityManager::DestroyEntitiesWhere(const std::function<bool(const CEntity&)>& picked) {
    // By index into m_tearingDown: a clean-up may start a pass of its own, which ends before it returns.
    const size_t first = m_tearingDown.size();
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (!m_slots[slot] || !picked(*m_slots[slot])) continue;
        m_tearingDown.push_back(m_slots[slot]);
        EmptySlot(slot);
    }
    const size_t end = m_tearingDown.size();
    if (end == first) return;
    const std::span<CEntity* const> going(m_tearingDown.begin() + static_cast<std::ptrdiff_t>(first), m_tearingDown.end());
    ForgetEverywhere(EntitySet(std::vector<const CEntity*>(going.begin(), going.end())), going);
    // A clean-up may still reach into another that goes, as a bullet into the particle carrying it.
    for (size_t i = first; i < end; ++i) m_tearingDown[i]->Cleanup();
    for (size_t i = first; i < end; ++i) delete std::exchange(m_tearingDown[i], nullptr);
    m_tearingDown.resize(first);
}

void CEntityManager::DestroyAll() {
    // Until none is left: a clean-up may make entities of its own.
    while (std::any_of(m_slots.begin(), m_slots.end(), [](const CEntity* entity) { return entity; })) {
        DestroyEntitiesWhere([](const CEntity&) { return true; });
    }
}

void CEntityManager::ForgetEverywhere(const EntitySet& gone, std::span<CEntity* const> going) {
    // A copy: a holder's forgetting may note links of its own. In slot order, as a walk of them
    // all would tell them; holders outside the slots (tearing down, owned by another) after.
    std::vector<CEntity*> holders;
    for (const CEntity* entity : going) {
        const std::vector<CEntity*>& ofEntity = entity->BackLinks().Holders();
        holders.insert(holders.end(), ofEntity.begin(), ofEntity.end());
    }
    // Outside every slot is -1, which sorts last; one told twice forgets nothing more.
    std::stable_sort(holders.begin(), holders.end(), [](const CEntity* a, const CEntity* b) {
        return static_cast<uint32_t>(a->GetSlotIndex()) < static_cast<uint32_t>(b->GetSlotIndex());
    });
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    for (CEntity* holder : holders) holder->ForgetEntities(gone);
    for (EntityReferenceHolder* holder : m_holders) holder->ForgetEntities(gone);
}

void CEntityManager::AddReferenceHolder(EntityReferenceHolder* holder) {
    if (holder && std::find(m_holders.begin(), m_holders.end(), holder) == m_holders.end()) m_holders.push_back(holder);
}

void CEntityManager::RemoveReferenceHolder(EntityReferenceHolder* holder) {
    std::erase(m_holders, holder);
}

CEntity* CEntityManager::FindEntityByUID(int32_t uid, bool includeInactive) const {
    CEntity* firstInactive = nullptr;
    for (CEntity* entity : m_slots) {
        if (!entity || entity->GetUID() != uid) continue;
        if (entity->IsActive()) return entity;
        if (!firstInactive) firstInactive = entity;
    }
    return includeInactive ? firstInactive : nullptr;
}

CEntity* CEntityManager::FindEntityOfKind(int32_t kind, bool includeInactive, int32_t playerIndex) const {
    for (CEntity* entity : m_slots) {
        if (!entity || entity->GetKind() != kind) continue;
        if (!QualifiesForKindSearch(*entity, includeInactive, playerIndex)) continue;
        if (kind == KindNumber(EntityKind::Player) && !HasPlayerNumber(*entity, playerIndex + 1)) continue;
        return entity;
    }
    return nullptr;
}

CEntity* CEntityManager::GetEntity(int32_t slot) const {
    return (slot < 0 || slot >= static_cast<int32_t>(m_slots.size())) ? nullptr : m_slots[slot];
}

std::unique_ptr<CEntity> CEntityManager::ConstructEntity(int32_t kind) const {
    if (kind < 0 || kind >= kEntityKindCount || !m_kinds[kind]) return nullptr;
    std::unique_ptr<CEntity> entity;
    try {
        entity = m_kinds[kind]();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (entity) entity->SetKind(kind);
    return entity;
}

[[gnu::hot]] void CEntityManager::UpdateAll(std::optional<int32_t> currentLevelId) {
    if (!currentLevelId) return;
    ZOVK_TRY("CEntityManager::UpdateAll");
    ZOVK_STEP("Update each Entity");
    // Slots appended by the updates wait for the next frame.
    const size_t slotCount = m_slots.size();
    for (size_t i = 0; i < slotCount; ++i) {
        CEntity* entity = m_slots[i];
        // Entities and their actors are far in memory: each is fetched in steps, an entity apart,
        // while the ones before it update (its fields, then its actor, then the actor's body).
        if (i + 2 < slotCount && m_slots[i + 2]) m_slots[i + 2]->PrefetchFrameFields();
        if (i + 1 < slotCount && m_slots[i + 1]) m_slots[i + 1]->PrefetchActorLine();
        if (!entity) continue;
        entity->PrefetchActorPlacement();
        if (!InLevel(*entity, currentLevelId)) continue;
        if (!entity->IsKilled()) {
            entity->Update();
        } else if (entity->CountDownKill() <= 0) {
            DestroyEntity(entity);
        }
    }
    ZOVK_END_TRY();
}

[[gnu::hot]] void CEntityManager::ApplyPhysicsResults() {
    ZOVK_TRY("CEntityManager::ApplyPhysicsResults");
    // By index: a read-back may create entities. The step has pushed the entities out of the
    // cache, so each is asked for a few entities before it is tested.
    constexpr size_t kPrefetchAhead = 4;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (i + kPrefetchAhead < m_slots.size() && m_slots[i + kPrefetchAhead]) {
            m_slots[i + kPrefetchAhead]->PrefetchPhysicsFields();
        }
        CEntity* entity = m_slots[i];
        // Physics first: most entities stop at their actor and model, which share a cache line.
        if (entity && HasPhysics(*entity) && entity->IsLive()) entity->UpdatePhysicsPose();
    }
    ZOVK_END_TRY();
}

void CEntityManager::CollisionCheck() {
    // The physics scene reports the contacts itself, so nothing is asked of the actors here.
    ZOVK_TRY_STEP("CEntityManager::CollisionCheck", "Collision Check");
    ZOVK_END_TRY();
}

void CEntityManager::RenderModels(std::optional<int32_t> currentLevelId) {
    VisitSortedThenRest([this](auto visit) { return m_drawBatches.VisitModels(visit); },
                        [currentLevelId](CEntity& entity) {
                            if (entity.IsLive() && entity.GetModel() && InLevel(entity, currentLevelId)) {
                                entity.RenderModel();
                            }
                        });
}

void CEntityManager::RenderEffects(std::optional<int32_t> currentLevelId) {
    const auto visit = [currentLevelId](CEntity& entity) {
        if (currentLevelId && entity.IsLive() && !InLevel(entity, currentLevelId)) return;
        entity.RenderEffects();
    };
    VisitSortedThenRest([this](auto effectVisit) { return m_drawBatches.VisitEffects(effectVisit); }, visit);
}

void CEntityManager::RenderSprites() {
    size_t from = 0;
    if (m_drawBatches.IsSorted()) {
        const std::optional<size_t> stopped = m_drawBatches.VisitBatch(
            {CurrentSpriteLayer, CurrentSpriteSpace}, [](CEntity& entity) { entity.RenderSprite(); });
        if (!stopped) return;
        from = *stopped;
    }
    // By index: a visit may create entities.
    for (size_t i = from; i < m_slots.size(); ++i) {
        if (m_slots[i] && DrawsSprite(*m_slots[i])) m_slots[i]->RenderSprite();
    }
}

void CEntityManager::BeginDrawBatches() {
    m_drawBatches.Clear();
    // The sort creates nothing, so the slots go by iterator. Entities some slots ahead are asked
    // for, as the visits do: their fields first, their sprites when the fields are at hand.
    const auto ahead = [this](size_t slots) {
        return m_slots.begin() + static_cast<ptrdiff_t>(std::min(slots, m_slots.size()));
    };
    auto fields = ahead(16), sprite = ahead(12), playList = ahead(8), frame = ahead(4);
    const auto step = [end = m_slots.end()](auto& at, void (CEntity::*ask)() const) {
        if (at == end) return;
        if (*at) ((*at)->*ask)();
        ++at;
    };
    size_t slot = 0;
    for (CEntity* entity : m_slots) {
        step(fields, &CEntity::PrefetchDrawFields);
        step(sprite, &CEntity::PrefetchDrawnParts);
        step(playList, &CEntity::PrefetchSpritePlayList);
        step(frame, &CEntity::PrefetchSpriteFrame);
        if (entity) {
            if (DrawsSprite(*entity)) m_drawBatches.AddSprite(slot, *entity);
            if (entity->HasEffectsToDraw()) m_drawBatches.AddEffects(slot, *entity);
            if (entity->GetModel()) m_drawBatches.AddModel(slot, *entity);
        }
        ++slot;
    }
    m_drawBatches.MarkSorted();
}

void CEntityManager::EndDrawBatches() { m_drawBatches.Clear(); }

void CEntityManager::RenderFlaggedModels(std::optional<int32_t> currentLevelId) {
    VisitSortedThenRest([this](auto visit) { return m_drawBatches.VisitModels(visit); },
                        [currentLevelId](CEntity& entity) {
                            const CSkinnedModel* model = entity.GetModel();
                            if (entity.IsLive() && model && model->m_alphaDeferred && InLevel(entity, currentLevelId)) {
                                entity.RenderModel();
                            }
                        });
}

void CEntityManager::CopyEntity(CEntity* destination, const CEntity* source) {
    ZOVK_TRY("CEntityManager::CopyEntity");
    if (!destination || !source) {
        LogSystemMessage("Error: %s\n", "CopyEntity: Tried to copy NULL pointer.");
        return;
    }
    destination->CopyStateFrom(*source);
    ZOVK_END_TRY();
}
