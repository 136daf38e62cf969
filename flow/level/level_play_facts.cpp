/*
 * Answers the game state's questions about the levels from the editor's own level list. Preparing
 * by index sets the current level that the wave call then works on, while facts are copied out of
 * a level's settings into a record kept for its index.
 */
#include "flow/flow_globals.h"
#include "flow/level/new_level_editor.h"
#include "game/game_globals.h"
#include "game/level/level_map.h"
#include "game/systems/system.h"

void CNewLevelEditor::PrepareLevel(int32_t index) {
    // An index without a level makes this null, and that null is published and passed on like a
    // level.
    CurrentLevel = GetLevelMap(index);
    PublishCurrentLevel();
    PrepareLevel(CurrentLevel);
}

const LevelFacts* CNewLevelEditor::GetLevelFacts(int32_t index) const {
    const CLevelMap* level = GetLevelMap(index);
    if (!level) return nullptr;
    // Kept by index so a pointer handed out stays valid while the level list stands.
    if (m_levelFacts.size() < m_levels.size()) m_levelFacts.resize(m_levels.size());
    // The null test above has already refused a bad index. The record is refilled at each call, so
    // a pointer kept from an earlier call shows the new values too.
    LevelFacts& facts = m_levelFacts[index];
    const LevelSettings& settings = level->m_settings;
    facts.levelId = level->m_levelId;
    facts.name = settings.name;
    facts.startPage = settings.startPage;
    facts.endPage = settings.endPage;
    for (int32_t i = 0; i < kCompletionMasks; ++i) facts.completionMasks[i] = settings.completionMasks[i];
    facts.clearedTime = settings.levelClearedTime;
    facts.musicCue = settings.musicCue;
    return &facts;
}

bool CNewLevelEditor::FindNode(int32_t uid, CSystem*& runtimeSystem) const {
    // Cleared first, so the caller gets null, not a stale pointer, when the node is not found.
    runtimeSystem = nullptr;
    CLevelMap* level = LookupLevel();
    LevelNode* node = level ? level->GetNodeFromUID(uid) : nullptr;
    if (!node) return false;
    runtimeSystem = node->generator;
    return true;
}

void CNewLevelEditor::DeactivateWaves() {
    if (!CurrentLevel) return;
    for (Wave& wave : CurrentLevel->m_waves) wave.Deactivate();
}

void CNewLevelEditor::RestoreFormations() {
    if (g_pSystemManager) m_runtimeCopies.RestoreFormations(*g_pSystemManager);
}
