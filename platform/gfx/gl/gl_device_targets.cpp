/*
 * Keeps the device's render targets, depth buffer and viewport, and turns them into GL framebuffer
 * state when a clear or draw needs it. The setters just record what is wanted; BindTargets later
 * compares that with what was last bound and sends the difference to GL. The back buffer can be
 * drawn straight in the window until a combination of targets needs it as a texture, and from then
 * on it stays in its textures. Depth clears may be deferred, so pending depth is written before
 * the targets change. Copies between surfaces and memory are here too.
 */
#include <algorithm>

#include "platform/gfx/gl/gl_device.h"

namespace gfx {

namespace {

GlSurface* AsGl(Surface* surface) { return dynamic_cast<GlSurface*>(surface); }

// An empty slot gives an empty attachment. Asking an image for its name is what WindowWanted puts
// off while the window is in use.
GlBoundTargets::Attachment AttachmentOf(GlSurface* surface) {
    if (surface == nullptr) return {};
    GlImage& image = surface->Image();
    return {image.Name(), image.FaceTarget(surface->Face()), static_cast<GLint>(surface->Level())};
}

// A name of 0 detaches what was there, with GL_TEXTURE_2D standing in for the target.
void Attach(GLenum attachment, const GlBoundTargets::Attachment& at) {
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, at.name == 0 ? GL_TEXTURE_2D : at.target, at.name,
                           at.level);
}

// One byte of a packed colour as 0 to 1: for 0xFF336699 and shift 16 the byte is 0x33, or 51,
// which gives 0.2.
float Channel(uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; }

}  // namespace

// Reads target 0 without a null test, which holds because SetRenderTarget refuses null for index
// 0.
void GlDevice::ResetViewportToTarget() {
    const SurfaceDesc desc = m_renderTargets[0]->GetDesc();
    m_viewport = Viewport{0, 0, desc.width, desc.height, 0.0f, 1.0f};
}

os::Result GlDevice::SetViewport(const Viewport& viewport) {
    // The viewport is judged against target 0 alone, not the other colour targets or the depth
    // buffer.
    if (!IsViewportValid(viewport, m_renderTargets[0]->GetDesc())) return os::D3DERR_INVALIDCALL;
    m_viewport = viewport;
    return os::S_OK;
}

os::Result GlDevice::GetViewport(Viewport* viewport) const {
    if (viewport == nullptr) return os::D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return os::S_OK;
}

os::Result GlDevice::GetRenderTarget(uint32_t index, Surface** surface) {
    if (index >= kMaxRenderTargets) return os::D3DERR_INVALIDCALL;
    return ShareBound(m_renderTargets[index], surface);
}

os::Result GlDevice::SetRenderTarget(uint32_t index, Surface* surface) {
    if (index >= kMaxRenderTargets || (index == 0 && surface == nullptr)) return os::D3DERR_INVALIDCALL;
    GlSurface* target = AsGl(surface);
    if (!IsBindable(surface, target, kUsageRenderTarget)) return os::D3DERR_INVALIDCALL;
    // Pending depth has to be written before Hold changes the slot, while the old targets are
    // still the bound ones. Setting the same target again skips this.
    if (target != m_renderTargets[index]) LeaveDepthBuffer();
    Hold(m_renderTargets[index], target);
    // A new first target discards the caller's viewport, even when it is the same surface as
    // before; the other slots leave the viewport alone.
    if (index == 0) ResetViewportToTarget();
    return os::S_OK;
}

os::Result GlDevice::GetDepthStencilSurface(Surface** surface) {
    return ShareBound(m_depthStencil, surface);
}

os::Result GlDevice::SetDepthStencilSurface(Surface* surface) {
    GlSurface* depth = AsGl(surface);
    if (!IsBindable(surface, depth, kUsageDepthStencil)) return os::D3DERR_INVALIDCALL;
    if (depth != m_depthStencil) LeaveDepthBuffer();
    Hold(m_depthStencil, depth);
    return os::S_OK;
}

