#pragma once
// A rectangle of whole pixels or texels: right and bottom lie just outside it.
#include <cstdint>

namespace gfx {

struct Rect {
    int32_t left, top, right, bottom;
};

inline int32_t RectWidth(const Rect& rect) { return rect.right - rect.left; }
inline int32_t RectHeight(const Rect& rect) { return rect.bottom - rect.top; }

}  // namespace gfx
