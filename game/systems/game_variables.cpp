/*
 * Publishes the game's state by registering the pointers found in g_GameVariableValues under
 * property names. The properties take the pointers as they are at construction, so the table has
 * to be filled first; pointing it elsewhere later does not reach a system already built.
 */
#include "game/systems/game_variables.h"

#include <string>

#include "game/game_globals.h"

GameVariables::GameVariables() {
    const GameVariableValues& v = g_GameVariableValues;
    AddProperty(0, u"Game Time", v.gameTime, DataType::Float);
    AddProperty(0, u"Absolute Time", v.absoluteTime, DataType::Float);
    AddProperty(0, u"Is Timer Paused", v.timerPaused, DataType::Bool);
    AddProperty(0, u"Level Complete", v.levelComplete, DataType::Bool);
    AddProperty(0, u"Level", v.level, DataType::Int);
    AddProperty(0, u"Next Level", v.nextLevel, DataType::Int);
    for (int32_t i = 0; i < kHighScoreEntries; ++i) {
        // The index is added to the character 1, so 0 gives "High Score 1" and 4 gives "High Score
        // 5"; a single character serves up to nine entries.
        const std::u16string score = u"High Score " + std::u16string(1, static_cast<char16_t>(u'1' + i));
        AddProperty(0, score.c_str(), v.highScores[i], DataType::Int);
        AddProperty(0, (score + u" Name").c_str(), v.highScoreNames[i], DataType::String);
    }
    AddProperty(0, u"Input Device", v.inputDevice, DataType::InputDevice);
    AddProperty(0, u"Use Sensors", v.useSensors, DataType::Bool);
    AddProperty(0, u"User Volume", v.userVolume, DataType::Float);
    AddProperty(0, u"Current Level Name", v.currentLevelName, DataType::String);
    AddProperty(0, u"UI Page Duration", v.pageDuration, DataType::Float);
}
