#include "basics/data/binary_reader.h"
#include "basics/data/data_file.h"
#include "game/definitions/sound_bank.h"

namespace {

// Texts are read only when their count lies in 1..capacity - 1; a count outside that
// leaves the field as it was and the reading goes on right after it.
constexpr StringCountRule kTextRule = StringCountRule::Refuse;

void ReadSound(CBinaryReader& in, SoundDef& sound) {
    in.ReadInt32(sound.id);
    in.ReadCountedString(sound.name, kTextRule);
    in.ReadCountedString(sound.fileName, kTextRule);
    in.ReadFloat(sound.volume);
    in.ReadFloat(sound.flatValue);
    in.ReadFloat(sound.minimumDistance);
    in.ReadFloat(sound.maximumDistance);
    in.ReadFlag(sound.positional);
    in.ReadFlag(sound.looping);
    in.ReadFlag(sound.streamed);
    in.ReadFloat(sound.pitchVariation);
    in.ReadCountedString(sound.text, kTextRule);
}

void ReadCue(CBinaryReader& in, SoundCue& cue) {
    in.ReadInt32(cue.id);
    in.ReadCountedString(cue.name, kTextRule);
    in.ReadInt32(cue.entryCount);
    if (cue.entryCount >= 1 && cue.entryCount <= kCueEntriesStored) {
        for (int32_t i = 0; i < cue.entryCount; ++i) {
            in.ReadInt32(cue.entries[i].soundId);
            in.ReadFloat(cue.entries[i].weight);
            in.ReadFloat(cue.entries[i].minimumInterval);
        }
    }
    in.ReadInt32(cue.storedValue);
    in.ReadFloat(cue.priority);
}

// Records until the count is reached or the file has ended: a damaged count reads no
// further than the bytes there are.
template <typename Record, typename ReadRecord>
void ReadRecords(CBinaryReader& in, int32_t count, Arena& room,
                 std::deque<std::unique_ptr<Record, DestroyInArena>>& records, ReadRecord readRecord) {
    for (int32_t i = 0; i < count && in.Remaining() > 0; ++i) {
        Record& record = *records.emplace_back(new (room.Allocate(sizeof(Record), alignof(Record))) Record);
        readRecord(in, record);
    }
}

}  // namespace

bool CSoundBank::Load(std::u16string_view path) {
    CDataFile file;
    if (!file.Open(path, DataFileKind::SoundBank)) return false;
    Clear();
    ReadBody(file.Body());
    return file.CheckTrailer();
}

void CSoundBank::ReadBody(CBinaryReader& in) {
    in.ReadInt32(m_soundCount);
    ReadRecords(in, m_soundCount, m_soundRoom, m_sounds, ReadSound);
    in.ReadInt32(m_cueCount);
    ReadRecords(in, m_cueCount, m_cueRoom, m_cues, ReadCue);
    in.ReadInt32(m_storedValue);
}
