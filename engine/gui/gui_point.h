#pragma once
// A place on the screen in back-buffer pixels.
#include <cstdint>

struct GuiScreenPoint {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const GuiScreenPoint&) const = default;
};
