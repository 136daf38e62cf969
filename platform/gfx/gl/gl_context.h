#pragma once
// An OpenGL 3.3 core context on an SDL window, current from its creation on.
#include <SDL.h>

#include <memory>
#include <string>

namespace gfx {

class GlContext {
public:
    // Null, with the reason in error, when the window cannot take such a context.
    static std::unique_ptr<GlContext> Create(SDL_Window* window, std::string* error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void MakeCurrent() const;
    // Waits for the vertical retrace on each swap or never does; a driver that cannot choose
    // keeps its own way.
    void SetVsync(bool wait) const;
    void Swap() const;
    // The window's drawable in pixels.
    void DrawableSize(int* width, int* height) const;
    // Whether the driver reports that the context was lost (a reset of the graphics card).
    bool WasLost() const;

private:
    GlContext(SDL_Window* window, SDL_GLContext context) : m_window(window), m_context(context) {}

    SDL_Window* m_window;
    SDL_GLContext m_context;
};

}  // namespace gfx
