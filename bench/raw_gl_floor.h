#pragma once
// The floor the engine is measured against: a minimal OpenGL program on the same kind of
// context and target (a texture the size of the back buffer), one buffer, one draw and a
// texture-times-colour shader.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/gl/gl_context.h"

namespace bench {

// A quad to draw: its centre in pixels, size, turn in radians, texel rectangle and ARGB tint.
struct Quad {
    float x, y, width, height, angle;
    float u0, v0, u1, v1;
    uint32_t colour;
};

class RawGlFloor {
public:
    // Null when no context can be made on the window.
    static std::unique_ptr<RawGlFloor> Create(SDL_Window* window, uint32_t width, uint32_t height);
    ~RawGlFloor();

    // A texture of ARGB texels for the quads.
    void SetTexture(uint32_t width, uint32_t height, const std::vector<uint32_t>& texels);
    // All quads in one draw, blended, and waits for the driver to finish.
    void DrawFrame(const std::vector<Quad>& quads);

private:
    RawGlFloor(std::unique_ptr<gfx::GlContext> context, uint32_t width, uint32_t height);
    bool Build();

    std::unique_ptr<gfx::GlContext> m_context;
    uint32_t m_width, m_height;
    unsigned m_program = 0, m_vertexArray = 0, m_buffer = 0, m_target = 0, m_framebuffer = 0, m_texture = 0;
    std::vector<float> m_vertices;
};

}  // namespace bench
