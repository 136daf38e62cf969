#pragma once
// Every picture of the toolkit's skin: its sprite id, its size and how it is painted.
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/gui-skin/skin_canvas.h"

namespace guiskin {

struct SkinPiece {
    int32_t spriteId = 0;
    int width = 0;
    int height = 0;
    // Paints the piece at (0, 0) of the canvas's area.
    std::function<void(SkinCanvas&)> paint;
};

std::vector<SkinPiece> SkinPieces();

}  // namespace guiskin
