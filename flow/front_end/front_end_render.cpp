/*
 * Draws the current page's videos first and then its element sprites, using positions that the
 * update step has already moved. An element bound to a game value shows it through its sprite: as
 * repeated icons, as a frame picked by the value, or as a sprite cropped in proportion to it.
 * ReadShownValue fetches the number and DrawByValue chooses the drawing by the element's display
 * format. All pages share a single video player, so its open file is changed only when a page
 * needs another. RenderBorder reuses Render by making the border page current for the length of
 * the call.
 */
#include <algorithm>
#include <cmath>

#include "basics/text_matching.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/video/video_globals.h"
#include "engine/video/video_texture.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "game/entities/property_slot.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "platform/os/saturating_cast.h"

namespace {

// Videos and sprites of an ordinary page lie at different depths, while everything on the border
// page shares kBorderDepth.
constexpr float kSpriteDepth = 0.5f;
constexpr float kVideoDepth = 0.7f;
constexpr float kBorderDepth = 1.0f;
// A value drawn as repeated icons draws at most this many.
constexpr int32_t kMostCopies = 256;

bool Playing() { return g_pGameState && g_pGameState->GetMode() == ModeNumber(GameMode::Play); }

// The value an element's sprite display shows: v whole, fv as a float (0 for other types).
struct ShownValue {
    int32_t v = 0;
    float fv = 0;
};

// False means the sprite is not drawn at all. An Int or Bool leaves fv at 0, so formats 5, 7 and
// 9, which read fv, need a Float. A Float fills both members: 2.75 gives fv 2.75 and v 2.
bool ReadShownValue(const PropertySlot& slot, ShownValue& shown) {
    if (!slot.value) return false;
    switch (slot.dataType) {
        case DataType::Int:
            shown.v = *static_cast<const int32_t*>(slot.value);
            return true;
        case DataType::Float:
            shown.fv = *static_cast<const float*>(slot.value);
            shown.v = os::TruncateToInt32(shown.fv);
            return true;
        case DataType::Bool:
            shown.v = *static_cast<const uint8_t*>(slot.value);
            return true;
        default:
            return false;
    }
}

// Frame index `fraction` of the way through the sprite's frames, halves away from zero.
int32_t FrameAt(const CSprite& sprite, double fraction) {
    // With 8 frames, a fraction of 0.3 gives 2.4 and so frame 2, and 0.5 gives frame 4.
    return os::TruncateToInt32(std::round(fraction * sprite.GetFrameCount()));
}

// A frame outside the sprite's leaves the current one shown.
void DrawFrame(CSprite& sprite, int32_t frame) {
    // The time is saved and put back around the draw, so picking a frame for the value does not
    // move the sprite's own animation.
    const float previousTime = sprite.GetAnimationTime();
    if (frame >= 0) sprite.SetCurrentFrame(frame);
    sprite.Render();
    sprite.SetAnimationTime(previousTime);
}

// Formats 6 to 11: the frame chosen by v, cut to a part of its size from the top-left corner.
void DrawCropped(CSprite& sprite, int32_t v, double part, bool widthCut) {
    // In formats 6 and 8 v sets both the frame and the part. A v of 25 in format 6 selects frame
    // 25 and draws 16 pixels of a 64-pixel width at full height.
    if (v >= 0) sprite.SetCurrentFrame(v);
    const int32_t w = sprite.GetFrameWidth(), h = sprite.GetFrameHeight();
    // std::clamp would hand a NaN straight back, so it is turned into 0 first, and a cut of zero
    // width or height draws nothing.
    const double clamped = std::isnan(part) ? 0.0 : std::clamp(part, 0.0, 1.0);
    const int32_t width = widthCut ? os::TruncateToInt32(w * clamped) : w;
    const int32_t height = widthCut ? h : os::TruncateToInt32(h * clamped);
    if (width > 0 && height > 0) sprite.RenderSubRect(width, height);
}

// Formats 3 to 12: a frame picked by the value, or the sprite cropped by it.
void DrawByValue(CSprite& sprite, int32_t format, const ShownValue& shown, float maximum) {
    const int32_t v = shown.v;
    const bool byMaximum = format >= 10 && format <= 12;
    // Written as a negated test so that a NaN maximum is refused along with zero and negative
    // ones; formats 10 to 12 divide by it. A value of 30 with a maximum of 120 gives 0.25.
    if (byMaximum && !(maximum > 0)) return;
    const double ofMaximum = v / static_cast<double>(maximum);
    switch (format) {
        case 3:
            return DrawFrame(sprite, std::min(v, sprite.GetFrameCount()));
        case 4:
            return DrawFrame(sprite, FrameAt(sprite, std::clamp(v, 0, 100) * 0.01));
        case 5:
            return DrawFrame(sprite, FrameAt(sprite, std::clamp(static_cast<double>(shown.fv), 0.0, 1.0)));
        case 12:
            return DrawFrame(sprite, FrameAt(sprite, std::clamp(ofMaximum, 0.0, 1.0)));
        case 6:
            return DrawCropped(sprite, v, v / 100.0, true);
        case 7:
            return DrawCropped(sprite, v, shown.fv, true);
        case 10:
            return DrawCropped(sprite, v, ofMaximum, true);
        case 8:
            return DrawCropped(sprite, v, v / 100.0, false);
        case 9:
            return DrawCropped(sprite, v, shown.fv, false);
        case 11:
            return DrawCropped(sprite, v, ofMaximum, false);
        default:
            return;
    }
}

}  // namespace

