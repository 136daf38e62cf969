#pragma once
// Windows drawn as the frame renderer draws the GUI, into a target of the given size.
#include <initializer_list>

#include "engine/gui/gui_window.h"
#include "tests/engine/gui/gui_screen_picture.h"

namespace zovk::test {

inline testsupport::ArgbPicture DrawWindows(std::initializer_list<CDXWindow*> windows, int width, int height,
                                            bool fadePictureAllowed = false) {
    return DrawGuiPicture(width, height, [&] {
        for (CDXWindow* window : windows) window->Render(fadePictureAllowed, false, false);
    });
}

}  // namespace zovk::test
