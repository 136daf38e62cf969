#pragma once
// The records of a sound bank file, written in the order the bank reads them.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"

namespace testsupport {

struct SoundRecord {
    int32_t id = 0;
    std::u16string name;
    std::u16string fileName;
    float volume = 1.0f;
    float flatValue = 0.0f;
    float minimumDistance = 100.0f;
    float maximumDistance = 1000.0f;
    bool positional = true;
    bool looping = false;
    bool streamed = false;
    float pitchVariation = 5.0f;
    std::u16string text;
};

struct CueEntryRecord {
    int32_t soundId = -1;
    float weight = 0.5f;
    float minimumInterval = 0.0f;
};

struct CueRecord {
    int32_t id = 0;
    std::u16string name;
    std::vector<CueEntryRecord> entries;
    int32_t storedValue = 0;
    float priority = 0.0f;
};

// A sound of the file with every other field at its default.
SoundRecord SoundOf(int32_t id, std::u16string name, std::u16string fileName);

BinaryWriter& WriteSoundRecord(BinaryWriter& out, const SoundRecord& sound);
BinaryWriter& WriteCueRecord(BinaryWriter& out, const CueRecord& cue);

// A whole well-formed bank: header, the sounds, the cues, the stored value and trailer.
BinaryWriter SoundBankFile(const std::vector<SoundRecord>& sounds, const std::vector<CueRecord>& cues,
                           int32_t storedValue = 10);

}  // namespace testsupport
