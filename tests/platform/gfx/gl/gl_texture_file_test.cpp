/*
 * Encodes one 2 by 2 picture in four file formats, loads each from memory as a texture, draws it
 * enlarged through a sprite and checks one pixel in each corner. Because the corners are red,
 * green, blue and white, a flipped, mirrored or channel swapped decode puts a wrong colour on a
 * checked pixel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/texture/texture_from_file.h"
#include "tests/platform/gfx/gl/gl_fixture.h"
#include "tests/support/image_writer.h"

namespace {

using zovk::test::PixelNear;

// Red, green over blue, white, in each kind's own encoding.
const std::vector<uint8_t> kCornerBytes = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
// Same texels in the same order as the bytes, top row first, with 1 standing for 255.
const std::vector<float> kCornerFloats = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};

class GlTextureFiles : public zovk::test::GlDeviceTest {};

// Each picture is drawn eight times its size: a corner the wrong way up or of the wrong colour
// shows at once.
TEST_F(GlTextureFiles, PicturesOfEveryFurtherKindAreDrawnTheRightWayUpInTheirColours) {
    if (!device) return;
    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"PPM", testsupport::EncodePnm(2, 2, 3, kCornerBytes)},
        {"HDR", testsupport::EncodeHdr(2, 2, kCornerFloats)},
        {"PFM", testsupport::EncodePfm(2, 2, 3, kCornerFloats, true)},
        {"DIB", testsupport::EncodeImage(testsupport::ImageKind::Bmp, 2, 2, 3, kCornerBytes)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gfx::Texture* texture = nullptr;
        ASSERT_EQ(gfx::CreateTextureFromFileInMemoryEx(*device, c.file, gfx::kDefaultNonPow2, gfx::kDefaultNonPow2, 4, 0,
                                                       gfx::Format::Unknown, gfx::Pool::Managed, &texture),
                  os::S_OK);
        gfx::Sprite* sprite = nullptr;
        ASSERT_EQ(device->CreateSprite(&sprite), os::S_OK);
        device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF202020, 1.0f, 0);
        device->BeginScene();
        sprite->Begin(gfx::kSpriteAlphaBlend);
        // The scale also moves the position, 1 * 8 = 8, so the texels span pixels 8 .. 15 and 16
        // .. 23. Pixel 10 falls in the first and 21 in the second, both clear of the seam at 16,
        // while 30 lies outside and keeps the clear colour.
        sprite->SetTransform(gfx::MatrixScaling(8.0f, 8.0f, 1.0f));
        const gfx::Vec3 position{1.0f, 1.0f, 0.0f};
        sprite->Draw(texture, nullptr, nullptr, &position, 0xFFFFFFFF);
        sprite->End();
        device->EndScene();
        const zovk::test::Picture picture = ReadTarget(*device);
        sprite->Release();
        texture->Release();
        // The picture covers pixels 8 .. 23 both ways, eight per texel.
        EXPECT_TRUE(PixelNear(picture, 10, 10, 0xFFFF0000, 3));
        EXPECT_TRUE(PixelNear(picture, 21, 10, 0xFF00FF00, 3));
        EXPECT_TRUE(PixelNear(picture, 10, 21, 0xFF0000FF, 3));
        EXPECT_TRUE(PixelNear(picture, 21, 21, 0xFFFFFFFF, 3));
        EXPECT_TRUE(PixelNear(picture, 30, 30, 0xFF202020, 3));
    }
}

}  // namespace
