/*
 * Fills a sound source from a file of the audio folder and empties it again. The file's chunks are
 * looked up first, giving the format and the range of the samples; a source loaded whole then gets
 * the samples and a buffer that points into them, while a streamed one keeps just the positions.
 * The buffer is valid as long as the sample vector is not changed, so loading and unloading reset
 * the two together.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>
#include <optional>
#include <string>

#include "basics/asset_folders.h"
#include "basics/data/damage_log.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/riff_file.h"
#include "platform/os/case_fold.h"
#include "platform/os/file.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

bool IsOggFileName(std::u16string_view name) {
    // The dot is not looked at, so "fogg" counts; a name under three characters does not.
    return name.size() >= 3 && os::ToLowerSimple(name.substr(name.size() - 3)) == u"ogg";
}

bool CSoundSource::LoadWav(const char16_t* fileName, bool streamed) {
    if (m_manager == nullptr || !m_manager->IsInitialised()) return false;
    os::CopyCutUtf16(this->fileName, fileName);
    this->streamed = streamed;
    data.clear();
    buffer = audio::Buffer{};
    const std::optional<AssetFile> found = FindAssetFile(u"audio", this->fileName);
    os::File file;
    if (!found || !file.Open(found->path, os::File::Mode::Read)) return false;
    std::string problem;
    if (ReadWave(file, problem)) {
        // What there is of cut samples plays.
        if (!problem.empty()) CDamageLog(found->path).Report(0, problem);
        return true;
    }
    // An Ogg Vorbis file is no wave file; its voices stream it.
    if (!IsOggFileName(found->path)) CDamageLog(found->path).Report(0, problem);
    return false;
}

bool CSoundSource::ReadWave(os::File& file, std::string& problem) {
    RiffChunk fmt;
    if (FindRiffChunk(file, "fmt ", fmt) != RiffSearch::Found) {
        problem = "no \"fmt \" chunk of a wave file";
        return false;
    }
    uint8_t formatBytes[audio::kWaveFormatRoom] = {};
    // A longer chunk is cut to the room; a shorter one leaves the rest zero, and its real length
    // goes to the parser.
    const size_t formatSize = std::min<size_t>(fmt.size, sizeof formatBytes);
    if (!file.Seek(fmt.dataOffset, os::File::Origin::Begin) || file.Read(formatBytes, formatSize) != formatSize) {
        problem = "its \"fmt \" chunk cannot be read";
        return false;
    }
    format = audio::ParseWaveFormat({formatBytes, formatSize});
    dataOffset = fmt.dataOffset + fmt.size;
    RiffChunk samples;
    if (FindRiffChunk(file, "data", samples) != RiffSearch::Found) {
        problem = "no \"data\" chunk of a wave file";
        return false;
    }
    dataEnd = samples.dataOffset + samples.size;
    if (samples.IsCut()) {
        problem = os::FormatNarrow("its \"data\" chunk claims %u bytes, of which the file holds %u", samples.claimedSize,
                                   samples.size);
    }
    if (streamed) return true;
    // A local vector takes the bytes, so a failed read leaves the source's own samples empty.
    std::vector<uint8_t> bytes(samples.size);
    if (!file.Seek(samples.dataOffset, os::File::Origin::Begin) || file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        problem = "its samples cannot be read";
        return false;
    }
    data = std::move(bytes);
    buffer.flags = audio::kEndOfStream;
    buffer.audioBytes = static_cast<uint32_t>(data.size());
    buffer.audioData = data.data();
    return true;
}

void CSoundSource::Unload() {
    // Voices may still read the samples through the buffer, so they go before the memory does.
    if (m_manager != nullptr) m_manager->ReleaseVoicesOf(this);
    data.clear();
    data.shrink_to_fit();
    buffer = audio::Buffer{};
    fileName[0] = u'\0';
}
