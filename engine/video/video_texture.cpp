/*
 * Plays one clip at a time into a texture and draws it as a sprite. Initialise builds the manager,
 * the sprite and the sound factory; Open creates the clip and asks for a texture of its size;
 * after Play, Update copies each ready frame into that texture for Draw. Clips come from the
 * manager alone, so a non-null m_clip implies a manager. With no clip, sizes read 0 and drawing
 * does nothing.
 */
#include "engine/video/video_texture.h"

#include <algorithm>
#include <exception>
#include <string>
#include <system_error>

#include "basics/frame_time.h"
#include "basics/text_conversion.h"
#include "engine/graphics/asset_path.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "engine/video/video_audio_output_factory.h"
#include "platform/os/text_cut.h"
#include "platform/video/manager.h"

namespace {

constexpr int32_t kVideoLayer = 1;
constexpr char16_t kTextureName[] = u"__VidLibTex";
constexpr int32_t kTextureBits = 24;

}  // namespace

CVideoTexture::~CVideoTexture() { Shutdown(); }

// A second call keeps the manager, sprite and factory it finds and only resets the placement and
// playback state. Without a manager no sound factory is made, and Open returns at once.
void CVideoTexture::Initialise() {
    if (m_manager == nullptr) {
        try {
            m_manager = new video::Manager(1);
        } catch (const std::system_error&) {
            // No worker thread: the game goes on without videos.
        }
    }
    if (m_frame == nullptr) m_frame = new CSpriteFrame;
    if (m_manager != nullptr && m_audioFactory == nullptr) {
        m_audioFactory = new CVideoAudioOutputFactory;
        m_manager->SetAudioInterfaceFactory(m_audioFactory);
    }
    Position = CVector3(0.0f, 0.0f, 0.99f);
    Scale = CVector2(1.0f, 1.0f);
    Rotation = 0.0f;
    m_playing = 0;
    m_looping = 0;
    m_frameNumber = 0;
    m_fileName[0] = u'\0';
}

void CVideoTexture::Open(const char16_t* name, bool fullPath) {
    if (m_manager == nullptr) return;
    os::CopyCutUtf16(m_fileName, name);
    std::u16string path = fullPath ? std::u16string(m_fileName) : FindAssetPath(u"videos", m_fileName);
    char narrowPath[kVideoFileNameCapacity];
    WideToNarrow(path.c_str(), narrowPath, sizeof(narrowPath));
    // The old clip goes before the new one is tried, so a failed open leaves no clip, and Update
    // and Draw then do nothing.
    DestroyClip();
    try {
        m_clip = m_manager->CreateClip(narrowPath);
    } catch (const std::exception&) {
        m_playing = 0;
        return;
    }
    CreateTexture();
    if (m_frame != nullptr) {
        m_frame->SetTexture(m_videoTexture);
        m_frame->SetSourceRect(0, m_clip->GetWidth(), 0, m_clip->GetHeight());
        m_frame->SetLayer(kVideoLayer);
    }
    m_playing = 0;
}

void CVideoTexture::CreateTexture() {
    if (g_pTextureManager == nullptr) return;
    // The texture name is the same for every clip, so the previous texture is given up before that
    // name is requested again.
    if (m_videoTexture != nullptr) g_pTextureManager->ReleaseTexture(m_videoTexture);
    m_videoTexture =
        g_pTextureManager->CreateTexture(kTextureName, m_clip->GetWidth(), m_clip->GetHeight(), false, kTextureBits);
}

void CVideoTexture::Play() { m_playing = 1; }

// Looping can be switched on only while a clip is open, so the call must follow the first Open; a
// later Open leaves the flag as it is.
void CVideoTexture::SetLooping(bool looping) { m_looping = m_clip != nullptr && looping ? 1 : 0; }

void CVideoTexture::Restart() {
    if (m_clip != nullptr) m_clip->Restart();
}

void CVideoTexture::SeekToFrame(int32_t frame) {
    // In a clip of 100 frames, -5 becomes 0 and 250 becomes 100.
    if (m_clip != nullptr) m_clip->SeekToFrame(std::clamp(frame, 0, m_clip->GetFrameCount()));
}

