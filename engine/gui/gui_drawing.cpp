/*
 * Draws pictures in screen space and builds longer and larger shapes by repeating small ones. The
 * three-piece and nine-piece functions measure their end or corner pieces first and give the
 * remaining length to the repeated ones, so pieces of different sizes still meet. A missing piece
 * measures 0 and draws nothing, which lets incomplete sets through without special cases. One
 * sprite serves all repetitions of a piece: its position and colour are overwritten before each
 * draw, so nothing set on it earlier survives. Lines and outlines need no picture and go through
 * the line set instead.
 */
#include "engine/gui/gui_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/lines.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "platform/os/saturating_cast.h"

namespace {

void Place(CSprite& picture, float x, float y, float depth, GuiColour colour) {
    picture.SetPosition(x, y, depth, kSpriteSpaceScreen);
    picture.SetColour(colour.r, colour.g, colour.b, colour.a);
}

}  // namespace

int32_t PictureWidth(const CSprite* picture) { return picture ? picture->GetFrameWidth() : 0; }
int32_t PictureHeight(const CSprite* picture) { return picture ? picture->GetFrameHeight() : 0; }

void DrawPicture(CSprite* picture, float x, float y, float depth, GuiColour colour) {
    if (!picture) return;
    Place(*picture, x, y, depth, colour);
    picture->Render();
}

void TilePicture(CSprite* picture, float x, float y, float length, bool horizontal, float depth, GuiColour colour) {
    if (!picture) return;
    const int32_t step = horizontal ? picture->GetFrameWidth() : picture->GetFrameHeight();
    // A step of 0 would never advance the loop below.
    if (step <= 0) return;
    // Only whole pixels are covered. A zero or negative length, which callers get when the ends
    // leave no room, skips the loop.
    const int32_t total = os::TruncateToInt32(length);
    for (int32_t done = 0; done < total; done += step) {
        const float at = static_cast<float>(done);
        Place(*picture, horizontal ? x + at : x, horizontal ? y : y + at, depth, colour);
        // The last repetition is cut instead of squeezed: a length of 25 with a step of 10 draws
        // whole pictures at 0 and 10, then a strip of 5 at 20.
        const int32_t left = total - done;
        if (left >= step) {
            picture->Render();
        } else if (horizontal) {
            picture->RenderSubRect(left, picture->GetFrameHeight());
        } else {
            picture->RenderSubRect(picture->GetFrameWidth(), left);
        }
    }
}

void FillPicture(CSprite* picture, float x, float y, float width, float height, float depth, GuiColour colour) {
    if (!picture) return;
    const int32_t rowHeight = picture->GetFrameHeight();
    const int32_t columnWidth = picture->GetFrameWidth();
    if (rowHeight <= 0 || columnWidth <= 0) return;
    const int32_t rows = os::TruncateToInt32(height);
    const int32_t columns = os::TruncateToInt32(width);
    for (int32_t top = 0; top < rows; top += rowHeight) {
        // Rows and columns are cut at the far edges independently: 40 pixels of height with
        // 16-pixel rows give rows of 16, 16 and 8.
        const int32_t h = std::min(rowHeight, rows - top);
        for (int32_t left = 0; left < columns; left += columnWidth) {
            Place(*picture, x + static_cast<float>(left), y + static_cast<float>(top), depth, colour);
            picture->RenderSubRect(std::min(columnWidth, columns - left), h);
        }
    }
}

void DrawThreePieces(CSprite* first, CSprite* middle, CSprite* last, float x, float y, float length, bool horizontal,
                     float depth, GuiColour colour) {
    // With a length of 100 and ends of 8 and 12, the middle starts at 8 and covers 80, and the
    // last piece starts at 88. If the length is only 15, the middle gets -5 and draws nothing,
    // while the last piece starts at 3 and overlaps the first.
    const float firstSize = static_cast<float>(horizontal ? PictureWidth(first) : PictureHeight(first));
    const float lastSize = static_cast<float>(horizontal ? PictureWidth(last) : PictureHeight(last));
    DrawPicture(first, x, y, depth, colour);
    TilePicture(middle, horizontal ? x + firstSize : x, horizontal ? y : y + firstSize, length - firstSize - lastSize,
                horizontal, depth, colour);
    DrawPicture(last, horizontal ? x + length - lastSize : x, horizontal ? y : y + length - lastSize, depth, colour);
}