// A texture may have been made again in a new context, or deleted and its name given to
// another: the names are looked up for every draw, and a deletion since the last attaching
// attaches them anew.
GlBoundTargets GlDevice::WantedTargets() const {
    GlBoundTargets wanted;
    for (uint32_t i = 0; i < kMaxRenderTargets; ++i) wanted.colours[i] = AttachmentOf(m_renderTargets[i]);
    wanted.depth = AttachmentOf(m_depthStencil);
    // Decides in AttachTargets between the combined depth and stencil attachment and the plain
    // depth one.
    wanted.stencil = m_depthStencil && m_depthStencil->GetDesc().format == Format::D24S8;
    wanted.texturesDeleted = m_home->texturesDeleted;
    wanted.viewport = m_viewport;
    wanted.valid = true;
    return wanted;
}

// Names are asked of the images only outside the window, so that a back buffer drawn in the
// window never makes its textures.
bool GlDevice::WindowWanted() {
    if (!m_backBufferInWindow) return false;
    const bool backBuffer = m_renderTargets[0] == m_backBuffer;
    const bool autoDepth = m_depthStencil != nullptr && m_depthStencil == m_autoDepthStencil;
    const bool othersFree = std::all_of(m_renderTargets.begin() + 1, m_renderTargets.end(),
                                        [](const GlSurface* target) { return target == nullptr; });
    // The window serves a draw when target 0 is the back buffer, the other slots are empty and
    // depth is either the automatic buffer or none.
    if (backBuffer && othersFree && (autoDepth || m_depthStencil == nullptr)) return true;
    // Half of the pair with something else, such as the back buffer with a depth surface of the
    // game's, cannot be had from the window, so both move to textures. With neither in use the
    // window keeps its picture and the draw goes elsewhere.
    if (backBuffer || autoDepth) TakeBackBufferFromWindow();
    return false;
}

// The window's rows run from the bottom up: clip space with its origin at the top turns the
// picture the right way up, and keeps the faces' winding and the rule for pixels on an edge
// as they are in the textures.
void GlDevice::SetTopOrigin(bool top) {
    if (top == m_topOrigin) return;
    glClipControl(top ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    m_topOrigin = top;
}

void GlDevice::TakeBackBufferFromWindow() {
    // Pending depth is written before the copy below, which would otherwise carry stale depth into
    // the texture.
    LeaveDepthBuffer();
    m_backBufferInWindow = false;
    // An empty record is not valid, so the next BindTargets attaches and sets everything again.
    m_boundTargets = GlBoundTargets{};
    SetTopOrigin(false);
    // If no draw or clear ever went to the window there is no picture to carry over.
    if (!m_windowDrawn) return;
    GlBoundTargets own;
    own.colours[0] = AttachmentOf(m_backBuffer);
    own.depth = AttachmentOf(m_autoDepthStencil);
    own.stencil = m_autoDepthStencil != nullptr;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_drawFramebuffer);
    AttachTargets(own);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // A scissor left on would cut the blit down to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    const auto width = static_cast<GLint>(m_parameters.backBufferWidth);
    const auto height = static_cast<GLint>(m_parameters.backBufferHeight);
    // Without an automatic depth buffer only colour is copied. GL accepts a depth or stencil blit
    // with GL_NEAREST alone, hence that filter.
    const GLbitfield depth = own.stencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0;
    // Turned over on the way: the textures' first row is the top one.
    glBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT | depth, GL_NEAREST);
}

// The viewport's lowest row as GL counts it. In a window 600 rows high, a viewport at y 100 and
// 200 high starts at 600 - 300 = 300; in a texture it stays at 100. It goes by m_boundTargets, so
// that record must be current before the call.
GLint GlDevice::LowestRow(const Viewport& viewport) const {
    if (!m_boundTargets.window) return static_cast<GLint>(viewport.y);
    return static_cast<GLint>(m_parameters.backBufferHeight) - static_cast<GLint>(viewport.y + viewport.height);
}

