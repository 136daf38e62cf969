/*
 * Opens and closes the OpenAL device and context that video sound plays through, and builds the
 * output for a clip. Each step runs only if the one before succeeded, and the constructor writes
 * the globals last, so CVideoAudioOutput finds either a context that was made current or null.
 * Outputs make OpenAL calls as they are destroyed, so they have to go before the factory.
 */
#include "engine/video/video_audio_output_factory.h"

#include <AL/alc.h>

#include "engine/video/video_audio_output.h"
#include "engine/video/video_globals.h"
#include "platform/audio/audio_log.h"

namespace {

void CloseVideoAudio(ALCdevice* device, ALCcontext* context) {
    if (context != nullptr) {
        // A current context is let go before it is destroyed, and the device comes last because
        // OpenAL does not close one that still has a context.
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device != nullptr) alcCloseDevice(device);
    audio::ForwardOpenAlLog();
}

}  // namespace

CVideoAudioOutputFactory::CVideoAudioOutputFactory() {
    // The empty name is the system's default device.
    ALCdevice* device = alcOpenDevice("");
    audio::ForwardOpenAlLog();
    ALCcontext* context = nullptr;
    bool opened = device != nullptr && alcGetError(device) == ALC_NO_ERROR;
    if (opened) {
        context = alcCreateContext(device, nullptr);
        opened = context != nullptr && alcGetError(device) == ALC_NO_ERROR;
    }
    if (opened) opened = alcMakeContextCurrent(context) == ALC_TRUE && alcGetError(device) == ALC_NO_ERROR;
    if (!opened) {
        // A failed start keeps nothing open.
        CloseVideoAudio(device, context);
        device = nullptr;
        context = nullptr;
    }
    g_pVideoAudioDevice = device;
    g_pVideoAudioContext = context;
}

CVideoAudioOutputFactory::~CVideoAudioOutputFactory() {
    if (g_pVideoAudioDevice != nullptr) CloseVideoAudio(g_pVideoAudioDevice, g_pVideoAudioContext);
    g_pVideoAudioDevice = nullptr;
    g_pVideoAudioContext = nullptr;
}

video::AudioInterface* CVideoAudioOutputFactory::CreateInstance(video::Clip* clip, int channels, int rate) {
    return new CVideoAudioOutput(clip, channels, rate);
}
