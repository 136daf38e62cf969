/*
 * Decodes an Ogg file's first Theora stream and first Vorbis stream into RGB pictures and
 * interleaved float samples. Start reads the headers, checks them, sets up both decoders and
 * rewinds, so decoding begins at frame 0. The search for the next video packet drives everything:
 * it pulls pages, and the sound on those pages is decoded along the way. Seeking rewinds and reads
 * forward again, so m_nextFrame and m_audioPosition are plain counts from the start of the
 * streams. Trouble with the sound leaves the clip silent, while trouble with the video headers
 * fails the opening.
 */
#include "platform/video/clip_decoder.h"

#include <algorithm>
#include <climits>

#include "platform/video/clip_error.h"
#include "platform/video/picture_conversion.h"

namespace video::detail {

namespace {

constexpr int kHeaderPackets = 3;
// Bounds on what a stream header may ask for, so that a damaged file cannot make the kit
// allocate without end.
constexpr uint32_t kMaxPictureSide = 4096;
// Theora codes frames in whole blocks of 16, and the picture may start inside a block, so a
// picture 4096 wide can need a frame of 4112.
constexpr uint32_t kMaxFrameSide = kMaxPictureSide + 16;
constexpr long kMaxAudioRate = 192000;

// After a rewind the header packets come again: Theora marks them with the top bit.
bool IsVideoHeader(const ogg_packet& packet) { return packet.bytes > 0 && (packet.packet[0] & 0x80) != 0; }

// Clamped before the cast, since casting a double beyond the range of int64_t is undefined. Half
// the maximum also leaves room for the subtraction in TakeSamples.
int64_t ToWholeSamples(double samples) {
    return static_cast<int64_t>(std::clamp(samples, 0.0, static_cast<double>(INT64_MAX / 2)));
}

}  // namespace

ClipDecoder::ClipDecoder(const std::string& path) : m_source(path) {
    th_info_init(&m_theoraInfo);
    th_comment_init(&m_theoraComment);
    vorbis_info_init(&m_vorbisInfo);
    vorbis_comment_init(&m_vorbisComment);
}

ClipDecoder::~ClipDecoder() {
    // The Vorbis decoder state refers to m_vorbisInfo, so it must go before that is cleared.
    DropAudio();
    vorbis_comment_clear(&m_vorbisComment);
    vorbis_info_clear(&m_vorbisInfo);
    if (m_decoder != nullptr) th_decode_free(m_decoder);
    th_setup_free(m_setup);
    th_comment_clear(&m_theoraComment);
    th_info_clear(&m_theoraInfo);
    if (m_hasVideo) ogg_stream_clear(&m_video);
}

std::unique_ptr<ClipDecoder> ClipDecoder::Open(const std::string& path) {
    std::unique_ptr<ClipDecoder> decoder(new ClipDecoder(path));
    const std::string failure = decoder->Start();
    if (!failure.empty()) throw ClipError(failure + ": " + path);
    return decoder;
}

std::string ClipDecoder::Start() {
    if (!m_source.IsOpen()) return "the clip cannot be opened";
    std::string failure = ReadHeaders();
    if (failure.empty()) failure = CheckPicture();
    if (!failure.empty()) return failure;
    // Allocated only after CheckPicture has bounded the sizes; CountFrames below needs this
    // decoder to read a granule position.
    m_decoder = th_decode_alloc(&m_theoraInfo, m_setup);
    if (m_decoder == nullptr) return "the video stream cannot be decoded";
    m_info.width = static_cast<int>(m_theoraInfo.pic_width);
    m_info.height = static_cast<int>(m_theoraInfo.pic_height);
    m_info.fps = static_cast<double>(m_theoraInfo.fps_numerator) / m_theoraInfo.fps_denominator;
    m_info.frameCount = CountFrames();
    StartAudio();
    // Reading the headers has used up pages, some of which may already hold data, so decoding
    // starts over from the top.
    Rewind();
    return {};
}

std::string ClipDecoder::ReadHeaders() {
    ogg_page page;
    bool more = m_source.NextPage(page);
    // The streams start on the first pages; the first page that starts none carries data.
    for (; more && ogg_page_bos(&page); more = m_source.NextPage(page)) StartStream(page);
    if (!m_hasVideo) return "the clip has no video stream";
    // The loop above has already read this page, so it must be fed here or its packets would be
    // lost.
    if (more) FeedPage(page, m_hasAudio);
    while (true) {
        if (std::string failure = TakeHeaderPackets(); !failure.empty()) return failure;
        if (m_videoHeaders == kHeaderPackets && (!m_hasAudio || m_audioHeaders == kHeaderPackets)) return {};
        if (!m_source.NextPage(page)) return "the clip's headers are incomplete";
        FeedPage(page, m_hasAudio);
    }
}

void ClipDecoder::StartStream(ogg_page& page) {
    ogg_stream_state stream;
    ogg_stream_init(&stream, ogg_page_serialno(&page));
    ogg_stream_pagein(&stream, &page);
    ogg_packet packet;
    if (ogg_stream_packetout(&stream, &packet) == 1) {
        if (!m_hasVideo && th_decode_headerin(&m_theoraInfo, &m_theoraComment, &m_setup, &packet) > 0) {
            // The copy takes over the stream's buffers, hence the return before ogg_stream_clear.
            // A stream that is neither kind, or a second of its kind, is cleared below.
            m_video = stream;
            m_hasVideo = true;
            m_videoHeaders = 1;
            return;
        }
        if (!m_hasAudio && vorbis_synthesis_headerin(&m_vorbisInfo, &m_vorbisComment, &packet) == 0) {
            m_audio = stream;
            m_hasAudio = true;
            m_audioHeaders = 1;
            return;
        }
    }
    ogg_stream_clear(&stream);
}

std::string ClipDecoder::TakeHeaderPackets() {
    ogg_packet packet;
    while (m_videoHeaders < kHeaderPackets) {
        const int result = ogg_stream_packetout(&m_video, &packet);
        // The next header needs another page; the count is kept and ReadHeaders calls again after
        // feeding one.
        if (result == 0) break;
        if (result < 0 || th_decode_headerin(&m_theoraInfo, &m_theoraComment, &m_setup, &packet) <= 0) {
            return "the clip's video headers are damaged";
        }
        ++m_videoHeaders;
    }
    while (m_hasAudio && m_audioHeaders < kHeaderPackets) {
        const int result = ogg_stream_packetout(&m_audio, &packet);
        if (result == 0) break;
        // A clip whose sound cannot be read still plays its pictures.
        if (result < 0 || vorbis_synthesis_headerin(&m_vorbisInfo, &m_vorbisComment, &packet) != 0) {
            DropAudio();
            break;
        }
        ++m_audioHeaders;
    }
    return {};
}

void ClipDecoder::FeedPage(ogg_page& page, bool withAudio) {
    // A page is offered to both streams, and ogg_stream_pagein refuses one with another stream's
    // serial number, so it lands only where it belongs.
    ogg_stream_pagein(&m_video, &page);
    if (withAudio && m_hasAudio) ogg_stream_pagein(&m_audio, &page);
}

std::string ClipDecoder::CheckPicture() const {
    const th_info& info = m_theoraInfo;
    if (info.pic_width == 0 || info.pic_height == 0 || info.pic_width > kMaxPictureSide ||
        info.pic_height > kMaxPictureSide || info.frame_width > kMaxFrameSide || info.frame_height > kMaxFrameSide) {
        return "the clip's picture size is out of range";
    }
    if (info.fps_numerator == 0 || info.fps_denominator == 0) return "the clip has no frame rate";
    return {};
}

void ClipDecoder::StartAudio() {
    if (!m_hasAudio) return;
    if (m_vorbisInfo.channels < 1 || m_vorbisInfo.rate < 1 || m_vorbisInfo.rate > kMaxAudioRate ||
        vorbis_synthesis_init(&m_dsp, &m_vorbisInfo) != 0) {
        DropAudio();
        return;
    }
    vorbis_block_init(&m_dsp, &m_block);
    m_dspReady = true;
    m_info.audioChannels = m_vorbisInfo.channels;
    m_info.audioRate = static_cast<int>(m_vorbisInfo.rate);
}

int ClipDecoder::CountFrames() {
    const int64_t granule = m_source.LastGranule(m_video.serialno);
    if (granule < 0) return 0;
    // Every frame takes at least one byte of the file.
    const int64_t bound = std::min<int64_t>(m_source.Size(), INT_MAX);
    // The granule gives the last frame's index, counted from 0, so index 249 means 250 frames.
    return static_cast<int>(std::clamp<int64_t>(th_granule_frame(m_decoder, granule) + 1, 0, bound));
}

void ClipDecoder::DropAudio() {
    // The flags make a repeated call harmless, and the block is cleared before the state it was
    // made from.
    if (m_dspReady) {
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
        m_dspReady = false;
    }
    if (m_hasAudio) {
        ogg_stream_clear(&m_audio);
        m_hasAudio = false;
    }
    m_info.audioChannels = 0;
    m_info.audioRate = 0;
}

void ClipDecoder::Rewind() {
    m_source.Rewind();
    ogg_stream_reset(&m_video);
    if (m_hasAudio) ogg_stream_reset(&m_audio);
    if (m_dspReady) vorbis_synthesis_restart(&m_dsp);
    m_nextFrame = 0;
    m_audioPosition = 0;
    // SeekTo sets its own limit after calling this, or it would be lost.
    m_audioSkipUntil = 0;
}

bool ClipDecoder::NextVideoPacket(ogg_packet& packet, std::vector<float>* audio) {
    while (true) {
        const int result = ogg_stream_packetout(&m_video, &packet);
        // An empty packet is not taken for a header: in Theora it is a frame that repeats the last
        // one, and it has to be counted.
        if (result > 0 && !IsVideoHeader(packet)) return true;
        if (result != 0) continue;
        ogg_page page;
        if (!m_source.NextPage(page)) return false;
        FeedPage(page, audio != nullptr && m_dspReady);
        if (audio != nullptr && m_dspReady) DecodeAudio(*audio);
    }
}

void ClipDecoder::DecodeAudio(std::vector<float>& audio) {
    ogg_packet packet;
    int result;
    while ((result = ogg_stream_packetout(&m_audio, &packet)) != 0) {
        // Holes, and the header packets again after a rewind, give nothing.
        if (result < 0 || vorbis_synthesis(&m_block, &packet) != 0) continue;
        vorbis_synthesis_blockin(&m_dsp, &m_block);
        TakeSamples(packet, audio);
    }
}

void ClipDecoder::TakeSamples(const ogg_packet& packet, std::vector<float>& audio) {
    float** pcm = nullptr;
    int count;
    const int channels = m_vorbisInfo.channels;
    while ((count = vorbis_synthesis_pcmout(&m_dsp, &pcm)) > 0) {
        int64_t keep = count;
        // The last packet says where the sound ends; the rest of its block is padding.
        if (packet.e_o_s && packet.granulepos >= 0) keep = std::clamp<int64_t>(packet.granulepos - m_audioPosition, 0, count);
        // With position 1000, count 512 and a skip limit of 1200, samples 200 to 511 of the block
        // are kept; if the last packet ends at 1300, only 200 to 299 are.
        const int64_t skip = std::clamp<int64_t>(m_audioSkipUntil - m_audioPosition, 0, keep);
        for (int64_t i = skip; i < keep; ++i) {
            for (int channel = 0; channel < channels; ++channel) audio.push_back(pcm[channel][i]);
        }
        // Moves on by the whole block, skipped samples included, to stay in step with the stream.
        // Without the read call below, pcmout would offer the same samples again.
        m_audioPosition += count;
        vorbis_synthesis_read(&m_dsp, count);
    }
}

bool ClipDecoder::DecodeFrame(uint8_t* rgb, int& number, std::vector<float>& audio) {
    ogg_packet packet;
    while (NextVideoPacket(packet, &audio)) {
        // Counted before the packet is judged, so a damaged one still uses up its number and later
        // frames keep their times.
        const int64_t index = m_nextFrame++;
        const int result = th_decode_packetin(m_decoder, &packet, nullptr);
        // A damaged packet shows nothing; a dropped frame repeats the last picture, if any.
        if (result == TH_DUPFRAME ? !m_hasPicture : result != 0) continue;
        m_hasPicture = true;
        th_ycbcr_buffer planes;
        if (th_decode_ycbcr_out(m_decoder, planes) != 0) continue;
        ConvertToRgb(planes, m_theoraInfo, rgb);
        number = static_cast<int>(std::min<int64_t>(index, INT_MAX));
        return true;
    }
    return false;
}

// Counts packets without decoding pictures or sound. With keyframes at 0 and 64, frame 100 gives
// 64, and so does frame 64 itself. The streams are left past the frame, so SeekTo rewinds again.
int64_t ClipDecoder::FindKeyframe(int frame) {
    Rewind();
    int64_t keyframe = 0;
    ogg_packet packet;
    while (m_nextFrame <= frame && NextVideoPacket(packet, nullptr)) {
        if (th_packet_iskeyframe(&packet) == 1) keyframe = m_nextFrame;
        ++m_nextFrame;
    }
    return keyframe;
}

void ClipDecoder::SeekTo(int frame, std::vector<float>& audio) {
    const int64_t keyframe = frame > 0 ? FindKeyframe(frame) : 0;
    Rewind();
    // Sound is decoded from the start and dropped up to here: frame 100 at 25 fps and 48000 Hz
    // skips 192000 samples per channel.
    m_audioSkipUntil = ToWholeSamples(frame / m_info.fps * m_info.audioRate);
    // Pictures are decoded from the last keyframe on, so the frame asked for is whole.
    ogg_packet packet;
    // Stops just short of the frame, so that the next DecodeFrame returns it. Packets before the
    // keyframe are only counted.
    while (m_nextFrame < frame && NextVideoPacket(packet, &audio)) {
        if (m_nextFrame++ >= keyframe && th_decode_packetin(m_decoder, &packet, nullptr) == 0) m_hasPicture = true;
    }
}

}  // namespace video::detail
