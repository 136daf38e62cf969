#pragma once
// The engine's own drawing path on an OpenGL device, for the benchmark: sprites through the
// device's sprite batch and text through the text queue and a font.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/raw_gl_floor.h"
#include "platform/gfx/draw2d/font.h"
#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/gl/gl_device.h"

namespace bench {

class EngineDraw {
public:
    // Null when no OpenGL device can be made on the window.
    static std::unique_ptr<EngineDraw> Create(SDL_Window* window, uint32_t width, uint32_t height);
    ~EngineDraw();

    void SetTexture(uint32_t width, uint32_t height, const std::vector<uint32_t>& texels);
    // One frame of the quads through one alpha-blended sprite batch; waits for the driver.
    void DrawSprites(const std::vector<Quad>& quads);
    // One frame of the strings, queued and drawn through the text helper; waits for the driver.
    void DrawText(const std::vector<std::u16string>& lines);

private:
    explicit EngineDraw(std::unique_ptr<gfx::Device> device);
    void Frame(void (*draw)(EngineDraw&, const void*), const void* what);

    std::unique_ptr<gfx::Device> m_device;
    gfx::Sprite* m_sprite = nullptr;
    gfx::Texture* m_texture = nullptr;
    gfx::Font* m_font = nullptr;
};

// Makes a device on the window, presents its first frame and lets it go; false without one.
bool PresentFirstFrame(SDL_Window* window, uint32_t width, uint32_t height);

// The presentation parameters the benchmark's devices take.
gfx::PresentParameters BenchParameters(uint32_t width, uint32_t height);

}  // namespace bench
