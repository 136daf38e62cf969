/*
 * Turns 16-bit PCM into a complete Ogg Vorbis stream in memory, using libvorbis and libogg. The
 * three header packets go out first; then the samples pass in chunks through analysis, bitrate
 * management and paging, and finished pages are appended to one output vector. A write of zero
 * samples ends the stream, after which the codec state is cleared, roughly in the reverse order of
 * its setup.
 */
#include "tests/engine/ogg_fixture.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace zovk::test {

namespace {

constexpr float kQuality = 0.4f;
constexpr int kFramesPerBlock = 1024;

void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Hands the analysed blocks to the stream and takes every full page.
void Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::vector<uint8_t>& out) {
    // One write may complete no block or several, so this asks until no block is ready.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
            ogg_stream_packetin(&stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(page, out);
        }
    }
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(std::span<const int16_t> samples, uint16_t channels, uint32_t rate) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // An encoder setup that libvorbis refuses gives an empty vector.
    if (vorbis_encode_init_vbr(&info, channels, static_cast<long>(rate), kQuality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing closes the page early, so audio starts on a fresh page, as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

    // A trailing partial frame is dropped: 7 stereo samples give 3 frames.
    const size_t frames = samples.size() / channels;
    for (size_t start = 0; start < frames; start += kFramesPerBlock) {
        const size_t count = std::min<size_t>(kFramesPerBlock, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            // De-interleaves and scales to -1..1: -16384 becomes -0.5.
            for (uint16_t c = 0; c < channels; ++c) buffer[c][i] = samples[(start + i) * channels + c] / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        Drain(dsp, block, stream, out);
    }
    // Zero samples mark the end of input; the second drain then takes the tail.
    vorbis_analysis_wrote(&dsp, 0);
    Drain(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace zovk::test
