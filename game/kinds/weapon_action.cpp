/*
 * Sorts entity action codes into groups by range, so the answers hold as long as EntityAction
 * keeps the codes of a group together and in order.
 */
#include "game/kinds/weapon_action.h"

#include "game/entities/entity_action.h"

namespace {

bool Within(int32_t code, EntityAction first, EntityAction last) {
    return code >= ActionCode(first) && code <= ActionCode(last);
}

}  // namespace

bool IsWeaponAction(int32_t code) {
    return Within(code, EntityAction::Fire1, EntityAction::SelectWeapon) || IsDirectionalFireCode(code) ||
           Within(code, EntityAction::Fire6, EntityAction::Fire12);
}

bool IsFireCode(int32_t code) {
    return Within(code, EntityAction::Fire1, EntityAction::Fire5) ||
           Within(code, EntityAction::Fire6, EntityAction::Fire12);
}

bool IsDirectionalFireCode(int32_t code) {
    return Within(code, EntityAction::Fire1DirectionYaw, EntityAction::Fire2Direction2D);
}

FireDirection DirectionOfFireCode(int32_t code) {
    if (!IsDirectionalFireCode(code)) return FireDirection::None;
    const FireDirection byPlace[] = {FireDirection::Yaw, FireDirection::Pitch, FireDirection::Roll,
                                     FireDirection::Flat};
    // The codes run yaw, pitch, roll, flat for "Fire 1" and then the same for "Fire 2". The sixth
    // code has offset 5, and 5 % 4 is 1, which gives Pitch.
    return byPlace[(code - ActionCode(EntityAction::Fire1DirectionYaw)) % 4];
}
