/*
 * Keeps the player's own state on top of the base entity: its defaults, its named properties, its
 * copy from a definition and its clean-up. It also records a short trail of transforms and puts
 * the player back at the place its respawn mode selects. Overrides call the base entity's version
 * as well, and where the base comes first the player's values are written over it.
 */
#include "game/kinds/player.h"

#include <algorithm>

#include "basics/frame_time.h"
#include "engine/graphics/sprite.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/systems/spline.h"
#include "game/systems/system_lookup.h"
#include "platform/os/text_cut.h"

namespace {

constexpr float kHistoryInterval = 0.25f;
constexpr int32_t kKeepInsideArea = 6;

}  // namespace

// Virtual calls in a constructor do not reach a derived class, so naming Player here states what
// would happen anyway.
Player::Player() { Player::RegisterProperties(); }

void Player::RegisterProperties() {
    CEntity::RegisterProperties();
    ResetPlayerFields();
    // Written after the base call so that these area defaults are the ones that remain.
    m_activeArea.areaKind = 0;
    m_activeArea.coordinates = 0;
    m_activeArea.areaAction = kKeepInsideArea;
    m_activeArea.areaSystemUID = -1;
}

void Player::AddProperties() {
    CEntity::AddProperties();
    AddProperty(0, u"Player Number", &m_playerNumber, DataType::Int);
    AddProperty(0, u"Time Invulnerable", &m_timeInvulnerable, DataType::Float);
    AddProperty(0, u"Lives", &m_lives, DataType::Int);
    AddProperty(0, u"Score", &m_score, DataType::Int);
}

void Player::ResetPlayerFields() {
    os::CopyCutUtf16(m_definitionName, u"Default");
    m_playerTeam = 0;
    m_playerNumber = 0;
    m_timeInvulnerable = 0;
    m_invulnerabilityLeft = 0;
    m_spareWord = 0;
    m_lives = 3;
    m_score = 0;
    m_padState = {};
    m_fireReleased = 0;
    m_respawnMode = static_cast<int32_t>(RespawnMode::Start);
    m_spareWords[0] = m_spareWords[1] = 0;
    // Also puts the sample timer back to its initial 0.25, so the first sample comes a quarter of
    // a second later.
    m_history = {};
    m_padNumber = 1;
    m_lastSpareWord = -1;
    m_shield = nullptr;
    m_checkpointIndex = 0;
    m_pathSplineUID = -1;
}

void Player::Cleanup() {
    CEntity::Cleanup();
    for (CEntity*& weapon : m_weapons) {
        if (!weapon) continue;
        CEntity* going = weapon;
        // The slot is emptied before the weapon is destroyed, so nothing that runs during the
        // destruction can find it through this player.
        weapon = nullptr;
        if (g_pEntityManager) g_pEntityManager->DestroyEntity(going);
    }
}

void Player::RenderSprite() {
    if (m_sprite) {
        m_sprite->SetPosition(m_position.x, m_position.y, m_position.z, m_sprite->GetSpace());
        m_sprite->SetRotation(m_rotation.z);
    }
    CEntity::RenderSprite();
}

void Player::ForgetEntities(const EntitySet& gone) {
    CEntity::ForgetEntities(gone);
    // Drops links to entities that are going away, so neither pointer outlives its target.
    if (gone.Contains(m_shield)) m_shield = nullptr;
    if (gone.Contains(m_childPlayer)) m_childPlayer = nullptr;
}

void Player::SampleHistory() {
    m_history.sampleTimer -= GetFrameTime();
    // The timer is set afresh below and carries no remainder over, so a long frame takes one
    // sample and not several.
    if (m_history.sampleTimer > 0) return;
    // Stops at 7, the last index of the eight slots, which keeps the shift below inside the
    // arrays.
    m_history.count = std::min(m_history.count + 1, kPlayerHistorySamples - 1);
    m_history.sampleTimer = kHistoryInterval;
    // Runs from the oldest slot down so that each sample is read before it is overwritten.
    // Counting upwards would spread slot 0 over all the others.
    for (int32_t i = m_history.count; i >= 1; --i) {
        m_history.positions[i] = m_history.positions[i - 1];
        m_history.rotations[i] = m_history.rotations[i - 1];
        m_history.scales[i] = m_history.scales[i - 1];
        m_history.velocities[i] = m_history.velocities[i - 1];
    }
    m_history.positions[0] = m_position;
    m_history.rotations[0] = m_rotation;
    m_history.scales[0] = m_scale;
    m_history.velocities[0] = m_velocity;
}

void Player::CopyFrom(const Player& source) {
    // The entity's part goes through the manager and the player's fields follow by hand. Pad
    // number, checkpoint index and path spline UID are not among them.
    if (g_pEntityManager) g_pEntityManager->CopyEntity(this, &source);
    os::CopyCutUtf16(m_definitionName, source.m_definitionName);
    m_playerTeam = source.m_playerTeam;
    m_playerNumber = source.m_playerNumber;
    m_timeInvulnerable = source.m_timeInvulnerable;
    m_invulnerabilityLeft = source.m_invulnerabilityLeft;
    m_spareWord = source.m_spareWord;
    m_lives = source.m_lives;
    m_score = source.m_score;
    m_padState = source.m_padState;
    m_fireReleased = source.m_fireReleased;
    m_respawnMode = source.m_respawnMode;
    m_spareWords[1] = source.m_spareWords[1];
    m_checkpointPosition = source.m_checkpointPosition;
    m_checkpointRotation = source.m_checkpointRotation;
    m_checkpointScale = source.m_checkpointScale;
    m_history.count = source.m_history.count;
    m_history.sampleTimer = source.m_history.sampleTimer;
}

void Player::TakeRespawnTransform() {
    // ResetPlayerFields sets mode 3, so a player whose mode is not changed afterwards returns to
    // its start placement.
    switch (m_respawnMode) {
        case 3:
            RestoreStartPlacement();
            break;
        case 2:
            SetPosition(m_levelStartPosition);
            SetRotation(m_levelStartRotation);
            m_scale = m_levelStartScale;
            break;
        case 1:
            SetPosition(m_checkpointPosition);
            SetRotation(m_checkpointRotation);
            m_scale = m_checkpointScale;
            break;
        default:
            break;
    }
}

Spline* Player::GetPathSpline() const { return FindSystemOfClass<Spline>(m_pathSplineUID); }