void CFrontEnd::Render() {
    // During play only the border page is drawn, and in the editor nothing is.
    if (EditorModeFlag || (Playing() && !IsBorderPage())) return;
    UpdateScreenSize();
    const bool border = IsBorderPage();
    // The border keeps a scale of 1, and so does a project without a design size. The scale is
    // applied to element sprites but not to videos.
    CVector2 renderScale{1, 1};
    if (!border && g_pBaseGame && g_pBaseGame->Settings.DesignWidth > 0 && g_pBaseGame->Settings.DesignHeight > 0) {
        renderScale = g_pBaseGame->GetResolutionScale(static_cast<float>(g_pBaseGame->Settings.DesignWidth),
                                                      static_cast<float>(g_pBaseGame->Settings.DesignHeight));
    }
    RenderVideos(border);
    FrontEndPage& page = m_pages[m_currentPage];
    for (int32_t i = 0; i < page.elementCount; ++i) {
        CSprite* sprite = page.elementSprites[i];
        if (page.elements[i].spriteId >= 0 && sprite)
            RenderElementSprite(page.elements[i], *sprite, renderScale, border);
    }
}

void CFrontEnd::RenderBorder() {
    if (!g_pBaseGame || !g_pBaseGame->Settings.UseFixedResolution || m_borderPage < 0) return;
    // Render and its helpers work on m_currentPage, so the border page is swapped in for the call.
    // The old number has to come back, or the next update would run the border page instead.
    const int32_t current = m_currentPage;
    m_currentPage = m_borderPage;
    Render();
    m_currentPage = current;
}

void CFrontEnd::RenderVideos(bool borderPage) {
    // The video player draws in this one of the frame's sprite passes, and moves on once a frame.
    if (!g_pVideoTexture || CurrentSpriteLayer != 1 || CurrentSpriteSpace != kSpriteSpaceScreen) return;
    CVideoTexture& player = *g_pVideoTexture;
    bool drawn = false;
    const FrontEndPage& page = m_pages[m_currentPage];
    for (int32_t i = 0; i < page.elementCount; ++i) {
        const FrontEndElement& element = page.elements[i];
        if (element.video[0] == u'\0') continue;
        // The file is opened only when its name differs from the one in the player, so a video
        // runs on from frame to frame instead of starting over. m_videoOpened records that the
        // front end opened it.
        if (!TextEqualsNoCase(player.GetFileName(), element.video)) {
            player.Open(element.video, false);
            player.SetLooping(true);
            player.Play();
            m_videoOpened = true;
        }
        player.Update();
        const float width = static_cast<float>(player.GetWidth()), height = static_cast<float>(player.GetHeight());
        // Until the player reports a size there is nothing to scale, and a full-screen video would
        // divide by zero.
        if (width <= 0 || height <= 0) continue;
        const ElementLook look = GetElementLook(element);
        const float depth = borderPage ? kBorderDepth : kVideoDepth;
        if (element.fullScreenVideo) {
            player.Scale = {static_cast<float>(m_screenWidth) / width, static_cast<float>(m_screenHeight) / height};
            player.Position = {0, 0, depth};
        } else {
            player.Scale = look.scale;
            const CVector2 pixel = PixelPosition(element.currentPosition);
            // On a 1920-pixel screen a centred video 640 wide at scale 1 starts at 960 - 320 =
            // 640. Only x is centred; y still comes from the element.
            const float x =
                element.centred ? static_cast<float>(m_screenWidth) * 0.5f - width * look.scale.x * 0.5f : pixel.x;
            player.Position = {x, pixel.y, depth};
        }
        player.Draw();
        drawn = true;
    }
    // An undrawn video is closed only if the front end opened it and another page names a
    // different file. Otherwise it stays open, so a page that shows it again need not reopen it.
    if (!drawn && m_videoOpened && OtherPageNamesAnotherVideo()) {
        player.Close();
        m_videoOpened = false;
    }
}

