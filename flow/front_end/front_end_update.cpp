/*
 * Switches between front-end pages and runs the current one each frame. SwitchToPage resets the
 * page clock and then prepares the selectable entries, music, particle effects, timer value and
 * element entrances. Update reads the players' input, then lets each element move, queue its text
 * and perhaps run its action, and finally advances particles and the clock. Positions are kept as
 * percentages and turned into pixels against the screen size that UpdateScreenSize stores.
 */
#include <algorithm>
#include <cmath>

#include "basics/frame_time.h"
#include "basics/interpolation.h"
#include "basics/logging.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/text_queue.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "flow/front_end/front_end_game.h"
#include "flow/front_end/front_end_value_text.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/particles/particle_emitter.h"
#include "game/systems/game_variables.h"
#include "platform/framework/window.h"
#include "platform/os/saturating_cast.h"
#include "platform/os/text.h"

namespace {

constexpr int32_t kStopAtOnce = 0;
constexpr int32_t kMusicFadeMilliseconds = 500;
constexpr int kTowardsByHalf = 3;

bool Playing() { return g_pGameState && g_pGameState->GetMode() == ModeNumber(GameMode::Play); }

float Towards(float target, float current, float time) {
    return InterpolateTowards(current, target, current, kTowardsByHalf, 0.0f, time);
}

// The "UI Page Duration" game value.
void SetPageDuration(float seconds) {
    // The pointer is set by CGame::PointGameVariables and leads to the game's pageDuration; until
    // then the value is dropped.
    if (g_GameVariableValues.pageDuration) *g_GameVariableValues.pageDuration = seconds;
}

uint32_t WithAlpha(uint32_t colour, float alpha) {
    // The alpha goes into the top byte and the other three stay as they were: 0xFFFFFFFF at 0.5
    // rounds 127.5 to 128 and gives 0x80FFFFFF.
    const uint32_t byte = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    return (colour & 0x00FFFFFF) | (byte << 24);
}

}  // namespace

void CFrontEnd::SwitchToPage(int32_t page) {
    // A bad number is logged and leaves the current page, its clock and its music as they are.
    if (page < 0 || page >= kFrontEndPages) {
        LogSystemMessage("Error: front-end page %d does not exist.\n", page);
        return;
    }
    m_currentPage = page;
    m_pageTime = 0;
    // Counts every switch, even one to the page already shown, so that Update can tell that an
    // action changed pages in the middle of its loop.
    ++m_pageSwitches;
    m_lastNamedEntry = -1;
    framework::SetCursorSettings(IsInteractive(), true);
    BuildSelectables();
    FrontEndPage& current = m_pages[page];
    PlayPageMusic(current);
    SetUpPageEffects(current);
    SetPageDuration(current.duration);
    StartTransitions(current);
}

void CFrontEnd::PlayPageMusic(const FrontEndPage& page) {
    // A page without a cue of its own leaves the music of the page before it playing.
    if (page.musicCue < 0 || !g_pAudioManager) return;
    // The same cue still sounding is left to run, so music carries on across pages that share it.
    // If the voice has ended, the cue is started again.
    const bool alreadyPlaying =
        page.musicCue == m_pageMusicCue && m_pageMusicVoice >= 0 && g_pAudioManager->IsVoicePlaying(m_pageMusicVoice);
    if (alreadyPlaying) return;
    // The old voice is cut before the new cue is looked up, so a cue missing from the bank leaves
    // silence.
    if (m_pageMusicVoice >= 0) g_pAudioManager->FadeOutVoice(m_pageMusicVoice, kStopAtOnce);
    m_pageMusicVoice = -1;
    m_pageMusicCue = -1;
    SoundCue* cue = g_pSoundBank ? g_pSoundBank->FindCue(page.musicCue) : nullptr;
    if (!cue) return;
    cue->priority = 1.0f;
    m_pageMusicVoice = cue->Play();
    m_pageMusicCue = page.musicCue;
}

void CFrontEnd::StopPageMusic() {
    if (m_pageMusicVoice >= 0 && g_pAudioManager)
        g_pAudioManager->FadeOutVoice(m_pageMusicVoice, kMusicFadeMilliseconds);
    // Forgetting the cue makes a later page with the same music start it afresh instead of taking
    // the fading voice for one that is playing. The voice number is kept, so PlayPageMusic can cut
    // off what is left of the fade.
    m_pageMusicCue = -1;
    SetPageDuration(0);
}

void CFrontEnd::SetUpPageEffects(const FrontEndPage& page) {
    for (int32_t k = 0; k < kPageEffects; ++k) {
        if (page.particleEffects[k] < 0) continue;
        // An emitter is made the first time its slot is needed and is reused by later pages. The
        // front end owns it until ReleaseEffects.
        if (!m_effects[k]) m_effects[k] = new ParticleEmitter;
        // The first effect's first layer is to take a flag its update reads, but no layer
        // field or update names one, so nothing more is set.
        m_effects[k]->SetUp(page.particleEffects[k], true);
    }
}

// Puts each element at the beginning of its entrance; Transition then brings it to its resting
// position or full alpha. Working from position and not from currentPosition lets a page be shown
// again after an entrance that was cut short.
void CFrontEnd::StartTransitions(FrontEndPage& page) {
    const float halfWidth = static_cast<float>(m_screenWidth) * 0.5f;
    const float halfHeight = static_cast<float>(m_screenHeight) * 0.5f;
    for (int32_t i = 0; i < page.elementCount; ++i) {
        FrontEndElement& element = page.elements[i];
        element.currentPosition = element.position;
        element.transitionState = 0;
        switch (static_cast<ElementTransition>(element.transition)) {
            case ElementTransition::FadeIn:
                element.colour = WithAlpha(element.colour, 0.0f);
                break;
            case ElementTransition::FromRight:
                element.currentPosition.x += halfWidth;
                break;
            case ElementTransition::FromLeft:
                element.currentPosition.x -= halfWidth;
                break;
            case ElementTransition::FromBelow:
                element.currentPosition.y += halfHeight;
                break;
            case ElementTransition::FromAbove:
                element.currentPosition.y -= halfHeight;
                break;
            default:
                break;
        }
    }
}

