#pragma once
// The decoding of one clip file: the first Theora stream and the first Vorbis stream of an
// Ogg file, read page by page. Used by one thread at a time.
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/ogg_source.h"

namespace video::detail {

struct ClipInfo {
    int width = 0;
    int height = 0;
    double fps = 0.0;
    int frameCount = 0;
    // 0 without sound.
    int audioChannels = 0;
    int audioRate = 0;
};

class ClipDecoder {
public:
    // Reads the headers; throws ClipError when the file cannot be played.
    static std::unique_ptr<ClipDecoder> Open(const std::string& path);
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    const ClipInfo& Info() const { return m_info; }
    // Leaves the sound stream undecoded from now on.
    void DropAudio();

    // The next picture into rgb (width x height x 3 bytes) with its number; false at the end
    // of the video stream. The sound decoded on the way is appended to audio.
    bool DecodeFrame(uint8_t* rgb, int& number, std::vector<float>& audio);
    // Makes frame the next one decoded (the end when the clip has fewer); sound from the
    // frame's time on is appended to audio.
    void SeekTo(int frame, std::vector<float>& audio);

private:
    explicit ClipDecoder(const std::string& path);
    // Empty on success, else why the clip cannot be played.
    std::string Start();
    std::string ReadHeaders();
    void StartStream(ogg_page& page);
    std::string TakeHeaderPackets();
    void FeedPage(ogg_page& page, bool withAudio);
    std::string CheckPicture() const;
    void StartAudio();
    int CountFrames();

    void Rewind();
    // The next video data packet; the sound pages met on the way are decoded when audio is given.
    bool NextVideoPacket(ogg_packet& packet, std::vector<float>* audio);
    void DecodeAudio(std::vector<float>& audio);
    void TakeSamples(const ogg_packet& packet, std::vector<float>& audio);
    int64_t FindKeyframe(int frame);

    OggSource m_source;
    ClipInfo m_info;

    ogg_stream_state m_video{};
    bool m_hasVideo = false;
    int m_videoHeaders = 0;
    th_info m_theoraInfo{};
    th_comment m_theoraComment{};
    th_setup_info* m_setup = nullptr;
    th_dec_ctx* m_decoder = nullptr;
    bool m_hasPicture = false;
    // The number of the next video data packet.
    int64_t m_nextFrame = 0;

    ogg_stream_state m_audio{};
    bool m_hasAudio = false;
    int m_audioHeaders = 0;
    vorbis_info m_vorbisInfo{};
    vorbis_comment m_vorbisComment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    bool m_dspReady = false;
    // Sample frames decoded since the start, and the first one to hand out.
    int64_t m_audioPosition = 0;
    int64_t m_audioSkipUntil = 0;
};

}  // namespace video::detail
