#include "platform/gfx/gl/gl_context.h"

#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <cstring>

namespace gfx {

namespace {

constexpr int kMajorVersion = 3;
constexpr int kMinorVersion = 3;

int KeepIfDriver(struct dl_phdr_info* info, size_t, void*) {
    const char* name = info->dlpi_name;
    if (name != nullptr && std::strstr(name, "_dri.so") != nullptr) {
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

// The driver stays mapped for the life of the process: a context made again after a loss
// does not load it anew, and what it keeps in its own statics stays reachable instead of
// showing as lost memory once it is unloaded at exit.
void KeepDriverLoaded() { dl_iterate_phdr(KeepIfDriver, nullptr); }

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(SDL_Window* window, std::string* error) {
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
        if (error) *error = "the window is not made for OpenGL";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GlContext> made(new GlContext(window, context));
    if (epoxy_gl_version() < kMajorVersion * 10 + kMinorVersion) {
        if (error) *error = "the driver offers no OpenGL 3.3 core context";
        return nullptr;
    }
    KeepDriverLoaded();
    return made;
}

GlContext::~GlContext() {
    if (SDL_GL_GetCurrentContext() == m_context) SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
}

void GlContext::MakeCurrent() const {
    if (SDL_GL_GetCurrentContext() != m_context) SDL_GL_MakeCurrent(m_window, m_context);
}

void GlContext::SetVsync(bool wait) const { SDL_GL_SetSwapInterval(wait ? 1 : 0); }

void GlContext::Swap() const { SDL_GL_SwapWindow(m_window); }

void GlContext::DrawableSize(int* width, int* height) const { SDL_GL_GetDrawableSize(m_window, width, height); }

bool GlContext::WasLost() const {
    if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_KHR_robustness")) return false;
    return glGetGraphicsResetStatus() != GL_NO_ERROR;
}

}  // namespace gfx
