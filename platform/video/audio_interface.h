#pragma once
// The sound output of a clip, which the program implements, and the factory the manager
// asks for one whenever it opens a clip with sound.
namespace video {

class Clip;

class AudioInterface {
public:
    // channels is what the output plays, which may be fewer than the stream has.
    AudioInterface(Clip* clip, int channels, int rate) : m_rate(rate), m_channels(channels), m_clip(clip) {}
    virtual ~AudioInterface() = default;
    AudioInterface(const AudioInterface&) = delete;
    AudioInterface& operator=(const AudioInterface&) = delete;

    // count samples, every channel of the stream interleaved. Called from the manager's
    // update on its caller's thread, in the order they were decoded.
    virtual void InsertData(const float* samples, int count) = 0;

    Clip* GetClip() const { return m_clip; }
    int GetChannels() const { return m_channels; }
    int GetRate() const { return m_rate; }

protected:
    int m_rate;
    int m_channels;
    Clip* m_clip;
};

class AudioInterfaceFactory {
public:
    virtual ~AudioInterfaceFactory() = default;
    // The output of a clip whose sound stream has that many channels at that rate; the
    // clip owns it. Null leaves the clip silent.
    virtual AudioInterface* CreateInstance(Clip* clip, int channels, int rate) = 0;
};

}  // namespace video
