#include <algorithm>
#include <limits>
#include <memory>

#include "basics/data/data_file.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "game/definitions/particle_def_manager.h"

namespace {

constexpr size_t kPreviewBytes = size_t{kParticlePreviewWidth} * kParticlePreviewHeight * 4;
// A definition is at least its id, its name's count and its preview.
constexpr size_t kMinDefinitionBytes = 8 + kPreviewBytes;
constexpr int32_t kProgressSteps = 5;
// The start of the next definition, asked for while the preview before it is passed over.
constexpr size_t kNextDefinitionBytes = 1024;

}  // namespace

void CParticleDefManager::Load(std::u16string_view path, const std::function<void()>& stepProgress) {
    CDataFile file;
    if (!file.Open(path, DataFileKind::ParticleDefinitions)) return;
    CBinaryReader& in = file.Body();
    int32_t count = 0;
    in.ReadCount(count, kMinDefinitionBytes);
    const int32_t stepEvery = std::max(count / kProgressSteps, 1);
    for (int32_t i = 0; i < count && in.BeginRecord(); ++i) {
        if (i % stepEvery == 0 && stepProgress) stepProgress();
        in.NameRecord("definition", static_cast<size_t>(i));
        ParticleDef* definition = nullptr;
        CSpriteFrame* preview = nullptr;
        Append(m_definitions.emplace_back(ParticleDef::ToBeRead{}), &definition, &preview);
        definition->Load(in, file.Version(), &m_modelInfoRoom);
        in.PrefetchAhead(kPreviewBytes, kNextDefinitionBytes);
        LoadPreview(in, file.ShareBytes(), *definition, *preview);
        // The largest id leaves the next id there rather than overflowing it.
        const int32_t id = definition->GetId();
        if (id >= m_nextId) m_nextId = id == std::numeric_limits<int32_t>::max() ? id : id + 1;
    }
}

// Definitions of one name share the texture, so the later one's pixels replace the earlier's.
void CParticleDefManager::LoadPreview(CBinaryReader& file, const std::shared_ptr<const void>& fileBytes,
                                      const ParticleDef& definition, CSpriteFrame& preview) {
    CTexture* texture = g_pTextureManager
                            ? g_pTextureManager->CreateTextureOnFirstUse(definition.GetName(), kParticlePreviewWidth,
                                                                         kParticlePreviewHeight, 32)
                            : nullptr;
    if (!texture || texture->IsEmpty()) {
        if (texture) g_pTextureManager->ReleaseTexture(texture);
        file.Skip(kPreviewBytes);
        return;
    }
    preview.SetSourceRect(0, kParticlePreviewWidth, 0, kParticlePreviewHeight);
    preview.AdoptTexture(texture);
    preview.ReadTextureData(file, fileBytes);
}
