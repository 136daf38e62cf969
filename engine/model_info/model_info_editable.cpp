/*
 * Fills the main parameter table from what the model's main effect declares, and answers questions
 * about the annotations of parameters already in the tables. Registration walks the effect's
 * parameters in order, skips names the table already has, and stores a first value by type and
 * class. The annotation queries go the other way: from a table entry to its effect, then to the
 * effect's parameter of the same name.
 */
#include <algorithm>

#include "basics/error_context.h"
#include "engine/model_info/auto_parameters.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/name_compare.h"
#include "engine/model_info/shared_effect_table.h"
#include "platform/gfx/effect/effect.h"

ZOVK_TRACE_SOURCE("modelinfo");

namespace {

constexpr const char* kUnsetText = "None";

int32_t TextureKind(const gfx::ParameterDesc& desc) {
    // The semantic can decide alone: a plain 2D texture marked "EnvCubeMap" also becomes a cube
    // texture, since the comparison ignores case.
    const bool cube =
        desc.type == gfx::ParameterType::TextureCube || NamesEqualIgnoringCase(desc.semantic, "ENVCUBEMAP");
    return cube ? kParamCubeTexture : kParamTexture;
}

}  // namespace

void CModelInfo::AutoSetDefaultEditableParameters(int32_t firstEntry) {
    ZOVK_TRY_STEP("CModelInfo::AutoSetDefaultEditableParameters", "AutoSetDefaultEditableParameters");
    RegisterEditableParameters(firstEntry);
    ZOVK_END_TRY();
}

void CModelInfo::RegisterEditableParameters(int32_t firstEntry) {
    const gfx::Effect* effect = GetSharedEffect(m_mainEffectIndex);
    if (!effect) return;
    // Registration stops with the table full, however many parameters the effect has.
    int entry = std::max(firstEntry, 0);
    // The entry moves on only when a parameter was stored, so skipped ones leave no gaps. From
    // entry 22, the first two new parameters take 22 and 23 and the loop ends. Load passes the
    // stored parameter count as the start, so a count of 24 or more registers nothing.
    for (size_t i = 0; i < effect->GetParameterCount() && entry < kParameterEntries; ++i) {
        if (RegisterEditableParameter(entry, *effect->GetParameter(i))) ++entry;
    }
}

bool CModelInfo::RegisterEditableParameter(int entry, const gfx::EffectParameter& parameter) {
    const gfx::ParameterDesc& desc = parameter.Desc();
    const char* name = desc.name.c_str();
    // Keeps the values a record was loaded with: a parameter already in the table is not
    // registered again with the effect's default.
    if (HasParameter(name)) return false;
    const bool scalar = desc.parameterClass == gfx::ParameterClass::Scalar;
    bool registered = false;
    switch (desc.type) {
    case gfx::ParameterType::Bool:
        if (scalar) {
            bool value = false;
            parameter.GetBoolArray({&value, 1});
            const int32_t stored = value ? 1 : 0;
            registered = SetParameterInts(entry, name, kParamBool, &stored, 1);
        }
        break;
    case gfx::ParameterType::Int:
        if (scalar) {
            int32_t value = 0;
            parameter.GetIntArray({&value, 1});
            registered = SetParameterInts(entry, name, kParamInt, &value, 1);
        }
        break;
    case gfx::ParameterType::Float:
        if (scalar || desc.parameterClass == gfx::ParameterClass::Vector) {
            float values[4] = {};
            // A float3 has 3 columns and stores 3 values; a scalar stores 1. The cap of 4 matches
            // the buffer above. Matrices are neither scalar nor vector and are not registered.
            const size_t count = scalar ? 1 : std::min<size_t>(desc.columns, 4);
            parameter.GetFloatArray({values, count});
            registered = SetParameterFloats(entry, name, kParamFloat, values, static_cast<int32_t>(count));
        }
        break;
    case gfx::ParameterType::String:
        // Strings and textures start as "None"; the effect's own default is not read for them.
        registered = SetParameterString(entry, name, kParamString, kUnsetText);
        break;
    case gfx::ParameterType::Texture:
    case gfx::ParameterType::Texture1D:
    case gfx::ParameterType::Texture2D:
    case gfx::ParameterType::Texture3D:
    case gfx::ParameterType::TextureCube:
        registered = SetParameterString(entry, name, TextureKind(desc), kUnsetText);
        break;
    default:
        break;
    }
    // Reached for an unlisted type, an unsuitable class, or a setter that found no slot. The
    // caller then tries the next parameter at the same entry.
    if (!registered) return false;
    // The two flags start as opposites: a parameter that counts as automatic is not marked
    // applied, and every other one is.
    const bool automatic = IsAutomaticEffectParameter(desc.name);
    SetParameterAutomatic(entry, automatic);
    SetParameterApplied(entry, !automatic);
    return true;
}

const gfx::EffectParameter* CModelInfo::FindEffectParameter(int level, int material, int entry) const {
    const ShaderParam* slot = nullptr;
    const gfx::Effect* effect = nullptr;
    if (level == kMainEffectLevel) {
        slot = MainEntry(entry);
        effect = GetSharedEffect(m_mainEffectIndex);
    } else {
        slot = MaterialEntry(level, material, entry);
        // A slot that was found proves level and material are inside the tables, so the effect
        // index array may be read only then.
        if (slot) effect = GetSharedEffect(m_materialEffectIndices[level][material]);
    }
    return slot && effect ? effect->GetParameterByName(slot->m_name) : nullptr;
}

bool CModelInfo::GetParameterAnnotationFloat(int level, int material, int entry, const char* annotation,
                                             float& value) const {
    const gfx::EffectParameter* parameter = FindEffectParameter(level, material, entry);
    const gfx::EffectParameter* found = parameter && annotation ? parameter->GetAnnotationByName(annotation) : nullptr;
    // The type must match exactly: an Int annotation of the right name gives false and leaves the
    // value untouched.
    if (!found || found->Desc().type != gfx::ParameterType::Float) return false;
    return os::Succeeded(found->GetFloat(value));
}

bool CModelInfo::GetParameterAnnotationString(int level, int material, int entry, const char* annotation,
                                              std::string& text) const {
    const gfx::EffectParameter* parameter = FindEffectParameter(level, material, entry);
    const gfx::EffectParameter* found = parameter && annotation ? parameter->GetAnnotationByName(annotation) : nullptr;
    if (!found || found->Desc().type != gfx::ParameterType::String) return false;
    return os::Succeeded(found->GetString(text));
}

bool CModelInfo::ScanStringAnnotations(int level, int material, int entry) const {
    const gfx::EffectParameter* parameter = FindEffectParameter(level, material, entry);
    if (!parameter) return false;
    std::string text;
    for (size_t i = 0; i < parameter->GetAnnotationCount(); ++i) {
        const gfx::EffectParameter* annotation = parameter->GetAnnotation(i);
        if (annotation->Desc().type == gfx::ParameterType::String) annotation->GetString(text);
    }
    // True means the parameter was found, even when it has no string annotation.
    return true;
}
