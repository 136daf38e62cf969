#pragma once
// Drawing into a texture instead of the back buffer. The texture is made on first use and
// again whenever the size asked for changes, and is registered with the texture manager
// so that sprite frames can show it.
#include <cstdint>
#include <vector>

class CSpriteFrame;
class CTexture;
namespace gfx {
class Surface;
class Texture;
}  // namespace gfx

class CRenderTarget {
public:
    CRenderTarget() = default;
    ~CRenderTarget() { Release(); }
    CRenderTarget(const CRenderTarget&) = delete;
    CRenderTarget& operator=(const CRenderTarget&) = delete;

    // Makes the texture (A8R8G8B8, default pool) when there is none of that size and binds
    // it as render target 0, keeping the old one for End. With scene set, opens a device
    // scene and clears target and depth buffer with the colour (each component clamped to
    // 0..1); with sprite set too, opens the shared sprite batch. False when the texture
    // cannot be made, the device refuses it, or the target is begun already; the device's
    // render target is then unchanged.
    bool Begin(int32_t width, int32_t height, bool scene, bool sprite, float r, float g, float b, float a);
    // Closes what Begin opened and binds the old render target again; nothing after a
    // Begin that failed.
    void End();
    // Gives the texture back to the texture manager and lets go of the surfaces; the size
    // stays. A begun target first binds the old render target again.
    void Release();
    // width x height x 4 bytes of A8R8G8B8, row by row; false and no pixels without a
    // texture or when the copy fails.
    bool ReadBack(std::vector<uint8_t>& pixels);
    // Makes the frame show the target: its texture record, the whole size, scale 1, at the
    // origin of the screen in layer 1. False for null.
    bool ApplyToFrame(CSpriteFrame* frame) const;

    CTexture* GetTextureRecord() const { return m_textureRecord; }
    gfx::Texture* GetTexture() const { return m_texture; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetBeginCount() const { return m_beginCount; }

private:
    bool MakeTexture(int32_t width, int32_t height);
    bool Bind();

    gfx::Surface* m_savedSurface = nullptr;
    gfx::Texture* m_texture = nullptr;
    gfx::Surface* m_surface = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    CTexture* m_textureRecord = nullptr;
    int32_t m_beginCount = 0;
    bool m_scene = true;
    bool m_sprite = false;
};

// Release on a target that may not exist.
void ReleaseRenderTarget(CRenderTarget* target);
// Release and delete, then null the pointer.
void DeleteRenderTarget(CRenderTarget*& target);
