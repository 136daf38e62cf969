#pragma once
// Every particle definition of the project with an 80 x 60 preview of each, read from the
// project's ".zvt" file and found by id for the emitters.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "basics/arena.h"
#include "engine/graphics/sprite_frame.h"
#include "game/definitions/particle_def.h"

constexpr int32_t kParticlePreviewWidth = 80;
constexpr int32_t kParticlePreviewHeight = 60;

class CParticleDefManager {
public:
    CParticleDefManager() = default;
    ~CParticleDefManager();
    CParticleDefManager(const CParticleDefManager&) = delete;
    CParticleDefManager& operator=(const CParticleDefManager&) = delete;

    // A new definition and its preview frame, appended; either out argument may be null.
    void Create(ParticleDef** definition, CSpriteFrame** preview);
    // Reads the file's definitions after those held. A missing file or a wrong magic adds
    // nothing, silently; stepProgress, when given, is called before about every fifth one.
    void Load(std::u16string_view path, const std::function<void()>& stepProgress = {});
    // Null for a negative id, one not below the next id, or one not held; the first match wins.
    ParticleDef* FindParticleDef(int32_t id);
    const ParticleDef* FindParticleDef(int32_t id) const;
    CSpriteFrame* GetPreviewSprite(int32_t id);
    // Every definition and preview released and removed; the next id stays.
    void DeleteAll();
    // Next id and count 0; nothing is freed.
    void Reset();

    int32_t GetNextId() const { return m_nextId; }
    int32_t GetCount() const { return m_count; }
    size_t GetDefinitionCount() const { return m_definitions.size(); }

private:
    // Create's work for a definition just added at the end.
    void Append(ParticleDef& added, ParticleDef** definition, CSpriteFrame** preview);
    // The position of the definition FindParticleDef finds, or -1.
    int32_t FindIndex(int32_t id) const;
    void LoadPreview(CBinaryReader& file, const std::shared_ptr<const void>& fileBytes, const ParticleDef& definition,
                     CSpriteFrame& preview);

    int32_t m_nextId = 0;
    int32_t m_count = 0;
    // In place, so that the pointers handed out stay valid as definitions are added.
    std::deque<ParticleDef> m_definitions;
    std::deque<CSpriteFrame> m_previews;
    // The model information of the layers read, until DeleteAll.
    Arena m_modelInfoRoom;
};

// "<folder>\<name>.zvt": the project's particle definitions.
std::u16string ParticleDefPath(const char16_t* projectFolder, const char16_t* projectName);