void CFrontEnd::Update() {
    if (EditorModeFlag || Playing()) return;
    UpdateScreenSize();
    ReadPlayerInput();
    FrontEndPage& page = m_pages[m_currentPage];
    // The page reference still means the old page after a switch, so the loop compares this count
    // and stops before it updates more elements of a page that is no longer shown.
    const int32_t switches = m_pageSwitches;
    // An action that shows another page ends this page's frame.
    for (int32_t i = 0; i < page.elementCount && switches == m_pageSwitches; ++i) UpdateElement(page.elements[i], i);
    for (ParticleEmitter* effect : m_effects) {
        if (effect) effect->UpdateParticles(GetFrameTime());
    }
    if (g_pFrontEndGame) {
        // Publishes the seconds left, not below zero: a 10-second page 4 seconds into the mode
        // gives 6. The page is looked up again because an element may have switched it.
        SetPageDuration(std::max(m_pages[m_currentPage].duration - g_pFrontEndGame->GetTimeInMode(), 0.0f));
    }
    m_pageTime += GetFrameTime();
}

void CFrontEnd::UpdateScreenSize() {
    if (!g_pBaseGame) return;
    // The whole screen in pixels: the project's size at a fixed resolution, else the back buffer's.
    const CVector3 size = g_pBaseGame->PercentToPixels({100, 100, 0}, 0, 0);
    // Without a usable size the last good one stays in force.
    if (size.x <= 0 || size.y <= 0) return;
    m_screenWidth = os::TruncateToInt32(size.x);
    m_screenHeight = os::TruncateToInt32(size.y);
}

void CFrontEnd::UpdateElement(FrontEndElement& element, int32_t index) {
    // The entrance waits for the element's delay, measured from the page switch. It runs before
    // the text is queued, so the text appears at this frame's position.
    if (m_pageTime >= element.transitionDelay) Transition(element);
    QueueElementText(element);
    for (int32_t player = 1; player <= kFrontEndPlayers; ++player) {
        // Players count from 1 but the array from 0. The first player whose input fires the
        // element runs the action, and the return keeps a second player from running it again in
        // the same frame.
        if (!m_selectionActive[player - 1] || !Fires(element, index, player)) continue;
        RunAction(element);
        return;
    }
}

void CFrontEnd::Transition(FrontEndElement& element) {
    const float time = element.transitionTime;
    switch (static_cast<ElementTransition>(element.transition)) {
        case ElementTransition::FadeIn:
            element.transitionState = Towards(1.0f, element.transitionState, time);
            element.colour = WithAlpha(element.colour, element.transitionState);
            break;
        // Opposite directions share a case because StartTransitions has already chosen the side,
        // and the value simply moves towards its target from there.
        case ElementTransition::FromRight:
        case ElementTransition::FromLeft:
            element.currentPosition.x = Towards(element.position.x, element.currentPosition.x, time);
            break;
        case ElementTransition::FromBelow:
        case ElementTransition::FromAbove:
            element.currentPosition.y = Towards(element.position.y, element.currentPosition.y, time);
            break;
        default:
            break;
    }
}

CVector2 CFrontEnd::PixelPosition(const CVector3& percent) const {
    // The result is cut to whole pixels: 33 percent of 1280 is 422.4 and gives 422.
    return {static_cast<float>(os::TruncateToInt32(percent.x * 0.01f * static_cast<float>(m_screenWidth))),
            static_cast<float>(os::TruncateToInt32(percent.y * 0.01f * static_cast<float>(m_screenHeight)))};
}

void CFrontEnd::QueueElementText(FrontEndElement& element) {
    const ElementLook look = GetElementLook(element);
    const CVector2 pixel = PixelPosition(element.currentPosition);
    const bool shownValue = element.value.propertyIndex >= 0;
    // Has one unit more than the capacity passed to FormatValueText. EnterName then gets the whole
    // buffer and runs before the test for empty text.
    char16_t shown[kValueTextUnits + 1] = {};
    if (shownValue) {
        const PropertySlot slot = element.value.GetValue();
        FormatValueText(slot, element.displayFormat, shown, kValueTextUnits);
        EnterName(slot.value, shown, std::size(shown));
    }
    // A bound value replaces the element's own text even when it formats to nothing.
    const char16_t* text = shownValue ? shown : element.text;
    if (text[0] == u'\0' || !IsTextShown(element)) return;
    // Centring uses whole pixels: a text 201 wide on a 1280-pixel screen starts at 640 - 100 =
    // 540. The look's offset is added afterwards, so it shifts centred text too.
    const int32_t x = element.centred ? m_screenWidth / 2 - GetFontTextWidth(text, element.scaledFont) / 2
                                      : os::TruncateToInt32(pixel.x);
    const int32_t left = x + os::TruncateToInt32(look.offset.x);
    const int32_t top = os::TruncateToInt32(pixel.y + look.offset.y);
    // Text from a value is queued without the look's scale, while fixed text takes it.
    if (shownValue) {
        AddText(text, left, top, look.r, look.g, look.b, look.a, element.scaledFont);
    } else {
        AddScaledText(text, left, top, look.scale.x, look.scale.y, 1.0f, look.r, look.g, look.b, look.a,
                      element.scaledFont);
    }
}