// Works on whatever draw framebuffer is bound, so the caller binds m_drawFramebuffer first.
void GlDevice::AttachTargets(const GlBoundTargets& wanted) {
    std::array<GLenum, kMaxRenderTargets> buffers{};
    for (uint32_t i = 0; i < kMaxRenderTargets; ++i) {
        Attach(GL_COLOR_ATTACHMENT0 + i, wanted.colours[i]);
        // Empty slots get GL_NONE, so shader outputs for them are dropped.
        buffers[i] = wanted.colours[i].name != 0 ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
    }
    glDrawBuffers(static_cast<GLsizei>(kMaxRenderTargets), buffers.data());
    // The kind of attachment not wanted is cleared first. The combined point covers both depth and
    // stencil, so clearing it after attaching a plain depth texture would take that texture off
    // again.
    Attach(wanted.stencil ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT, {});
    Attach(wanted.stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, wanted.depth);
}

// Brings GL in line with the recorded targets. The order matters: pending depth is written under
// the old binding, then the new framebuffer is bound, and only then are attachments, origin and
// viewport changed.
void GlDevice::BindTargets() {
    GlBoundTargets wanted;
    if (WindowWanted()) {
        wanted.window = true;
        wanted.viewport = m_viewport;
        wanted.valid = true;
        m_windowDrawn = true;
    } else {
        wanted = WantedTargets();
    }
    if (wanted != m_boundTargets) WriteDeferredDepth();
    // What is known of the depth buffer's contents holds for that one buffer, so another buffer,
    // or a move to or from the window, drops it.
    if (!m_boundTargets.valid || wanted.window != m_boundTargets.window || wanted.depth != m_boundTargets.depth) {
        m_deferredDepth.Forget();
    }
    // Bound even when the record matches, since code such as Present binds another framebuffer
    // without recording it.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, wanted.window ? 0 : m_drawFramebuffer);
    if (wanted == m_boundTargets) return;
    // When only the viewport differs, the attachments are left as they are.
    if (!wanted.window && (!m_boundTargets.valid || m_boundTargets.window || wanted.colours != m_boundTargets.colours ||
                           wanted.depth != m_boundTargets.depth || wanted.stencil != m_boundTargets.stencil ||
                           wanted.texturesDeleted != m_boundTargets.texturesDeleted)) {
        AttachTargets(wanted);
    }
    SetTopOrigin(wanted.window);
    // Has to be stored before LowestRow is called, which reads the window flag from it.
    m_boundTargets = wanted;
    const Viewport& v = wanted.viewport;
    glViewport(static_cast<GLint>(v.x), LowestRow(v), static_cast<GLsizei>(v.width), static_cast<GLsizei>(v.height));
    glDepthRange(v.minZ, v.maxZ);
}

// Every bound colour target takes the colour, as the depth buffer takes z and stencil.
os::Result GlDevice::Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) {
    const SurfaceDesc depthDesc = m_depthStencil ? m_depthStencil->GetDesc() : SurfaceDesc{};
    if (!AreClearFlagsValid(flags, m_depthStencil ? &depthDesc : nullptr)) return os::D3DERR_INVALIDCALL;
    Current();
    BindTargets();
    const bool depth = (flags & kClearZBuffer) != 0;
    // Depth is deferred only when stencil is not cleared in the same call. The value is held to 0
    // to 1 for both the deferred and the direct clear.
    const bool depthDeferred = depth && ClearingDepth(std::clamp(z, 0.0f, 1.0f), (flags & kClearStencil) == 0);
    // Only the viewport is cleared, as on the game's own device.
    const Viewport& v = m_viewport;
    // glClear ignores the viewport but obeys the scissor, so the scissor takes the viewport's
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(v.x), LowestRow(v), static_cast<GLsizei>(v.width), static_cast<GLsizei>(v.height));
    GLbitfield mask = 0;
    if ((flags & kClearTarget) != 0) {
        // Clears obey the write masks too, so those left by an earlier draw are opened here, as
        // are the depth and stencil masks below.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(Channel(colour, 16), Channel(colour, 8), Channel(colour, 0), Channel(colour, 24));
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth && !depthDeferred) {
        glDepthMask(GL_TRUE);
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & kClearStencil) != 0) {
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(stencil & 0xFF));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // The mask is empty when the call asked for depth alone and that was deferred.
    if (mask != 0) glClear(mask);
    glDisable(GL_SCISSOR_TEST);
    return os::S_OK;
}

