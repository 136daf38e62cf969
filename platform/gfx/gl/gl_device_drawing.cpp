#include <algorithm>
#include <vector>

#include "platform/gfx/effect/effect.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_render_states.h"

namespace gfx {

namespace {

// Quads given to the driver between its flushes: few enough that its threads start on them while
// the next are set up, enough that a flush's own cost stays small.
constexpr size_t kQuadsPerFlush = 4096;

GLenum ModeOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::PointList: return GL_POINTS;
        case PrimitiveType::LineList: return GL_LINES;
        case PrimitiveType::LineStrip: return GL_LINE_STRIP;
        case PrimitiveType::TriangleList: return GL_TRIANGLES;
        case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
        case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    }
    return GL_POINTS;
}

// What an attribute reads when the vertices do not carry it: white for the colour.
void SetMissing(GLuint slot) {
    glDisableVertexAttribArray(slot);
    if (slot == kGlColour) {
        glVertexAttrib4f(slot, 1.0f, 1.0f, 1.0f, 1.0f);
    } else {
        glVertexAttrib4f(slot, 0.0f, 0.0f, 0.0f, 1.0f);
    }
}

void Bind(GLenum unit, GLenum target, GLuint name, GLuint sampler) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(target, name);
    glBindSampler(unit, sampler);
}

}  // namespace

os::Result GlDevice::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
    const uint8_t* vertices = StreamVertices(m_streams[0], type, startVertex, primitiveCount);
    if (vertices == nullptr) return os::D3DERR_INVALIDCALL;
    return Draw(type, primitiveCount, vertices, m_streams[0].stride);
}

os::Result GlDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                                     uint32_t stride) {
    if (!IsUserDrawValid(type, primitiveCount, vertices, stride)) return os::D3DERR_INVALIDCALL;
    const os::Result result = Draw(type, primitiveCount, static_cast<const uint8_t*>(vertices), stride);
    if (os::Succeeded(result)) SetStreamSource(0, nullptr, 0, 0);
    return result;
}

os::Result GlDevice::Draw(PrimitiveType type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride) {
    if (!m_inScene || m_layout.size == 0 || stride < m_layout.size) return os::D3DERR_INVALIDCALL;
    Current();
    BindTargets();
    if (m_depthStencil != nullptr && (State().RenderStateValue(RenderState::ZEnable) != 0 ||
                                      State().RenderStateValue(RenderState::ZWriteEnable) != 0)) {
        WriteDeferredDepth();
        if (State().RenderStateValue(RenderState::ZWriteEnable) != 0) m_deferredDepth.Forget();
    }
    const uint32_t count = PrimitiveVertexCount(type, primitiveCount);
    LoadVertices(m_layout, vertices, static_cast<size_t>(DrawnBytes(type, primitiveCount, stride)), stride);
    if (const ActivePass active = ActivePassShaders(); active.shaders && DrawEffectPass(active, ModeOf(type), count)) {
        return os::S_OK;
    }
    GlDrawPlan plan = PlanDraw(GlDrawInputs{&State(), &m_layout, m_viewport, m_textures[0], m_effect});
    BindTextures(plan, Filtered(m_stageSampler));
    if (ApplyPlan(plan)) glDrawArrays(ModeOf(type), 0, static_cast<GLsizei>(count));
    return os::S_OK;
}