void ShowTargetFrame(CSpriteFrame& frame, float x, float y, float depth) {
    if (!frame.GetTexture()) return;
    frame.SetPosition(x, y, depth, kSpriteSpaceScreen);
    // The frame keeps its colour between draws, so white is set each time to show the target's own
    // colours.
    frame.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    frame.Render(false);
}

void DrawNinePieceFrame(const NinePieces& frame, float x, float y, float width, float height, float depth,
                        GuiColour colour, bool fillCentre, GuiColour fillColour) {
    // The names bind by position, so they must stay in the slot order of the pieces array.
    auto [topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight, centre] = frame.pieces;
    const float tlw = static_cast<float>(PictureWidth(topLeft));
    const float tlh = static_cast<float>(PictureHeight(topLeft));
    const float trw = static_cast<float>(PictureWidth(topRight));
    const float blw = static_cast<float>(PictureWidth(bottomLeft));
    const float blh = static_cast<float>(PictureHeight(bottomLeft));
    const float brw = static_cast<float>(PictureWidth(bottomRight));
    const float brh = static_cast<float>(PictureHeight(bottomRight));
    const float rw = static_cast<float>(PictureWidth(right));
    const float bh = static_cast<float>(PictureHeight(bottom));
    // The centre goes first, then the edges, then the corners, all at one depth. With side pieces
    // 4 wide and top and bottom pieces 3 high, a 100 by 40 frame fills 92 by 34 starting at (4,
    // 3).
    if (fillCentre) {
        const float lw = static_cast<float>(PictureWidth(left));
        const float th = static_cast<float>(PictureHeight(top));
        FillPicture(centre, x + lw, y + th, width - lw - rw, height - th - bh, depth, fillColour);
    }
    // Each edge is shortened by the two corners it runs between, not by one common corner size.
    // Top corners 8 and 12 wide leave 80 of a width of 100, starting at x + 8.
    TilePicture(top, x + tlw, y, width - tlw - trw, true, depth, colour);
    TilePicture(bottom, x + blw, y + height - bh, width - blw - brw, true, depth, colour);
    TilePicture(left, x, y + tlh, height - tlh - blh, false, depth, colour);
    TilePicture(right, x + width - rw, y + static_cast<float>(PictureHeight(topRight)),
                height - static_cast<float>(PictureHeight(topRight)) - brh, false, depth, colour);
    DrawPicture(topLeft, x, y, depth, colour);
    DrawPicture(topRight, x + width - trw, y, depth, colour);
    DrawPicture(bottomLeft, x, y + height - blh, depth, colour);
    DrawPicture(bottomRight, x + width - brw, y + height - brh, depth, colour);
}

void DrawGuiLine(float x1, float y1, float x2, float y2, GuiColour colour) {
    DrawLine2D(x1, y1, x2, y2, colour.r, colour.g, colour.b, colour.a, 1.0f, false, kGuiLineSet);
}

// The far lines lie at x + width and y + height themselves: a box at x 5 with width 10 has its
// vertical lines at 5 and 15.
void DrawOutline(float x, float y, float width, float height, GuiColour colour) {
    DrawGuiLine(x, y, x + width, y, colour);
    DrawGuiLine(x, y + height, x + width, y + height, colour);
    DrawGuiLine(x, y, x, y + height, colour);
    DrawGuiLine(x + width, y, x + width, y + height, colour);
}

float CentredTextTop(float height, bool large) {
    if (!g_pDXGUIText) return 0.0f;
    // Rounding down keeps the text on whole pixels: a box of 20 with a line height of 15 gives 2,
    // not 2.5. A line taller than the box gives a negative top, such as -2 for a box of 12.
    return std::floor((height - static_cast<float>(g_pDXGUIText->GetLineHeight(large))) / 2.0f);
}
