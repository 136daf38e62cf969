/*
 * Makes an OpenGL context on an SDL window, finds out what the window's buffers really hold, and
 * wraps switching, swapping and loss checks. Under SDL's offscreen driver it reaches below SDL to
 * EGL: FitSurface may replace the window's surface by a pbuffer of the wanted size, held in m_own.
 * While m_own is set, MakeCurrent and Swap work on that pbuffer, and DrawableSize reports the size
 * of whichever surface is current.
 */
#include "platform/gfx/gl/gl_context.h"

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <link.h>

#include <cstring>
#include <initializer_list>
#include <memory>

namespace gfx {

namespace {

constexpr int kMajorVersion = 3;
constexpr int kMinorVersion = 3;

int KeepIfDriver(struct dl_phdr_info* info, size_t, void*) {
    const char* name = info->dlpi_name;
    if (name != nullptr && std::strstr(name, "_dri.so") != nullptr) {
        // RTLD_NOLOAD keeps this from mapping anything new: it only adds RTLD_NODELETE to the
        // library already in memory, so a later dlclose does not unmap it.
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    // Zero lets the iteration go on to the next loaded object; another value would end it.
    return 0;
}

// The driver stays mapped for the life of the process: a context made again after a loss
// does not load it anew, and what it keeps in its own statics stays reachable instead of
// showing as lost memory once it is unloaded at exit.
void KeepDriverLoaded() { dl_iterate_phdr(KeepIfDriver, nullptr); }

// The window's framebuffer names its colour buffer by which it is, front or back.
GLint WindowBits(std::initializer_list<GLenum> buffers, GLenum size) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The first buffer the driver accepts decides, and 0 comes back when it accepts none. The
    // window's framebuffer stays bound for drawing afterwards.
    for (const GLenum buffer : buffers) {
        GLint bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, buffer, size, &bits);
        // A buffer the window lacks reports an error rather than nothing.
        if (glGetError() == GL_NO_ERROR) return bits;
    }
    return 0;
}

bool IsOffscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") == 0;
}

// The sizes mean something only when this returns true; a missing surface is caught before EGL is
// asked.
bool SurfaceSize(EGLDisplay display, EGLSurface surface, EGLint* width, EGLint* height) {
    return surface != EGL_NO_SURFACE && eglQuerySurface(display, surface, EGL_WIDTH, width) &&
           eglQuerySurface(display, surface, EGL_HEIGHT, height);
}

}  // namespace

// The pbuffer that stands in for the window's surface. Only the pbuffer is owned; the context and
// the window's surface belong to SDL and are remembered for switching to and fro.
struct GlContext::OwnSurface {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLSurface windowSurface = EGL_NO_SURFACE;

    ~OwnSurface() {
        // FitSurface can give up before the pbuffer exists, so there may be nothing to destroy.
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    }
};

GlContext::GlContext(SDL_Window* window, SDL_GLContext context) : m_window(window), m_context(context) {}

void GlContext::RequestWindowBuffers() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

std::unique_ptr<GlContext> GlContext::Create(SDL_Window* window, std::string* error) {
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
        if (error) *error = "the window is not made for OpenGL";
        return nullptr;
    }
    // SDL keeps these attributes globally, so they are set again in case they changed after the
    // window was made.
    RequestWindowBuffers();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // Owned from here on, so the early return below deletes the context through the destructor.
    std::unique_ptr<GlContext> made(new GlContext(window, context));
    // epoxy reports major times ten plus minor, so 3.3 is 33.
    if (epoxy_gl_version() < kMajorVersion * 10 + kMinorVersion) {
        if (error) *error = "the driver offers no OpenGL 3.3 core context";
        return nullptr;
    }
    KeepDriverLoaded();
    // The sizes must match exactly: a 32-bit depth buffer, for one, does not count as the 24 bits
    // asked about.
    made->m_alpha = WindowBits({GL_BACK_LEFT, GL_FRONT_LEFT}, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE) == 8;
    made->m_depthStencil = WindowBits({GL_DEPTH}, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) == 24 &&
                           WindowBits({GL_STENCIL}, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) == 8;
    made->m_clipControl = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    return made;
}

