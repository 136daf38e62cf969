/*
 * Encodes a clip into an Ogg file held in memory. EncodeTheoraClip owns the video stream and, when
 * the clip has audio channels, a SoundEncoder for the second stream. Headers of both streams go
 * out first; then, for each frame, the sound up to the frame's end is written, Picture paints and
 * converts the pixels, and the Theora packets follow. Every step appends finished pages to the
 * same byte vector, so the order of calls is the order of pages in the file.
 */
#include "tests/support/theora_writer.h"

#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace testsupport {

namespace {

constexpr float kAudioQuality = 0.4f;

void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Flushing forces out pages that are not yet full, which lets the callers decide where one
// stream's pages end and the other's begin.
void FlushPages(ogg_stream_state& stream, std::vector<uint8_t>& out) {
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
}

// Rounds before clamping, so 254.6 becomes 255 and a negative value becomes 0.
uint8_t ToByte(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

// Studio-range BT.601, as Theora's decoders assume.
uint8_t Luma(const Rgb& c) { return ToByte(16.0 + (65.481 * c.r + 128.553 * c.g + 24.966 * c.b) / 255.0); }
// The weights add up to zero, so any grey gives 128, while pure blue gives 128 + 112 = 240. The
// result stays a double so that Paint can average before rounding.
double BlueDifference(const Rgb& c) { return 128.0 + (-37.797 * c.r - 74.203 * c.g + 112.0 * c.b) / 255.0; }
double RedDifference(const Rgb& c) { return 128.0 + (112.0 * c.r - 93.786 * c.g - 18.214 * c.b) / 255.0; }

// Holds one coded frame as three planes, with blue and red difference at half the width and
// height. The buffers are sized once and overwritten by each Paint, so a frame must be handed to
// the encoder before the next is painted.
class Picture {
public:
    explicit Picture(const th_info& info)
        : m_info(info),
          m_luma(static_cast<size_t>(info.frame_width) * info.frame_height),
          m_blue(m_luma.size() / 4),
          m_red(m_luma.size() / 4) {}

    void Paint(const TheoraClip& clip, int frame) {
        const int width = static_cast<int>(m_info.frame_width);
        const int height = static_cast<int>(m_info.frame_height);
        const auto colour = [&](int x, int y) {
            // Shifts frame coordinates to picture coordinates: with pictureX at 4, frame column 3
            // becomes -1 and takes the border colour, and column 4 becomes 0, the picture's first.
            const int px = x - clip.pictureX;
            const int py = y - clip.pictureY;
            const bool inside = px >= 0 && py >= 0 && px < clip.width && py < clip.height;
            return inside ? clip.pixel(frame, px, py) : clip.border;
        };
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) m_luma[static_cast<size_t>(y) * width + x] = Luma(colour(x, y));
        }
        for (int y = 0; y < height / 2; ++y) {
            for (int x = 0; x < width / 2; ++x) {
                double blue = 0.0;
                double red = 0.0;
                for (int corner = 0; corner < 4; ++corner) {
                    // Corners 0 to 3 visit (0, 0), (1, 0), (0, 1) and (1, 1) of a 2 by 2 block,
                    // whose average makes one colour sample. A block across the picture's edge
                    // mixes in the border.
                    const Rgb c = colour(2 * x + corner % 2, 2 * y + corner / 2);
                    blue += BlueDifference(c) / 4.0;
                    red += RedDifference(c) / 4.0;
                }
                m_blue[static_cast<size_t>(y) * (width / 2) + x] = ToByte(blue);
                m_red[static_cast<size_t>(y) * (width / 2) + x] = ToByte(red);
            }
        }
    }

    void Describe(th_ycbcr_buffer planes) {
        const int width = static_cast<int>(m_info.frame_width);
        const int height = static_cast<int>(m_info.frame_height);
        // The planes point into this object's vectors without copying, so they are valid only
        // while the Picture lives. Rows are packed, which makes the stride equal to the width.
        planes[0] = {width, height, width, m_luma.data()};
        planes[1] = {width / 2, height / 2, width / 2, m_blue.data()};
        planes[2] = {width / 2, height / 2, width / 2, m_red.data()};
    }

private:
    th_info m_info;
    std::vector<uint8_t> m_luma;
    std::vector<uint8_t> m_blue;
    std::vector<uint8_t> m_red;
};

// Turns the clip's interleaved samples into Vorbis pages. The calls must come in order:
// WriteFirstHeader, WriteOtherHeaders, then WriteUntil with growing ends and last set on the final
// call.
class SoundEncoder {
public:
    explicit SoundEncoder(const TheoraClip& clip) : m_clip(clip) {
        vorbis_info_init(&m_info);
        vorbis_encode_init_vbr(&m_info, clip.audioChannels, clip.audioRate, kAudioQuality);
        vorbis_comment_init(&m_comment);
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        // The serial number must differ from the video stream's 1, since it is how a reader tells
        // the streams' pages apart.
        ogg_stream_init(&m_stream, 2);
    }
    ~SoundEncoder() {
        // Tears down in the reverse order of the constructor, because the block and the analysis
        // state depend on the info, which goes last.
        ogg_stream_clear(&m_stream);
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }

    // The first header alone on the stream's first page.
    void WriteFirstHeader(std::vector<uint8_t>& out) {
        // Produces all three header packets at once; the other two wait in members for
        // WriteOtherHeaders.
        vorbis_analysis_headerout(&m_dsp, &m_comment, &m_header, &m_commentHeader, &m_codeHeader);
        ogg_stream_packetin(&m_stream, &m_header);
        FlushPages(m_stream, out);
    }
    void WriteOtherHeaders(std::vector<uint8_t>& out) {
        ogg_stream_packetin(&m_stream, &m_commentHeader);
        ogg_stream_packetin(&m_stream, &m_codeHeader);
        FlushPages(m_stream, out);
    }

