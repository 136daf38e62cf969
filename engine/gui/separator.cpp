/*
 * Draws a level rule from three skin pictures, or as a plain screen line when either end picture
 * is missing.
 */
#include "engine/gui/separator.h"

#include "engine/graphics/lines.h"
#include "engine/gui/gui_drawing.h"

namespace {

// Skins 89, 90 and 91 are the left end, middle and right end, in the order of the Picture enum.
constexpr int32_t kFirstPictureSkin = 89;

}  // namespace

bool CDXSeparator::Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t, GuiColour colour, bool) {
    for (int picture = kLeftEnd; picture <= kRightEnd; ++picture) {
        SetPicture(picture, MakeSkinPicture(kFirstPictureSkin + picture));
    }
    // The caller's height is ignored in favour of kHeight.
    return CDXControl::Create(parent, x, y, w, kHeight, colour, false);
}

void CDXSeparator::Render(bool intoOwnTarget) {
    if (!IsVisible()) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    const float w = static_cast<float>(GetWidth());
    const GuiColour colour = Shade(GetColour());
    const float depth = GetDepth();
    CSprite* left = GetPicture(kLeftEnd);
    CSprite* right = GetPicture(kRightEnd);
    // The middle is not tested, so its absence alone does not bring in the plain line.
    if (!left || !right) {
        // A separator is level: one line through the middle of its height.
        const float lineY = y + static_cast<float>(GetHeight() / 2);
        DrawScreenLine(x, lineY, depth, x + w, lineY, depth, colour.r, colour.g, colour.b, colour.a, kGuiLineSet);
        return;
    }
    DrawThreePieces(left, GetPicture(kMiddle), right, x, y, w, true, depth, colour);
}
