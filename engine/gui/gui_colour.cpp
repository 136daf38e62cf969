/*
 * Subtracts one amount from three channels: 0.3 less 0.4 gives 0, while a negative amount
 * brightens with no upper limit.
 */
#include "engine/gui/gui_colour.h"

#include <algorithm>

GuiColour DarkenColour(GuiColour colour, float by) {
    return {std::max(0.0f, colour.r - by), std::max(0.0f, colour.g - by), std::max(0.0f, colour.b - by), colour.a};
}
