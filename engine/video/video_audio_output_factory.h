#pragma once
// Makes the sound output of every video clip with sound, and owns the one OpenAL device and
// context they play through (g_pVideoAudioDevice and g_pVideoAudioContext).
#include "platform/video/audio_interface.h"

class CVideoAudioOutputFactory : public video::AudioInterfaceFactory {
public:
    // Opens the default device and makes a context of it current; on any error both
    // globals stay null.
    CVideoAudioOutputFactory();
    // Closes what the constructor opened.
    ~CVideoAudioOutputFactory() override;
    CVideoAudioOutputFactory(const CVideoAudioOutputFactory&) = delete;
    CVideoAudioOutputFactory& operator=(const CVideoAudioOutputFactory&) = delete;

    // A new CVideoAudioOutput.
    video::AudioInterface* CreateInstance(video::Clip* clip, int channels, int rate) override;
};
