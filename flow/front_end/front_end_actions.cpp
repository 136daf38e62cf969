/*
 * Decides whether a player has activated an element, carries out the element's action number and
 * works out how the element looks this frame. Fires combines the mouse state with the fire flags
 * that ReadPlayerInput sets; RunAction handles input, sound, page and quit actions itself and
 * passes the other numbers to RunGameAction, which works on the running game. SetTargetVariable
 * and IsMatched read the same stored bytes according to the variable's type, so an element whose
 * variable holds its stored value is drawn in the page's match colour by GetElementLook. The
 * global pointers may be null, and the step that needs one is then skipped.
 */
#include <algorithm>
#include <cstring>

#include "basics/text_matching.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_hit_test.h"
#include "engine/input/input_globals.h"
#include "engine/input/mouse_state.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "flow/front_end/front_end_game.h"
#include "game/definitions/variable.h"
#include "game/definitions/variable_list.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/particles/particle_emitter.h"
#include "game/particles/particle_layer.h"
#include "platform/framework/message_pump.h"
#include "platform/framework/window.h"

namespace {

constexpr int32_t kSettingsPage = 10;
constexpr int32_t kMainMenuPage = 3;
constexpr int32_t kReadyPage = 12;
constexpr int32_t kInstructionsPage = 8;
constexpr float kVolumeStep = 0.1f;

template <typename Value>
Value StoredAs(const uint8_t* bytes) {
    // The bytes come from a plain byte array with no alignment for Value, so they are copied
    // rather than read through a cast pointer.
    Value value{};
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

// The stored text of a target value, terminated within its 64 units.
void TargetText(const uint8_t* bytes, char16_t (&text)[kTargetValueBytes / 2 + 1]) {
    // The array is one unit longer than the 64 units the bytes hold, so a stored text that fills
    // them all still gets its terminator.
    std::memcpy(text, bytes, kTargetValueBytes);
    text[kTargetValueBytes / 2] = u'\0';
}

void SetMode(GameMode mode) {
    if (g_pGameState) g_pGameState->SetMode(ModeNumber(mode));
}

void ChooseInputDevice(int32_t device) {
    InputDevice = device;
    if (g_pBaseGame) g_pBaseGame->ConfigureInputMap();
}

void ChangeVolume(float step) {
    // The clamp keeps repeated steps in range: 0.95 plus 0.1 becomes 1, and 0.05 minus 0.1 becomes
    // 0.
    UserVolume = std::clamp(UserVolume + step, 0.0f, 1.0f);
    if (g_pAudioManager) g_pAudioManager->SetMasterVolume(UserVolume);
}

}  // namespace

bool CFrontEnd::Fires(const FrontEndElement& element, int32_t index, int32_t player) const {
    // A click is the change from up to down, so a button held over an element does not count as a
    // new click.
    const bool clicked = g_MouseState.left != 0 && g_MouseState.previousLeft == 0;
    const bool fired = m_fire[player - 1];
    // Mouse clicks belong to player 1; players 2 to 4 get past this line only with their own fire
    // flag.
    if (!(player == 1 && clicked) && !fired) return false;
    const CVector2 mouse{static_cast<float>(g_MouseState.x), static_cast<float>(g_MouseState.y)};
    const CSprite* sprite = m_pages[m_currentPage].elementSprites[index];
    if (element.spriteId >= 0 && sprite && PointInSprite(sprite, &mouse)) return true;
    const bool usable = element.playerFilter == 0 || element.playerFilter == player;
    // The selection is compared by address, so callers must pass the page's own slot and not a
    // copy of the element.
    if (fired && m_selection[player - 1] == &element && usable) return true;
    if (element.text[0] == u'\0') return false;
    const float width = static_cast<float>(GetFontTextWidth(element.text, element.scaledFont));
    const CVector2 pixel = PixelPosition(element.currentPosition);
    // The text's hit area lies half its width to each side of the anchor and is one line high. A
    // centred element ignores its x: on a screen 1280 wide, a text 200 wide covers 540 up to, but
    // not including, 740.
    const float anchor = element.centred ? static_cast<float>(m_screenWidth) * 0.5f : pixel.x;
    const float left = anchor - width * 0.5f;
    return mouse.x >= left && mouse.x < left + width && mouse.y >= pixel.y &&
           mouse.y < pixel.y + static_cast<float>(FontLineHeight);
}

void CFrontEnd::RunAction(const FrontEndElement& element) {
    const int32_t action = element.action;
    // Actions 1 to 4 select input devices 0 to 3.
    if (action >= 1 && action <= 4) return ChooseInputDevice(action - 1);
    switch (action) {
        case 5:
            g_TiltInUse = !g_TiltInUse;
            return;
        case 7:
        case 8:
            return ChangeVolume(action == 7 ? kVolumeStep : -kVolumeStep);
        case 9:
            framework::ToggleFullScreen();
            return;
        case 10:
            return ShowPage(GameMode::Menu, kSettingsPage);
        case 11:
            return ShowPage(GameMode::Menu, kMainMenuPage);
        case 23:
            return ShowPage(GameMode::Menu, kInstructionsPage);
        case 21:
            return framework::PostQuit(0);
        case 22:
            return SetTargetVariable(element);
        default:
            // A number that RunGameAction does not know either has no effect, so 0 and unused
            // numbers need no case here.
            return RunGameAction(element);
    }
}

void CFrontEnd::RunGameAction(const FrontEndElement& element) {
    FrontEndGame* game = g_pFrontEndGame;
    switch (element.action) {
        case 12:
            return StartGame(element);
        case 13:
            // The restart comes before the change of mode and page, and both of those happen even
            // when there is no game.
            if (game) game->Restart();
            return ShowPage(GameMode::Play, kReadyPage);
        case 14:
            if (game) game->SaveGame();
            return;
        case 15:
            if (game) game->LoadGame();
            return ShowPage(GameMode::Play, kMainMenuPage);
        default:
            return;
    }
}

void CFrontEnd::ShowPage(GameMode mode, int32_t page) {
    // The mode changes first, so SwitchToPage already runs under the new mode.
    SetMode(mode);
    SwitchToPage(page);
}

void CFrontEnd::StartGame(const FrontEndElement& element) {
    FrontEndGame* game = g_pFrontEndGame;
    // For this action targetId is a level id, while action 22 uses the same field as a variable
    // id. A negative id skips the jump to a level.
    if (game && element.targetId >= 0) {
        game->SetStartLevel(element.targetId);
        game->GoToLevel(element.targetId);
    }
    if (game && game->IsGameStarted()) game->ResetToFirstLevel();
    ShowPage(GameMode::Play, kMainMenuPage);
    // This replaces the start level that was set from targetId above.
    if (game) game->SetStartLevel(element.levelNumber);
    ShowPage(GameMode::Play, kMainMenuPage);
}

void CFrontEnd::SetTargetVariable(const FrontEndElement& element) const {
    Variable* variable = g_pVariableList ? g_pVariableList->FindVariable(element.targetId) : nullptr;
    if (!variable) return;
    const uint8_t* stored = element.targetValue;
    // The element stores no type of its own; the variable's type decides how many of the 128 bytes
    // count and how they are read.
    switch (variable->slot.dataType) {
        case DataType::Int:
            variable->intValue = StoredAs<int32_t>(stored);
            break;
        case DataType::Float:
            variable->floatValue = StoredAs<float>(stored);
            break;
        case DataType::Bool:
            variable->boolValue = stored[0];
            break;
        case DataType::String: {
            // The variable's text keeps room for its terminator.
            char16_t text[kTargetValueBytes / 2 + 1];
            TargetText(stored, text);
            // The copy takes a fixed number of units, so kVariableTextUnits - 1 must not exceed
            // the 65 units of the local text. A longer text is cut, and units copied from behind
            // an earlier terminator are not part of the string.
            std::copy_n(text, kVariableTextUnits - 1, variable->textValue);
            variable->textValue[kVariableTextUnits - 1] = u'\0';
            break;
        }
        default:
            break;
    }
}

bool CFrontEnd::IsMatched(const FrontEndElement& element) const {
    // Elements without a target keep targetId at -1 and so never match.
    if (element.targetId < 0 || !g_pVariableList) return false;
    const Variable* variable = g_pVariableList->FindVariable(element.targetId);
    if (!variable) return false;
    const uint8_t* stored = element.targetValue;
    switch (variable->slot.dataType) {
        case DataType::Int:
            return variable->intValue == StoredAs<int32_t>(stored);
        case DataType::Float:
            // Exact comparison works for a value written by SetTargetVariable, which copies the
            // same bits; a value reached by arithmetic can miss by a rounding error.
            return variable->floatValue == StoredAs<float>(stored);
        case DataType::Bool:
            return variable->boolValue == stored[0];
        case DataType::String: {
            char16_t text[kTargetValueBytes / 2 + 1];
            TargetText(stored, text);
            return TextEqualsNoCase(variable->textValue, text, kVariableTextUnits);
        }
        default:
            return false;
    }
}

ElementLook CFrontEnd::GetElementLook(const FrontEndElement& element) const {
    ElementLook look;
    // Colours are ARGB with eight bits a channel: 0xFF804020 gives alpha 1, red 128/255, green
    // 64/255 and blue 32/255.
    const auto channel = [](uint32_t colour, int shift) {
        return static_cast<float>((colour >> shift) & 0xFF) / 255.0f;
    };
    // With opaque set, the alpha byte of the colour is ignored. The page's highlight and match
    // colours are applied that way and so also replace the element's own transparency.
    const auto setColour = [&](uint32_t colour, bool opaque) {
        look.r = channel(colour, 16);
        look.g = channel(colour, 8);
        look.b = channel(colour, 0);
        look.a = opaque ? 1.0f : channel(colour, 24);
    };
    setColour(element.colour, false);
    // Only sprite elements use the stored scale; a text element starts at 1.
    if (element.spriteId >= 0) look.scale = element.spriteScale;
    const bool matched = IsMatched(element);
    int32_t player = 0;
    bool selected = false;
    // Absent players keep a selection too; only the players in the menu highlight.
    for (int32_t k = 0; k < kFrontEndPlayers; ++k) {
        if (m_selection[k] != &element || !m_selectionActive[k]) continue;
        selected = true;
        // When several active players have selected the same element, the last one found gives the
        // colour: with players 1 and 3 on it, player 3's.
        player = k;
    }
    // The name entry is the first player's.
    selected = selected || ShowsNamedEntry(element);
    const FrontEndPage& page = m_pages[m_currentPage];
    if (selected) setColour(page.highlightColours[player], true);
    // The match colour comes second and so wins over the highlight on an element that is both. An
    // element nobody has selected uses the first player's match colour.
    if (matched) setColour(page.matchColours[player], true);
    ApplyEffect(look, selected, matched);
    return look;
}

// A selected element takes the second effect, a matched one the third, any other the first;
// each that is missing gives way to the first.
void CFrontEnd::ApplyEffect(ElementLook& look, bool selected, bool matched) const {
    ParticleEmitter* effect = nullptr;
    bool fromParticle = false;
    // Selection is tested first here, so an element both selected and matched takes the second
    // effect if there is one, although its colour is the match colour.
    if (selected && m_effects[1]) {
        effect = m_effects[1];
    } else if (matched && m_effects[2]) {
        effect = m_effects[2];
    } else {
        effect = m_effects[0];
        fromParticle = true;
    }
    if (!effect || effect->GetLayerCount() == 0) return;
    const ParticleLayer& layer = effect->GetLayer(0);
    // The first effect is animated, so its layer's current colour and scale are used; the other
    // two give the layer's fixed base values.
    const gfx::ColourValue colour = fromParticle ? layer.GetCurrentColour() : layer.m_baseColour;
    const CVector3 scale =
        fromParticle ? layer.GetCurrentScale() : CVector3{layer.m_baseSize, layer.m_baseSize, layer.m_baseSize};
    // The effect tints what GetElementLook has chosen: a factor of 1 leaves a channel as it is,
    // and 0.5 halves it.
    look.r *= colour.r;
    look.g *= colour.g;
    look.b *= colour.b;
    look.a *= colour.a;
    look.scale = {look.scale.x * scale.x, look.scale.y * scale.y};
    // Only the first effect moves an element; with the others the offset stays at zero.
    if (fromParticle) look.offset = layer.GetCurrentPosition();
}
