#pragma once
// The small level systems: a named point (Position), a cue played once (Sound), one placed
// particle emitter (Particle) and a holder nothing makes (ParticleDefSystem).
#include <cstdint>

#include "game/systems/system.h"

class ParticleEmitter;
class SoundCue;

class Position : public CSystem {
public:
    Position();

    bool Save(CBinaryWriter& file) const override;
    bool Load(CBinaryReader& file) override;
    // The point's name empty.
    void Reset();

    const CVector3& GetPoint() const { return m_point; }
    // The point's own name, apart from the system's.
    const char16_t* GetPointName() const { return m_pointName; }

protected:
    char16_t m_pointName[kGameObjectNameUnits] = {};
    CVector3 m_point{0, 0, 0};
};

class Sound : public CSystem {
public:
    Sound();

    // Plays the cue once per run of the level, while active and enabled.
    void Update() override;
    void PrepareRuntime() override;
    // The cue's voice fades out.
    void ReleaseRuntime() override;
    bool Save(CBinaryWriter& file) const override;
    bool Load(CBinaryReader& file) override;
    void Reset();

    bool HasPlayed() const { return m_played != 0; }
    int32_t GetVoice() const { return m_voice; }
    int32_t GetCueId() const { return m_cueId; }

protected:
    int32_t m_cueId = -1;
    SoundCue* m_cue = nullptr;
    int32_t m_spare = 0;
    int32_t m_voice = -1;
    uint8_t m_played = 0;
};

class Particle : public CSystem {
public:
    Particle();

    // Keeps the emitter at its place before the camera, when attached, and runs it.
    void Update() override;
    // Makes the emitter in the entity manager.
    void PrepareRuntime() override;
    void ReleaseRuntime() override;
    bool Save(CBinaryWriter& file) const override;
    bool Load(CBinaryReader& file, int32_t mapVersion) override;
    using CSystem::Load;
    void ForgetEntities(const EntitySet& gone) override;
    void Reset();

    ParticleEmitter* GetEmitter() const { return m_emitter; }
    int32_t GetDefinitionId() const { return m_definitionId; }
    bool IsAttachedToCamera() const { return m_cameraAttached != 0; }
    const CVector3& GetCameraOffset() const { return m_cameraOffset; }
    void AttachToCamera(const CVector3& offset) {
        m_cameraAttached = 1;
        m_cameraOffset = offset;
    }

protected:
    void FollowCamera();

    int32_t m_definitionId = -1;
    uint8_t m_cameraAttached = 0;
    CVector3 m_cameraOffset{0, 0, 0};
    ParticleEmitter* m_emitter = nullptr;
};

class ParticleDefSystem : public CSystem {
public:
    void Update() override {}
    void RenderMesh() override {}
    void RenderSprite() override {}
    // The mesh instance back to the cache and deleted, and the sprite deleted.
    void Cleanup() override;
};