int32_t CVideoTexture::GetWidth() const { return m_clip != nullptr ? m_clip->GetWidth() : 0; }

int32_t CVideoTexture::GetHeight() const { return m_clip != nullptr ? m_clip->GetHeight() : 0; }

int32_t CVideoTexture::GetFrameCount() const { return m_clip != nullptr ? m_clip->GetFrameCount() : 0; }

bool CVideoTexture::IsFrameReady() const {
    if (m_playing == 0 || m_clip == nullptr) return false;
    // The frame is looked at but not popped. Update pops a ready frame, so a caller who wants to
    // know whether it will show one must ask first.
    const video::Frame* frame = m_clip->GetNextFrame();
    return frame != nullptr && frame->IsReady();
}

bool CVideoTexture::IsFinished() const { return m_clip == nullptr || m_clip->IsDone(); }

void CVideoTexture::Update() {
    if (m_clip == nullptr || m_playing == 0) return;
    if (const video::Frame* frame = m_clip->GetNextFrame(); frame != nullptr && frame->IsReady()) {
        m_frameNumber = frame->GetFrameNumber();
        CopyFrame(*frame);
        // Popped only after CopyFrame has read the frame's buffer.
        m_clip->PopFrame();
    }
    if (IsFinished() && m_looping != 0) m_clip->Restart();
    m_manager->Update(GetFrameTime());
}

void CVideoTexture::CopyFrame(const video::Frame& frame) {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    if (m_videoTexture == nullptr || !m_videoTexture->Lock(bits, pitch)) return;
    // The texture may be smaller than the frame when another record already had its name.
    const int width = std::min(frame.GetWidth(), static_cast<int>(m_videoTexture->GetWidth()));
    const int height = std::min(frame.GetHeight(), static_cast<int>(m_videoTexture->GetHeight()));
    for (int y = 0; y < height; ++y) {
        // Source rows are packed at 3 bytes a pixel, so row 2 of a 640-wide frame starts at byte
        // 3840, while target rows lie pitch bytes apart. The first and third bytes change places:
        // 10, 20, 30 is stored as 30, 20, 10, 255.
        const uint8_t* source = frame.GetBuffer() + static_cast<size_t>(y) * frame.GetWidth() * 3;
        uint8_t* target = bits + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x, source += 3, target += 4) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = 255;
        }
    }
    m_videoTexture->Unlock();
}

// Does not test m_playing, so an open clip is drawn with whatever the texture last received.
void CVideoTexture::Draw() {
    if (m_clip == nullptr || m_frame == nullptr) return;
    m_frame->SetLayer(kVideoLayer);
    m_frame->SetPosition(Position.x, Position.y, Position.z, kSpriteSpaceScreen);
    m_frame->SetRotation(Rotation);
    m_frame->SetScale(Scale.x, Scale.y);
    m_frame->Render(false);
}

void CVideoTexture::DestroyClip() {
    if (m_manager != nullptr && m_clip != nullptr) m_manager->DestroyClip(m_clip);
    m_clip = nullptr;
}

// Leaves the texture, the sprite and the looping flag in place for the next Open.
void CVideoTexture::Close() {
    if (m_manager == nullptr || m_clip == nullptr) return;
    DestroyClip();
    m_playing = 0;
    m_frameNumber = 0;
    m_fileName[0] = u'\0';
}

// Each pointer is set to null once given up, so the destructor can run this again after an
// explicit call.
void CVideoTexture::Shutdown() {
    if (m_videoTexture != nullptr && g_pTextureManager != nullptr) g_pTextureManager->ReleaseTexture(m_videoTexture);
    m_videoTexture = nullptr;
    delete m_frame;
    m_frame = nullptr;
    // The clips' sound outputs give their OpenAL sources and buffers back as they go, so the
    // manager goes before the factory closes the device.
    delete m_manager;
    m_manager = nullptr;
    // The clip went with its manager, so the pointer is only dropped.
    m_clip = nullptr;
    delete m_audioFactory;
    m_audioFactory = nullptr;
    m_playing = 0;
    m_fileName[0] = u'\0';
}
