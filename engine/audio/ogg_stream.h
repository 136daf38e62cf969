#pragma once
// An Ogg Vorbis file decoded while it plays, through libvorbisfile over the game's files.
#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/os/file.h"

class COggStream {
public:
    enum class OpenResult { Opened, FileFailed, DecoderFailed };

    COggStream() = default;
    ~COggStream() { Close(); }
    COggStream(const COggStream&) = delete;
    COggStream& operator=(const COggStream&) = delete;

    // A stream already open is closed first; on a failure the file is closed again.
    OpenResult Open(std::u16string_view path);
    bool IsOpen() const { return m_open; }
    void Close();

    // 16-bit signed little-endian samples, channels interleaved; 0 at the end of the stream.
    size_t Read(uint8_t* out, size_t bytes);
    // Back to the first sample; false when that fails.
    bool Rewind();

    uint16_t Channels() const { return m_channels; }
    uint32_t Rate() const { return m_rate; }

private:
    os::File m_file;
    OggVorbis_File m_vorbis{};
    bool m_open = false;
    uint16_t m_channels = 0;
    uint32_t m_rate = 0;
};
