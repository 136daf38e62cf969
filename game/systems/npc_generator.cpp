/*
 * Spawns clones of a template NPC in rounds. Update asks MaySpawn whether a round is due, gets the
 * template, draws a count and lets Spawn make, place and start each clone. The two running counts
 * tie the rounds together: Spawn raises both, the active one falls again when a clone is gone, and
 * the generated one bounds the total. m_template points either at the generator's own NPC or at a
 * borrowed entity, and m_ownTemplate tells which.
 */
#include "game/systems/npc_generator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/kinds/ai_type.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/event_log_link.h"
#include "game/game_globals.h"
#include "game/level/level_spawn_link.h"
#include "game/kinds/npc.h"
#include "game/systems/npc_formation.h"
#include "game/systems/system_manager.h"
#include "platform/os/crt_random.h"

namespace {

// Both operands become floats first, as an integer division would give 0 for nearly every draw. A
// draw of kRandMax gives exactly 1.
float RandomFraction() { return static_cast<float>(os::Random()) / static_cast<float>(os::kRandMax); }

}  // namespace

NPCGenerator::NPCGenerator() {
    AddProperty(0, u"Min Spawned at Once", &m_limits.minAtOnce, DataType::Int);
    AddProperty(0, u"Max Spawned at Once", &m_limits.maxAtOnce, DataType::Int);
    AddProperty(0, u"Min Spawn Time", &m_limits.minSpawnTime, DataType::Time);
    AddProperty(0, u"Max Spawn Time", &m_limits.maxSpawnTime, DataType::Time);
    AddProperty(0, u"Max Active", &m_limits.maxActive, DataType::Int);
    AddProperty(0, u"Max Can Generate", &m_limits.maxCanGenerate, DataType::Int);
    AddProperty(0, u"Num Generated", &m_numGenerated, DataType::Int);
    AddProperty(0, u"Coord Type", &m_coordType, DataType::Int);
    AddProperty(0, u"Enabled", &m_enabled, DataType::Bool);
    AddProperty(0, u"Num Active NPCs", &m_numActive, DataType::Int);
}

NPCGenerator::~NPCGenerator() { ReleaseTemplate(); }

void NPCGenerator::Cleanup() {
    ReleaseTemplate();
    CSystem::Cleanup();
}

// An owned template is cleaned up before it is deleted; for a borrowed one only the pointer is
// dropped. A second call finds nothing left to do, so the destructor may follow Cleanup.
void NPCGenerator::ReleaseTemplate() {
    if (m_ownTemplate) m_ownTemplate->Cleanup();
    m_ownTemplate.reset();
    m_template = nullptr;
}

void NPCGenerator::ForgetEntities(const EntitySet& gone) {
    // Only a borrowed pointer is cleared, which makes FindTemplate look the UID up again at the
    // next spawn time.
    if (gone.Contains(m_template) && !m_ownTemplate) m_template = nullptr;
    // The template lives outside the manager's slots: its weapons are its to forget.
    if (m_ownTemplate) m_ownTemplate->ForgetEntities(gone);
}

void NPCGenerator::SetTemplate(std::unique_ptr<NPC> npc) {
    ReleaseTemplate();
    m_ownTemplate = std::move(npc);
    m_template = m_ownTemplate.get();
}

// The template, its UID, the enabled flag and both running counts are not copied, so the receiver
// keeps its own.
void NPCGenerator::CopySettingsFrom(const NPCGenerator& stored) {
    m_limits = stored.m_limits;
    m_nextSpawnTime = stored.m_nextSpawnTime;
    m_position = stored.m_position;
    m_rotation = stored.m_rotation;
    m_scale = stored.m_scale;
    m_storedVector = stored.m_storedVector;
    // All 128 points travel, not only the counted ones.
    std::copy(std::begin(stored.m_points), std::end(stored.m_points), m_points);
    m_spawnPointCount = stored.m_spawnPointCount;
    m_coordType = stored.m_coordType;
}

CVector3 NPCGenerator::GetSpawnPoint(int32_t index) const {
    return index >= 0 && index < m_spawnPointCount ? m_points[index].position : m_position;
}

const CVector3& NPCGenerator::GetSecondSpawnPoint(int32_t index) const {
    return index >= 0 && index < m_spawnPointCount ? m_points[index].rotation : m_points[0].rotation;
}

CVector3& NPCGenerator::GetSecondSpawnPoint(int32_t index) {
    return const_cast<CVector3&>(std::as_const(*this).GetSecondSpawnPoint(index));
}

void NPCGenerator::SetSpawnPoints(const SpawnPoint* points, int32_t count) {
    // A count of 200 copies 128 points; a count of -5 copies none, and GetSpawnPoint then falls
    // back to the generator's position.
    m_spawnPointCount = std::clamp(count, 0, kGeneratorSpawnPoints);
    std::copy(points, points + m_spawnPointCount, m_points);
}

bool NPCGenerator::MaySpawn(double now) const {
    // This is asked once per round, so it only shows that there is room for one more clone.
    // DrawCount and the loop in Update keep the rest of the round within the limits.
    return IsActive() && IsEnabled() && m_numGenerated < m_limits.maxCanGenerate && m_numActive < m_limits.maxActive &&
           m_nextSpawnTime <= now;
}

