#pragma once
// One voice slot of the audio manager: what plays on it, where, how loud and how fast,
// and for streamed sounds the file being read.
#include <cstdint>
#include <memory>

#include "basics/vector3.h"
#include "engine/audio/ogg_stream.h"
#include "platform/audio/source_voice.h"
#include "platform/audio/wave_format.h"
#include "platform/os/async_read.h"

class CSoundSource;

// Play flags.
constexpr int32_t kPlayOneShot = 0x01;
constexpr int32_t kPlayStreamed = 0x08;
constexpr int32_t kPlayNotPositional = 0x20;
constexpr int32_t kPlayLooping = 0x40;

// The streamed sound's ring: three buffers that its voice fills in turn.
constexpr int kStreamBufferCount = 3;
constexpr size_t kStreamBufferBytes = 64 * 1024;

class CAudioVoice {
public:
    CAudioVoice() = default;
    CAudioVoice(const CAudioVoice&) = delete;
    CAudioVoice& operator=(const CAudioVoice&) = delete;

    // The start of a play: everything cleared, then the source's defaults (its position,
    // bounds and range only for positional plays).
    void Reset();
    // Destroys the engine voice and closes the stream; the slot is free.
    void Release();

    bool IsStreamed() const;
    // Opens the source's file for streaming and takes the format the stream plays in.
    // False (logged for Ogg Vorbis files) when the file cannot be read.
    bool OpenStream(audio::WaveFormat& format);
    void CloseStream();
    // Fills one ring buffer: from the file, round again for looping plays, silence after
    // the end of the others, which marks the end of the stream.
    void FillStreamBuffer(uint8_t* buffer);

    bool started = false;
    std::unique_ptr<audio::SourceVoice> sourceVoice;
    COggStream oggStream;
    CSoundSource* source = nullptr;
    int32_t ogg = 0;
    int32_t playFlags = 0;
    CVector3 position{0.0f, 0.0f, 0.0f};
    CVector3 orientation{0.0f, 0.0f, 1.0f};
    CVector3 boundsMin{0.0f, 0.0f, 0.0f};
    CVector3 boundsMax{0.0f, 0.0f, 0.0f};
    bool bounded = false;
    CVector3 previousPosition{0.0f, 0.0f, 0.0f};
    bool hasPreviousPosition = false;
    // Last volume given to the engine voice.
    float volume = 1.0f;
    bool fading = false;
    int32_t fadeTimeLeft = 0;  // milliseconds
    float pitch = 0.0f;        // percent / 100
    float innerRadius = 1.0f;
    float curveDistanceScaler = 100.0f;
    float priority = 0.0f;
    bool inUse = false;
    os::AsyncFile file;
    int64_t fileOffset = 0;
    int32_t bufferIndex = 0;
    int32_t bytesFilled = 0;
    bool endOfStream = false;

private:
    // Bytes of the stream at the running position; 0 at its end.
    size_t ReadStream(uint8_t* out, size_t bytes);
    bool RewindStream();
};
