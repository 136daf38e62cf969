#pragma once
// The entity that a person steers (entity kind 1): it reads every input device into its
// control state through the game's input map, hands that state to its weapons, and keeps
// lives, score, invulnerability and a short history of where it was.
#include <cstdint>

#include "game/entities/entity.h"
#include "platform/input/pads.h"
#include "platform/os/saturating_cast.h"

class CBinaryWriter;
class CSplineFollower;
class Spline;

constexpr int32_t kPlayerDefinitionNameUnits = 128;
constexpr int32_t kPlayerHistorySamples = 8;

enum class RespawnMode : int32_t { OldestSample = 1, Checkpoint = 2, Start = 3 };

struct PlayerHistory {
    CVector3 positions[kPlayerHistorySamples] = {};
    CVector3 rotations[kPlayerHistorySamples] = {};
    CVector3 scales[kPlayerHistorySamples] = {};
    CVector3 velocities[kPlayerHistorySamples] = {};
    int32_t count = 0;  // the index of the oldest valid sample
    float sampleTimer = 0.25f;
};

class Player : public CEntity {
public:
    Player();

    void RegisterProperties() override;
    void AddProperties() override;
    // The entity's clean-up, then the player's weapons are destroyed.
    void Cleanup() override;
    void RenderSprite() override;
    void LoadControlMapping(const CSettingsFile& settings, const char* section) override;
    bool Load(CBinaryReader& file, int32_t version) override;
    bool Save(CBinaryWriter& file) const override;
    void ForgetEntities(const EntitySet& gone) override;
    // The entity's frame, then the controls while alive, or the loss of a life once dead.
    void Update() override;
    // Damage goes through a shield that has no body of its own first.
    void ApplyDamage(float amount, CEntity* source) override;
    // The spline actions (60 to 67) move the player along its path spline, then the entity's.
    void HandleAction(int32_t code, float value, float previousValue, float multiplier, const CVector2& stick,
                      const CVector2& previousStick, bool pressed) override;
    // A level start puts the spline follower, once the player has one, on the path's point
    // nearest to the player.
    void PlaceSplineFollowerNearest();

    // The control step, the active-area action and the history sample.
    virtual void UpdateAlive();
    // One action code with its three values, as the control step would perform it.
    virtual void PerformAction(int32_t code, float value, float previousValue, float multiplier);

    // This frame's control state from every device the input map names.
    void ReadInput();
    // The menus read controls without the control step: this frame's become the last ones.
    void KeepMenuControls() { m_controls->last = m_controls->current; }
    // Shifts the history one place and samples the transform, every quarter of a second.
    void SampleHistory();
    // What level preparation takes from a definition into the running player.
    void CopyFrom(const Player& source);

