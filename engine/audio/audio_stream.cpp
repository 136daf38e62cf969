/*
 * Feeds a streamed voice from its file, either raw sample data or decoded Ogg Vorbis. OpenStream
 * picks the reader by file name and sets the start; FillStreamBuffer then draws on ReadStream
 * until a ring buffer is full, calling RewindStream for looping plays. The ogg mark set at opening
 * decides which reader they use.
 */
#include "engine/audio/audio_voice.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "basics/asset_folders.h"
#include "basics/logging.h"
#include "engine/audio/sound_source.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

namespace {

void LogStreamError(const std::string& text) { LogSystemMessage("Error: %s\n", text.c_str()); }

std::string PrintablePath(const std::u16string& path) { return os::Utf16ToUtf8(os::PrintableName(path)); }

}  // namespace

bool CAudioVoice::OpenStream(audio::WaveFormat& format) {
    CloseStream();
    const std::optional<AssetFile> found = FindAssetFile(u"audio", source->fileName);
    // Where the file is missing its name stands for its path.
    const std::u16string path = found ? found->path : std::u16string(source->fileName);
    ogg = IsOggFileName(path) ? 1 : 0;
    endOfStream = false;
    bufferIndex = 0;
    if (ogg == 0) {
        if (!found || !file.Open(path)) return false;
        format = source->format;
        fileOffset = source->dataOffset + kStreamSkipBytes;
        return true;
    }
    // A file that was not found takes the same logged path as one that cannot be opened.
    switch (found ? oggStream.Open(path) : COggStream::OpenResult::FileFailed) {
        case COggStream::OpenResult::Opened: break;
        case COggStream::OpenResult::FileFailed:
            LogStreamError(os::FormatNarrow("Unable to open Ogg audio file %s.", PrintablePath(path).c_str()));
            return false;
        case COggStream::OpenResult::DecoderFailed:
            LogStreamError(os::FormatNarrow("Unable to open Ogg callbacks. (%s)", PrintablePath(path).c_str()));
            return false;
    }
    format = audio::Pcm16Format(oggStream.Channels(), oggStream.Rate());
    return true;
}

void CAudioVoice::CloseStream() {
    file.Close();
    oggStream.Close();
}

// Reads may come up short, so it keeps asking until 65536 bytes are in. With 50000 bytes left, a
// play that does not loop reads those, gets 0, marks the end and pads 15536 bytes; a looping play
// goes on from the start within the same buffer, so no silence falls between the rounds.
void CAudioVoice::FillStreamBuffer(uint8_t* buffer) {
    size_t filled = 0;
    // A looping stream that gives nothing after going round has nothing to loop.
    bool roundWithoutData = false;
    while (filled < kStreamBufferBytes) {
        const size_t got = ReadStream(buffer + filled, kStreamBufferBytes - filled);
        if (got > 0) {
            filled += got;
            roundWithoutData = false;
            continue;
        }
        if ((playFlags & kPlayLooping) != 0 && !roundWithoutData && RewindStream()) {
            roundWithoutData = true;
            continue;
        }
        endOfStream = true;
        break;
    }
    // Unsigned 8-bit samples rest at 0x80, 16-bit ones at 0; the Ogg decoder delivers 16-bit.
    const bool eightBit = ogg == 0 && source->format.bitsPerSample == 8;
    std::memset(buffer + filled, eightBit ? 0x80 : 0x00, kStreamBufferBytes - filled);
    bytesFilled = static_cast<int32_t>(filled);
}

size_t CAudioVoice::ReadStream(uint8_t* out, size_t bytes) {
    if (ogg != 0) return oggStream.Read(out, bytes);
    // Stopping at dataEnd keeps whatever follows the samples in the file from being played.
    const int64_t left = source->dataEnd - fileOffset;
    if (left <= 0 || !file.StartRead(fileOffset, out, std::min<size_t>(bytes, static_cast<size_t>(left)))) return 0;
    const int64_t got = file.WaitForRead();
    if (got <= 0) return 0;
    fileOffset += got;
    return static_cast<size_t>(got);
}

// Succeeds for raw data even if there is none, which is why FillStreamBuffer needs
// roundWithoutData to avoid going round forever.
bool CAudioVoice::RewindStream() {
    if (ogg != 0) return oggStream.Rewind();
    fileOffset = source->dataOffset + kStreamSkipBytes;
    return true;
}