// A clear of the whole depth buffer makes what was deferred needless, and is deferred itself
// when it may be; one of part of it comes after what was deferred. True when deferred.
bool GlDevice::ClearingDepth(float z, bool mayDefer) {
    const SurfaceDesc depth = m_depthStencil->GetDesc();
    const Viewport& v = m_viewport;
    // The viewport must start at the corner and reach the depth buffer's far edges.
    bool whole = v.x == 0 && v.y == 0 && v.width >= depth.width && v.height >= depth.height;
    // A smaller colour target also limits what a clear reaches: with a 512 by 512 target and a
    // 1024 by 1024 depth buffer, the clear counts as partial.
    for (const GlSurface* target : m_renderTargets) {
        if (target == nullptr) continue;
        const SurfaceDesc colour = target->GetDesc();
        whole = whole && colour.width >= depth.width && colour.height >= depth.height;
    }
    if (whole) {
        // The second argument tells the tracker that the clear is done at once by the caller, as
        // happens when stencil goes with it.
        m_deferredDepth.Cleared(z, !mayDefer);
        return mayDefer;
    }
    // The older pending clear must land first, or it would later overwrite the part cleared now.
    WriteDeferredDepth();
    m_deferredDepth.Forget();
    return false;
}

// What was deferred goes into the depth buffer while it is still bound as it was drawn.
void GlDevice::LeaveDepthBuffer() {
    // With no context or nothing pending there is no GL work, so the setters can call this freely.
    if (m_context == nullptr || !m_deferredDepth.HasPending()) return;
    Current();
    WriteDeferredDepth();
    m_deferredDepth.Forget();
}

void GlDevice::ReadLevel(GlSurface& surface, PixelStore& into) {
    GlFormat format;
    GetGlFormat(surface.GetDesc().format, &format);
    GlImage& image = surface.Image();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, image.FaceTarget(surface.Face()), image.Name(),
                           static_cast<GLint>(surface.Level()));
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // GL counts the row length in pixels, not bytes: a pitch of 1024 at 4 bytes a pixel gives 256.
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(into.Pitch() / format.bytesPerPixel));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const SurfaceDesc& desc = into.Desc();
    glReadPixels(0, 0, static_cast<GLsizei>(desc.width), static_cast<GLsizei>(desc.height), format.layout, format.type,
                 into.Row(0));
    // Pack state outlasts the call, so the row length goes back to 0, meaning tightly packed rows,
    // for later reads.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

os::Result GlDevice::GetRenderTargetData(Surface* renderTarget, Surface* destination) {
    GlSurface* source = AsGl(renderTarget);
    GlSurface* target = AsGl(destination);
    // The destination needs pixels in memory, as that is where ReadLevel writes.
    if (source == nullptr || target == nullptr || target->Pixels() == nullptr) return os::D3DERR_INVALIDCALL;
    if (!CanCopyRenderTargetData(source->GetDesc(), target->GetDesc()) || target->Pixels()->IsLocked()) {
        return os::D3DERR_INVALIDCALL;
    }
    Current();
    // While the back buffer is drawn in the window its texture lacks the picture, so it is moved
    // there before being read.
    if (source == m_backBuffer && m_backBufferInWindow) TakeBackBufferFromWindow();
    ReadLevel(*source, *target->Pixels());
    // The read filled the memory copy without the image's knowledge; this tells it which face and
    // level changed.
    target->Image().MarkChanged(target->Face(), target->Level());
    return os::S_OK;
}

os::Result GlDevice::UpdateSurface(Surface* source, Surface* destination) {
    GlSurface* from = AsGl(source);
    GlSurface* to = AsGl(destination);
    // The opposite direction to GetRenderTargetData: here it is the source that must have pixels
    // in memory, and it must not be locked.
    if (from == nullptr || to == nullptr || from->Pixels() == nullptr) return os::D3DERR_INVALIDCALL;
    if (!CanUpdateSurface(from->GetDesc(), to->GetDesc()) || from->Pixels()->IsLocked()) return os::D3DERR_INVALIDCALL;
    Current();
    to->Image().Write(to->Face(), to->Level(), *from->Pixels());
    return os::S_OK;
}

}  // namespace gfx
