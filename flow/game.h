#pragma once
// The game-mode state machine of the running game: the mode and its front-end page, the levels
// and the moves between them, level completion, the high-score table, the saved game and the
// UID switches of event actions, timers and triggers.
#include <cstdint>

#include <optional>
#include <vector>

#include "flow/front_end/front_end_game.h"
#include "flow/scores/high_score_table.h"
#include "game/game_state.h"
#include "game/level/level_map.h"
#include "platform/os/replace_file.h"

class CEntity;
class CSystem;
class CLight;
class CCameraShot;
class Timer;
struct FrontEndPageFacts;

// The completion flags' bits: an action or trigger, a timer, the level cleared of enemies.
constexpr int32_t kCompletedByAction = 1;
constexpr int32_t kCompletedByTimer = 2;
constexpr int32_t kCompletedByClearing = 4;

class CGame : public GameState, public FrontEndGame {
public:
    // The game events' 24 bindings looked up again; one of them run.
    void FindBindings();
    void RunBinding(BehaviourSlot slot);
    CGame();

    // Every field back to its first value except the page duration.
    void Reset();
    // Menu (or, with play, Playing) from the start level, showing the mode's page.
    void Start(bool play);

    int32_t GetMode() const override { return m_mode; }
    void SetMode(int32_t mode) override;
    // The front-end page of the mode, or -1. A level start or end without a page passes the
    // machine on and then gives the page that follows.
    int32_t GetModePage(int32_t mode);
    // Moves the machine on; skip when a player pressed the skip control.
    void Advance(bool skip);
    void Update();

    void SetCompletionFlags(int32_t flags) override;
    bool IsLevelComplete() const;
    // True when the game was completed instead of a level being prepared.
    bool NextLevel();
    void GoToLevel(int32_t levelId) override;
    // Puts the running level back into its starting state; keep spares what does not restart.
    void StartLevel(bool keep);
    void Restart() override;
    void ResetToFirstLevel() override;
    void RespawnPlayer(Player& player) override;

    // The first object with the UID of the entities, systems, lights, camera shots and the
    // current level's nodes; every out pointer is cleared first.
    bool FindObjectByUID(int32_t uid, CEntity*& entity, CSystem*& system, CLight*& light, CCameraShot*& shot,
                         CSystem*& nodeSystem) const;
    void ActivateObject(int32_t uid) override { SwitchObject(uid, true); }
    void DeactivateObject(int32_t uid) override { SwitchObject(uid, false); }
    // True when the lookup found the UID.
    bool SwitchObject(int32_t uid, bool on);
    BehaviourInstance* GetBehaviour(BehaviourSlot slot) const override;
    // The base game's time effects.
    void SetSlowMotion(float time, float scale) override;
    void SetMicroPause(float time) override;

    // Inserts the score and writes the high-score file (also when the score beats no entry but
    // the table waits to be written).
    void AddHighScore(int32_t score, const char16_t* name);
    // Cuts every name to three units and writes the file; the name entry ends.
    void FinishNameEntry() override;
    int32_t GetNameEntryIndex() const override { return highScores.nameEntryIndex; }
    // At the game's close, a table the disk refused is written once more; refused again, a message
    // box names the file and the reason.
    void WriteHighScoresAtClose();
    // The same for the last save the disk refused, if no later save was written.
    void WriteSavedGameAtClose();
    // At project load; first removes what saves killed before their rename left behind.
    void ReadHighScores();
    // Player 1's state and the level into the saved game; nothing without player 1. A high-score
    // table that could not be written is written first; a save the disk refuses is logged and kept
    // for the close.
    void SaveGame() override;
    // The saved game back into player 1 and the level number; no level is prepared.
    void LoadGame() override;

    bool IsGameStarted() const override;
    void SetStartLevel(int32_t levelIndex) override { startLevel = levelIndex; }
    float GetTimeInMode() const override { return timeInMode; }
    void SetTimeInMode(float seconds) override { timeInMode = seconds; }

    // The game variables system's level, completion, high-score, level-name and page-duration
    // properties point here while the game exists.
    void PointGameVariables();

    BehaviourInstance* bindings[kBehaviourSlotCount] = {};
    int32_t level = 0;
    uint8_t levelComplete = 0;
    int32_t nextLevel = -1;
    char16_t levelName[kLevelNameUnits] = {};
    int32_t startLevel = 0;
    HighScoreTable highScores;
    float pageDuration = 0.0f;
    int32_t menuPage = 0;
    float timeInMode = 0.0f;
    float levelClearedTimer = 0.0f;
    int32_t completionFlags = 0;
    bool collisionCheck = false;

private:
    // The mode's page as the table gives it, passing nothing over.
    int32_t GetShownPage() const;
    void AdvanceMenu(bool skip);
    void AdvanceMode();
    // One table step of an advance out of a mode other than Menu.
    int32_t StepFrom(int32_t mode, bool& afterNewLevel);
    void EndAdvance(int32_t mode, int32_t page);
    void AdvanceOnPage();
    void CheckSkipControls(const FrontEndPageFacts& facts);
    void UpdateLevelCleared();
    void UpdateLevelMusic();
    void PlayLevelMusic(int32_t cue);
    void ResetNPCsAndGenerators();
    void TakeCurrentLevelName();
    void ResetPlayersForStart();
    void ResetSystemsForStart(bool keep);
    static void ResetTimerForStart(Timer& timer);
    void SetLevelMusicForStart();
    // The whole table to the file, a failure remembered; nothing without a base game.
    std::optional<os::Replacement> StoreHighScores();
    // As StoreHighScores, a failure logged.
    void WriteHighScores();

    int32_t m_mode = 0;
    bool m_highScoresUnwritten = false;
    std::optional<std::vector<uint8_t>> m_unsavedGame;
};

// Seconds into the running game's mode, the event log's clock; none while no game exists.
std::optional<float> GameModeClock();
