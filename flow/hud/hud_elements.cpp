/*
 * Runs the clock of a pop-up and decides from it whether an element is visible: Start sets the
 * time left, Tick takes a frame's time off, and IsShownByPopUp needs more than 0 left.
 */
#include "flow/hud/hud_elements.h"

#include "basics/frame_time.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/game_globals.h"

namespace {

constexpr float kPopUpCuePriority = 0.5f;

}  // namespace

void HUDPopUp::Start() {
    timeLeft = duration;
    SoundCue* cue = soundCue >= 0 && g_pSoundBank ? g_pSoundBank->FindCue(soundCue) : nullptr;
    // The time is already set, so a pop-up without a cue still runs, silently.
    if (!cue) return;
    cue->priority = kPopUpCuePriority;
    cue->Play();
}

void HUDPopUp::Tick() { timeLeft -= GetFrameTime(); }

void HUDPopUp::Clear() {
    uid = -1;
    name[0] = u'\0';
    flag = 0;
    duration = 5.0f;
    soundCue = -1;
}

bool IsShownByPopUp(int32_t popUpUid, int32_t displayFormat, const HUDPopUp* popUp) {
    return popUpUid < 0 || displayFormat == kAlwaysShownFormat || (popUp && popUp->IsRunning());
}
