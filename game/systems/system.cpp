/*
 * Gives level-logic objects their shared default behaviour, which the kinds override where they
 * need more. It keeps the name, the placement, the stored fields and the behaviour bindings, and
 * draws the mesh or sprite when one is set. Save and Load handle the base record and must stay in
 * step field by field.
 */
#include "game/systems/system.h"

#include "engine/graphics/sprite.h"
#include "engine/models/skinned_model.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/entities/world_resources.h"
#include "game/game_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/os/text_cut.h"

namespace {

bool IsSlot(int32_t slot) { return slot >= 0 && slot < kBehaviourSlotCount; }

}  // namespace

CSystem::CSystem() {
    // These fields are inherited, so they are assigned here rather than in an initialiser list.
    m_uid = 0;
    m_levelId = 0;
    m_active = 0;
}

void CSystem::Initialise() {}

void CSystem::Update() {
    // An override replaces this call: a kind whose Update does not call the base, such as Timer,
    // gets no every-frame run from here.
    if (g_pBehaviourManager) g_pBehaviourManager->RunBehaviour(GetBehaviour(SlotNumber(BehaviourSlot::EveryFrame)), nullptr, nullptr);
}

void CSystem::RenderMesh() {
    if (m_mesh) m_mesh->Render(framework::GetDevice());
}

void CSystem::RenderSprite() {
    if (m_sprite) m_sprite->Render();
}

void CSystem::Cleanup() {
    // Only the mesh is given back; the sprite is left as it is.
    ReleaseModelInstance(m_mesh);
}

void CSystem::PrepareRuntime() {}

void CSystem::ReleaseRuntime() {}

void CSystem::OnEnabled() {}

// The type, mesh, sprite and bindings are not in this record, so a system of the right class must
// exist before Load fills it.
bool CSystem::Save(CBinaryWriter& file) const {
    file.WriteInt32(m_uid);
    file.WriteByte(m_active);
    file.WriteByte(m_enabled);
    file.WriteFixedName(m_name);
    file.WriteInt32(m_storedIntA);
    file.WriteVector3(m_storedVector);
    file.WriteVector3(m_position);
    file.WriteVector3(m_rotation);
    file.WriteVector3(m_scale);
    file.WriteInt32(m_storedIntB);
    file.WriteInt32(m_storedIntC);
    return true;
}

bool CSystem::Load(CBinaryReader& file) {
    file.ReadInt32(m_uid);
    file.ReadByte(m_active);
    file.ReadByte(m_enabled);
    file.ReadFixedName(m_name);
    file.ReadInt32(m_storedIntA);
    file.ReadVector3(m_storedVector);
    file.ReadVector3(m_position);
    file.ReadVector3(m_rotation);
    file.ReadVector3(m_scale);
    file.ReadInt32(m_storedIntB);
    file.ReadInt32(m_storedIntC);
    return !file.IsShort();
}

void CSystem::SetName(const char16_t* name) { os::CopyCutUtf16(m_name, kSystemNameUnits, name); }

const char16_t* CSystem::GetName() const { return m_name; }

BehaviourInstance* CSystem::GetBehaviour(int32_t slot) const { return IsSlot(slot) ? m_behaviours[slot] : nullptr; }

void CSystem::SetBehaviour(int32_t slot, BehaviourInstance* behaviour) {
    if (IsSlot(slot)) m_behaviours[slot] = behaviour;
}
