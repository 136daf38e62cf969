#pragma once
// One sound file of the audio manager: a WAV file loaded whole, or a WAV or Ogg Vorbis
// file that its voices read while they play.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "basics/vector3.h"
#include "platform/audio/source_voice.h"
#include "platform/audio/wave_format.h"
#include "platform/os/file.h"

class CAudioManager;

// Whether a file of the audio folder is Ogg Vorbis, by its name: such a file is streamed.
bool IsOggFileName(std::u16string_view name);

constexpr int kSoundFileNameCapacity = 260;
// What a streamed WAV voice skips of the file after the "fmt " chunk before it plays.
constexpr int64_t kStreamSkipBytes = 6400;

class CSoundSource {
public:
    explicit CSoundSource(CAudioManager* manager) : m_manager(manager) {}

    // Loads "audio\<fileName>" from the asset folders: the format and, unless streamed, the
    // samples. False when the manager is not initialised (the source stays free) or the
    // file is missing or not a wave file (the name and the streamed flag stay: an Ogg
    // Vorbis file is played as a streamed source that way). A wave file that is there but
    // cannot be read, or whose samples the end of the file cuts, is told in the system log.
    bool LoadWav(const char16_t* fileName, bool streamed);
    // Releases every voice that plays the source, frees its samples and its name.
    void Unload();
    bool IsInUse() const { return !data.empty() || fileName[0] != u'\0'; }

    // File position just after the "fmt " chunk's data.
    int64_t dataOffset = 0;
    // End of the "data" chunk's samples within the file: where streaming stops.
    int64_t dataEnd = 0;
    char16_t fileName[kSoundFileNameCapacity] = {};
    bool streamed = false;
    // Defaults of every play; nothing changes them.
    CVector3 defaultPosition{0.0f, 0.0f, 0.0f};
    CVector3 defaultOrientation{0.0f, 0.0f, 1.0f};
    CVector3 boundsMin{0.0f, 0.0f, 0.0f};
    CVector3 boundsMax{0.0f, 0.0f, 0.0f};
    float volume = 1.0f;
    float pitch = 0.0f;  // percent
    float innerRadius = 1.0f;
    float curveDistanceScaler = 100.0f;
    bool bounded = false;
    audio::WaveFormat format;
    // The samples of a source that is not streamed, and the engine buffer over them.
    std::vector<uint8_t> data;
    audio::Buffer buffer;

private:
    // The format and the data's extent, and unless streamed the samples; false, with what was
    // wrong, when the file is not a wave file with both chunks. True with a problem when the
    // file ends within the samples: what there is of them is kept.
    bool ReadWave(os::File& file, std::string& problem);

    CAudioManager* m_manager;
};