GlContext::~GlContext() {
    if (SDL_GL_GetCurrentContext() == m_context) SDL_GL_MakeCurrent(m_window, nullptr);
    // The pbuffer is no longer current here, so EGL can destroy it at once, ahead of the context.
    m_own.reset();
    SDL_GL_DeleteContext(m_context);
}

void GlContext::MakeCurrent() const {
    if (SDL_GL_GetCurrentContext() != m_context) SDL_GL_MakeCurrent(m_window, m_context);
    // SDL binds the window's surface and knows nothing of the pbuffer, so the pbuffer has to be
    // bound again after it.
    if (m_own && eglGetCurrentSurface(EGL_DRAW) != m_own->surface) {
        eglMakeCurrent(m_own->display, m_own->surface, m_own->surface, m_own->context);
    }
}

// With a window surface of 640x480, a request for 800x600 makes a pbuffer of that size; a later
// request for 640x480 goes back to the window's surface and drops the pbuffer. When a step fails,
// drawing stays on the window's surface at its old size.
void GlContext::FitSurface(int width, int height) {
    if (!IsOffscreenDriver()) return;
    MakeCurrent();
    const EGLDisplay display = eglGetCurrentDisplay();
    EGLint w = 0, h = 0;
    if (m_own) {
        if (SurfaceSize(display, m_own->surface, &w, &h) && w == width && h == height) return;
        // Back on the window's surface, which may fit by itself.
        eglMakeCurrent(display, m_own->windowSurface, m_own->windowSurface, m_own->context);
        m_own.reset();
    }
    const EGLSurface windowSurface = eglGetCurrentSurface(EGL_DRAW);
    if (!SurfaceSize(display, windowSurface, &w, &h) || (w == width && h == height)) return;
    auto own = std::make_unique<OwnSurface>();
    own->display = display;
    own->context = eglGetCurrentContext();
    own->windowSurface = windowSurface;
    EGLint id = 0, found = 0;
    EGLConfig config = nullptr;
    // The pbuffer has to be compatible with the context, so it is made from the very configuration
    // the context uses, found by its id.
    if (!eglQueryContext(display, own->context, EGL_CONFIG_ID, &id)) return;
    const EGLint byId[] = {EGL_CONFIG_ID, id, EGL_NONE};
    if (!eglChooseConfig(display, byId, &config, 1, &found) || found != 1) return;
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    own->surface = eglCreatePbufferSurface(display, config, size);
    if (own->surface == EGL_NO_SURFACE) return;
    if (!eglMakeCurrent(display, own->surface, own->surface, own->context)) {
        // The window's surface is bound again before own goes out of scope and destroys the
        // pbuffer.
        eglMakeCurrent(display, windowSurface, windowSurface, own->context);
        return;
    }
    // Stored only after every step succeeded, so a non-null m_own means a usable pbuffer.
    m_own = std::move(own);
}

// SDL applies the interval to the current context, so this one has to be current.
void GlContext::SetVsync(bool wait) const { SDL_GL_SetSwapInterval(wait ? 1 : 0); }

void GlContext::Swap() const {
    if (m_own) {
        // SDL would swap the window's surface, not the pbuffer.
        eglSwapBuffers(m_own->display, m_own->surface);
    } else {
        SDL_GL_SwapWindow(m_window);
    }
}

void GlContext::DrawableSize(int* width, int* height) const {
    SDL_GL_GetDrawableSize(m_window, width, height);
    if (!IsOffscreenDriver()) return;
    // That driver draws into an EGL surface, which knows its own size.
    EGLint w = 0, h = 0;
    // If EGL cannot tell, SDL's size stands.
    if (!SurfaceSize(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), &w, &h)) return;
    *width = w;
    *height = h;
}

bool GlContext::WasLost() const {
    // The reset query comes with OpenGL 4.5 or this extension; without either, a loss goes
    // unreported.
    if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_KHR_robustness")) return false;
    return glGetGraphicsResetStatus() != GL_NO_ERROR;
}

}  // namespace gfx
