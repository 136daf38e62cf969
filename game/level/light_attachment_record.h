#pragma once
// What a game light stores after the engine's light record in a level map: the UID of the object
// it follows, the tag point it sits at there, and an option that nothing reads.
#include <cstdint>

class CBinaryReader;

struct LightAttachmentRecord {
    int32_t attachedUid = -1;
    int32_t tagIndex = -1;
    int32_t option = 0;

    // The UID and tag from map version 20, the option from 21; older maps keep the defaults.
    void Load(CBinaryReader& file, int32_t mapVersion);
};
