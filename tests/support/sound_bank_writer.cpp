/*
 * Builds a sound bank in memory by appending fields to one BinaryWriter. SoundBankFile sets the
 * order: header, sound count, sounds, cue count, cues, one stored integer, trailer. The two record
 * functions append to the writer they are given and hand back a reference to it, so calls can be
 * chained, and the order of the calls is the file layout.
 */
#include "tests/support/sound_bank_writer.h"

namespace testsupport {

SoundRecord SoundOf(int32_t id, std::u16string name, std::u16string fileName) {
    SoundRecord sound;
    sound.id = id;
    sound.name = std::move(name);
    sound.fileName = std::move(fileName);
    return sound;
}

BinaryWriter& WriteSoundRecord(BinaryWriter& out, const SoundRecord& sound) {
    return out.Int32(sound.id)
        .CountedString(sound.name)
        .CountedString(sound.fileName)
        .Float(sound.volume)
        .Float(sound.flatValue)
        .Float(sound.minimumDistance)
        .Float(sound.maximumDistance)
        .Byte(sound.positional ? 1 : 0)
        .Byte(sound.looping ? 1 : 0)
        .Byte(sound.streamed ? 1 : 0)
        .Float(sound.pitchVariation)
        .CountedString(sound.text);
}

BinaryWriter& WriteCueRecord(BinaryWriter& out, const CueRecord& cue) {
    // The entry count comes before the entries and is taken from the list, so a cue with two
    // entries stores 2 and then two groups of id, weight and interval.
    out.Int32(cue.id).CountedString(cue.name).Int32(static_cast<int32_t>(cue.entries.size()));
    for (const CueEntryRecord& entry : cue.entries) out.Int32(entry.soundId).Float(entry.weight).Float(entry.minimumInterval);
    return out.Int32(cue.storedValue).Float(cue.priority);
}

BinaryWriter SoundBankFile(const std::vector<SoundRecord>& sounds, const std::vector<CueRecord>& cues,
                           int32_t storedValue) {
    BinaryWriter out;
    out.SoundBankHeader().Int32(static_cast<int32_t>(sounds.size()));
    for (const SoundRecord& sound : sounds) WriteSoundRecord(out, sound);
    out.Int32(static_cast<int32_t>(cues.size()));
    for (const CueRecord& cue : cues) WriteCueRecord(out, cue);
    out.Int32(storedValue).SoundBankTrailer();
    return out;
}

}  // namespace testsupport
