/*
 * Lets a high-score name be typed straight into the game's own table and tells the drawing code
 * which elements belong to that entry. While the entry runs its index comes from the game;
 * afterwards m_lastNamedEntry keeps the elements marked.
 */
#include <cmath>
#include <string>

#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "flow/front_end/front_end_game.h"
#include "game/game_globals.h"
#include "game/systems/game_variables.h"
#include "platform/os/text_cut.h"

void CFrontEnd::EnterName(const void* value, char16_t* shown, size_t capacity) {
    if (!g_pFrontEndGame || !value) return;
    const int32_t entry = g_pFrontEndGame->GetNameEntryIndex();
    if (entry < 0 || entry >= kHighScoreEntries) return;
    char16_t* name = g_GameVariableValues.highScoreNames[entry];
    // Names are matched by address, not by text, so an equal name in another row is not edited.
    if (!name || name != value) return;
    g_pFrontEndGame->SetTimeInMode(0);
    uint16_t length = 0;
    while (length < kHighScoreNameUnits - 1 && name[length]) ++length;
    name[length] = u'\0';
    const bool ended = g_pInputManager && g_pInputManager->ReadTextInput(name, &length, kHighScoreNameUnits);
    // The typed units are not terminated by the reader.
    name[length] = u'\0';
    std::u16string text(name);
    // The cursor shows in the second half of each second and is added to a copy, so it never
    // becomes part of the name.
    if (AbsoluteTime - std::floor(AbsoluteTime) > 0.5f) text += u'_';
    os::CopyCutUtf16(shown, capacity, text);
    // The entry ends by itself at the fourth unit, or earlier when the reader reports the end.
    if (length < 4 && !ended) return;
    m_lastNamedEntry = entry;
    g_pFrontEndGame->FinishNameEntry();
}

int32_t CFrontEnd::NamedEntry() const {
    const int32_t entry = g_pFrontEndGame ? g_pFrontEndGame->GetNameEntryIndex() : -1;
    return entry >= 0 ? entry : m_lastNamedEntry;
}

bool CFrontEnd::ShowsNamedEntry(const FrontEndElement& element) const {
    const int32_t entry = NamedEntry();
    if (entry < 0 || entry >= kHighScoreEntries || element.value.propertyIndex < 0) return false;
    const void* value = element.value.GetValue().value;
    return value && (value == g_GameVariableValues.highScoreNames[entry] || value == g_GameVariableValues.highScores[entry]);
}

bool CFrontEnd::IsTextShown(const FrontEndElement& element) const {
    if (element.value.propertyIndex >= 0 || element.displayFormat != kShownWhileNamingFormat) return true;
    return g_pFrontEndGame && g_pFrontEndGame->GetNameEntryIndex() >= 0;
}