    const char16_t* GetDefinitionName() const { return m_definitionName; }
    int32_t GetPlayerNumber() const { return m_playerNumber; }
    int32_t GetTargetingTeam() const { return m_playerTeam; }
    int32_t GetPadNumber() const { return m_padNumber; }
    void SetPadNumber(int32_t number) { m_padNumber = number; }
    int32_t GetLives() const { return m_lives; }
    int32_t GetScore() const { return m_score; }
    bool HasFireBeenReleased() const { return m_fireReleased != 0; }
    const PlayerHistory& History() const { return m_history; }
    // Null until level preparation gives the player its shield.
    CEntity* GetShield() const { return m_shield; }
    // The player that names this one as its parent; null when none.
    Player* GetChildPlayer() const { return m_childPlayer; }
    void SetChildPlayer(Player* child) { m_childPlayer = child; }
    void SetShield(CEntity* shield) { m_shield = shield; }
    // Where a respawn by checkpoint puts the player.
    void SetCheckpointTransform(const CVector3& position, const CVector3& rotation, const CVector3& scale) {
        m_checkpointPosition = position;
        m_checkpointRotation = rotation;
        m_checkpointScale = scale;
    }
    const CVector3& GetCheckpointPosition() const { return m_checkpointPosition; }
    // Where a level start puts the player back, by its respawn mode.
    void SetLevelStartTransform(const CVector3& position, const CVector3& rotation, const CVector3& scale) {
        m_levelStartPosition = position;
        m_levelStartRotation = rotation;
        m_levelStartScale = scale;
    }
    const CVector3& GetLevelStartPosition() const { return m_levelStartPosition; }
    int32_t GetCheckpointIndex() const { return m_checkpointIndex; }
    void SetCheckpointIndex(int32_t index) { m_checkpointIndex = index; }
    int32_t GetRespawnMode() const { return m_respawnMode; }
    void SetRespawnMode(int32_t mode) { m_respawnMode = mode; }
    // The respawn transform of the respawn mode: the start state (3), the level start (2) or the
    // checkpoint (1); another mode leaves the transform.
    void TakeRespawnTransform();
    void SetPlayerNumber(int32_t number) { m_playerNumber = number; }
    float GetTimeInvulnerable() const { return m_timeInvulnerable; }
    // The full "Time Invulnerable" ahead.
    void StartInvulnerability() { m_invulnerabilityLeft = m_timeInvulnerable; }
    // The spline of the map element the player's node names; kept by UID so a deleted system is
    // never reached. Null without one.
    Spline* GetPathSpline() const;
    const CSplineFollower* GetSplineFollower() const { return m_splineFollower; }
    void SetPathSplineUID(int32_t uid) { m_pathSplineUID = uid; }
    void AddLife() { ++m_lives; }
    int32_t GetBaseDefinition() const { return m_baseDefinition; }
    int32_t GetCurrentDefinition() const { return m_currentDefinition; }
    void SetDefinitions(int32_t base, int32_t current) {
        m_baseDefinition = base;
        m_currentDefinition = current;
    }
    // The movement, invulnerability and controls of another player definition: with a
    // reference, only where the source is the reference or differs from it; otherwise all of
    // them and the source becomes the current definition.
    void TakeDefinitionSettings(const Player& source, const Player* reference);
    // Seconds of invulnerability left; no damage reaches the player meanwhile.
    float GetInvulnerabilityLeft() const { return m_invulnerabilityLeft; }
    void AddToScore(int32_t points) { m_score = os::TruncateToInt32(static_cast<double>(m_score) + points); }

protected:
    void ResetPlayerFields();
    // In play, once fire has been released, the weapons take the player's controls.
    void HandOnToWeapons();
    // Dead: once the death effect has played out, a life is taken.
    void UpdateDead();
    bool IsDeathPending() const;
    bool IsDeathEffectPlaying() const;
    bool AnotherPlayerAlive() const;
    void MoveAlongPathSpline(int32_t code);
    // How far one spline action moves the player along its path.
    float SplineStep() const;

    char16_t m_definitionName[kPlayerDefinitionNameUnits] = u"Default";
    int32_t m_playerTeam = 0;  // as the NPCs' targeting sees it, not the collision team
    int32_t m_playerNumber = 0;
    float m_timeInvulnerable = 0;
    float m_invulnerabilityLeft = 0;
    int32_t m_spareWord = 0;
    int32_t m_lives = 3;
    int32_t m_score = 0;
    input::PadState m_padState;
    uint8_t m_fireReleased = 0;
    int32_t m_respawnMode = static_cast<int32_t>(RespawnMode::Start);
    int32_t m_spareWords[2] = {};
    CVector3 m_checkpointPosition{0, 0, 0};
    CVector3 m_checkpointRotation{0, 0, 0};
    CVector3 m_checkpointScale{1, 1, 1};
    int32_t m_checkpointIndex = 0;
    CVector3 m_levelStartPosition{0, 0, 0};
    CVector3 m_levelStartRotation{0, 0, 0};
    CVector3 m_levelStartScale{1, 1, 1};
    int32_t m_pathSplineUID = -1;
    PlayerHistory m_history;
    int32_t m_padNumber = 1;  // 1-based pad index, also the player's index for lookups
    int32_t m_baseDefinition = -1;
    int32_t m_currentDefinition = -1;
    int32_t m_lastSpareWord = -1;
    EntityLink<CEntity> m_shield{this};
    EntityLink<Player> m_childPlayer{this};
};
