/*
 * Draws the HUD's videos, sprites and touch controls, in that order; text is queued by
 * CHUD::Update instead. Positions are kept in percent and turned into pixels on every call, so a
 * change of screen size needs no reload. A sprite element bound to a property is passed to
 * DrawSpriteValue, and the others are drawn here. Position and scale are state of the sprite
 * object itself, so they are set again before it is rendered.
 */
#include "basics/vector_helpers.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/video/video_globals.h"
#include "engine/video/video_texture.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/hud/hud.h"
#include "flow/hud/hud_sprite_display.h"
#include "game/game_globals.h"
#include "platform/os/case_fold.h"
#include "platform/os/saturating_cast.h"

namespace {

constexpr int32_t kTouchInputDevice = 3;
// The knob lies just in front of its pad.
constexpr float kKnobDepth = 0.002f;

CVector2 ResolutionScale() {
    const ProjectSettings& settings = g_pBaseGame->Settings;
    // Without a design size there is nothing to scale against, so sprites keep their own size.
    if (settings.DesignWidth <= 0 || settings.DesignHeight <= 0) return {1.0f, 1.0f};
    return g_pBaseGame->GetResolutionScale(static_cast<float>(settings.DesignWidth),
                                           static_cast<float>(settings.DesignHeight));
}

CVector3 ToPixels(const CVector3& percent) { return g_pBaseGame->PercentToPixels(percent, -1.0f, -1.0f); }

// Ignores case, so a name that differs from the player's only in its letters' case does not count
// as another video.
bool SameName(const char16_t* a, const char16_t* b) { return os::ToLowerSimple(a) == os::ToLowerSimple(b); }

void PlaceAndDraw(CSprite& sprite, float x, float y, float z) {
    sprite.SetPosition(x, y, z, kSpriteSpaceScreen);
    sprite.Render();
}

}  // namespace

void CHUD::Render() {
    // ResolutionScale and ToPixels use g_pBaseGame without a test of their own and rely on this
    // one.
    if (EditorModeFlag || !g_pBaseGame) return;
    const float screenWidth = HudScreenSize().x;
    RenderVideos();
    RenderSprites(screenWidth, ResolutionScale());
    if (InputDevice == kTouchInputDevice) RenderTouchControls(screenWidth);
}

// The one video player shows the first running video; one that stopped is closed unless
// another was drawn.
void CHUD::RenderVideos() {
    if (!g_pVideoTexture) return;
    bool closeWanted = false;
    bool drawn = false;
    for (const HUDVideoElement* element : m_videos) {
        if (!element || element->fileName[0] == u'\0') continue;
        const bool differs = !SameName(g_pVideoTexture->GetFileName(), element->fileName);
        if (!element->IsShown()) {
            closeWanted = closeWanted || differs;
            continue;
        }
        if (differs) {
            g_pVideoTexture->Open(element->fileName, false);
            g_pVideoTexture->SetLooping(true);
            g_pVideoTexture->Play();
        }
        g_pVideoTexture->Update();
        g_pVideoTexture->Draw();
        drawn = true;
    }
    if (closeWanted && !drawn) g_pVideoTexture->Close();
}

void CHUD::RenderSprites(float screenWidth, CVector2 scale) {
    for (const HUDSpriteElement* element : m_sprites) {
        if (!element || !element->sprite || !element->IsShown()) continue;
        CSprite& sprite = *element->sprite;
        // The element's own scale times that of the screen: 0.5 at a resolution scale of 1.5 draws
        // at 0.75.
        const CVector2 drawingScale{element->scale.x * scale.x, element->scale.y * scale.y};
        sprite.SetScale(drawingScale.x, drawingScale.y);
        const CVector3 p = ToPixels(element->position);
        const int32_t w = sprite.GetFrameWidth();
        const int32_t h = sprite.GetFrameHeight();
        // The shift uses the resolution scale alone: at 0.5 a frame 200 wide moves 50 pixels to
        // the left. The frame size is passed on unscaled for cropping, the drawn size for spacing
        // and centring.
        SpriteDisplayPlace place{p.x - (1.0f - scale.x) * static_cast<float>(w) / 2.0f,
                                 p.y - (1.0f - scale.y) * static_cast<float>(h) / 2.0f,
                                 p.z,
                                 screenWidth,
                                 element->centred != 0,
                                 w,
                                 h,
                                 os::TruncateToInt32(static_cast<float>(w) * drawingScale.x),
                                 os::TruncateToInt32(static_cast<float>(h) * drawingScale.y)};
        // A negative index means that no value is bound. With a value, DrawSpriteValue does the
        // centring itself, since the width of a row depends on the number of copies.
        if (element->value.propertyIndex >= 0) {
            DrawSpriteValue(sprite, element->value.GetValue(), element->displayFormat, element->maximum, place);
            continue;
        }
        // Centres by the scaled width: 200 drawn pixels on a screen of 1920 start at 860.
        if (place.centred) place.x = screenWidth * 0.5f - static_cast<float>(place.drawnWidth) * 0.5f;
        PlaceAndDraw(sprite, place.x, place.y, place.z);
    }
}

void CHUD::RenderTouchControls(float screenWidth) {
    for (const HUDTouchControl* control : m_touchControls) {
        // The knob is placed relative to the base, so a control without a base sprite draws
        // nothing at all.
        if (!control || !control->baseSprite) continue;
        CSprite& base = *control->baseSprite;
        const CVector3 p = ToPixels(control->position);
        const auto bw = static_cast<float>(base.GetFrameWidth());
        const auto bh = static_cast<float>(base.GetFrameHeight());
        const float x = control->centred ? screenWidth * 0.5f - bw * 0.5f : p.x;
        PlaceAndDraw(base, x, p.y, p.z);
        if (!control->knobSprite) continue;
        CVector2 offset = control->knobOffset;
        const float radius = base.GetRadius();
        // Keeps the knob within the base's radius without changing the direction: at radius 50 an
        // offset of (60, 80), length 100, becomes (30, 40). Only the local copy is shortened.
        if (offset.Length() > radius) {
            const CVector2 direction = NormaliseVector2(offset);
            offset = CVector2{direction.x * radius, direction.y * radius};
        }
        CSprite& knob = *control->knobSprite;
        const auto kw = static_cast<float>(knob.GetFrameWidth());
        const auto kh = static_cast<float>(knob.GetFrameHeight());
        // Centres the knob on the base before the offset is added: a base at x 100 and 200 wide
        // with a knob 80 wide gives 160. A positive y offset lowers the screen y. The base must
        // have been placed already, as its position is read back here.
        PlaceAndDraw(knob, base.GetX() + bw * 0.5f - kw * 0.5f + offset.x,
                     base.GetY() + bh * 0.5f - kh * 0.5f - offset.y, base.GetZ() + kKnobDepth);
    }
}
