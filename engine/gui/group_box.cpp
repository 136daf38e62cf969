/*
 * Draws a rectangular frame from four corner pictures and two edge pictures tiled between them.
 * Create loads the pictures into the control's slots, and Render reads them back by the same enum
 * values, so the enum order must match the order of the pictures in the skin.
 */
#include "engine/gui/group_box.h"

#include "engine/gui/gui_drawing.h"

namespace {

constexpr int32_t kFirstPictureSkin = 92;

}  // namespace

bool CDXGroupBox::Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour, bool) {
    for (int picture = kTopLeft; picture <= kBottomRight; ++picture) {
        SetPicture(picture, MakeSkinPicture(kFirstPictureSkin + picture));
    }
    // The base is told not to load its own frame, because its pieces go into slots from 0 up and
    // would replace the pictures just set.
    return CDXControl::Create(parent, x, y, w, h, colour, false);
}

void CDXGroupBox::Render(bool intoOwnTarget) {
    CSprite* topLeft = GetPicture(kTopLeft);
    CSprite* topRight = GetPicture(kTopRight);
    CSprite* bottomLeft = GetPicture(kBottomLeft);
    CSprite* bottomRight = GetPicture(kBottomRight);
    CSprite* horizontal = GetPicture(kHorizontal);
    CSprite* vertical = GetPicture(kVertical);
    // One missing corner suppresses the whole frame, since the corner sizes decide where the edges
    // start and end.
    if (!IsVisible() || !topLeft || !topRight || !bottomLeft || !bottomRight) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    const float w = static_cast<float>(GetWidth());
    const float h = static_cast<float>(GetHeight());
    const GuiColour colour = GetColour();
    const float depth = GetDepth();
    const float cornerWidth = static_cast<float>(PictureWidth(topLeft));
    const float cornerHeight = static_cast<float>(PictureHeight(topLeft));
    const float rightWidth = static_cast<float>(PictureWidth(topRight));
    const float bottomHeight = static_cast<float>(PictureHeight(bottomLeft));
    // Edges fill just the span between the corners: a width of 200 with corners 8 wide leaves 184
    // to tile from x + 8.
    TilePicture(horizontal, x + cornerWidth, y, w - cornerWidth - rightWidth, true, depth, colour);
    TilePicture(horizontal, x + cornerWidth, y + h - static_cast<float>(PictureHeight(horizontal)),
                w - cornerWidth - rightWidth, true, depth, colour);
    TilePicture(vertical, x, y + cornerHeight, h - cornerHeight - bottomHeight, false, depth, colour);
    TilePicture(vertical, x + w - static_cast<float>(PictureWidth(vertical)), y + cornerHeight,
                h - cornerHeight - bottomHeight, false, depth, colour);
    DrawPicture(topLeft, x, y, depth, colour);
    DrawPicture(topRight, x + w - rightWidth, y, depth, colour);
    DrawPicture(bottomLeft, x, y + h - bottomHeight, depth, colour);
    // The right and bottom pieces are set back by their own size, so the frame stays inside the
    // control's rectangle.
    DrawPicture(bottomRight, x + w - static_cast<float>(PictureWidth(bottomRight)), y + h - bottomHeight, depth,
                colour);
}
