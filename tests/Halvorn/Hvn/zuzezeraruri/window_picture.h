#pragma once
// Windows drawn as the frame renderer draws the GUI, into a target of the given size: their
// sprites in one pass of the GUI layer on the screen, then their lines; read back row by row.
#include <initializer_list>
#include <vector>

#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/hvngfx/lines.h"
#include "Halvorn/Hvn/hvngfx/render_target.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_drawing.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_window.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/draw2d/sprite.h"
#include "tests/support/expected_picture.h"

namespace zovk::test {

inline testsupport::ArgbPicture DrawWindows(std::initializer_list<CDXWindow*> windows, int width, int height,
                                            bool fadePictureAllowed = false) {
    CRenderTarget target;
    EXPECT_TRUE(target.Begin(width, height, true, false, 0.25f, 0.26f, 0.3f, 1.0f));
    CurrentSpriteLayer = 1;
    CurrentSpriteSpace = kSpriteSpaceScreen;
    g_pSharedSprite->Begin(gfx::kSpriteAlphaBlend | gfx::kSpriteSortDepthBackToFront);
    for (CDXWindow* window : windows) window->Render(fadePictureAllowed, false, false);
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
