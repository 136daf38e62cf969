#pragma once
// What the game draws over play: four fixed lists of elements and the pop-ups, loaded from
// the project's HUD file. Update queues the texts; Render draws videos, sprites and touch
// controls in the sprite pass.
#include <array>
#include <cstdint>
#include <string_view>

#include "basics/vector2.h"
#include "flow/hud/hud_elements.h"
#include "game/hud_link.h"

class CDataFile;

constexpr int32_t kHudElementSlots = 192;
constexpr int32_t kHudPopUpCount = 64;

class CHUD final : public HudLink {
public:
    CHUD() = default;
    ~CHUD() override;
    CHUD(const CHUD&) = delete;
    CHUD& operator=(const CHUD&) = delete;

    // Lets go of every element and clears the pop-ups; the stored setting becomes 1.
    void Reset();
    // The project's "<folder>\<name>.zvh"; no file leaves the HUD empty.
    void Load();
    void LoadFile(std::u16string_view path);
    // Deletes every element and the sprites it made.
    void ReleaseAll();

    // The first pop-up with the UID; null, with a logged error, when none has it.
    HUDPopUp* FindPopUp(int32_t uid);
    void TriggerPopUp(int32_t uid) override;
    HUDTouchControl* GetTouchControl(int32_t index) override;
    // The text elements' fonts again at the resolution scale of the design size.
    void RescaleFonts();

    // Queues the shown texts; nothing in editor mode.
    void Update();
    // Draws the videos, sprite elements and touch controls; nothing in editor mode.
    void Render();

    HUDSpriteElement* GetSpriteElement(int32_t index) const { return At(m_sprites, index); }
    HUDTextElement* GetTextElement(int32_t index) const { return At(m_texts, index); }
    HUDVideoElement* GetVideoElement(int32_t index) const { return At(m_videos, index); }
    // index 0 to kHudPopUpCount - 1.
    HUDPopUp& GetPopUp(int32_t index) { return m_popUps[static_cast<size_t>(index)]; }
    int32_t GetStoredSetting() const { return m_storedSetting; }

private:
    template <typename Record>
    using Slots = std::array<Record*, kHudElementSlots>;

    template <typename Record>
    static Record* At(const Slots<Record>& slots, int32_t index) {
        return index >= 0 && index < kHudElementSlots ? slots[static_cast<size_t>(index)] : nullptr;
    }
    void ClearPopUps();
    void ReadFile(CDataFile& file);
    void ConvertPixelPositions();
    void RenderVideos();
    void RenderSprites(float screenWidth, CVector2 resolutionScale);
    void RenderTouchControls(float screenWidth);

    Slots<HUDSpriteElement> m_sprites{};
    Slots<HUDTextElement> m_texts{};
    Slots<HUDVideoElement> m_videos{};
    Slots<HUDTouchControl> m_touchControls{};
    std::array<HUDPopUp, kHudPopUpCount> m_popUps{};
    int32_t m_storedSetting = 1;
};

// Where the HUD places and measures: the project's size at a fixed resolution, otherwise the
// back buffer's.
CVector2 HudScreenSize();
