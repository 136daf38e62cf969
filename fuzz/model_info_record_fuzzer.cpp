// A stored model-information record. The input starts with the file's version and the
// record kind (two int32), as the level map, entity library or particle file would give
// them. One shared effect, "model.fx", is there for the record to name, so that its
// parameters are registered after the stored ones.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "basics/data/binary_reader.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/shared_effect_table.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr std::u16string_view kEffectName = u"model.fx";
constexpr std::string_view kEffectText = R"(
float fShine = 0.5;
float4 vTint = {1, 1, 1, 1};
bool bShadows = true;
int iCount = 3;
float4x4 matWorld : WORLD;
texture textureDiffuse;
string sMode = "add";
technique T { pass P { } }
)";

void AddSharedEffect() {
    SharedEffect& entry = g_SharedEffects[0];
    kEffectName.copy(entry.m_fileName, kEffectName.size());
    gfx::CreateEffectFromText(nullptr, kEffectText, "model.fx", entry.m_effect, nullptr);
    entry.m_masks = GetEffectAutoParameterFlags(entry.m_effect.get());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceOutputs();
    AddSharedEffect();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBinaryReader in(fuzz::Input(data, size));
    int32_t fileVersion = 0;
    int32_t recordKind = 0;
    in.ReadInt32(fileVersion);
    in.ReadInt32(recordKind);
    const auto model = std::make_unique<CModelInfo>(0);
    model->Load(in, fileVersion, recordKind);
    model->ReleaseTextures();
    return 0;
}
