#pragma once
// One image of a sprite: a rectangle of a texture placed in screen pixels or in the scene,
// scaled, turned and tinted, drawn through the shared sprite batch in the sprite pass of
// its layer and space.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/device/rect.h"
#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/math_quaternion.h"

class CBinaryReader;
class CTexture;

constexpr int32_t kSpriteSpaceWorld = 0;
constexpr int32_t kSpriteSpaceScreen = 1;

// Where a screen-space frame is scaled and turned about.
constexpr int32_t kSpritePivotCentre = 0;
constexpr int32_t kSpritePivotLeftEdge = 2;
constexpr int32_t kSpritePivotTopEdge = 4;

// ARGB of four channels 0..1, each times 255 and truncated.
uint32_t PackSpriteColour(float r, float g, float b, float a);

class CSpriteFrame {
public:
    CSpriteFrame() = default;
    // Gives back the texture references the frame holds.
    ~CSpriteFrame();
    CSpriteFrame(const CSpriteFrame&) = delete;
    CSpriteFrame& operator=(const CSpriteFrame&) = delete;

    // Setters store what they are given; textures are shared without a reference.
    void SetTexture(CTexture* texture) { m_texture = texture; }
    void SetMaskTexture(CTexture* texture) { m_maskTexture = texture; }
    // The frame takes over the caller's reference of the texture; ReleaseTextures gives it back.
    void AdoptTexture(CTexture* texture);
    void SetSourceRect(int32_t left, int32_t right, int32_t top, int32_t bottom);
    void SetMaskRect(int32_t left, int32_t right, int32_t top, int32_t bottom);
    void SetPosition(float x, float y, float z, int32_t space) {
        m_x = x;
        m_y = y;
        m_z = z;
        m_space = space;
    }
    void SetScale(float x, float y) {
        m_scaleX = x;
        m_scaleY = y;
    }
    void SetExtraScale(float x, float y);
    void SetRotation(float rotation) { m_rotation = rotation; }
    void SetColour(float r, float g, float b, float a) { m_colour = PackSpriteColour(r, g, b, a); }
    void SetPackedColour(uint32_t argb) { m_colour = argb; }
    void SetLayer(int32_t layer) { m_layer = layer; }
    void SetBillboard(bool billboard) { m_billboard = billboard; }
    void SetScalePivot(int32_t pivot) { m_pivot = pivot; }

    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetZ() const { return m_z; }
    float GetRotation() const { return m_rotation; }
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    CTexture* GetTexture() const { return m_texture; }
    CTexture* GetMaskTexture() const { return m_maskTexture; }
    const gfx::Rect& GetSourceRect() const { return m_sourceRect; }
    const gfx::Rect& GetMaskRect() const { return m_maskRect; }
    int32_t GetLayer() const { return m_layer; }
    int32_t GetSpace() const { return m_space; }
    uint32_t GetColour() const { return m_colour; }
    bool IsBillboard() const { return m_billboard; }
    int32_t GetScalePivot() const { return m_pivot; }
    // Whether the frame holds a reference of its textures (it took them by CopyFrom).
    bool HoldsTextureReferences() const { return m_holdsReferences; }

    // Draws in the open pass of the frame's layer and space only: the mask texture and
    // rectangle when asked and present, else the texture and source rectangle. False when
    // nothing was drawn.
    bool Render(bool useMask);
    // Gives back the references it holds, then copies every field and takes a reference of
    // each texture. False for null.
    bool CopyFrom(const CSpriteFrame* source);
    // Every field, the textures shared without a reference.
    void CopySharing(const CSpriteFrame& source);
    // Gives both textures back to the texture manager when the frame holds references.
    void ReleaseTextures();
    // Reads width x height x 4 bytes (the source rectangle's size) and puts them into the
    // texture at the rectangle, row by row, as far as the texture reaches. The bytes are
    // read whatever happens; false when they run short or the texture cannot be locked
    // ("Unable to lock Texture." is logged).
    bool ReadTextureData(CBinaryReader& file);
    // The same, but a texture not made yet whose whole the rectangle covers keeps a view of
    // the file's bytes instead, which bytesOwner keeps alive, and takes them when made.
    bool ReadTextureData(CBinaryReader& file, const std::shared_ptr<const void>& bytesOwner);

    // The batch transform of a draw of a rectangle of width x height.
    gfx::Matrix DrawTransform(float width, float height) const;

private:
    gfx::Quaternion DrawRotation() const;
    void CopyIntoTexture(std::span<const uint8_t> pixels, size_t width, size_t height, uint8_t* bits,
                         int32_t pitch) const;

    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
    float m_rotation = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    CTexture* m_texture = nullptr;
    CTexture* m_maskTexture = nullptr;
    gfx::Rect m_sourceRect{0, 0, 1, 1};
    gfx::Rect m_maskRect{0, 0, 0, 0};
    int32_t m_layer = 0;
    int32_t m_space = kSpriteSpaceWorld;
    uint32_t m_colour = 0xFFFFFFFF;
    bool m_billboard = false;
    int32_t m_pivot = kSpritePivotCentre;
    float m_extraScaleX = 1.0f;
    float m_extraScaleY = 1.0f;
    bool m_holdsReferences = false;
};