    // The sample frames up to end, or all that are left with the end of the stream.
    void WriteUntil(size_t end, bool last, std::vector<uint8_t>& out) {
        const size_t channels = static_cast<size_t>(m_clip.audioChannels);
        // Counts in sample frames, so 10 stereo samples are 5. The limit also turns the SIZE_MAX
        // of the last call into whatever is left.
        end = std::min(end, m_clip.audio.size() / channels);
        if (end > m_written) {
            const int count = static_cast<int>(end - m_written);
            float** buffer = vorbis_analysis_buffer(&m_dsp, count);
            for (int i = 0; i < count; ++i) {
                // Splits the interleaved samples by channel: in stereo, frame 3 of channel 1 comes
                // from index 7.
                for (size_t c = 0; c < channels; ++c) buffer[c][i] = m_clip.audio[(m_written + i) * channels + c];
            }
            vorbis_analysis_wrote(&m_dsp, count);
            m_written = end;
        }
        // A count of zero tells libvorbis that the sound ends, so it must follow the last samples.
        if (last) vorbis_analysis_wrote(&m_dsp, 0);
        // libvorbis releases a block only when it has enough samples, so a call may add sound and
        // yield no packet yet.
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) ogg_stream_packetin(&m_stream, &packet);
        }
        FlushPages(m_stream, out);
    }

private:
    // Held by reference: the clip must outlive the encoder.
    const TheoraClip& m_clip;
    vorbis_info m_info;
    vorbis_comment m_comment;
    vorbis_dsp_state m_dsp;
    vorbis_block m_block;
    ogg_stream_state m_stream;
    ogg_packet m_header{};
    ogg_packet m_commentHeader{};
    ogg_packet m_codeHeader{};
    size_t m_written = 0;
};

th_info VideoInfo(const TheoraClip& clip) {
    th_info info;
    th_info_init(&info);
    // Rounds up to a multiple of 16: an offset of 4 and a width of 32 give 51, which masks to 48.
    // An exact 32 stays 32.
    info.frame_width = static_cast<uint32_t>((clip.pictureX + clip.width + 15) & ~15);
    info.frame_height = static_cast<uint32_t>((clip.pictureY + clip.height + 15) & ~15);
    info.pic_width = static_cast<uint32_t>(clip.width);
    info.pic_height = static_cast<uint32_t>(clip.height);
    info.pic_x = static_cast<uint32_t>(clip.pictureX);
    info.pic_y = static_cast<uint32_t>(clip.pictureY);
    info.fps_numerator = static_cast<uint32_t>(clip.fpsNumerator);
    info.fps_denominator = static_cast<uint32_t>(clip.fpsDenominator);
    info.colorspace = TH_CS_UNSPECIFIED;
    // Must match the half-size colour planes that Picture builds.
    info.pixel_fmt = TH_PF_420;
    // The top of Theora's quality scale of 0 to 63, which keeps decoded colours close to the
    // painted ones.
    info.quality = 63;
    return info;
}

}  // namespace

std::vector<uint8_t> EncodeTheoraClip(const TheoraClip& clip) {
    std::vector<uint8_t> out;
    th_info info = VideoInfo(clip);
    th_enc_ctx* encoder = th_encode_alloc(&info);
    // A copy, because the control call takes a writable pointer and the clip is const.
    int keyframeInterval = clip.keyframeInterval;
    th_encode_ctl(encoder, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &keyframeInterval, sizeof(keyframeInterval));
    th_comment comment;
    th_comment_init(&comment);
    ogg_stream_state video;
    ogg_stream_init(&video, 1);
    std::unique_ptr<SoundEncoder> sound;
    if (clip.audioChannels > 0) sound = std::make_unique<SoundEncoder>(clip);

    // Every stream's first page comes before any other page.
    ogg_packet packet;
    // Each call yields the next header packet; the first is flushed at once so that it has a page
    // to itself.
    th_encode_flushheader(encoder, &comment, &packet);
    ogg_stream_packetin(&video, &packet);
    FlushPages(video, out);
    if (sound) sound->WriteFirstHeader(out);
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) ogg_stream_packetin(&video, &packet);
    FlushPages(video, out);
    if (sound) sound->WriteOtherHeaders(out);

    Picture picture(info);
    for (int frame = 0; frame < clip.frames; ++frame) {
        // Marks the end of both streams, for the sound in WriteUntil and for the video in
        // th_encode_packetout. A clip of no frames gets headers only.
        const bool last = frame == clip.frames - 1;
        if (sound) {
            // Computed from the start of the clip, so rounding does not build up: at 22050 Hz and
            // 16 frames a second, the first two frames end at samples 1378 and 2756. The 64-bit
            // product avoids overflow in long clips.
            const size_t end = static_cast<size_t>(
                (static_cast<int64_t>(frame) + 1) * clip.audioRate * clip.fpsDenominator / clip.fpsNumerator);
            sound->WriteUntil(last ? SIZE_MAX : end, last, out);
        }
        picture.Paint(clip, frame);
        th_ycbcr_buffer planes;
        picture.Describe(planes);
        th_encode_ycbcr_in(encoder, planes);
        while (th_encode_packetout(encoder, last ? 1 : 0, &packet) > 0) ogg_stream_packetin(&video, &packet);
        FlushPages(video, out);
    }

    sound.reset();
    ogg_stream_clear(&video);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    th_info_clear(&info);
    return out;
}

}  // namespace testsupport
