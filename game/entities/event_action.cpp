/*
 * Turns an event number into its name and reads one event's action from a binary file. Both depend
 * on order: a name is found by its place in the table, and a field by its place in the stored
 * record. A change to either order has to be matched by the event numbers or by the stored files.
 */
#include "game/entities/event_action.h"

#include <iterator>

#include "basics/data/binary_reader.h"

// The text returned is a literal that lives as long as the program, so a caller may keep the
// pointer and must not free it.
const char* EntityEventName(int32_t event) {
    // A name's place in the list is the event's number: "Collision" is at index 27, the value of
    // EntityEvent::Collision. A name put in the middle would shift all those after it. With too
    // few names the last entries would be null, while too many would not compile. "Damaged 0-25%"
    // stands at both 15 and 52, so a name does not always lead back to a single number.
    static const char* const names[kEntityEventCount] = {"Destroyed",
                                                         "Thrust",
                                                         "Accelerate",
                                                         "Brake",
                                                         "Stop",
                                                         "Damage",
                                                         "Shield",
                                                         "Fire 1 (Button Down)",
                                                         "Spawning",
                                                         "Spawned",
                                                         "Control Left",
                                                         "Control Right",
                                                         "ControlUp",
                                                         "ControlDown",
                                                         "Alive",
                                                         "Damaged 0-25%",
                                                         "Damaged 25-50%",
                                                         "Damaged 50-75%",
                                                         "Dead",
                                                         "Empty",
                                                         "Controller Idle",
                                                         "Fire 2 (Button Down)",
                                                         "Fire 3 (Button Down)",
                                                         "Fire 4 (Button Down)",
                                                         "Teleport Leave",
                                                         "Teleport Appear",
                                                         "No Collision",
                                                         "Collision",
                                                         "Shot",
                                                         "Hit Active Area Boundary",
                                                         "Control Left (Up)",
                                                         "Control Left (Hold)",
                                                         "Control Right (Up)",
                                                         "Control Right (Hold)",
                                                         "Control Up (Up)",
                                                         "Control Up (Hold)",
                                                         "Control Down (Up)",
                                                         "Control Down (Hold)",
                                                         "Fire (Button Up)",
                                                         "Fire (Button Hold)",
                                                         "Fire 2 (Button Up)",
                                                         "Fire 2 (Button Hold)",
                                                         "Fire 3 (Button Up)",
                                                         "Fire 3 (Button Hold)",
                                                         "Fire 4 (Button Up)",
                                                         "Fire 4 (Button Hold)",
                                                         "Fire 5 (Button Down)",
                                                         "Fire 5 (Button Up)",
                                                         "Fire 5 (Button Hold)",
                                                         "Fire 6 (Button Down)",
                                                         "Fire 6 (Button Up)",
                                                         "Fire 6 (Button Hold)",
                                                         "Damaged 0-25%",
                                                         "Enabled",
                                                         "Disabled",
                                                         "Moving -X",
                                                         "Moving +X",
                                                         "Moving -Y",
                                                         "Moving +Y",
                                                         "Moving -Z",
                                                         "Moving +Z"};
    // The range is tested before the table is read, so -1 and 61 give null while 0 and 60 give the
    // first and last names. A caller with an unchecked number has to be ready for null.
    return (event >= 0 && event < kEntityEventCount) ? names[event] : nullptr;
}

// Reads 23 integers, or 24 with the pop-up, straight into the fields and overwrites their
// defaults. The reads must stay in this order because the stream has no field names or markers:
// one read moved, added or left out would put every later value in the wrong field. The order is
// not quite that of the struct, where hudPopUp is third, so the struct cannot be filled as one
// block.
bool EventAction::Load(CBinaryReader& file, int32_t version) {
    file.ReadInt32(selfUpgrade);
    file.ReadInt32(otherUpgrade);
    // The length comes from the array itself, so changing the array's size also changes how much
    // of the file is read, and stored records would no longer fit. The same holds for the two
    // switch lists.
    file.ReadInt32s(spareIds, std::size(spareIds));
    file.ReadInt32s(switchOn, std::size(switchOn));
    file.ReadInt32s(switchOff, std::size(switchOff));
    // The counts come after the lists in the record. Each list takes its full eight entries from
    // the file whatever its count, so the length of the record does not depend on them.
    file.ReadInt32(switchOnCount);
    file.ReadInt32(switchOffCount);
    file.ReadInt32(actionType);
    // Version 28 ends with actionType, and version 29 has one more integer. Reading it for an
    // older version would take the first value of whatever follows in the file. When it is skipped
    // the field keeps what it held, which is -1 in a new object.
    if (version > 28) file.ReadInt32(hudPopUp);
    return true;
}