void NPCGenerator::Update() {
    const double now = g_SpawnClock();
    if (!MaySpawn(now)) return;
    if (FindTemplate()) {
        const int32_t count = DrawCount();
        // The marks last for one round: clones of the same round get different points, while the
        // next round may use them again.
        bool used[kGeneratorSpawnPoints] = {};
        // Spawn raises m_numActive, so the limit is tested afresh on each pass. With a maximum of
        // 5 and 3 active, a draw of 4 makes only 2.
        for (int32_t i = 0; i < count && m_numActive < m_limits.maxActive; ++i) Spawn(used);
    }
    // Set even when no template was found, so a failed lookup waits a whole interval instead of
    // repeating every frame. With times 2 and 6, a fraction of 0.25 gives now + 3.
    m_nextSpawnTime = now + m_limits.minSpawnTime + RandomFraction() * (m_limits.maxSpawnTime - m_limits.minSpawnTime);
}

// The active entity of the template UID, borrowed when the generator has no template of its own.
bool NPCGenerator::FindTemplate() {
    if (!m_template && g_pEntityManager) {
        m_template = dynamic_cast<NPC*>(g_pEntityManager->FindEntityByUID(m_templateUID, false));
        // A template stands in no formation: its slot goes back at once.
        if (m_template) m_template->Movement().ReleaseFormationSlot();
    }
    // Repeated each spawn time, so a renamed generator passes its new name on. A borrowed entity
    // is itself renamed.
    if (m_template) m_template->SetName(GetName());
    return m_template != nullptr;
}

// Min up to, but never, Max; within what may still be made and the points there are.
int32_t NPCGenerator::DrawCount() {
    int64_t count = m_limits.minAtOnce;
    const int64_t span = int64_t{m_limits.maxAtOnce} - m_limits.minAtOnce;
    // Min 2 and Max 5 give a span of 3, a remainder of 0 to 2 and so a count of 2 to 4. Equal
    // limits give a span of 0, which must skip the remainder because dividing by zero is
    // undefined.
    if (span != 0) count += os::Random() % span;
    count = std::min(count, int64_t{m_limits.maxCanGenerate} - m_numGenerated);
    // This lowers the stored count itself: a full table of 128 points counts as 127 from the first
    // draw on.
    m_spawnPointCount = std::min(m_spawnPointCount, kGeneratorUsablePoints);
    // PickPoint relies on this cap. No more clones than points means that an unused point is left
    // for each, and no points means no clones, so it never divides by zero.
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, m_spawnPointCount));
}

void NPCGenerator::Spawn(bool (&used)[kGeneratorSpawnPoints]) {
    if (g_pEventLog) g_pEventLog->AddEvent((std::u16string(GetName()) + u" is spawning a new NPC").c_str(), true);
    NPC* clone = CloneNPC(m_template);
    // Without a clone neither count moves, though the pass of the loop is used up.
    if (!clone) return;
    if (g_pLevelSpawnLink) g_pLevelSpawnLink->AddSpawnedEntity(*clone);
    clone->SetGenerator(this);
    RebuildWeapons(*clone);
    Place(*clone, m_points[PickPoint(used)].position);
    clone->Activate();
    clone->CreateEffectEmitters();
    clone->SetEnabled(true);
    clone->SetLevelId(GetLevelId());
    // The team comes from the template, whereas the level id above is the generator's.
    clone->SetTeam(m_template->GetTeam());
    clone->RecordStartValues();
    PrepareSteps(*clone);
    ++m_numActive;
    ++m_numGenerated;
}

// The clone's weapons were made from the template's; they carry the generator's level.
void NPCGenerator::RebuildWeapons(NPC& clone) const {
    for (int32_t slot = 0; slot < kEntityWeaponSlots; ++slot) {
        if (CEntity* weapon = clone.GetWeapon(slot)) weapon->SetLevelId(GetLevelId());
    }
}

// A random point, moved on to the next unused one.
int32_t NPCGenerator::PickPoint(bool (&used)[kGeneratorSpawnPoints]) const {
    // With 4 points, of which 2 and 3 are used, a draw of 2 moves to 3 and then wraps round to 0.
    // The search ends only if one of the counted points is still unused.
    int32_t point = os::Random() % m_spawnPointCount;
    while (used[point]) point = (point + 1) % m_spawnPointCount;
    used[point] = true;
    return point;
}

void NPCGenerator::Place(NPC& clone, const CVector3& point) const {
    CVector3 position = point;
    const CEntity* player =
        g_pEntityManager ? g_pEntityManager->FindEntityOfKind(KindNumber(EntityKind::Player), false, 0) : nullptr;
    // If no player is found, the point is taken as a world position. With a player at (100, 0,
    // 20), the point (10, 0, 5) becomes (110, 0, 25).
    if (m_coordType == static_cast<int32_t>(SpawnCoordinates::FromFirstPlayer) && player) {
        CVector3 at;
        player->GetWorldPosition(at);
        position += at;
    }
    clone.SetPosition(position);
}

// The clone takes its own formation slot and draws its fire countdowns.
void NPCGenerator::PrepareSteps(NPC& clone) const {
    // The steps are the clone's own, so the slot and countdowns are settled per clone. Steps of
    // other types stay as they were cloned.
    NPCMovement& movement = clone.Movement();
    for (int32_t index = 0; index < kStepsPerState; ++index) {
        const MovementStep& step = movement.GetStep(index);
        if (step.type == AITypeCode(AIType::Formation2)) {
            movement.JoinFormation(step);
        } else if (step.type == AITypeCode(AIType::Fire)) {
            movement.DrawFireCountdown(step);
        }
    }
}
