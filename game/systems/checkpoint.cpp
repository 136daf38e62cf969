/*
 * Watches for a player inside the checkpoint's shape and does nothing more once the triggered flag
 * is set. Until then each update places the shape, gives the players found inside their respawn
 * transform and copies the running timers' time. Save and Load use one fixed field order, so they
 * have to change together.
 */
#include "game/systems/checkpoint.h"

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "engine/model_info/model_info.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/player.h"
#include "game/systems/system_manager.h"
#include "game/systems/timer.h"

namespace {

// Until a checkpoint is reached every running timer's checkpoint time follows its time.
void NoteTimers() {
    if (!g_pSystemManager) return;
    for (int32_t i = 0; i < g_pSystemManager->GetCount(); ++i) {
        // The manager's list mixes the kinds of system; the cast gives null for those that are not
        // timers.
        auto* timer = dynamic_cast<Timer*>(g_pSystemManager->GetSystem(i));
        if (timer && timer->IsActive() && timer->IsEnabled()) timer->SetTimeAtLastCheckpoint(timer->GetTime());
    }
}

}  // namespace

Checkpoint::Checkpoint() {
    AddProperty(0, u"Enabled", &m_enabled, DataType::Bool);
    AddProperty(0, u"Triggered", &m_triggered, DataType::Bool);
    AddProperty(0, u"Position", &m_position, DataType::Point);
    AddProperty(0, u"Rotation", &m_rotation, DataType::Rotation);
    AddProperty(0, u"Radius", &m_shape.radius, DataType::Float);
    AddProperty(0, u"Size", &m_shape.size, DataType::Scale);
    Reset();
}

// The position, the rotation and the enabled flag keep their values.
void Checkpoint::Reset() {
    SetName(u"");
    m_shape = TriggerShape{};
    m_triggered = 0;
}

void Checkpoint::ForgetEntities(const EntitySet& gone) {
    // Without this the shape would keep pointing at a parent that is gone.
    if (gone.Contains(m_shape.parent)) m_shape.parent = nullptr;
}

void Checkpoint::Update() {
    if (m_triggered) return;
    const bool reached = MarkPlayersInside(m_shape.Where(m_position));
    // The timers are noted before the flag is set, so the update that reaches the checkpoint still
    // records their time; later updates return at the top and leave it alone.
    NoteTimers();
    m_triggered = reached ? 1 : 0;
}

bool Checkpoint::MarkPlayersInside(const CVector3& place) const {
    bool inside = false;
    if (!g_pEntityManager) return false;
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        auto* player = dynamic_cast<Player*>(g_pEntityManager->GetEntity(slot));
        if (!player || player->GetKind() != KindNumber(EntityKind::Player) || !player->GetModelInfo()) continue;
        CVector3 where, turned;
        player->GetWorldPosition(where);
        inside = m_shape.Holds(place, where, player->GetCollisionRadius());
        if (!inside) continue;
        player->GetWorldRotation(turned);
        // What is stored is the player's own position, rotation and scale at this moment, not the
        // place of the checkpoint.
        player->SetCheckpointTransform(where, turned, player->GetScale());
    }
    return inside;
}

void Checkpoint::RenderShape() const { m_shape.Render(m_shape.Where(m_position)); }

bool Checkpoint::Load(CBinaryReader& file, int32_t mapVersion) {
    file.ReadInt32(m_uid);
    file.ReadCountedString(m_name, StringCountRule::Refuse);
    file.ReadInt32(m_shape.shape);
    file.ReadVector3(m_position);
    file.ReadVector3(m_shape.size);
    file.ReadFloat(m_shape.radius);
    file.ReadByte(m_enabled);
    m_shape.LoadParent(file, mapVersion);
    // The record holds no triggered state, so a loaded checkpoint starts as not yet reached.
    m_triggered = 0;
    m_active = 1;
    return true;
}

bool Checkpoint::Save(CBinaryWriter& file) const {
    file.WriteInt32(m_uid);
    file.WriteCountedName(m_name);
    file.WriteInt32(m_shape.shape);
    file.WriteVector3(m_position);
    file.WriteVector3(m_shape.size);
    file.WriteFloat(m_shape.radius);
    file.WriteByte(m_enabled);
    m_shape.SaveParent(file);
    return true;
}
