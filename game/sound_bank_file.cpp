#include <algorithm>
#include <array>

#include "app/data/binary_reader.h"
#include "app/data/data_file.h"
#include "game/sound_bank.h"

namespace {

constexpr int32_t kNameLengthLimit = kSoundNameCapacity - 1;
constexpr int32_t kFileLengthLimit = kSoundFileCapacity - 1;
constexpr int32_t kTextLengthLimit = kSoundTextCapacity - 1;

// A count of UTF-16 units and the units, read only when the count lies in 1..limit; a
// count outside that leaves the field empty and the reading goes on right after it. A
// count that cannot be read counts as 0.
template <size_t N>
void ReadText(CBinaryReader& in, char16_t (&field)[N], int32_t limit) {
    static_assert(N >= 2);
    int32_t length = 0;
    in.ReadInt32(length);
    if (length < 1 || length > std::min<int32_t>(limit, N - 1)) return;
    std::array<uint8_t, (N - 1) * 2> bytes{};
    const size_t size = static_cast<size_t>(length) * 2;
    if (!in.ReadBytes(bytes.data(), size)) return;
    for (int32_t i = 0; i < length; ++i) field[i] = static_cast<char16_t>(bytes[i * 2] | bytes[i * 2 + 1] << 8);
    field[length] = u'\0';
}

void ReadSound(CBinaryReader& in, SoundDef& sound) {
    in.ReadInt32(sound.id);
    ReadText(in, sound.name, kNameLengthLimit);
    ReadText(in, sound.fileName, kFileLengthLimit);
    in.ReadFloat(sound.volume);
    in.ReadFloat(sound.flatValue);
    in.ReadFloat(sound.minimumDistance);
    in.ReadFloat(sound.maximumDistance);
    in.ReadFlag(sound.positional);
    in.ReadFlag(sound.looping);
    in.ReadFlag(sound.streamed);
    in.ReadFloat(sound.pitchVariation);
    ReadText(in, sound.text, kTextLengthLimit);
}

void ReadCue(CBinaryReader& in, SoundCue& cue) {
    in.ReadInt32(cue.id);
    ReadText(in, cue.name, kNameLengthLimit);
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
void ReadRecords(CBinaryReader& in, int32_t count, std::deque<std::unique_ptr<Record>>& records,
                 ReadRecord readRecord) {
    for (int32_t i = 0; i < count && in.Remaining() > 0; ++i) {
        auto record = std::make_unique<Record>();
        readRecord(in, *record);
        records.push_back(std::move(record));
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
    ReadRecords(in, m_soundCount, m_sounds, ReadSound);
    in.ReadInt32(m_cueCount);
    ReadRecords(in, m_cueCount, m_cues, ReadCue);
    in.ReadInt32(m_storedValue);
}
