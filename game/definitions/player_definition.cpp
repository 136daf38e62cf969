/*
 * Copies a player definition's settings onto a live player, in one of two ways. Without a
 * reference the player becomes that definition: movement settings, the whole control block and the
 * definition's id. With a reference, only settings in which the source differs from it are taken,
 * so the player's other values survive.
 */
#include <algorithm>

#include "game/kinds/player.h"

namespace {

template <typename T>
void TakeIfDifferent(T& field, const T& source, const T& reference, bool always) {
    // With a reference speed of 10, a source of 10 keeps the field as it is, while a source of 12
    // writes 12.
    if (always || source != reference) field = source;
}

}  // namespace

void Player::TakeDefinitionSettings(const Player& source, const Player* reference) {
    const bool whole = reference == nullptr;
    const Player& ref = whole ? source : *reference;
    // A source compared with itself never differs, so without this nothing would be taken when
    // both are the same object.
    const bool always = whole || &source == reference;
    TakeIfDifferent(m_maxSpeed, source.m_maxSpeed, ref.m_maxSpeed, always);
    TakeIfDifferent(m_turnRate, source.m_turnRate, ref.m_turnRate, always);
    TakeIfDifferent(m_brake, source.m_brake, ref.m_brake, always);
    TakeIfDifferent(m_angularBraking, source.m_angularBraking, ref.m_angularBraking, always);
    TakeIfDifferent(m_damping, source.m_damping, ref.m_damping, always);
    TakeIfDifferent(m_timeInvulnerable, source.m_timeInvulnerable, ref.m_timeInvulnerable, always);
    TakeIfDifferent(m_movementType, source.m_movementType, ref.m_movementType, always);
    TakeIfDifferent(m_acceleration, source.m_acceleration, ref.m_acceleration, always);
    TakeIfDifferent(m_angularAcceleration, source.m_angularAcceleration, ref.m_angularAcceleration, always);
    if (whole) {
        const ControlTables& from = source.ReadControls();
        std::copy(std::begin(from.block), std::end(from.block), m_controls->block);
        // Only a whole take changes the definition id; a partial one leaves the player under its
        // current definition.
        m_currentDefinition = source.GetUID();
        return;
    }
    // The twelve axis words and the twelve button actions.
    const int32_t* const sourceBlock = source.ReadControls().block;
    const int32_t* const referenceBlock = ref.ReadControls().block;
    for (int32_t word = 0; word < 24; ++word) {
        TakeIfDifferent(m_controls->block[word], sourceBlock[word], referenceBlock[word], always);
    }
    TakeIfDifferent(m_fireReleased, source.m_fireReleased, ref.m_fireReleased, always);
}
