#pragma once
// An OpenGL 3.3 core context on an SDL window, current from its creation on.
#include <SDL.h>

#include <memory>
#include <string>

namespace gfx {

class GlContext {
public:
    // Asks for the buffers the device draws straight into: a driver picks them when the
    // window is made, so this comes before SDL_CreateWindow.
    static void RequestWindowBuffers();
    // Null, with the reason in error, when the window cannot take such a context.
    static std::unique_ptr<GlContext> Create(SDL_Window* window, std::string* error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void MakeCurrent() const;
    // The offscreen driver's window surface keeps the size the window was made with, whatever
    // size the window is given later: there the context draws into a surface of its own of
    // this size while the window's differs.
    void FitSurface(int width, int height);
    // Waits for the vertical retrace on each swap or never does; a driver that cannot choose
    // keeps its own way.
    void SetVsync(bool wait) const;
    void Swap() const;
    // The window's drawable in pixels, as it really is: the offscreen driver's keeps the size
    // the window was made with while SDL reports the window's newer one.
    void DrawableSize(int* width, int* height) const;
    // Whether the window's own buffers hold 8 bits of alpha; 24 bits of depth and 8 of stencil.
    bool HasAlpha() const { return m_alpha; }
    bool HasDepthStencil() const { return m_depthStencil; }
    // Whether clip space can have its origin at the top (OpenGL 4.5 or its extension).
    bool HasClipControl() const { return m_clipControl; }
    // Whether the driver reports that the context was lost (a reset of the graphics card).
    bool WasLost() const;

private:
    struct OwnSurface;

    GlContext(SDL_Window* window, SDL_GLContext context);

    SDL_Window* m_window;
    SDL_GLContext m_context;
    std::unique_ptr<OwnSurface> m_own;
    bool m_alpha = false;
    bool m_depthStencil = false;
    bool m_clipControl = false;
};

}  // namespace gfx
