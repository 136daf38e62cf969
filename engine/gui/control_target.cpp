// A control drawing its frame, and drawing into its own render target in the GUI's sprite pass.
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/gui_blend.h"
#include "engine/gui/gui_control.h"
#include "engine/gui/gui_drawing.h"

// Both refusals come before the sprite state is touched, so a false return needs no EndOwnTarget.
// The saved layer and space are single members: a second begin before the end would overwrite
// them.
bool CDXControl::BeginOwnTarget(int32_t width, int32_t height) {
    if (!m_renderTarget || width <= 0 || height <= 0) return false;
    if (!m_renderTarget->Begin(width, height, true, true, 1.0f, 1.0f, 1.0f, 0.0f)) return false;
    m_savedSpriteLayer = CurrentSpriteLayer;
    m_savedSpriteSpace = CurrentSpriteSpace;
    CurrentSpriteLayer = 1;
    CurrentSpriteSpace = kSpriteSpaceScreen;
    SetGuiCopyBlend();
    return true;
}

// Only for a begin that returned true, as the target is used without a null check. Blending
// becomes alpha whatever it was before the begin.
void CDXControl::EndOwnTarget() {
    m_renderTarget->End();
    m_renderTarget->ApplyToFrame(&m_ownFrame);
    CurrentSpriteLayer = m_savedSpriteLayer;
    CurrentSpriteSpace = m_savedSpriteSpace;
    SetGuiAlphaBlend();
}

void CDXControl::DrawFrame(float x, float y, float w, float h, float depth, GuiColour colour, bool fillCentre) const {
    NinePieces frame;
    for (int piece = 0; piece < kFramePieces; ++piece) frame.pieces[static_cast<size_t>(piece)] = GetPicture(piece);
    // The first piece alone decides between the frame and the outline.
    if (frame.pieces[0]) {
        DrawNinePieceFrame(frame, x, y, w, h, depth, colour, fillCentre, colour);
    } else {
        DrawOutline(x, y, w, h, colour);
    }
}
