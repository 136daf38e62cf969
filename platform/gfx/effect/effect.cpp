/*
 * Holds an effect's parameters and techniques, reaches parameters by path, and runs the passes of
 * the chosen technique. The calls nest: Begin, then BeginPass and EndPass for each pass, with
 * CommitChanges in between if needed, then End; a call out of turn gives D3DERR_INVALIDCALL.
 * BeginPass saves the render states it changes and hands the effect to the device, and EndPass
 * undoes both. The functions at the end of the file parse effect text, have its shaders compiled
 * where the device offers a compiler, and build the Effect from the two.
 */
#include "platform/gfx/effect/effect.h"

#include <charconv>

#include "platform/gfx/device/device.h"
#include "platform/gfx/effect/effect_lexer.h"
#include "platform/os/file.h"
#include "platform/os/text.h"

namespace gfx {

namespace {

// Walks a path one step at a time: lights[2].colour finds the top-level parameter lights, then its
// element 2, then that element's member colour. A step that finds nothing ends the walk with null.
const EffectParameter* Resolve(const std::vector<EffectParameter>& parameters, std::string_view path) {
    // Without a bracket or dot find_first_of gives npos, which min turns into the path's length,
    // so the whole path is the name and the loop does not run.
    size_t at = std::min(path.find_first_of("[."), path.size());
    const EffectParameter* parameter = FindParameterByName(parameters, path.substr(0, at));
    while (parameter && at < path.size()) {
        if (path[at] == '[') {
            const size_t close = path.find(']', at);
            if (close == std::string_view::npos) return nullptr;
            const std::string_view digits = path.substr(at + 1, close - at - 1);
            size_t index = 0;
            const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // from_chars stops at the first character that is no digit, so 2x parses as 2 with the
            // end not reached; comparing the end pointer rejects it. A number too large for size_t
            // is rejected through ec.
            const bool whole = parsed.ec == std::errc{} && parsed.ptr == digits.data() + digits.size();
            if (digits.empty() || !whole) return nullptr;
            parameter = parameter->GetElement(index);
            at = close + 1;
        } else {
            const size_t next = std::min(path.find_first_of("[.", at + 1), path.size());
            parameter = parameter->GetMemberByName(path.substr(at + 1, next - at - 1));
            at = next;
        }
    }
    return parameter;
}

}  // namespace

Effect::Effect(Device* device, EffectContents contents, std::shared_ptr<const CompiledEffectShaders> shaders)
    : m_device(device), m_contents(std::move(contents)), m_shaders(std::move(shaders)) {}

Effect::~Effect() {
    // An effect destroyed inside a pass must give the states back and withdraw itself, or the
    // device would be left holding a pointer to a dead object.
    if (m_activePass < 0 || !m_device) return;
    RestoreStates();
    m_device->SetEffectPass(nullptr);
}

void Effect::ApplyPassStates(const EffectPass& pass) {
    m_savedStates.clear();
    if (!m_device) return;
    for (const PassRenderState& state : PassRenderStates(pass)) {
        uint32_t before = 0;
        // A state whose present value cannot be read is not set either, since it could not be put
        // back afterwards.
        if (os::Failed(m_device->GetRenderState(state.state, &before))) continue;
        m_savedStates.push_back(PassRenderState{state.state, before});
        m_device->SetRenderState(state.state, state.value);
    }
}

// In reverse, so that a state a pass sets twice gets its first value back.
void Effect::RestoreStates() {
    // If a pass sets one state to 5 and then 7 over a device value of 1, the saved values are 1
    // and 5; walking backwards writes 5 and then 1.
    for (auto saved = m_savedStates.rbegin(); saved != m_savedStates.rend(); ++saved) {
        m_device->SetRenderState(saved->state, saved->value);
    }
    m_savedStates.clear();
}

// The pointer leads into the effect's own contents, so it must not outlive the effect. An index
// past the end gives null.
const EffectParameter* Effect::GetParameter(size_t index) const {
    return index < m_contents.parameters.size() ? &m_contents.parameters[index] : nullptr;
}

const EffectParameter* Effect::GetParameterByName(std::string_view name) const {
    return Resolve(m_contents.parameters, name);
}

// Shares the lookup of the getters, so a setter accepts the same paths.
EffectParameter* Effect::Find(std::string_view name) { return const_cast<EffectParameter*>(GetParameterByName(name)); }

const EffectTechnique* Effect::GetTechnique(size_t index) const {
    return index < m_contents.techniques.size() ? &m_contents.techniques[index] : nullptr;
}

const EffectTechnique* Effect::GetTechniqueByName(std::string_view name) const {
    for (const EffectTechnique& technique : m_contents.techniques) {
        // The match is exact, and of techniques with the same name the first wins.
        if (technique.name == name) return &technique;
    }
    return nullptr;
}

os::Result Effect::SetTechnique(std::string_view name) {
    const EffectTechnique* technique = GetTechniqueByName(name);
    // Refused between Begin and End, because the pass count Begin reported and the index BeginPass
    // checks both belong to the current technique.
    if (!technique || m_begun) return os::D3DERR_INVALIDCALL;
    // The technique's distance from the start of the vector is its index: the third one gives 2.
    m_technique = static_cast<size_t>(technique - m_contents.techniques.data());
    return os::S_OK;
}

const EffectTechnique* Effect::GetCurrentTechnique() const { return GetTechnique(m_technique); }

// Like the setters that follow, this changes only the parameter and makes no call to the device;
// inside an open pass, CommitChanges hands the effect over again. A path that leads nowhere gives
// D3DERR_INVALIDCALL, otherwise the parameter's own result comes back.
os::Result Effect::SetBool(std::string_view name, bool value) {
    EffectParameter* parameter = Find(name);
    return parameter ? parameter->SetBool(value) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::SetInt(std::string_view name, int32_t value) {
    EffectParameter* parameter = Find(name);
    return parameter ? parameter->SetInt(value) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::SetFloat(std::string_view name, float value) {
    EffectParameter* parameter = Find(name);
    return parameter ? parameter->SetFloat(value) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::SetVector(std::string_view name, const Vec4& value) {
    EffectParameter* parameter = Find(name);
    return parameter ? parameter->SetVector(value) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::SetMatrix(std::string_view name, const Matrix& value) {
    EffectParameter* parameter = Find(name);
    return parameter ? parameter->SetMatrix(value) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::SetMatrixArray(std::string_view name, std::span<const Matrix> values) {
    EffectParameter* parameter = Find(name);
    return parameter ? parameter->SetMatrixArray(values) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::SetBoolArray(std::string_view name, std::span<const bool> values) {
    EffectParameter* parameter = Find(name);
    return parameter ? parameter->SetBoolArray(values) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::SetIntArray(std::string_view name, std::span<const int32_t> values) {
    EffectParameter* parameter = Find(name);
    return parameter ? parameter->SetIntArray(values) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::SetFloatArray(std::string_view name, std::span<const float> values) {
    EffectParameter* parameter = Find(name);
    return parameter ? parameter->SetFloatArray(values) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::SetString(std::string_view name, std::string_view value) {
    EffectParameter* parameter = Find(name);
    return parameter ? parameter->SetString(value) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::SetTexture(std::string_view name, EffectTexture texture) {
    EffectParameter* parameter = Find(name);
    return parameter ? parameter->SetTexture(texture) : os::D3DERR_INVALIDCALL;
}

// As in the getters that follow, the output is left untouched when the path finds no parameter.
os::Result Effect::GetBool(std::string_view name, bool& value) const {
    const EffectParameter* parameter = GetParameterByName(name);
    return parameter ? parameter->GetBool(value) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::GetInt(std::string_view name, int32_t& value) const {
    const EffectParameter* parameter = GetParameterByName(name);
    return parameter ? parameter->GetInt(value) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::GetFloat(std::string_view name, float& value) const {
    const EffectParameter* parameter = GetParameterByName(name);
    return parameter ? parameter->GetFloat(value) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::GetVector(std::string_view name, Vec4& value) const {
    const EffectParameter* parameter = GetParameterByName(name);
    return parameter ? parameter->GetVector(value) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::GetMatrix(std::string_view name, Matrix& value) const {
    const EffectParameter* parameter = GetParameterByName(name);
    return parameter ? parameter->GetMatrix(value) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::GetFloatArray(std::string_view name, std::span<float> values) const {
    const EffectParameter* parameter = GetParameterByName(name);
    return parameter ? parameter->GetFloatArray(values) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::GetString(std::string_view name, std::string& value) const {
    const EffectParameter* parameter = GetParameterByName(name);
    return parameter ? parameter->GetString(value) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::GetTexture(std::string_view name, EffectTexture& texture) const {
    const EffectParameter* parameter = GetParameterByName(name);
    return parameter ? parameter->GetTexture(texture) : os::D3DERR_INVALIDCALL;
}

os::Result Effect::Begin(uint32_t* passes, uint32_t flags) {
    const EffectTechnique* technique = GetCurrentTechnique();
    // Besides a second Begin, this refuses an effect without techniques, so that BeginPass can use
    // the current technique without a null check.
    if (m_begun || !technique) return os::D3DERR_INVALIDCALL;
    m_begun = true;
    m_beginFlags = flags;
    ++m_activity.begins;
    if (passes) *passes = static_cast<uint32_t>(technique->passes.size());
    return os::S_OK;
}

os::Result Effect::BeginPass(uint32_t pass) {
    // The order of the tests matters: only once m_begun holds is the current technique known to
    // exist. A technique of two passes accepts 0 and 1, and one pass must end before the next
    // begins.
    if (!m_begun || m_activePass >= 0 || pass >= GetCurrentTechnique()->passes.size()) return os::D3DERR_INVALIDCALL;
    m_activePass = static_cast<int32_t>(pass);
    ++m_activity.passesBegun;
    // The pass's states are in place before the device is told of the effect.
    ApplyPassStates(GetCurrentTechnique()->passes[pass]);
    if (m_device) m_device->SetEffectPass(this);
    return os::S_OK;
}

// Hands the effect to the device again for parameters changed since BeginPass. The pass's render
// states are not applied a second time, so the saved values stay those from before the pass.
os::Result Effect::CommitChanges() {
    if (m_activePass < 0) return os::D3DERR_INVALIDCALL;
    ++m_activity.commits;
    if (m_device) m_device->SetEffectPass(this);
    return os::S_OK;
}

os::Result Effect::EndPass() {
    if (m_activePass < 0) return os::D3DERR_INVALIDCALL;
    // -1 means no open pass. m_begun stays set, so another pass may follow before End.
    m_activePass = -1;
    ++m_activity.passesEnded;
    if (!m_device) return os::S_OK;
    RestoreStates();
    m_device->SetEffectPass(nullptr);
    return os::S_OK;
}

os::Result Effect::End() {
    // An open pass must be ended first, as it is EndPass that puts the render states back.
    if (!m_begun || m_activePass >= 0) return os::D3DERR_INVALIDCALL;
    m_begun = false;
    ++m_activity.ends;
    return os::S_OK;
}

// Runs draw once for each pass of the current technique and stops at the first failure, which is
// what it returns.
os::Result DrawEffectPasses(Effect& effect, const std::function<os::Result()>& draw) {
    uint32_t passes = 0;
    os::Result result = effect.Begin(&passes, 0);
    for (uint32_t pass = 0; os::Succeeded(result) && pass < passes; ++pass) {
        result = effect.BeginPass(pass);
        if (os::Failed(result)) break;
        result = draw();
        // The pass is ended even when the draw failed, so its states are restored; the draw's
        // failure takes precedence over that of EndPass.
        const os::Result ended = effect.EndPass();
        if (os::Succeeded(result)) result = ended;
    }
    // A failed pass also comes through here, so that the effect is not left begun. The result of
    // End is not reported.
    if (effect.IsBegun()) effect.End();
    return result;
}

// Only a syntax error makes this fail, leaving effect null. Trouble in compiling shaders still
// gives S_OK and an effect, so a caller has to read errors to learn of it; on success that string
// is replaced, even by an empty one.
os::Result CreateEffectFromText(Device* device, std::string_view text, std::string_view sourceName,
                                std::unique_ptr<Effect>& effect, std::string* errors) {
    effect.reset();
    EffectContents contents;
    try {
        contents = ReadEffectText(text);
    } catch (const EffectSyntaxError& error) {
        if (errors) {
            *errors = std::string(sourceName) + "(" + std::to_string(error.Line()) + "," +
                      std::to_string(error.Column()) + "): error X3000: " + error.what() + "\n";
        }
        return os::E_FAIL;
    }
    std::string messages;
    EffectShaderCompiler* compiler = device ? device->GetShaderCompiler() : nullptr;
    // Compiling must come before the next step, which moves contents into the effect. Without a
    // device or a compiler the effect simply has no shaders.
    std::shared_ptr<const CompiledEffectShaders> shaders =
        compiler ? compiler->Compile(contents, text, sourceName, messages) : nullptr;
    effect = std::make_unique<Effect>(device, std::move(contents), std::move(shaders));
    if (errors) *errors = std::move(messages);
    return os::S_OK;
}

os::Result CreateEffectFromFile(Device* device, std::u16string_view path, std::unique_ptr<Effect>& effect,
                                std::string* errors) {
    effect.reset();
    const std::optional<std::vector<uint8_t>> bytes = os::ReadWholeFile(path);
    if (!bytes) {
        if (errors) *errors = "Cannot read " + os::Utf16ToUtf8(path) + "\n";
        return os::ERROR_FILE_NOT_FOUND;
    }
    // The view borrows the bytes read above, which live until the call below returns.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return CreateEffectFromText(device, text, os::Utf16ToUtf8(path), effect, errors);
}

}  // namespace gfx
