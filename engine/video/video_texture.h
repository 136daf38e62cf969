#pragma once
// The game's one video player: an Ogg Theora clip decoded by the video kit, copied frame by
// frame into a texture of the texture manager and drawn through a sprite frame, with its
// sound through CVideoAudioOutput. Every operation does nothing, or answers 0 or false,
// while the player lacks what it needs.
#include <cstdint>

#include "basics/vector2.h"
#include "basics/vector3.h"

class CSpriteFrame;
class CTexture;
class CVideoAudioOutputFactory;
namespace video {
class Clip;
class Frame;
class Manager;
}  // namespace video

constexpr int kVideoFileNameCapacity = 260;

class CVideoTexture {
public:
    CVideoTexture() = default;
    ~CVideoTexture();
    CVideoTexture(const CVideoTexture&) = delete;
    CVideoTexture& operator=(const CVideoTexture&) = delete;

    // Makes, once, the kit's manager with one worker thread, the frame and the sound
    // outputs' factory; then puts the placement, the flags, the frame number and the file
    // name back to their start values (an open clip stays open).
    void Initialise();
    // From "<folder>\videos\<name>" of the asset folders, or from name as a path. The name
    // is kept (259 characters at most) even when the clip cannot be opened, which leaves no
    // clip. A clip that opens gets a new texture and does not play until Play.
    void Open(const char16_t* name, bool fullPath);
    // There is no pause: playing ends with Close or a failed Open.
    void Play();
    // Only with a clip open; false otherwise.
    void SetLooping(bool looping);
    void Restart();
    // Clamped to 0 .. the frame count.
    void SeekToFrame(int32_t frame);
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    int32_t GetFrameCount() const;
    // Playing, and the clip's next frame has been decoded and is due.
    bool IsFrameReady() const;
    // True without a clip.
    bool IsFinished() const;
    // Once a frame: the due frame into the texture, a restart when finished and looping,
    // then the kit's clocks and sound moved on by the frame time.
    void Update();
    // In the sprite pass of layer 1 in screen space, which the caller opens.
    void Draw();
    // The texture stays until the next open or the shutdown.
    void Close();
    void Shutdown();

    // The name given to the last Open.
    const char16_t* GetFileName() const { return m_fileName; }
    bool IsPlaying() const { return m_playing != 0; }
    bool IsLooping() const { return m_looping != 0; }
    // Of the last frame copied into the texture.
    int32_t GetFrameNumber() const { return m_frameNumber; }
    CTexture* GetTexture() const { return m_videoTexture; }
    CSpriteFrame* GetFrame() const { return m_frame; }
    video::Clip* GetClip() const { return m_clip; }

    // Written by the callers before they draw: screen position and depth, scale, angle.
    CVector3 Position{0.0f, 0.0f, 0.99f};
    CVector2 Scale{1.0f, 1.0f};
    float Rotation = 0.0f;

private:
    void DestroyClip();
    void CreateTexture();
    // Row by row within the texture's size, as blue, green, red, 255.
    void CopyFrame(const video::Frame& frame);

    video::Manager* m_manager = nullptr;
    video::Clip* m_clip = nullptr;
    CVideoAudioOutputFactory* m_audioFactory = nullptr;
    uint8_t m_playing = 0;
    uint8_t m_looping = 0;
    CTexture* m_videoTexture = nullptr;
    CSpriteFrame* m_frame = nullptr;
    int32_t m_frameNumber = 0;
    char16_t m_fileName[kVideoFileNameCapacity] = {};
};
