/*
 * Sets up, resets and tears down the OpenGL device: its context, the GL objects drawing relies on,
 * and its own back buffer and depth-stencil surface. The context is made before the surfaces and
 * released after them. m_home, shared with those surfaces, carries the current context and a
 * generation raised whenever a context is released. Reset keeps a working context and makes a new
 * one only when the device is lost or has none.
 */
#include "platform/gfx/gl/gl_device.h"

#include "platform/gfx/gl/gl_sprite.h"

namespace gfx {

std::unique_ptr<GlDevice> GlDevice::Create(SDL_Window* window, const Caps& caps, const PresentParameters& parameters,
                                           uint32_t behaviourFlags, std::string* error) {
    std::unique_ptr<GlDevice> device(new GlDevice(window, caps, parameters, behaviourFlags));
    // On failure the half-made device is destroyed here, so the destructor has to cope with a
    // missing context.
    if (!device->MakeContext(error)) return nullptr;
    device->CreateOwnSurfaces();
    return device;
}

GlDevice::GlDevice(SDL_Window* window, const Caps& caps, const PresentParameters& parameters, uint32_t behaviourFlags)
    : m_window(window),
      m_caps(caps),
      m_parameters(parameters),
      m_behaviourFlags(behaviourFlags),
      m_softwareVertexProcessing((behaviourFlags & kCreateSoftwareVertexProcessing) != 0),
      m_home(std::make_shared<GlObjectsHome>()),
      m_ledger(std::make_shared<ResourceCounts>()) {}

GlDevice::~GlDevice() {
    // The context is made current first and released last, so the surfaces go while m_home still
    // points at it.
    if (m_context) Current();
    UnbindAll();
    ReleaseOwnSurfaces();
    ReleaseContext();
}

bool GlDevice::MakeContext(std::string* error) {
    m_context = GlContext::Create(m_window, error);
    if (m_context == nullptr) return false;
    // A borrowed pointer: ReleaseContext clears it before the context is destroyed.
    m_home->context = m_context.get();
    m_renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glGenVertexArrays(1, &m_vertexArray);
    // A core profile has no usable default vertex array, so one has to be bound before anything is
    // drawn.
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_quadIndexBuffer);
    // The new buffers are empty. Values kept from a former context would make the device count on
    // indices and vertex pointers that are gone, and the target, depth and origin records below
    // start afresh for the same reason.
    m_quadIndexCapacity = 0;
    m_pointedStride = 0;
    glGenFramebuffers(1, &m_drawFramebuffer);
    m_boundTargets = GlBoundTargets{};
    m_deferredDepth = GlDeferredDepth{};
    m_topOrigin = false;
    glGenFramebuffers(1, &m_readFramebuffer);
    MakeSamplers();
    glGenBuffers(static_cast<GLsizei>(m_blockBuffers.size()), m_blockBuffers.data());
    glGenSamplers(static_cast<GLsizei>(m_effectSamplers.size()), m_effectSamplers.data());
    glFrontFace(GL_CCW);
    // GlDeferredDepth::Passes reasons about this less-or-equal test; another comparison would make
    // its answers wrong.
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Any interval other than immediate waits for one retrace per swap.
    m_context->SetVsync(m_parameters.presentationInterval != kPresentIntervalImmediate);
    return true;
}

void GlDevice::MakeSamplers() {
    m_samplerFilters.clear();
    const auto make = [](GLint filter, GLint wrap) {
        GLuint sampler = 0;
        glGenSamplers(1, &sampler);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, wrap);
        return sampler;
    };
    m_stageSampler = make(GL_NEAREST, GL_REPEAT);
    // This sampler, the shadow one and the present one start out alike but are separate objects,
    // so a change to one does not reach the others.
    m_spriteSampler = make(GL_NEAREST, GL_CLAMP_TO_EDGE);
    m_clampLinearSampler = make(GL_LINEAR, GL_CLAMP_TO_EDGE);
    m_shadowSampler = make(GL_NEAREST, GL_CLAMP_TO_EDGE);
    m_presentSampler = make(GL_NEAREST, GL_CLAMP_TO_EDGE);
}

// The context's objects go with it; the names resources still hold belong to the old one.
void GlDevice::ReleaseContext() {
    // Without a context there is nothing to delete, and the generation is not raised either.
    if (m_context == nullptr) return;
    Current();
    m_programs.Release();
    m_effectPrograms.Release();
    glDeleteBuffers(static_cast<GLsizei>(m_blockBuffers.size()), m_blockBuffers.data());
    glDeleteSamplers(static_cast<GLsizei>(m_effectSamplers.size()), m_effectSamplers.data());
    const GLuint samplers[] = {m_stageSampler, m_spriteSampler, m_clampLinearSampler, m_shadowSampler,
                               m_presentSampler};
    // The count has to follow the length of the array above, as it does for the framebuffers
    // below.
    glDeleteSamplers(5, samplers);
    const GLuint framebuffers[] = {m_drawFramebuffer, m_readFramebuffer};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_quadIndexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
    m_home->context = nullptr;
    // Raised so that names made in this context can be told from those of the next one, which may
    // use the same numbers again.
    ++m_home->generation;
    m_context.reset();
}

