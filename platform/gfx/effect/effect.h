#pragma once
// An effect made from an effect file: its parameters (with their annotations and initial
// values), its techniques and their passes, and its shader code as the device's shader
// compiler made it (none on a device without one).
// Parameters are set and read by name, "light[3].fRange" reaching into arrays and
// structures; a setter fails when no parameter has the name or when its type does not take
// the call. Begin, passes, commits and end are checked and recorded; passes and commits are
// told to the device (SetEffectPass), so that a drawing backend draws with the active pass.
// A pass sets the render states it declares on the device and puts back the ones it found
// when it ends.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/effect/effect_contents.h"
#include "platform/gfx/effect/effect_parameter.h"
#include "platform/gfx/effect/effect_shader_compiler.h"
#include "platform/gfx/effect/effect_states.h"
#include "platform/os/result_code.h"

namespace gfx {

class Device;

class Effect {
public:
    struct Activity {
        uint32_t begins = 0;
        uint32_t passesBegun = 0;
        uint32_t commits = 0;
        uint32_t passesEnded = 0;
        uint32_t ends = 0;
    };

    Effect(Device* device, EffectContents contents, std::shared_ptr<const CompiledEffectShaders> shaders = nullptr);
    Effect(const Effect&) = default;
    Effect& operator=(const Effect&) = default;
    // An effect that goes inside a pass ends it for its device.
    ~Effect();

    Device* GetDevice() const { return m_device; }
    const EffectContents& GetContents() const { return m_contents; }
    // Null when the device compiled nothing for this effect.
    const CompiledEffectShaders* GetCompiledShaders() const { return m_shaders.get(); }
    size_t GetCurrentTechniqueIndex() const { return m_technique; }

    size_t GetParameterCount() const { return m_contents.parameters.size(); }
    const EffectParameter* GetParameter(size_t index) const;
    // A top-level name, or a path through elements and members ("light[3].fRange").
    const EffectParameter* GetParameterByName(std::string_view name) const;

    size_t GetTechniqueCount() const { return m_contents.techniques.size(); }
    const EffectTechnique* GetTechnique(size_t index) const;
    const EffectTechnique* GetTechniqueByName(std::string_view name) const;
    // The first technique until another is chosen.
    os::Result SetTechnique(std::string_view name);
    const EffectTechnique* GetCurrentTechnique() const;

    os::Result SetBool(std::string_view name, bool value);
    os::Result SetInt(std::string_view name, int32_t value);
    os::Result SetFloat(std::string_view name, float value);
    os::Result SetVector(std::string_view name, const Vec4& value);
    os::Result SetMatrix(std::string_view name, const Matrix& value);
    os::Result SetMatrixArray(std::string_view name, std::span<const Matrix> values);
    os::Result SetBoolArray(std::string_view name, std::span<const bool> values);
    os::Result SetIntArray(std::string_view name, std::span<const int32_t> values);
    os::Result SetFloatArray(std::string_view name, std::span<const float> values);
    os::Result SetString(std::string_view name, std::string_view value);
    os::Result SetTexture(std::string_view name, EffectTexture texture);

    os::Result GetBool(std::string_view name, bool& value) const;
    os::Result GetInt(std::string_view name, int32_t& value) const;
    os::Result GetFloat(std::string_view name, float& value) const;
    os::Result GetVector(std::string_view name, Vec4& value) const;
    os::Result GetMatrix(std::string_view name, Matrix& value) const;
    os::Result GetFloatArray(std::string_view name, std::span<float> values) const;
    os::Result GetString(std::string_view name, std::string& value) const;
    os::Result GetTexture(std::string_view name, EffectTexture& texture) const;

    // The current technique's pass count goes to passes. Not while begun.
    os::Result Begin(uint32_t* passes, uint32_t flags);
    // Only between Begin and End, one pass at a time, and for a pass the technique has.
    os::Result BeginPass(uint32_t pass);
    // Only inside a pass.
    os::Result CommitChanges();
    os::Result EndPass();
    // Not inside a pass.
    os::Result End();

    bool IsBegun() const { return m_begun; }
    // -1 outside a pass.
    int32_t GetActivePass() const { return m_activePass; }
    uint32_t GetBeginFlags() const { return m_beginFlags; }
    const Activity& GetActivity() const { return m_activity; }

private:
    EffectParameter* Find(std::string_view name);
    void ApplyPassStates(const EffectPass& pass);
    void RestoreStates();

    Device* m_device;
    EffectContents m_contents;
    std::shared_ptr<const CompiledEffectShaders> m_shaders;
    std::vector<PassRenderState> m_savedStates;  // of the active pass, as they were before it
    size_t m_technique = 0;
    bool m_begun = false;
    int32_t m_activePass = -1;
    uint32_t m_beginFlags = 0;
    Activity m_activity;
};

// Begins the current technique and calls draw inside each of its passes in turn; stops at the
// first failure (of a pass or of draw) and gives it, after ending what was begun.
os::Result DrawEffectPasses(Effect& effect, const std::function<os::Result()>& draw);

// Reads the effect from text. A text that does not read as an effect fails with E_FAIL and
// "<sourceName>(<line>,<column>): error X3000: <what>\n" in errors (when given). Shader code
// that the device's compiler cannot compile leaves the effect made, with the compiler's
// words in errors.
os::Result CreateEffectFromText(Device* device, std::string_view text, std::string_view sourceName,
                                std::unique_ptr<Effect>& effect, std::string* errors);
// The same from a file; a file that cannot be read fails with ERROR_FILE_NOT_FOUND.
os::Result CreateEffectFromFile(Device* device, std::u16string_view path, std::unique_ptr<Effect>& effect,
                                std::string* errors);

}  // namespace gfx
