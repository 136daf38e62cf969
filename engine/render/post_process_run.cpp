/*
 * Runs a frame's post-processing steps by drawing one screen quad for each effect pass into the
 * textures of a chain. RunPostProcessChain makes the vertex buffer, marks the chains unwritten and
 * hands the steps in order to RunPostProcessStep, which opens a scene and the effect and calls
 * DrawPass for its passes. The quad, its copy in the buffer, xScale and yScale are carried from
 * step to step, so a pass that shrinks its picture changes what later passes read and where they
 * draw. No scene may be open on the device, as each step begins its own.
 */
#include "engine/render/post_process_run.h"

#include <cstring>
#include <string_view>

#include "engine/render/post_process_state.h"
#include "engine/render/render_globals.h"
#include "platform/gfx/effect/standard_parameters.h"

namespace {

// A pass without the annotation, or with one that cannot be read as a float, counts as unscaled.
float PassScale(const gfx::EffectPass& pass, std::string_view name) {
    const gfx::EffectParameter* annotation = gfx::FindParameterByName(pass.annotations, name);
    float scale = 1.0f;
    if (annotation == nullptr || os::Failed(annotation->GetFloat(scale))) return 1.0f;
    return scale;
}

void WriteQuad(gfx::VertexBuffer& buffer, const ScreenQuad& quad) {
    void* data = nullptr;
    if (os::Failed(buffer.Lock(0, 0, &data, gfx::kLockDiscard))) return;
    std::memcpy(data, quad.data(), sizeof(ScreenQuad));
    buffer.Unlock();
}

// The first coordinates reach as far into the source as the picture the last pass wrote.
bool FitSourceCoordinates(ScreenQuad& quad, float xScale, float yScale) {
    bool changed = false;
    if (quad[1].u0 != xScale) {
        quad[1].u0 = quad[3].u0 = xScale;
        changed = true;
    }
    if (quad[2].v0 != yScale) {
        quad[2].v0 = quad[3].v0 = yScale;
        changed = true;
    }
    return changed;
}

// A pass that scales its picture draws into that part of the target, from its top left.
bool ScaleQuad(ScreenQuad& quad, float passX, float passY) {
    bool changed = false;
    if (passX != 1.0f) {
        // Edges lie half a pixel before a whole number, so the half is added before scaling and
        // taken off after. At width 800 a factor of 0.25 moves the right edge from 799.5 to 800 *
        // 0.25 - 0.5 = 199.5, and a later factor of 4 brings it back to 799.5.
        quad[1].x = quad[3].x = (quad[1].x + 0.5f) * passX - 0.5f;
        changed = true;
    }
    if (passY != 1.0f) {
        quad[2].y = quad[3].y = (quad[2].y + 0.5f) * passY - 0.5f;
        changed = true;
    }
    return changed;
}

// Each chain's source is its scene target until a step has written the chain.
void SetSources(CPostProcessEffect& record) {
    for (int32_t i = 0; i < kPostProcessChainCount; ++i) {
        const CRenderTargetChain& chain = g_RenderTargetChains[i];
        record.SetTexture(record.sourceTextures[i],
                          chain.firstRender ? g_PostProcessScene.textures[i] : chain.PreviousTarget());
    }
}

void TargetChain(gfx::Device& device, CRenderTargetChain& chain) {
    gfx::Surface* surface = nullptr;
    if (os::Succeeded(chain.NextTarget()->GetSurfaceLevel(0, &surface))) {
        device.SetRenderTarget(0, surface);
        surface->Release();
    }
    // From here on readers of this chain get PreviousTarget, so DrawPass must set the sources
    // before it calls this.
    chain.firstRender = false;
    // A shrunk picture covers only part of the target, and the rest must not show an older one.
    device.Clear(gfx::kClearTarget, 0x00000000, 1.0f, 0);
}

void DrawPass(gfx::Device& device, CPostProcessEffect& record, uint32_t pass, gfx::VertexBuffer& buffer,
              ScreenQuad& quad, float& xScale, float& yScale) {
    const gfx::EffectPass& annotated = record.technique->passes[pass];
    const float passX = PassScale(annotated, gfx::param::kPassScaleX);
    const float passY = PassScale(annotated, gfx::param::kPassScaleY);
    // The coordinates use the scales left by the passes before; this pass's own factors are
    // multiplied in afterwards, for the next reader. With xScale 1 and passX 0.25, this pass reads
    // up to u0 = 1 and the next one up to 0.25.
    const bool fitted = FitSourceCoordinates(quad, xScale, yScale);
    // ScaleQuad has to stand first: after a true fitted, the || would skip it and the corners
    // would not move.
    if (ScaleQuad(quad, passX, passY) || fitted) WriteQuad(buffer, quad);
    xScale *= passX;
    yScale *= passY;
    SetSources(record);
    CRenderTargetChain& chain = g_RenderTargetChains[record.renderTarget];
    TargetChain(device, chain);
    record.effect->BeginPass(pass);
    device.DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
    record.effect->EndPass();
    // The texture just written becomes PreviousTarget, the one the next pass reads.
    chain.Flip();
}

}  // namespace

