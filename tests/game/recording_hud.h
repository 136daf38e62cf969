#pragma once
// A HUD that records the pop-ups started and serves touch controls, installed as the game's
// HUD for the length of a test.
#include <cstdint>
#include <vector>

#include "game/game_globals.h"
#include "game/hud_link.h"
#include "game/hud_touch_control.h"

namespace zovk::test {

class RecordingHud final : public HudLink {
public:
    RecordingHud() { g_pHudLink = this; }
    ~RecordingHud() override { g_pHudLink = nullptr; }
    RecordingHud(const RecordingHud&) = delete;
    RecordingHud& operator=(const RecordingHud&) = delete;

    void TriggerPopUp(int32_t uid) override { popUps.push_back(uid); }
    HUDTouchControl* GetTouchControl(int32_t index) override {
        return index >= 0 && static_cast<size_t>(index) < controls.size() ? controls[static_cast<size_t>(index)]
                                                                          : nullptr;
    }

    std::vector<int32_t> popUps;
    std::vector<HUDTouchControl*> controls;
};

}  // namespace zovk::test
