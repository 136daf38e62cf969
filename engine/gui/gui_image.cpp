/*
 * Draws a sprite frame at the control's place, with an optional skin frame around it. The picture
 * is either a copy backed by a texture reference or a frame handed over outright, for which no
 * reference is held; ReleasePicture ends both cases. Render sets position, colour and layer on the
 * picture at each draw, so changes to the control show at the next one.
 */
#include "engine/gui/gui_image.h"

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/gui_drawing.h"

namespace {

constexpr float kFrameMargin = 3.0f;

}  // namespace

CDXImage::~CDXImage() { ReleasePicture(); }

void CDXImage::ReleasePicture() {
    if (m_texture && g_pTextureManager) g_pTextureManager->ReleaseTexture(m_texture);
    // Nulling both pointers lets Destroy and the destructor each call this.
    m_texture = nullptr;
    delete m_picture;
    m_picture = nullptr;
}

bool CDXImage::SetImage(const CSpriteFrame* frame, bool framed) {
    // The framed choice is taken even when the call goes on to return false.
    m_framed = framed;
    if (frame && !frame->GetTexture()) return false;
    ReleasePicture();
    if (!frame) return true;
    m_texture = frame->GetTexture();
    m_texture->AddRef();
    m_picture = new CSpriteFrame;
    m_picture->CopyFrom(frame);
    return true;
}

void CDXImage::TakePicture(CSpriteFrame* frame, bool framed) {
    ReleasePicture();
    m_picture = frame;
    m_framed = framed;
}

void CDXImage::Destroy() {
    CDXControl::Destroy();
    ReleasePicture();
}

void CDXImage::Render(bool intoOwnTarget) {
    if (!IsVisible()) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    const float depth = GetDepth();
    if (m_framed) {
        const GuiColour shaded = Shade(GetColour());
        // The frame lies outside the image: 100 by 50 at (10, 10) gets a frame of 106 by 56 at (7,
        // 7).
        const float w = static_cast<float>(GetWidth()) + 2.0f * kFrameMargin;
        const float h = static_cast<float>(GetHeight()) + 2.0f * kFrameMargin;
        DrawFrame(x - kFrameMargin, y - kFrameMargin, w, h, depth, shaded, false);
    }
    if (!m_picture) return;
    const gfx::Rect& source = m_picture->GetSourceRect();
    // Frames scale about their centre: the top-left corner stays where the image is.
    const float width = static_cast<float>(source.right - source.left);
    const float height = static_cast<float>(source.bottom - source.top);
    // A source 64 wide at scale 0.5 shrinks by 16 on each side, so it is placed at x - 16 and its
    // visible left edge lands on x.
    m_picture->SetPosition(x - width * 0.5f * (1.0f - m_picture->GetScaleX()),
                           y - height * 0.5f * (1.0f - m_picture->GetScaleY()), depth, kSpriteSpaceScreen);
    const GuiColour colour = GetColour();
    m_picture->SetColour(colour.r, colour.g, colour.b, colour.a);
    m_picture->SetLayer(1);
    m_picture->Render(false);
}