ScreenQuad MakeScreenQuad(uint32_t width, uint32_t height, float z) {
    // The half-pixel shift puts texel centres on pixel centres: a width of 800 runs from -0.5 to
    // 799.5.
    const float right = static_cast<float>(width) - 0.5f;
    const float bottom = static_cast<float>(height) - 0.5f;
    return ScreenQuad{{{-0.5f, -0.5f, z, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                       {right, -0.5f, z, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
                       {-0.5f, bottom, z, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f},
                       {right, bottom, z, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}}};
}

void RunPostProcessStep(gfx::Device& device, CPostProcessEffect& record, const PostProcessStep& step,
                        gfx::VertexBuffer& buffer, ScreenQuad& quad, float& xScale, float& yScale) {
    for (int32_t i = 0; i < kPostProcessChainCount; ++i) {
        record.SetTexture(record.sceneTextures[i], g_PostProcessScene.textures[i]);
    }
    record.SetVector(record.stepParameters[0], step.parameter0);
    record.SetVector(record.stepParameters[1], step.parameter1);
    if (os::Failed(device.BeginScene())) return;
    gfx::Effect& effect = *record.effect;
    effect.SetTechnique(record.technique->name);
    device.SetFVF(kScreenVertexFvf);
    device.SetStreamSource(0, &buffer, 0, sizeof(ScreenVertex));
    uint32_t passes = 0;
    if (os::Succeeded(effect.Begin(&passes, 0))) {
        // DrawPass indexes the technique's pass list, so the count from Begin is also held to that
        // list's size.
        for (uint32_t pass = 0; pass < passes && pass < record.technique->passes.size(); ++pass) {
            DrawPass(device, record, pass, buffer, quad, xScale, yScale);
        }
        effect.End();
    }
    device.EndScene();
}

void RunPostProcessChain(gfx::Device& device) {
    if (!ArePostProcessTargetsReady()) return;
    const PostProcessScene& scene = g_PostProcessScene;
    gfx::VertexBuffer* buffer = nullptr;
    if (os::Failed(device.CreateVertexBuffer(sizeof(ScreenQuad), gfx::kUsageDynamic | gfx::kUsageWriteOnly,
                                             kScreenVertexFvf, gfx::Pool::Default, &buffer))) {
        return;
    }
    ScreenQuad quad = MakeScreenQuad(scene.width, scene.height, 1.0f);
    WriteQuad(*buffer, quad);
    float xScale = 1.0f;
    float yScale = 1.0f;
    for (CRenderTargetChain& chain : g_RenderTargetChains) chain.firstRender = true;
    for (int32_t i = 0; i < GetPostProcessStepCount(); ++i) {
        const PostProcessStep& step = *GetPostProcessStep(i);
        // AddPostProcessStep refuses an index outside the table, so none is tested here.
        CPostProcessEffect& record = g_PostProcessEffects[step.effectIndex];
        // Only a record whose effect loaded can run; the others are passed over.
        if (record.effect) RunPostProcessStep(device, record, step, *buffer, quad, xScale, yScale);
    }
    // The device's hold on the buffer would keep it past a loss.
    device.SetStreamSource(0, nullptr, 0, 0);
    buffer->Release();
}