os::Result GlDevice::DrawSpriteQuads(Texture* texture, std::span<const SpriteVertex> vertices, SpriteBlend blend) {
    if (!m_inScene || dynamic_cast<GlTexture*>(texture) == nullptr) return os::D3DERR_INVALIDCALL;
    const size_t quads = vertices.size() / 4;
    if (quads == 0) return os::S_OK;
    Current();
    BindTargets();
    GlDrawPlan plan;
    plan.values.pretransformed = true;
    plan.values.pixelShift = 0.0f;
    plan.values.viewport = m_viewport;
    plan.texture = texture;
    plan.values.textured = true;
    plan.depthTest = State().RenderStateValue(RenderState::ZEnable) != 0;
    plan.depthWrite = State().RenderStateValue(RenderState::ZWriteEnable) != 0;
    plan.blend = blend == SpriteBlend::Alpha;
    // The alpha test of a blended batch: a wholly transparent texel leaves colour and depth alone.
    plan.values.discardTransparent = blend != SpriteBlend::Replace;
    plan.cullMode = kCullNone;
    PlanSpriteDepth(plan, vertices.first(quads * 4), static_cast<GlTexture*>(texture)->Image().Name());
    LoadVertices(SpriteLayout(), reinterpret_cast<const uint8_t*>(vertices.data()), quads * 4 * sizeof(SpriteVertex),
                 sizeof(SpriteVertex));
    HoldQuadIndices(quads);
    BindTextures(plan, Filtered(m_spriteSampler));
    if (ApplyPlan(plan)) DrawQuads(quads);
    return os::S_OK;
}

// The driver starts on what it was given once it is flushed: a long run of quads goes in
// pieces, each flushed as it is given, so that one is rasterized while the next is set up.
void GlDevice::DrawQuads(size_t quads) {
    for (size_t first = 0; first < quads;) {
        const size_t count = std::min(quads - first, kQuadsPerFlush - m_quadsSinceFlush);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * 6 * sizeof(uint32_t)));
        first += count;
        m_quadsSinceFlush += count;
        if (m_quadsSinceFlush == kQuadsPerFlush) {
            glFlush();
            m_quadsSinceFlush = 0;
        }
    }
}

// A batch that writes no depth needs none of it when its test passes everywhere; one that
// writes it defers the writing, unless deferring has lately not paid. A deferred draw that
// leaves out its transparent texels keeps its texture, to leave them out of the depth too.
void GlDevice::PlanSpriteDepth(GlDrawPlan& plan, std::span<const SpriteVertex> vertices, GLuint texture) {
    if (!plan.depthTest || m_depthStencil == nullptr) return;
    const bool defers = !plan.depthWrite || m_deferredDepth.Defers();
    if (defers && m_deferredDepth.Passes(vertices, m_viewport)) {
        const GlDeferredRun run{plan.values.discardTransparent ? texture : 0, m_home->texturesDeleted, 0};
        if (plan.depthWrite) m_deferredDepth.Defer(vertices, m_viewport, run);
        plan.depthTest = false;
        plan.depthWrite = false;
        return;
    }
    WriteDeferredDepth();
    if (plan.depthWrite) m_deferredDepth.Forget();
}

