#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_render_states.h"

namespace gfx {

// A back buffer drawn in the window is already there. One that is a texture goes into the
// window as a quad through the sprites' program: a flipped framebuffer blit costs the
// software driver a program of its own in every new context.
os::Result GlDevice::Present() {
    if (m_inScene) return os::D3DERR_INVALIDCALL;
    m_shaderCompiler.EndLoad();
    if (!m_lost && m_context->WasLost()) m_lost = true;
    if (m_lost) return os::D3DERR_DEVICELOST;
    Current();
    int width = 0, height = 0;
    m_context->DrawableSize(&width, &height);
    const bool same = width == static_cast<int>(m_parameters.backBufferWidth) &&
                      height == static_cast<int>(m_parameters.backBufferHeight);
    if (m_backBufferInWindow && same) {
        m_context->Swap();
        // What the window's depth buffer holds after a swap is the driver's to say.
        m_deferredDepth.Forget();
        return os::S_OK;
    }
    // A window resized under a back buffer drawn in it is shown scaled from now on.
    if (m_backBufferInWindow) TakeBackBufferFromWindow();
    WriteDeferredDepth();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDepthRange(0.0, 1.0);
    m_boundTargets.viewport = Viewport{};
    DrawBackBufferQuad(static_cast<float>(width), static_cast<float>(height), same);
    m_context->Swap();
    return os::S_OK;
}

// The window's rows run from the bottom up: its lowest row shows the back buffer's last.
void GlDevice::DrawBackBufferQuad(float width, float height, bool sameSize) {
    const SpriteVertex corners[] = {{0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 1.0f},
                                    {width, 0.0f, 0.0f, 1.0f, 0xFFFFFFFF, 1.0f, 1.0f},
                                    {0.0f, height, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f},
                                    {width, height, 0.0f, 1.0f, 0xFFFFFFFF, 1.0f, 0.0f}};
    LoadVertices(SpriteLayout(), reinterpret_cast<const uint8_t*>(corners), sizeof(corners), sizeof(SpriteVertex));
    HoldQuadIndices(1);
    GlDrawValues values;
    values.pretransformed = true;
    values.pixelShift = 0.0f;
    values.textured = true;
    values.viewport = Viewport{0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0.0f, 1.0f};
    glActiveTexture(GL_TEXTURE0 + kGlTextureUnit);
    glBindTexture(GL_TEXTURE_2D, m_backBuffer->Image().Name());
    glBindSampler(kGlTextureUnit, sameSize ? m_presentSampler : m_clampLinearSampler);
    if (!m_programs.Use(values)) return;
    GlApplyBuiltInStates();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GlApplyCulling(kCullNone);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    // Left bound for sampling, the back buffer lost the clears that followed into it on the
    // software driver.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace gfx
