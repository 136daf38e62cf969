/*
 * Lets libvorbisfile read through the game's own file class and hands out the decoded samples.
 * Open passes it the address of m_file and four callbacks, so that member has to stay in place
 * while the stream is open. Read and Rewind give results only between a successful Open and the
 * next Close.
 */
#include "engine/audio/ogg_stream.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// Returns whole items, as fread does; a size of 0 would otherwise divide by zero.
size_t ReadCallback(void* out, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    return static_cast<os::File*>(source)->Read(out, size * count) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
    const os::File::Origin origin = whence == SEEK_SET   ? os::File::Origin::Begin
                                    : whence == SEEK_CUR ? os::File::Origin::Current
                                                         : os::File::Origin::End;
    return static_cast<os::File*>(source)->Seek(offset, origin) ? 0 : -1;
}

int CloseCallback(void* source) {
    static_cast<os::File*>(source)->Close();
    return 0;
}

long TellCallback(void* source) { return static_cast<long>(static_cast<os::File*>(source)->Tell()); }

constexpr ov_callbacks kFileCallbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};

}  // namespace

COggStream::OpenResult COggStream::Open(std::u16string_view path) {
    Close();
    if (!m_file.Open(path, os::File::Mode::Read)) return OpenResult::FileFailed;
    if (ov_open_callbacks(&m_file, &m_vorbis, nullptr, 0, kFileCallbacks) != 0) {
        // A failed ov_open_callbacks does not call CloseCallback, so the file is closed here.
        m_file.Close();
        return OpenResult::DecoderFailed;
    }
    // The -1 asks for the current logical bitstream.
    const vorbis_info* info = ov_info(&m_vorbis, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        // Closes the file too.
        ov_clear(&m_vorbis);
        return OpenResult::DecoderFailed;
    }
    m_channels = static_cast<uint16_t>(info->channels);
    m_rate = static_cast<uint32_t>(info->rate);
    m_open = true;
    return OpenResult::Opened;
}

void COggStream::Close() {
    if (m_open) ov_clear(&m_vorbis);
    m_open = false;
    m_file.Close();
}

size_t COggStream::Read(uint8_t* out, size_t bytes) {
    if (!m_open) return 0;
    size_t done = 0;
    while (done < bytes) {
        int section = 0;
        // The length parameter of ov_read is an int.
        const size_t ask = std::min<size_t>(bytes - done, INT_MAX);
        // One call may deliver far less than was asked for, hence the loop. The arguments 0, 2, 1
        // ask for little-endian, 16-bit, signed samples.
        const long got = ov_read(&m_vorbis, reinterpret_cast<char*>(out + done), static_cast<int>(ask), 0, 2, 1,
                                 &section);
        // A hole in the data is passed over; any other error ends the stream.
        if (got == OV_HOLE) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

bool COggStream::Rewind() { return m_open && ov_pcm_seek(&m_vorbis, 0) == 0; }
