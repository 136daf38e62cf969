/*
 * Links a placed particle effect to an emitter entity that the entity manager creates and
 * destroys. Load fills in the settings only; PrepareRuntime then makes the emitter, Update drives
 * it each frame and ReleaseRuntime gives it back. The emitter pointer is borrowed and may be null
 * at any stage, so the methods test it before use.
 */
#include <optional>

#include "basics/angles.h"
#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "basics/frame_time.h"
#include "engine/camera/camera.h"
#include "engine/graphics/camera_look_at.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/particles/particle_emitter.h"
#include "game/systems/level_points.h"
#include "platform/gfx/math/math_vector_transform.h"

namespace {

constexpr int32_t kCameraFieldsAbove = 13;

}  // namespace

Particle::Particle() {
    // Registered here and not in Reset, so that a repeated Reset does not add the property again.
    AddProperty(0, u"Enabled", &m_enabled, DataType::Bool);
    Reset();
}

void Particle::Reset() {
    SetName(u"");
    m_definitionId = -1;
    // Only the pointer is dropped. A live emitter has to go through ReleaseRuntime first to be
    // destroyed.
    m_emitter = nullptr;
    m_cameraAttached = 0;
    m_cameraOffset = {0, 0, 0};
}

void Particle::PrepareRuntime() {
    if (!g_pEntityManager) return;
    m_emitter = dynamic_cast<ParticleEmitter*>(g_pEntityManager->CreateEntity(KindNumber(EntityKind::ParticleEmitter)));
    if (!m_emitter) return;
    m_emitter->SetUp(m_definitionId, true);
    m_emitter->SetPosition(m_position);
    m_emitter->SetLevelId(m_levelId);
    m_emitter->SetEnabled(IsEnabled());
    m_emitter->SetStartEnabled(IsEnabled());
}

void Particle::Update() {
    // The emitter is moved first, so its particles are updated from this frame's camera position.
    if (m_cameraAttached && m_emitter) FollowCamera();
    if (!m_emitter) return;
    // The system's flag overrides the emitter's own each frame; switching the emitter directly
    // lasts only until the next update.
    m_emitter->SetEnabled(IsEnabled());
    m_emitter->UpdateParticles(GetFrameTime());
}

// The offset is in view space: turned into the world's orientation it places the emitter
// before the eye, facing along the view.
void Particle::FollowCamera() {
    if (!g_pGameCamera) return;
    // The view matrix leads from world to view space, so its inverse leads back. If it has none,
    // the emitter keeps its last place.
    const std::optional<gfx::Matrix> toWorld = gfx::MatrixInverse(GetCameraLookAtView());
    if (!toWorld) return;
    // Transforming as a normal leaves out the translation, so the offset is only turned; the eye
    // position is added once, on the next line.
    const CVector3 offset = gfx::Vec3TransformNormal(m_cameraOffset, *toWorld);
    m_emitter->SetPosition(*g_pGameCamera->GetPosition() + offset);
    CVector3 direction;
    g_pGameCamera->CalculateDirection(&direction);
    m_emitter->SetRotation(direction.DirectionToAngles());
    CVector3 rotation;
    m_emitter->GetWorldRotation(rotation);
    // SetRotation has just replaced the angles, so the quarter turn does not build up from frame
    // to frame.
    m_emitter->SetRotationX(rotation.x + kPi / 2);
}

void Particle::ReleaseRuntime() {
    if (!m_emitter) return;
    ParticleEmitter* going = m_emitter;
    // Cleared before the destruction, so nothing called during it can reach the dying emitter
    // through this system.
    m_emitter = nullptr;
    if (g_pEntityManager) g_pEntityManager->DestroyEntity(going);
}

void Particle::ForgetEntities(const EntitySet& gone) {
    if (gone.Contains(m_emitter)) m_emitter = nullptr;
}

bool Particle::Load(CBinaryReader& file, int32_t mapVersion) {
    file.ReadCountedString(m_name, StringCountRule::Refuse);
    file.ReadVector3(m_position);
    file.ReadInt32(m_definitionId);
    file.ReadByte(m_enabled);
    // Version 14 is the first with camera fields; for older maps both keep their present values.
    if (mapVersion > kCameraFieldsAbove) {
        file.ReadByte(m_cameraAttached);
        file.ReadVector3(m_cameraOffset);
    }
    m_active = 1;
    return true;
}

bool Particle::Save(CBinaryWriter& file) const {
    file.WriteCountedName(m_name);
    file.WriteVector3(m_position);
    file.WriteInt32(m_definitionId);
    file.WriteByte(m_enabled);
    file.WriteByte(m_cameraAttached);
    file.WriteVector3(m_cameraOffset);
    return true;
}
