/*
 * Moves a few values between a player and a small record, so that they can outlive the player
 * object. The integers are found by property name at each call, and a property that is missing or
 * not an integer is read as 0 and skipped when written. Health goes through the player's own
 * methods instead.
 */
#include "flow/level/carried_player.h"

#include "game/entities/entity_manager.h"
#include "game/entities/property_slot.h"
#include "game/game_globals.h"
#include "game/kinds/player.h"

// The pointer leads into the player's own value, so a write through it changes the player
// directly.
int32_t* IntProperty(Player& player, const char16_t* name) {
    PropertySlot* slot = player.GetProperty(player.FindProperty(name));
    return slot && slot->dataType == DataType::Int ? static_cast<int32_t*>(slot->value) : nullptr;
}

namespace {

int32_t ReadInt(const Player& player, const char16_t* name) {
    const PropertySlot* slot = player.GetProperty(player.FindProperty(name));
    return slot && slot->dataType == DataType::Int ? *static_cast<const int32_t*>(slot->value) : 0;
}

void WriteInt(Player& player, const char16_t* name, int32_t value) {
    if (int32_t* field = IntProperty(player, name)) *field = value;
}

}  // namespace

CarriedPlayer CarriedPlayer::Take(const Player& player) {
    return {ReadInt(player, u"Score"), ReadInt(player, u"Lives"), ReadInt(player, u"Unused"), player.GetHealth()};
}

void CarriedPlayer::GiveTo(Player& player, bool withHealth) const {
    WriteInt(player, u"Score", score);
    WriteInt(player, u"Lives", lives);
    WriteInt(player, u"Unused", unused);
    if (withHealth) player.SetHealth(health, false);
}

Player* FindPlayerOne() {
    return g_pEntityManager
               ? static_cast<Player*>(g_pEntityManager->FindEntityOfKind(KindNumber(EntityKind::Player), false, 0))
               : nullptr;
}