// The deferred clear of the whole buffer (the scissor is off outside a clear), then the
// deferred draws again through the program they were drawn with, writing depth alone: their
// test passes where it did, as nothing touched the buffer in between. A run whose texture may
// have gone since writes the depth of its whole quads.
void GlDevice::WriteDeferredDepth() {
    if (const std::optional<float> z = m_deferredDepth.PendingClear()) {
        glDepthMask(GL_TRUE);
        glClearDepth(*z);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const SpriteVertex* corners = m_deferredDepth.Pending().data();
    for (const GlDeferredRun& run : m_deferredDepth.Runs()) {
        const bool alphaTested = run.alphaTexture != 0 && run.texturesDeleted == m_home->texturesDeleted;
        GlDrawValues values;
        values.pretransformed = true;
        values.pixelShift = 0.0f;
        values.viewport = m_boundTargets.viewport;
        values.textured = true;
        values.discardTransparent = alphaTested;
        const size_t quads = run.corners / 4;
        LoadVertices(SpriteLayout(), reinterpret_cast<const uint8_t*>(corners), quads * 4 * sizeof(SpriteVertex),
                     sizeof(SpriteVertex));
        corners += run.corners;
        HoldQuadIndices(quads);
        if (!m_programs.Use(values)) continue;
        Bind(kGlTextureUnit, GL_TEXTURE_2D, alphaTested ? run.alphaTexture : 0, Filtered(m_spriteSampler));
        GlApplyBuiltInStates();
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        GlApplyCulling(kCullNone);
        DrawQuads(quads);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    m_deferredDepth.Written();
}

const GlVertexLayout& GlDevice::SpriteLayout() {
    static const GlVertexLayout layout = LayoutFromFvf(kFvfXyzRhw | kFvfDiffuse | kFvfTex1);
    return layout;
}

void GlDevice::HoldQuadIndices(size_t quads) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIndexBuffer);
    if (quads <= m_quadIndexCapacity) return;
    const size_t capacity = std::max<size_t>(quads, 2 * m_quadIndexCapacity);
    std::vector<uint32_t> indices;
    indices.reserve(capacity * 6);
    for (uint32_t quad = 0; quad < capacity; ++quad) {
        for (uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(quad * 4 + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    m_quadIndexCapacity = capacity;
}

// The buffer takes the vertices anew each draw; the attributes are pointed again only when
// the layout or stride changes.
void GlDevice::LoadVertices(const GlVertexLayout& layout, const uint8_t* vertices, size_t bytes, uint32_t stride) {
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
    if (stride == m_pointedStride && layout == m_pointedLayout) return;
    PointAttributes(layout, stride);
    m_pointedLayout = layout;
    m_pointedStride = stride;
}

void GlDevice::PointAttributes(const GlVertexLayout& layout, uint32_t stride) {
    for (GLuint slot = 0; slot < kGlAttributeCount; ++slot) {
        const GlAttribute& attribute = layout.attributes[slot];
        if (!attribute.present) {
            SetMissing(slot);
            continue;
        }
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, attribute.size, attribute.type, attribute.normalised, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(attribute.offset)));
    }
}

GLuint GlDevice::Filtered(GLuint sampler) {
    const GLint mag = GlMagFilter(State().SamplerStateValue(0, SamplerState::MagFilter));
    const GLint min = GlMinFilter(State().SamplerStateValue(0, SamplerState::MinFilter),
                                State().SamplerStateValue(0, SamplerState::MipFilter));
    const auto [filters, made] = m_samplerFilters.try_emplace(sampler, SamplerFilters{mag, min});
    if (!made && filters->second == SamplerFilters{mag, min}) return sampler;
    filters->second = SamplerFilters{mag, min};
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, mag);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, min);
    return sampler;
}

// A texture another device made, or one without a context to live in, is left out.
void GlDevice::BindTextures(GlDrawPlan& plan, GLuint sampler) {
    auto* texture = dynamic_cast<GlTexture*>(plan.texture.texture);
    const GLuint name = texture ? texture->Image().Name() : 0;
    plan.values.textured = plan.values.textured && name != 0;
    if (name != 0) Bind(kGlTextureUnit, GL_TEXTURE_2D, name, plan.clampLinear ? m_clampLinearSampler : sampler);
    auto* cube = dynamic_cast<GlCubeTexture*>(plan.texture.cube);
    if (const GLuint cubeName = cube ? cube->Image().Name() : 0) {
        Bind(kGlCubeUnit, GL_TEXTURE_CUBE_MAP, cubeName, m_clampLinearSampler);
    }
    auto* shadow = dynamic_cast<GlTexture*>(plan.shadowMap);
    const GLuint shadowName = shadow ? shadow->Image().Name() : 0;
    plan.values.shadowed = plan.values.shadowed && shadowName != 0;
    if (shadowName != 0) Bind(kGlShadowUnit, GL_TEXTURE_2D, shadowName, m_shadowSampler);
}

bool GlDevice::ApplyPlan(const GlDrawPlan& plan) {
    if (!m_programs.Use(plan.values)) return false;
    GlApplyBuiltInStates();
    GlEnable(GL_DEPTH_TEST, plan.depthTest && m_depthStencil != nullptr);
    glDepthMask(plan.depthWrite ? GL_TRUE : GL_FALSE);
    GlEnable(GL_BLEND, plan.blend);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GlApplyCulling(plan.cullMode);
    return true;
}

}  // namespace gfx
