/*
 * Owns the HUD's element records and handles their release, their links to pop-ups and their
 * scaled fonts. Elements are heap records held by raw pointers in fixed slots, where null means
 * empty; pop-ups live inside the object, so the links to them stay valid as long as the HUD does.
 * TriggerPopUp joins the two by UID and starts the time that IsShown depends on. Reset empties
 * both, while ReleaseAll leaves the pop-ups alone.
 */
#include "flow/hud/hud.h"

#include <algorithm>

#include "basics/logging.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"
#include "platform/os/saturating_cast.h"
#include "platform/os/text.h"

namespace {

void DeleteSprite(CSprite*& sprite) {
    if (sprite && g_pSpriteManager) g_pSpriteManager->DeleteSprite(sprite);
    sprite = nullptr;
}

template <typename Record, size_t N>
void DeleteRecords(std::array<Record*, N>& slots) {
    for (Record*& record : slots) {
        delete record;
        record = nullptr;
    }
}

}  // namespace

CHUD::~CHUD() { ReleaseAll(); }

void CHUD::Reset() {
    // The records are deleted here too, so that nothing a reset empties is lost.
    ReleaseAll();
    ClearPopUps();
}

void CHUD::ClearPopUps() {
    for (HUDPopUp& popUp : m_popUps) popUp.Clear();
    m_storedSetting = 1;
}

// The sprites must go first, because the records hold the pointers to them. Slots end up null, so
// a second call, such as the destructor's after Reset, finds nothing to do.
void CHUD::ReleaseAll() {
    for (HUDSpriteElement* element : m_sprites) {
        if (element) DeleteSprite(element->sprite);
    }
    for (HUDTouchControl* control : m_touchControls) {
        if (!control) continue;
        DeleteSprite(control->baseSprite);
        DeleteSprite(control->knobSprite);
    }
    DeleteRecords(m_sprites);
    DeleteRecords(m_texts);
    DeleteRecords(m_videos);
    DeleteRecords(m_touchControls);
}

void CHUD::Load() {
    if (!g_pBaseGame) return;
    LoadFile(os::FormatWide(u"%s\\%s.zvh", g_pBaseGame->ProjectFolder, g_pBaseGame->ProjectName));
}

HUDPopUp* CHUD::FindPopUp(int32_t uid) {
    for (HUDPopUp& popUp : m_popUps) {
        if (popUp.uid == uid) return &popUp;
    }
    LogSystemMessage("Error: %s\n", "HUD Pop-Up UID not found.");
    return nullptr;
}

// Elements are linked again on each trigger, and the first pop-up with the UID wins. When none has
// it the link becomes null, without the log line of FindPopUp, and a null link hides an element
// whose UID is 0 or more unless it uses the always-shown format.
void CHUD::TriggerPopUp(int32_t uid) {
    HUDPopUp* found = nullptr;
    for (HUDPopUp& popUp : m_popUps) {
        if (popUp.uid == uid) {
            found = &popUp;
            break;
        }
    }
    for (HUDSpriteElement* element : m_sprites) {
        if (element && element->popUpUid == uid) element->popUp = found;
    }
    for (HUDTextElement* element : m_texts) {
        if (element && element->popUpUid == uid) element->popUp = found;
    }
    for (HUDVideoElement* element : m_videos) {
        if (element && element->popUpUid == uid) element->popUp = found;
    }
    if (found) found->Start();
}

HUDTouchControl* CHUD::GetTouchControl(int32_t index) { return At(m_touchControls, index); }

void CHUD::RescaleFonts() {
    if (!g_pBaseGame) return;
    const ProjectSettings& settings = g_pBaseGame->Settings;
    if (settings.DesignWidth <= 0 || settings.DesignHeight <= 0) return;
    const CVector2 scale = g_pBaseGame->GetResolutionScale(static_cast<float>(settings.DesignWidth),
                                                           static_cast<float>(settings.DesignHeight));
    for (HUDTextElement* element : m_texts) {
        if (!element) continue;
        const std::optional<CachedFontRecord> record = GetFontRecord(element->font);
        if (!record) continue;
        // Works from the element's font, not its scaledFont, so repeated calls do not compound the
        // scale. Only the horizontal scale counts, and fractions are cut: 15 points at 1.5 gives
        // 22.
        const int32_t size = os::TruncateToInt32(static_cast<float>(record->pointSize) * scale.x);
        element->scaledFont = FindOrCreateFont(record->faceName.c_str(), size, false, record->weight, false);
    }
}

CVector2 HudScreenSize() {
    if (g_pBaseGame && g_pBaseGame->Settings.UseFixedResolution) {
        return {static_cast<float>(g_pBaseGame->Settings.ProjectWidth),
                static_cast<float>(g_pBaseGame->Settings.ProjectHeight)};
    }
    const gfx::Device* device = framework::GetDevice();
    // Without a device the size is zero, so a caller that divides by it must check first.
    if (!device) return {0.0f, 0.0f};
    const gfx::SurfaceDesc backBuffer = device->GetBackBufferDesc();
    return {static_cast<float>(backBuffer.width), static_cast<float>(backBuffer.height)};
}
