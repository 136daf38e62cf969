/*
 * Reads one stored upgrade, field by field in file order. A refused name does not stop the
 * reading; the failure is reported only at the end, when the fields have already been changed.
 */
#include "game/definitions/upgrade.h"

#include "basics/data/binary_reader.h"

bool Upgrade::Load(CBinaryReader& file) {
    file.ReadInt32(id);
    // The limit of 23 leaves one unit for the terminator.
    const bool named = file.ReadCountedString(name, 0, kUpgradeNameUnits - 1, "Upgrade::Load - Invalid Length");
    file.ReadFloat(duration);
    file.ReadByte(lostOnDeath);
    file.ReadByte(lostWhenDamaged);
    file.ReadByte(spareFlag);
    file.ReadInt32(soundCueId);
    file.ReadInt32(particleDefinitionId);
    for (UpgradeModifier& modifier : modifiers) {
        file.ReadInt32(modifier.type);
        file.ReadInt32(modifier.target);
        file.ReadInt32(modifier.parameter);
        file.ReadFloat(modifier.amount);
    }
    return named && !file.IsShort();
}
