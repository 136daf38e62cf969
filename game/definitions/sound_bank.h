#pragma once
// Every sound and sound cue of a project, read from its ".zvs" file. Sounds play once the
// bank has created their instances (at the preparation of play) and stop when it
// releases them (at the level's clean-up).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "basics/arena.h"
#include "game/definitions/sound_cue.h"
#include "game/definitions/sound_def.h"

class CBinaryReader;

class CSoundBank {
public:
    // The bank's records are made in its rooms.
    using SoundPointer = std::unique_ptr<SoundDef, DestroyInArena>;
    using CuePointer = std::unique_ptr<SoundCue, DestroyInArena>;

    CSoundBank() = default;
    ~CSoundBank() { Clear(); }
    CSoundBank(const CSoundBank&) = delete;
    CSoundBank& operator=(const CSoundBank&) = delete;

    // True only when both the header and the trailer match. A missing file changes nothing
    // silently; a bad header shows the "not a valid file" box and changes nothing; a bad
    // trailer is logged and the records read before it stay.
    bool Load(std::u16string_view path);
    // The first in list order with the id, or null.
    SoundCue* FindCue(int32_t id) const;
    SoundDef* FindSound(int32_t id) const;
    // Every sound gets a new instance with its source loaded (an old one is released).
    void CreateInstances();
    // Every instance goes with its voices and source; then every voice stops.
    void ReleaseInstances();
    void Clear();
    // Deletes the cue when the bank holds it.
    void RemoveCue(SoundCue* cue);

    const std::deque<SoundPointer>& GetSounds() const { return m_sounds; }
    const std::deque<CuePointer>& GetCues() const { return m_cues; }
    // As read from the file; the cue count falls with each cue removed.
    int32_t GetSoundCount() const { return m_soundCount; }
    int32_t GetCueCount() const { return m_cueCount; }
    int32_t GetStoredValue() const { return m_storedValue; }

private:
    void ReadBody(CBinaryReader& in);

    // Before the lists, so that the records go before their room.
    Arena m_soundRoom;
    Arena m_cueRoom;
    std::deque<SoundPointer> m_sounds;
    std::deque<CuePointer> m_cues;
    int32_t m_soundCount = 0;
    int32_t m_cueCount = 0;
    // The file's last body field; nothing reads it.
    int32_t m_storedValue = 10;
};

// "<folder>\<name>.zvs": a project's own bank.
std::u16string SoundBankPath(const char16_t* projectFolder, const char16_t* projectName);
// "<folder>zovk.zvs": the default bank; the folder ends with its separator.
std::u16string DefaultSoundBankPath(const char16_t* baseFolder);
