/*
 * Draws one rectangle of a texture through the shared sprite batch, and fills that rectangle from
 * file bytes. Render draws only while CurrentSpriteLayer and CurrentSpriteSpace match the frame's
 * own, with a transform built by DrawTransform. Texture pointers are plain shared ones unless
 * CopyFrom or AdoptTexture has set m_holdsReferences, and ReleaseTextures gives nothing back
 * without that flag. The source rectangle also sets how many bytes ReadTextureData takes and where
 * they land, so it must be set before reading.
 */
#include "engine/graphics/sprite_frame.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "basics/data/binary_reader.h"
#include "basics/logging.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/resources/format_layout.h"

namespace {

// The camera's view as the sprite code sees it: from the current eye to the current target, up +y.
gfx::Matrix CameraView() { return gfx::MatrixLookAtLH(CameraEye, CameraTarget, gfx::Vec3{0.0f, 1.0f, 0.0f}); }

// The copy in ReadTextureData steps 4 bytes a pixel through the locked bits, so other pixel sizes
// and block formats must be turned away before the lock.
bool Has4BytePixels(const CTexture& texture) {
    gfx::SurfaceDesc desc;
    return texture.GetTexture() && os::Succeeded(texture.GetTexture()->GetLevelDesc(0, &desc)) &&
           gfx::IsPlainColourFormat(desc.format) && gfx::FormatUnitBytes(desc.format) == 4;
}

// Clamping first keeps the result in 0..255, so a channel cannot spill into its neighbour's bits.
uint32_t PackChannel(float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

}  // namespace

uint32_t PackSpriteColour(float r, float g, float b, float a) {
    // For example (1, 0.5, 0, 1) gives 0xFFFF7F00: 0.5 * 255 is 127.5, cut to 127.
    return PackChannel(a) << 24 | PackChannel(r) << 16 | PackChannel(g) << 8 | PackChannel(b);
}

CSpriteFrame::~CSpriteFrame() { ReleaseTextures(); }

void CSpriteFrame::SetSourceRect(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    // The arguments come as left, right, top, bottom but the rectangle stores left, top, right,
    // bottom.
    m_sourceRect = gfx::Rect{left, top, right, bottom};
}

void CSpriteFrame::SetMaskRect(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    m_maskRect = gfx::Rect{left, top, right, bottom};
}

void CSpriteFrame::SetExtraScale(float x, float y) {
    m_extraScaleX = x;
    m_extraScaleY = y;
}

// A billboard is turned towards the camera: the inverse of the camera's view, then its own
// rotation about the viewing direction.
gfx::Quaternion CSpriteFrame::DrawRotation() const {
    const gfx::Quaternion plain = gfx::QuaternionRotationYawPitchRoll(0.0f, 0.0f, m_rotation);
    const gfx::Vec3 viewing = CameraTarget - CameraEye;
    // With the eye on the target there is no direction to normalise or turn about, so the roll
    // alone is used.
    if (!m_billboard || gfx::Vec3Length(viewing) == 0.0f) return plain;
    const std::optional<gfx::Matrix> facing = gfx::MatrixInverse(CameraView());
    if (!facing) return plain;
    const gfx::Matrix turn = gfx::MatrixRotationAxis(gfx::Vec3Normalize(viewing), m_rotation);
    return gfx::QuaternionRotationMatrix(gfx::MatrixMultiply(*facing, turn));
}

gfx::Matrix CSpriteFrame::DrawTransform(float width, float height) const {
    gfx::Vec3 scaling{m_scaleX * m_extraScaleX, m_scaleY * m_extraScaleY, 1.0f};
    gfx::Vec3 centre{m_x, m_y, m_z};
    if (m_space == kSpriteSpaceScreen) {
        // On screen the position is the image's top left corner, so half the size is added to
        // reach its middle. A frame 64 wide at x 100 is scaled about 132; with the left edge pivot
        // it stays at 100 and grows to the right only. Each edge pivot changes one axis and leaves
        // the other centred.
        if (m_pivot != kSpritePivotLeftEdge) centre.x += width * 0.5f;
        if (m_pivot != kSpritePivotTopEdge) centre.y += height * 0.5f;
    } else {
        // The batch lays images out with y down; the scene has y up.
        scaling.y = -scaling.y;
    }
    // A roll of either zero turns by none (see QuaternionRotationYawPitchRoll).
    if (!m_billboard && m_rotation == 0.0f) return gfx::MatrixScalingAbout(centre, scaling);
    const gfx::Quaternion rotation = DrawRotation();
    // Scales first, then turns, both about the same centre. No translation is given because Render
    // hands the position to Draw.
    return gfx::MatrixTransformation(&centre, nullptr, &scaling, &centre, &rotation, nullptr);
}

bool CSpriteFrame::Render(bool useMask) {
    if (m_layer != CurrentSpriteLayer || m_space != CurrentSpriteSpace) return false;
    gfx::Device* device = framework::GetDevice();
    // A mask that was asked for but is not there falls back to the ordinary texture, and the
    // rectangle follows the same choice.
    const bool mask = useMask && m_maskTexture != nullptr;
    CTexture* texture = mask ? m_maskTexture : m_texture;
    const gfx::Rect& rect = mask ? m_maskRect : m_sourceRect;
    if (device == nullptr || g_pSharedSprite == nullptr || texture == nullptr) return false;
    gfx::Texture* drawn = texture->GetTexture();
    if (drawn == nullptr) return false;
    const auto width = static_cast<float>(gfx::RectWidth(rect));
    const auto height = static_cast<float>(gfx::RectHeight(rect));
    static constexpr gfx::Matrix kIdentity = gfx::MatrixIdentity();
    device->SetTransform(gfx::TransformState::World, kIdentity);
    g_pSharedSprite->SetTransform(DrawTransform(width, height));
    // The offset is global and is not reset here, so it carries on from one frame's draw to the
    // next.
    SpriteDepthOffset += std::numeric_limits<float>::min();
    const gfx::Vec3 position{m_x, m_y, m_z + SpriteDepthOffset};
    const gfx::Vec3 centre{width * 0.5f, height * 0.5f, 0.0f};
    // A null centre puts the rectangle's top left corner on the position; in the scene its middle
    // goes there.
    const gfx::Vec3* drawCentre = m_space == kSpriteSpaceScreen ? nullptr : &centre;
    return os::Succeeded(g_pSharedSprite->Draw(drawn, &rect, drawCentre, &position, m_colour));
}

void CSpriteFrame::CopySharing(const CSpriteFrame& source) {
    m_x = source.m_x;
    m_y = source.m_y;
    m_z = source.m_z;
    m_rotation = source.m_rotation;
    m_scaleX = source.m_scaleX;
    m_scaleY = source.m_scaleY;
    m_texture = source.m_texture;
    m_maskTexture = source.m_maskTexture;
    m_sourceRect = source.m_sourceRect;
    m_maskRect = source.m_maskRect;
    m_layer = source.m_layer;
    m_space = source.m_space;
    m_colour = source.m_colour;
    m_billboard = source.m_billboard;
    m_pivot = source.m_pivot;
    m_extraScaleX = source.m_extraScaleX;
    m_extraScaleY = source.m_extraScaleY;
    // Held references are not given back here, so a frame that holds some must call
    // ReleaseTextures first, as CopyFrom does.
    m_holdsReferences = false;
}

bool CSpriteFrame::CopyFrom(const CSpriteFrame* source) {
    if (source == nullptr) return false;
    // Without this the release below would give up the very textures about to be copied.
    if (source == this) return true;
    // Must come before CopySharing, which overwrites both the pointers and the flag that says they
    // are held.
    ReleaseTextures();
    CopySharing(*source);
    if (m_texture) m_texture->AddRef();
    if (m_maskTexture) m_maskTexture->AddRef();
    m_holdsReferences = true;
    return true;
}

void CSpriteFrame::AdoptTexture(CTexture* texture) {
    ReleaseTextures();
    m_texture = texture;
    // The flag covers both pointers, so a mask shared without a reference would later be released
    // without ever having been counted.
    m_maskTexture = nullptr;
    m_holdsReferences = true;
}

void CSpriteFrame::ReleaseTextures() {
    if (!m_holdsReferences) return;
    // Cleared first so that a second call, such as the destructor's after an explicit one, does
    // nothing. The pointers themselves stay set.
    m_holdsReferences = false;
    for (CTexture* texture : {m_texture, m_maskTexture}) {
        if (texture && texture->GetRefCount() > 0 && g_pTextureManager) g_pTextureManager->ReleaseTexture(texture);
    }
}

bool CSpriteFrame::ReadTextureData(CBinaryReader& file) { return ReadTextureData(file, nullptr); }

bool CSpriteFrame::ReadTextureData(CBinaryReader& file, const std::shared_ptr<const void>& bytesOwner) {
    // An inverted rectangle counts as empty instead of wrapping to a huge unsigned size.
    const size_t width = static_cast<size_t>(std::max(gfx::RectWidth(m_sourceRect), 0));
    const size_t height = static_cast<size_t>(std::max(gfx::RectHeight(m_sourceRect), 0));
    // Checked before multiplying: a rectangle from a file may be of any size.
    if (width != 0 && height > file.Remaining() / 4 / width) {
        // Reached when the rows do not fit: with 100 bytes left and a width of 5, 100 / 4 / 5
        // allows 5 rows, so 6 are refused. The product width * height * 4 is not formed here, as
        // it could wrap.
        file.Skip(file.Remaining() + 1);
        return false;
    }
    if (bytesOwner && m_texture && m_sourceRect.left == 0 && m_sourceRect.top == 0 &&
        m_texture->CanTakePixelsOnFirstUse(width, height)) {
        std::span<const uint8_t> pixels;
        // The size check above has shown that the file holds this many bytes, so the result is not
        // looked at.
        file.ViewBytes(width * height * 4, pixels);
        return m_texture->SetPixelsOnFirstUse(pixels, bytesOwner);
    }
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    // The lock is tried last, so a texture refused for its format is not left locked.
    if (m_texture == nullptr || !Has4BytePixels(*m_texture) || !m_texture->Lock(bits, pitch)) {
        // Passed over unread, so that the file stays in step.
        file.Skip(width * height * 4);
        LogSystemMessage("Unable to lock Texture.");
        return false;
    }
    // Straight from the file's bytes; a file that ends within them gives black pixels.
    std::span<const uint8_t> pixels;
    // Declared outside the branch because pixels may point into it until the copy is done.
    std::vector<uint8_t> unread;
    if (!file.ViewBytes(width * height * 4, pixels)) {
        unread.assign(width * height * 4, 0);
        pixels = unread;
    }
    CopyIntoTexture(pixels, width, height, bits, pitch);
    m_texture->Unlock();
    return true;
}

// The rows and columns of the source rectangle that lie inside the texture.
void CSpriteFrame::CopyIntoTexture(std::span<const uint8_t> pixels, size_t width, size_t height, uint8_t* bits,
                                   int32_t pitch) const {
    const int64_t left = m_sourceRect.left;
    // Clips the columns, in signed 64 bits because left may be negative. With left -3, width 10
    // and a texture 5 wide, columns 3 to 7 of the source go to columns 0 to 4 of the texture.
    const int64_t firstColumn = std::max<int64_t>(0, -left);
    const int64_t lastColumn = std::min<int64_t>(static_cast<int64_t>(width), int64_t{m_texture->GetWidth()} - left);
    if (lastColumn <= firstColumn) return;
    for (size_t row = 0; row < height; ++row) {
        const int64_t y = m_sourceRect.top + static_cast<int64_t>(row);
        if (y < 0 || y >= int64_t{m_texture->GetHeight()}) continue;
        // Texture rows are pitch bytes apart while source rows are packed, so the source steps by
        // the full width even when columns are clipped.
        std::memcpy(bits + y * pitch + (left + firstColumn) * 4,
                    pixels.data() + (static_cast<int64_t>(row * width) + firstColumn) * 4,
                    static_cast<size_t>(lastColumn - firstColumn) * 4);
    }
}
