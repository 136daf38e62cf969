/*
 * Loads one image effect and keeps handles to the parameters that a step fills. Init reads the
 * file, and TakeHandles then looks up the textures by fixed names and the render target and step
 * vectors through the technique's annotations. OnResetDevice must follow for each new back buffer
 * size, as it sets the values that depend on it. The setters use a handle only for its name, and
 * handles live no longer than the effect they point into.
 */
#include "engine/render/post_process_effect.h"

#include <string>
#include <string_view>

#include "basics/asset_folders.h"
#include "basics/logging.h"
#include "engine/render/effect_file.h"
#include "platform/gfx/effect/standard_parameters.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

namespace {

namespace param = gfx::param;

constexpr const char* kSourceTextureNames[kPostProcessTextureKinds] = {param::kSourceColour, param::kSourceNormal,
                                                                       param::kSourcePosition, param::kSourceVelocity};
// Same order as the source names above, as TakeHandles reads both with one index.
constexpr const char* kSceneTextureNames[kPostProcessTextureKinds] = {param::kSceneColour, param::kSceneNormal,
                                                                      param::kScenePosition, param::kSceneVelocity};

// The effect parameter a technique annotation such as "Parameter0" names.
const gfx::EffectParameter* NamedParameter(const gfx::Effect& effect, const gfx::EffectTechnique& technique,
                                           std::string_view annotationName) {
    const gfx::EffectParameter* annotation = gfx::FindParameterByName(technique.annotations, annotationName);
    std::string name;
    if (annotation == nullptr || os::Failed(annotation->GetString(name))) return nullptr;
    // Handles are set by their name, so only a whole parameter can be one.
    const gfx::EffectParameter* parameter = effect.GetParameterByName(name);
    return parameter && parameter->Desc().name == name ? parameter : nullptr;
}

// An element count of 0 means a plain parameter, whose name stays as it is; index 2 of an array
// "offsets" gives "offsets[2]".
std::string Element(const std::string& name, uint32_t elements, uint32_t index) {
    return elements == 0 ? name : name + "[" + std::to_string(index) + "]";
}

// The target parameter takes the source's offsets in pixels divided by the target's size.
void ConvertPixelsToTexels(gfx::Effect& effect, const gfx::EffectParameter& target, const std::string& source,
                           uint32_t width, uint32_t height) {
    const gfx::ParameterDesc& desc = target.Desc();
    const uint32_t count = desc.elements == 0 ? 1 : desc.elements;
    for (uint32_t i = 0; i < count; ++i) {
        gfx::Vec4 offset{};
        // The target's element count drives the loop; a source element that cannot be read ends it
        // and leaves the remaining target elements unchanged.
        if (os::Failed(effect.GetVector(Element(source, desc.elements, i), offset))) return;
        // On an 800 x 600 target, offsets of 2 and 3 pixels become 2 / 800 = 0.0025 and 3 / 600 =
        // 0.005; z and w pass through. Width and height must not be 0.
        offset.x /= static_cast<float>(width);
        offset.y /= static_cast<float>(height);
        effect.SetVector(Element(desc.name, desc.elements, i), offset);
    }
}

}  // namespace

void ClearEffectTextures(gfx::Effect& effect) {
    for (size_t i = 0; i < effect.GetParameterCount(); ++i) {
        const gfx::ParameterDesc& desc = effect.GetParameter(i)->Desc();
        if (gfx::IsTextureType(desc.type) && desc.elements == 0) effect.SetTexture(desc.name, nullptr);
    }
}

std::u16string CPostProcessEffect::PathOf(const char16_t* name) {
    return os::FormatWide(u"%sfx\\Post\\%s", AssetFolderPath(AssetFolder::Program), name);
}

os::Result CPostProcessEffect::Init(gfx::Device& device, const char16_t* name) {
    // Starts from an empty record: TakeHandles leaves renderTarget alone when the annotation is
    // missing, and it must then be 0, the first chain.
    Release();
    const std::u16string path = PathOf(name);
    const os::Result result = CreateEffectFromFileLogged(&device, path, effect);
    if (os::Failed(result)) return result;
    technique = effect->GetTechniqueByName("PostProcess");
    if (technique == nullptr) {
        Release();
        return os::D3DERR_INVALIDCALL;
    }
    TakeHandles();
    // The chain index picks one of three chains; anything else is a broken effect file.
    if (renderTarget < 0 || renderTarget >= kPostProcessChainCount) {
        // The message comes before Release, which sets renderTarget back to 0.
        LogSystemMessageW(u"Error: %s writes render target %d, which does not exist.\n", os::PrintableName(path).c_str(),
                          renderTarget);
        Release();
        return os::D3DERR_INVALIDCALL;
    }
    return os::S_OK;
}

void CPostProcessEffect::TakeHandles() {
    for (int32_t i = 0; i < kPostProcessTextureKinds; ++i) {
        sourceTextures[i] = effect->GetParameterByName(kSourceTextureNames[i]);
        sceneTextures[i] = effect->GetParameterByName(kSceneTextureNames[i]);
    }
    if (const gfx::EffectParameter* chain = gfx::FindParameterByName(technique->annotations, "nRenderTarget")) {
        chain->GetInt(renderTarget);
    }
    // The annotations "Parameter0" and "Parameter1" hold the names of the effect parameters that
    // take the step's two vectors.
    for (size_t i = 0; i < stepParameters.size(); ++i) {
        stepParameters[i] = NamedParameter(*effect, *technique, "Parameter" + std::to_string(i));
    }
}

void CPostProcessEffect::OnResetDevice(uint32_t width, uint32_t height) {
    if (!effect) return;
    for (size_t i = 0; i < effect->GetParameterCount(); ++i) {
        const gfx::EffectParameter& parameter = *effect->GetParameter(i);
        const gfx::EffectParameter* annotation = parameter.GetAnnotationByName("ConvertPixelsToTexels");
        std::string source;
        if (annotation == nullptr || os::Failed(annotation->GetString(source))) continue;
        // The source keeps its pixel values, so a later call with another size converts from them
        // afresh.
        ConvertPixelsToTexels(*effect, parameter, source, width, height);
    }
    const gfx::Vec4 size{static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f};
    effect->SetVector(param::kScreenSize, size);
}

// Replacing the whole record drops the effect and the handles into it together, so no handle kept
// here outlives it.
void CPostProcessEffect::Release() { *this = CPostProcessEffect{}; }

void CPostProcessEffect::SetTexture(const gfx::EffectParameter* handle, gfx::EffectTexture texture) {
    if (effect && handle) effect->SetTexture(handle->Desc().name, texture);
}

void CPostProcessEffect::SetVector(const gfx::EffectParameter* handle, const gfx::Vec4& value) {
    if (effect && handle) effect->SetVector(handle->Desc().name, value);
}
