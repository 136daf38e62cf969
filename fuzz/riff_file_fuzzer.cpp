// A WAV file of the project's audio folder, loaded by a sound source of an audio manager on
// the manual output, whole and then streamed, and each time played for a few frames, so
// that the samples (or, streamed, the file itself) are read as the voice plays them.
#include <cstdint>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/sound_source.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr int kFrames = 3;
constexpr uint32_t kFrameSamples = 441;
constexpr int32_t kFrameMilliseconds = 10;

void Play(CSoundSource* source, bool streamed) {
    const int32_t flags = (streamed ? kPlayStreamed : kPlayOneShot) | kPlayNotPositional;
    g_pAudioManager->StartVoice(g_pAudioManager->PlaySound(source, flags, 1.0f, 0));
    std::vector<float> out(kFrameSamples * 2);
    for (int i = 0; i < kFrames; ++i) {
        g_pAudioManager->GetEngine()->Render(out.data(), kFrameSamples);
        g_pAudioManager->Update(kFrameMilliseconds);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceOutputs();
    const testsupport::TempFolder& folder = fuzz::InputFolder();
    SetAssetFolders(folder.Wide(u"project").c_str(), folder.Wide(u"data").c_str(), folder.Wide(u"program").c_str());
    // Kept for the whole run; the process ends without tearing the output down.
    g_pAudioManager = new CAudioManager;
    if (!g_pAudioManager->Initialise(audio::Output::Manual)) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInputFile("project/audio/sound.wav", fuzz::Input(data, size));
    CSoundSource* source = g_pAudioManager->AllocateSoundSource();
    for (bool streamed : {false, true}) {
        if (source->LoadWav(u"sound.wav", streamed)) Play(source, streamed);
        source->Unload();
    }
    return 0;
}
