/*
 * Draws benchmark frames through the engine's graphics device, sprite batch and text queue, for
 * comparison with raw OpenGL. Create makes the device, and the constructor adds the sprite batch
 * and font; SetTexture must come before DrawSprites, while DrawText needs no texture of the
 * caller's. Both drawing calls go through Frame, which clears, draws and waits for the driver but
 * does not present. PresentFirstFrame stands apart: it makes a device of its own, presents once
 * and drops it.
 */
#include "bench/engine_draw.h"

#include <epoxy/gl.h>

#include "engine/graphics/text_queue.h"
#include "platform/gfx/draw2d/text_helper.h"
#include "platform/gfx/gl/gl_graphics_system.h"
#include "platform/gfx/math/math_matrix.h"

namespace bench {

namespace {

constexpr int32_t kLineHeight = 16;

gfx::Font* MakeFont(gfx::Device& device) {
    gfx::FontDesc desc;
    desc.height = -14;
    desc.weight = 400;
    const char16_t name[] = u"Arial";
    // The array's end lies past its terminating zero, so the zero is copied with the name.
    std::copy(std::begin(name), std::end(name), desc.faceName);
    gfx::Font* font = nullptr;
    return os::Succeeded(gfx::CreateFont(&device, desc, &font)) ? font : nullptr;
}

}  // namespace

gfx::PresentParameters BenchParameters(uint32_t width, uint32_t height) {
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = width;
    parameters.backBufferHeight = height;
    parameters.backBufferFormat = gfx::Format::X8R8G8B8;
    // Presenting must not wait for the display's refresh, or the startup case would time the
    // display.
    parameters.presentationInterval = gfx::kPresentIntervalImmediate;
    return parameters;
}

bool PresentFirstFrame(SDL_Window* window, uint32_t width, uint32_t height) {
    gfx::GlGraphicsSystem graphics;
    std::unique_ptr<gfx::Device> device;
    if (os::Failed(graphics.CreateDevice(0, gfx::DeviceType::Hal, window, gfx::kCreateHardwareVertexProcessing,
                                         BenchParameters(width, height), &device))) {
        return false;
    }
    device->Clear(gfx::kClearTarget, 0xFF000000, 1.0f, 0);
    device->Present();
    glFinish();
    return true;
}

std::unique_ptr<EngineDraw> EngineDraw::Create(SDL_Window* window, uint32_t width, uint32_t height) {
    gfx::GlGraphicsSystem graphics;
    std::unique_ptr<gfx::Device> device;
    if (os::Failed(graphics.CreateDevice(0, gfx::DeviceType::Hal, window, gfx::kCreateHardwareVertexProcessing,
                                         BenchParameters(width, height), &device))) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<EngineDraw>(new EngineDraw(std::move(device)));
}

EngineDraw::EngineDraw(std::unique_ptr<gfx::Device> device) : m_device(std::move(device)) {
    m_device->CreateSprite(&m_sprite);
    m_font = MakeFont(*m_device);
}

EngineDraw::~EngineDraw() {
    // The destructor's body runs before the members are destroyed, so all three are released while
    // the device that made them still exists.
    gfx::ReleaseAndClear(m_font);
    gfx::ReleaseAndClear(m_sprite);
    gfx::ReleaseAndClear(m_texture);
}

void EngineDraw::SetTexture(uint32_t width, uint32_t height, const std::vector<uint32_t>& texels) {
    // A second call replaces the texture, so the one before is let go first.
    gfx::ReleaseAndClear(m_texture);
    m_device->CreateTexture(width, height, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &m_texture);
    gfx::LockedRect locked;
    if (os::Failed(m_texture->LockRect(0, &locked, 0))) return;
    for (uint32_t y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(y) * locked.pitch);
        std::copy_n(texels.begin() + static_cast<ptrdiff_t>(y * width), width, row);
    }
    m_texture->UnlockRect(0);
}

// The callback is a plain function pointer, so the lambdas given to it capture nothing and get
// their data through the untyped pointer. That pointer must be of the type the callback casts it
// to, and is used only during this call.
void EngineDraw::Frame(void (*draw)(EngineDraw&, const void*), const void* what) {
    m_device->Clear(gfx::kClearTarget, 0xFF000000, 1.0f, 0);
    m_device->BeginScene();
    draw(*this, what);
    m_device->EndScene();
    // Without this wait the timing could end with commands still queued in the driver.
    glFinish();
}

// Each sprite turned and scaled about its centre by its own transform, as the game's are.
void EngineDraw::DrawSprites(const std::vector<Quad>& quads) {
    Frame(
        [](EngineDraw& self, const void* what) {
            const auto& all = *static_cast<const std::vector<Quad>*>(what);
            gfx::SurfaceDesc level;
            self.m_texture->GetLevelDesc(0, &level);
            self.m_sprite->Begin(gfx::kSpriteAlphaBlend);
            for (const Quad& q : all) {
                // Texture coordinates become whole texels: 0 to 0.5 of a 64-texel level gives 0 to
                // 32. The rectangle must not come out empty, as its size divides the scales below.
                const gfx::Rect source{
                    static_cast<int32_t>(q.u0 * level.width), static_cast<int32_t>(q.v0 * level.height),
                    static_cast<int32_t>(q.u1 * level.width), static_cast<int32_t>(q.v1 * level.height)};
                const float sx = q.width / static_cast<float>(gfx::RectWidth(source));
                const float sy = q.height / static_cast<float>(gfx::RectHeight(source));
                // Scale, then turn, then move: with the move earlier, the sprite's position would
                // be scaled and turned as well.
                self.m_sprite->SetTransform(gfx::MatrixMultiply(
                    gfx::MatrixMultiply(gfx::MatrixScaling(sx, sy, 1.0f), gfx::MatrixRotationZ(q.angle)),
                    gfx::MatrixTranslation(q.x, q.y, 0.0f)));
                // The centre is given in source texels, before scaling: (16, 16) for a 32-texel
                // cell. The quad's x and y thus place the sprite's middle, not its corner.
                const gfx::Vec3 centre{gfx::RectWidth(source) * 0.5f, gfx::RectHeight(source) * 0.5f, 0.0f};
                self.m_sprite->Draw(self.m_texture, &source, &centre, nullptr, q.colour);
            }
            self.m_sprite->End();
        },
        &quads);
}

void EngineDraw::DrawText(const std::vector<std::u16string>& lines) {
    // The queue is shared and not owned by this object, so it is emptied before use, to draw these
    // lines alone, and again afterwards, to leave nothing for the next frame.
    ClearText();
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto row = static_cast<int32_t>(i);
        AddText(lines[i].c_str(), 8 + (row % 4) * 250, 8 + (row / 4) * kLineHeight, 1.0f, 0.9f, 0.2f, 1.0f, 0);
    }
    Frame(
        [](EngineDraw& self, const void*) {
            gfx::TextHelper helper(self.m_font, self.m_sprite, kLineHeight);
            helper.Begin();
            // The lines come from the queue filled above, which is why Frame is handed no data.
            DrawQueuedTexts(helper, 0);
            helper.End();
        },
        nullptr);
    ClearText();
}

}  // namespace bench
