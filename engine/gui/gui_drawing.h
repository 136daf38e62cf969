#pragma once
// Drawing the toolkit's pictures in the open sprite pass: single pictures, pieces repeated
// along an edge with the last repetition cut to fit, nine-piece frames, and one-pixel
// outlines in screen lines for controls without pictures.
#include <array>
#include <cstdint>

#include "engine/gui/gui_colour.h"

class CSprite;
class CSpriteFrame;

// The line set the toolkit's lines are drawn with, on the screen.
inline constexpr int32_t kGuiLineSet = 1;

// Of the picture's first frame; 0 for none.
int32_t PictureWidth(const CSprite* picture);
int32_t PictureHeight(const CSprite* picture);

// Nothing for a null picture.
void DrawPicture(CSprite* picture, float x, float y, float depth, GuiColour colour);
// Repeats the picture from (x, y) over length pixels rightwards or downwards.
void TilePicture(CSprite* picture, float x, float y, float length, bool horizontal, float depth, GuiColour colour);
// Repeats it in rows and columns over the rectangle.
void FillPicture(CSprite* picture, float x, float y, float width, float height, float depth, GuiColour colour);

// The first and last pieces at the ends of length pixels rightwards or downwards, the middle
// one repeated between them.
void DrawThreePieces(CSprite* first, CSprite* middle, CSprite* last, float x, float y, float length, bool horizontal,
                     float depth, GuiColour colour);
// A render target's picture, untinted; nothing while it has no texture.
void ShowTargetFrame(CSpriteFrame& frame, float x, float y, float depth);

// Corners at the corners, edges repeated between them, the centre (slot 8) repeated over the
// inside in its own colour when asked.
struct NinePieces {
    std::array<CSprite*, 9> pieces{};
};
void DrawNinePieceFrame(const NinePieces& frame, float x, float y, float width, float height, float depth,
                        GuiColour colour, bool fillCentre, GuiColour fillColour);

// The top at which a line of the GUI text lies centred in a box of the height, by the
// glyphs' ascent and descent; 0 without the text.
float CentredTextTop(float height, bool large = false);

void DrawOutline(float x, float y, float width, float height, GuiColour colour);
void DrawGuiLine(float x1, float y1, float x2, float y2, GuiColour colour);
