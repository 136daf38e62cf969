/*
 * Draws a device draw call with the program linked from the active effect pass's own shaders.
 * GlDevice::Draw binds the targets and loads the vertices, then asks ActivePassShaders for the
 * pass and hands it to DrawEffectPass, which gathers uniforms, uniform blocks, samplers and render
 * states before the one glDrawArrays. When either step comes back empty-handed, Draw goes on to
 * the built-in program instead.
 */
#include "platform/gfx/effect/effect.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_render_states.h"
#include "platform/gfx/gl/gl_uniform_block.h"

namespace gfx {

namespace {

// World is the left factor, so it applies first to a row vector, then view, then projection.
Matrix DeviceWorldViewProj(const DeviceStateBlock& state) {
    Matrix world = MatrixIdentity(), view = MatrixIdentity(), projection = MatrixIdentity();
    state.GetTransform(TransformState::World, &world);
    state.GetTransform(TransformState::View, &view);
    state.GetTransform(TransformState::Projection, &projection);
    return MatrixMultiply(MatrixMultiply(world, view), projection);
}

// The sampler_state block of a sampler; the defaults, and no texture, without one.
SamplerSettings SettingsOf(const Effect& effect, const std::string& sampler) {
    const auto& blocks = effect.GetContents().samplerStates;
    const auto found = blocks.find(sampler);
    return found != blocks.end() ? ReadSamplerSettings(found->second) : SamplerSettings{};
}

}  // namespace

// The shaders are null without an effect, or when its compiled shaders are not a GlEffectShaders;
// a technique that is not found only leaves its name empty.
GlDevice::ActivePass GlDevice::ActivePassShaders() const {
    if (m_effect == nullptr) return {};
    const auto* shaders = dynamic_cast<const GlEffectShaders*>(m_effect->GetCompiledShaders());
    if (shaders == nullptr) return {};
    const size_t techniqueIndex = m_effect->GetCurrentTechniqueIndex();
    const int32_t pass = m_effect->GetActivePass();
    const EffectTechnique* technique = m_effect->GetTechnique(techniqueIndex);
    return {shaders->Find(techniqueIndex, pass),
            GlPassName{shaders->sourceName, technique ? std::string_view(technique->name) : std::string_view(), pass}};
}

// The program depends on the vertex layout as well as the pass. It is fetched before any GL state
// is set here, so a false return leaves the caller free to draw another way. The shaders in active
// must not be null.
bool GlDevice::DrawEffectPass(const ActivePass& active, GLenum mode, uint32_t count) {
    const GlPassShaders& pass = *active.shaders;
    const GlEffectProgram* program = m_effectPrograms.Get(pass, m_layout, active.name);
    if (program == nullptr) return false;
    // The glUniform calls in SetEffectUniforms write to the program in use, so this comes first.
    glUseProgram(program->program);
    SetEffectUniforms(*program, pass);
    UploadBlock(pass.vertex.block, kGlVertexBlockBinding);
    UploadBlock(pass.pixel.block, kGlPixelBlockBinding);
    BindEffectSamplers(*program);
    GlApplyRenderStates(State(), m_depthStencil != nullptr);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    return true;
}

void GlDevice::SetEffectUniforms(const GlEffectProgram& program, const GlPassShaders& pass) {
    const Viewport& v = m_viewport;
    glUniform4f(program.viewport, static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.width),
                static_cast<float>(v.height));
    // Half a pixel, as the built-in programs shift.
    glUniform1f(program.pixelShift, 0.5f);
    const bool alphaTest = State().RenderStateValue(RenderState::AlphaTestEnable) != 0;
    // A disabled alpha test is sent as function 0. The reference keeps its low byte only: 0x180
    // becomes 0x80, or 128/255, about 0.5.
    glUniform1i(program.alphaFunc, alphaTest ? static_cast<GLint>(State().RenderStateValue(RenderState::AlphaFunc)) : 0);
    glUniform1f(program.alphaRef, static_cast<float>(State().RenderStateValue(RenderState::AlphaRef) & 0xFF) / 255.0f);
    if (!pass.hasVertexStage) {
        const Matrix all = DeviceWorldViewProj(State());
        // Untransposed, each row in memory becomes a column in the shader.
        glUniformMatrix4fv(program.worldViewProj, 1, GL_FALSE, &all.m[0][0]);
    }
}

// A block without a name is skipped. The binding also indexes m_blockBuffers, so it must be 0 or
// 1.
void GlDevice::UploadBlock(const GlUniformBlock& block, GLuint binding) {
    if (block.name.empty()) return;
    const std::vector<uint8_t> bytes = FillUniformBlock(block, *m_effect);
    glBindBuffer(GL_UNIFORM_BUFFER, m_blockBuffers[binding]);
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, m_blockBuffers[binding]);
}

// Each sampler takes the texture its sampler_state names; one without takes the device's
// texture of its stage.
void GlDevice::BindEffectSamplers(const GlEffectProgram& program) {
    const size_t units = std::min(program.samplers.size(), m_effectSamplers.size());
    for (size_t unit = 0; unit < units; ++unit) {
        const SamplerSettings settings = SettingsOf(*m_effect, program.samplers[unit]);
        EffectTexture texture(m_textures[unit]);
        if (!settings.texture.empty()) {
            // Cleared first, so a named texture that the effect does not supply leaves the unit
            // empty rather than showing the stage's texture.
            texture = EffectTexture{};
            m_effect->GetTexture(settings.texture, texture);
        }
        auto* flat = dynamic_cast<GlTexture*>(texture.texture);
        auto* cube = dynamic_cast<GlCubeTexture*>(texture.cube);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        // Both targets are bound, with 0 for the kind not used, so no texture of an earlier draw
        // stays on the unit.
        glBindTexture(GL_TEXTURE_2D, flat ? flat->Image().Name() : 0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, cube ? cube->Image().Name() : 0);
        GlApplySamplerSettings(m_effectSamplers[unit], settings);
        glBindSampler(static_cast<GLuint>(unit), m_effectSamplers[unit]);
    }
}

}  // namespace gfx
