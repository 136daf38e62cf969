// A spin box's arrows, beside its text in the text box's frame.
#include "engine/gui/gui_drawing.h"
#include "engine/gui/spin_box.h"

void CDXSpinBox::Render(bool intoOwnTarget) {
    CDXTextBox::Render(intoOwnTarget);
    if (!IsVisible()) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    const float w = static_cast<float>(GetWidth());
    const float h = static_cast<float>(GetHeight());
    const GuiColour colour = Shade(GetColour());
    CSprite* up = GetPicture(kUpArrow);
    CSprite* down = GetPicture(kDownArrow);
    // The arrows need both pictures; with either one missing, the lines below stand in for them.
    if (up && down) {
        DrawPicture(up, x + w - static_cast<float>(PictureWidth(up)), y, GetDepth(), colour);
        // The lower arrow starts at half the height in whole pixels, so a box 21 high puts it 10
        // below the top.
        DrawPicture(down, x + w - static_cast<float>(PictureWidth(down)), y + static_cast<float>(GetHeight() / 2),
                    GetDepth(), colour);
        return;
    }
    const float arrowsLeft = x + w - static_cast<float>(m_arrowWidth);
    DrawGuiLine(arrowsLeft, y, arrowsLeft, y + h, colour);
    DrawGuiLine(arrowsLeft, y + h / 2.0f, x + w, y + h / 2.0f, colour);
}
