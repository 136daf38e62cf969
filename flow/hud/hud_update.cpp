#include <string>

#include "engine/graphics/font_cache.h"
#include "engine/graphics/text_queue.h"
#include "flow/hud/hud.h"
#include "flow/hud/hud_value_text.h"
#include "game/game_globals.h"
#include "platform/os/saturating_cast.h"

namespace {

float ColourByte(uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; }

// The fixed text, or the value's; empty when there is nothing to show.
std::u16string ElementText(const HUDTextElement& element) {
    if (element.value.propertyIndex < 0) return element.text;
    return HudValueText(element.value.GetValue(), element.displayFormat);
}

// The font made at the resolution scale, the loaded one until it is made.
int32_t DrawingFont(const HUDTextElement& element) {
    return element.scaledFont >= 0 ? element.scaledFont : element.font;
}

void QueueText(const HUDTextElement& element, const CVector2& screen) {
    const std::u16string text = ElementText(element);
    if (text.empty()) return;
    const int32_t font = DrawingFont(element);
    int32_t x = os::TruncateToInt32(element.position.x * 0.01f * screen.x);
    if (element.centred) x = os::TruncateToInt32(screen.x * 0.5f) - GetFontTextWidth(text.c_str(), font) / 2;
    const int32_t y = os::TruncateToInt32(element.position.y * 0.01f * screen.y);
    const uint32_t c = element.colour;
    AddText(text.c_str(), x, y, ColourByte(c, 16), ColourByte(c, 8), ColourByte(c, 0), ColourByte(c, 24), font);
}

}  // namespace

void CHUD::Update() {
    if (EditorModeFlag) return;
    const CVector2 screen = HudScreenSize();
    for (const HUDTextElement* element : m_texts) {
        if (!element) continue;
        if (element->popUpUid >= 0) {
            if (!element->IsShown()) continue;
            // Each shown text element of a pop-up runs its time down.
            if (element->popUp) element->popUp->Tick();
        }
        QueueText(*element, screen);
    }
}
