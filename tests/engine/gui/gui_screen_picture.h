#pragma once
// What the toolkit draws in the GUI pass, read back: a target of the size cleared to a dark
// blue-grey, the drawing's sprites, then its lines.
#include <cstdint>
#include <vector>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/lines.h"
#include "engine/graphics/render_target.h"
#include "engine/gui/gui_drawing.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/draw2d/sprite.h"
#include "tests/support/expected_picture.h"

namespace zovk::test {

template <typename Draw>
testsupport::ArgbPicture DrawGuiPicture(int32_t width, int32_t height, Draw draw) {
    CRenderTarget target;
    EXPECT_TRUE(target.Begin(width, height, true, false, 0.25f, 0.26f, 0.3f, 1.0f));
    CurrentSpriteLayer = 1;
    CurrentSpriteSpace = kSpriteSpaceScreen;
    g_pSharedSprite->Begin(gfx::kSpriteAlphaBlend | gfx::kSpriteSortDepthBackToFront);
    draw();
    g_pSharedSprite->End();
    FlushLineSet(*framework::GetDevice(), kGuiLineSet);
    target.End();
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(target.ReadBack(bytes));
    testsupport::ArgbPicture picture{width, height, {}};
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        picture.pixels.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | 0xFF000000u);
    }
    return picture;
}

}  // namespace zovk::test