// Reads g_pVideoTexture without a check, so the caller must have made sure that it is set, as
// RenderVideos does.
bool CFrontEnd::OtherPageNamesAnotherVideo() const {
    const char16_t* open = g_pVideoTexture->GetFileName();
    for (int32_t p = 0; p < kFrontEndPages; ++p) {
        if (p == m_currentPage) continue;
        for (int32_t i = 0; i < m_pages[p].elementCount; ++i) {
            const char16_t* video = m_pages[p].elements[i].video;
            if (video[0] != u'\0' && !TextEqualsNoCase(open, video)) return true;
        }
    }
    return false;
}

void CFrontEnd::RenderElementSprite(const FrontEndElement& element, CSprite& sprite, const CVector2& renderScale,
                                    bool borderPage) {
    const ElementLook look = GetElementLook(element);
    sprite.SetRotation(element.rotation);
    sprite.SetScale(look.scale.x * renderScale.x, look.scale.y * renderScale.y);
    sprite.SetColour(look.r, look.g, look.b, look.a);
    const CVector2 pixel = PixelPosition(element.currentPosition);
    const float z = borderPage ? kBorderDepth : kSpriteDepth;
    const float halfScreen = static_cast<float>(m_screenWidth) * 0.5f;
    const float x = element.centred ? halfScreen - static_cast<float>(sprite.GetFrameWidth()) * 0.5f : pixel.x;
    // A negative property index means that no game value is bound, and the sprite is drawn once as
    // it stands.
    if (element.value.propertyIndex < 0) {
        sprite.SetPosition(x, pixel.y, z, kSpriteSpaceScreen);
        sprite.Render();
        return;
    }
    ShownValue shown;
    if (!ReadShownValue(element.value.GetValue(), shown)) return;
    if (element.displayFormat == 1 || element.displayFormat == 2) {
        // Negative values draw no icons, and the upper limit keeps a huge value from tying up the
        // frame.
        const int32_t copies = std::clamp(shown.v, 0, kMostCopies);
        const bool row = element.displayFormat == 1;
        const float w = static_cast<float>(sprite.GetFrameWidth()), h = static_cast<float>(sprite.GetFrameHeight());
        // A centred row is centred as a whole: 3 icons of 32 pixels on a 640-pixel screen start at
        // 320 - 48 = 272, then 304 and 336. In a column each icon keeps the single-sprite x and
        // only y steps.
        const float rowStart = element.centred ? halfScreen - static_cast<float>(copies) * w * 0.5f : pixel.x;
        for (int32_t c = 0; c < copies; ++c) {
            const float step = static_cast<float>(c);
            sprite.SetPosition(row ? rowStart + step * w : x, row ? pixel.y : pixel.y + step * h, z,
                               kSpriteSpaceScreen);
            sprite.Render();
        }
        return;
    }
    sprite.SetPosition(x, pixel.y, z, kSpriteSpaceScreen);
    DrawByValue(sprite, element.displayFormat, shown, element.maximum);
}