void GlDevice::CreateOwnSurfaces() {
    m_backBuffer = new GlSurface(GetBackBufferDesc(), m_home, nullptr);
    Hold(m_renderTargets[0], m_backBuffer);
    ResetViewportToTarget();
    // Comes before CanDrawInWindow, which compares the drawable's size with the back buffer's and
    // would otherwise judge the old surface.
    m_context->FitSurface(static_cast<int>(m_parameters.backBufferWidth),
                          static_cast<int>(m_parameters.backBufferHeight));
    m_backBufferInWindow = CanDrawInWindow();
    m_windowDrawn = false;
    // Nothing is known yet of what the new depth surface holds.
    m_deferredDepth = GlDeferredDepth{};
    if (!m_parameters.enableAutoDepthStencil) return;
    m_autoDepthStencil = new GlSurface(AutoDepthStencilDesc(m_parameters), m_home, nullptr);
    Hold(m_depthStencil, m_autoDepthStencil);
}

void GlDevice::ReleaseOwnSurfaces() {
    for (GlSurface*& target : m_renderTargets) ReleaseAndClear(target);
    ReleaseAndClear(m_depthStencil);
    ReleaseAndClear(m_backBuffer);
    ReleaseAndClear(m_autoDepthStencil);
}

// The window stands in for the back buffer only where it shows every pixel one to one and
// keeps what the back buffer would: its alpha, and a depth buffer like the one the device
// would make.
bool GlDevice::CanDrawInWindow() const {
    int width = 0, height = 0;
    m_context->DrawableSize(&width, &height);
    // A back buffer of 1024x768 on a drawable of 1280x720 fails here, as the picture would have to
    // be scaled.
    if (width != static_cast<int>(m_parameters.backBufferWidth) ||
        height != static_cast<int>(m_parameters.backBufferHeight)) {
        return false;
    }
    const Format format = m_parameters.backBufferFormat;
    // X8R8G8B8 keeps no alpha, so any window will do; A8R8G8B8 needs the window's own 8 bits.
    if (format != Format::X8R8G8B8 && !(format == Format::A8R8G8B8 && m_context->HasAlpha())) return false;
    if (!m_context->HasClipControl()) return false;
    if (!m_parameters.enableAutoDepthStencil) return true;
    return m_parameters.autoDepthStencilFormat == Format::D24S8 && m_context->HasDepthStencil();
}

bool GlDevice::AreOwnSurfacesFree() const {
    // The qualifier picks the free function; without it the member's name would hide it.
    return gfx::AreOwnSurfacesFree(m_renderTargets, m_depthStencil, m_backBuffer, m_autoDepthStencil);
}

SurfaceDesc GlDevice::GetBackBufferDesc() const { return BackBufferDesc(m_parameters); }

// Reads only the flag and does not ask the driver.
os::Result GlDevice::TestCooperativeLevel() const { return m_lost ? os::D3DERR_DEVICENOTRESET : os::S_OK; }

os::Result GlDevice::Reset(const PresentParameters& parameters) {
    // Both refusals come before anything is changed, so the device goes on as it was. An open
    // scene, invalid parameters, live default-pool resources or own surfaces still in use each
    // cause one.
    if (m_inScene || !ArePresentParametersValid(parameters)) return os::D3DERR_INVALIDCALL;
    if (m_ledger->liveDefaultPool != 0 || (m_backBuffer && !AreOwnSurfacesFree())) return os::D3DERR_INVALIDCALL;
    if (m_context) Current();
    if (!m_lost) LeaveDepthBuffer();
    UnbindAll();
    ReleaseOwnSurfaces();
    m_parameters = parameters;
    // A context that cannot be made again leaves the device lost, to be tried at the next reset.
    if (m_lost || m_context == nullptr) {
        ReleaseContext();
        // After a failure the device has neither context nor surfaces, but the new parameters are
        // already stored. The next Reset skips the check of the back buffer, which is null, and
        // tries again here.
        if (!MakeContext(nullptr)) {
            m_lost = true;
            return os::D3DERR_DEVICELOST;
        }
    }
    // Needed for a context that was kept; a new one has already been given its interval in
    // MakeContext.
    m_context->SetVsync(m_parameters.presentationInterval != kPresentIntervalImmediate);
    CreateOwnSurfaces();
    State().Reset();
    m_lost = false;
    return os::S_OK;
}

os::Result GlDevice::BeginScene() {
    // Scenes do not nest: a second begin fails and leaves the open scene as it is.
    if (m_inScene) return os::D3DERR_INVALIDCALL;
    m_inScene = true;
    m_quadsSinceFlush = 0;
    return os::S_OK;
}

os::Result GlDevice::EndScene() {
    if (!m_inScene) return os::D3DERR_INVALIDCALL;
    // Closing the scene is what allows Reset again, which refuses while one is open.
    m_inScene = false;
    return os::S_OK;
}

os::Result GlDevice::CreateSprite(Sprite** sprite) {
    // Checked before anything is allocated, as the new sprite reaches the caller only through this
    // pointer.
    if (sprite == nullptr) return os::D3DERR_INVALIDCALL;
    *sprite = new GlSprite(*this);
    return os::S_OK;
}

}  // namespace gfx
