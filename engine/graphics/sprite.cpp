/*
 * Runs a clock over a list of frames and draws the frame the clock has reached. Animate advances
 * m_animationTime, CurrentFrame turns that time into a frame, and Render writes the sprite's
 * place, scale and rotation into the frame before drawing it. The play list and the durations are
 * matched by index and grow together in AddFrame. The owned frames are also in the play list, and
 * being listed as owned decides what ClearFrames deletes. Other frames belong to someone else and
 * must stay alive as long as they are in the play list.
 */
#include "engine/graphics/sprite.h"

#include <algorithm>
#include <cmath>

#include "basics/frame_time.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_library.h"

namespace {

// Keeps the low 16 bits as a signed value: 70000 becomes 4464 and 40000 becomes -25536.
int32_t Cut16(int32_t value) { return static_cast<int16_t>(value); }

}  // namespace

bool CSprite::AddFrame(CSpriteFrame* frame, float duration) {
    if (frame == nullptr) return false;
    m_playList.push_back(frame);
    // The setters reach only frames already in the list, so a newcomer is given the current values
    // here.
    frame->SetLayer(m_layer);
    frame->SetPackedColour(m_colour);
    frame->SetRotation(m_rotation);
    frame->SetScale(m_scaleX, m_scaleY);
    m_durations.push_back(duration);
    ++m_frameCount;
    RecomputeTotalDuration();
    return true;
}

void CSprite::AddFrame(const SpriteFrameRecord& record, CTexture* texture, CTexture* maskTexture) {
    auto* frame = new CSpriteFrame;
    frame->SetTexture(texture);
    // The far edges are summed first and then cut: x 100 with width 50 gives 100 to 150.
    frame->SetSourceRect(Cut16(record.x), Cut16(record.x + record.width), Cut16(record.y),
                         Cut16(record.y + record.height));
    frame->SetMaskTexture(maskTexture);
    frame->SetMaskRect(Cut16(record.maskX), Cut16(record.maskX + record.maskWidth), Cut16(record.maskY),
                       Cut16(record.maskY + record.maskHeight));
    AddFrame(frame, record.duration);
    // AddFrame above does not take ownership; this entry is what gets the frame deleted later.
    m_ownedFrames.push_back(frame);
}

void CSprite::RecomputeTotalDuration() {
    m_totalDuration = 0.0f;
    for (float duration : m_durations) m_totalDuration += duration;
}

void CSprite::Animate() {
    if (!m_playing) return;
    m_animationTime += GetFrameTime();
    // Subtracting the cycle instead of setting 0 keeps the remainder, so the rhythm does not
    // drift: in a 1.0 second cycle, 1.05 goes on at 0.05.
    if (m_looping && m_animationTime > m_totalDuration) m_animationTime -= m_totalDuration;
}

void CSprite::Play() {
    m_playing = true;
    m_animationTime = 0.0f;
}

void CSprite::SetCurrentFrame(int32_t n) {
    if (n >= static_cast<int32_t>(m_durations.size())) return;
    float start = 0.0f;
    // With durations 0.5, 0.25 and 1.0, frame 2 starts at 0.75. A negative n skips the loop and
    // gives time 0.
    for (int32_t i = 0; i < n; ++i) start += m_durations[static_cast<size_t>(i)];
    m_animationTime = start;
}

int32_t CSprite::GetCurrentFrameIndex() const {
    const auto count = static_cast<int32_t>(std::min<size_t>(m_durations.size(), m_playList.size()));
    // One frame or none needs no look at the times (most sprites have one).
    if (count <= 1) return count - 1;
    // Walks the running end times. With durations 0.5, 0.25 and 1.0 the ends are 0.5, 0.75 and
    // 1.75, so time 0.6 gives index 1, and time 5 passes them all and gives 2.
    float end = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        end += m_durations[static_cast<size_t>(i)];
        if (end >= m_animationTime) return i;
    }
    return count - 1;
}

CSpriteFrame* CSprite::GetFrame(int32_t n) const {
    if (n < 1 || n > static_cast<int32_t>(m_ownedFrames.size())) return nullptr;
    return m_ownedFrames[static_cast<size_t>(n - 1)];
}

CSpriteFrame* CSprite::GetAnimationFrame(int32_t n) const {
    if (n < 1 || n > static_cast<int32_t>(m_playList.size())) return nullptr;
    return m_playList[static_cast<size_t>(n - 1)];
}

CSpriteFrame* CSprite::CurrentFrame() const {
    // The play list and the durations grow and empty together; one frame or none needs no times.
    if (m_playList.size() <= 1) return m_playList.empty() ? nullptr : m_playList.front();
    // The index counts from 0 and GetAnimationFrame from 1, hence the added one.
    return GetAnimationFrame(GetCurrentFrameIndex() + 1);
}

void CSprite::SetRotation(float rotation) {
    m_rotation = rotation;
    for (CSpriteFrame* frame : m_playList) frame->SetRotation(rotation);
}

void CSprite::SetLayer(int32_t layer) {
    m_layer = layer;
    for (CSpriteFrame* frame : m_playList) frame->SetLayer(layer);
}

void CSprite::SetColour(float r, float g, float b, float a) {
    m_colour = PackSpriteColour(r, g, b, a);
    for (CSpriteFrame* frame : m_playList) frame->SetPackedColour(m_colour);
}

// The sprite has no field for this flag, nor for the scale pivot below, so frames added later do
// not receive it; set both after the frames are in.
void CSprite::SetBillboard(bool billboard) {
    for (CSpriteFrame* frame : m_playList) frame->SetBillboard(billboard);
}

void CSprite::SetScalePivot(int32_t pivot) {
    for (CSpriteFrame* frame : m_playList) frame->SetScalePivot(pivot);
}

// Only stored here; Render applies a flip by negating the scale.
void CSprite::SetFlip(bool flipX, bool flipY) {
    m_flipX = flipX;
    m_flipY = flipY;
}

void CSprite::SetLibrary(int32_t group, int32_t spriteId) {
    m_libraryGroup = group;
    m_spriteId = spriteId;
}

int32_t CSprite::GetFrameWidth() const {
    const CSpriteFrame* frame = GetAnimationFrame(1);
    return frame ? gfx::RectWidth(frame->GetSourceRect()) : 0;
}

int32_t CSprite::GetFrameHeight() const {
    const CSpriteFrame* frame = GetAnimationFrame(1);
    return frame ? gfx::RectHeight(frame->GetSourceRect()) : 0;
}

// Uses the first frame, whichever one is showing. A 30 x 40 frame at scale 2 measures 60 x 80, its
// diagonal is 100 and the radius 50. Squaring makes the sign of the scale irrelevant.
float CSprite::GetRadius() const {
    if (GetAnimationFrame(1) == nullptr) return 0.0f;
    const float width = static_cast<float>(GetFrameWidth()) * m_scaleX;
    const float height = static_cast<float>(GetFrameHeight()) * m_scaleY;
    return 0.5f * std::sqrt(width * width + height * height);
}

bool CSprite::Render() {
    CSpriteFrame* frame = CurrentFrame();
    if (frame == nullptr) return false;
    // SetPosition and SetScale store their values in the sprite alone, and a frame that is not
    // owned may also be in another sprite's play list, so these values are written before each
    // draw.
    frame->SetPosition(m_x, m_y, m_z, m_space);
    frame->SetScale(m_flipX ? -m_scaleX : m_scaleX, m_flipY ? -m_scaleY : m_scaleY);
    frame->SetRotation(m_rotation);
    return frame->Render(false);
}

void CSprite::PrefetchPlayList() const {
    if (!m_playList.empty()) __builtin_prefetch(m_playList.data());
}

void CSprite::PrefetchFirstFrame() const {
    if (m_playList.empty()) return;
    const auto* frame = reinterpret_cast<const char*>(m_playList.front());
    // One request per 64 bytes, the usual cache line size, covers the whole frame object.
    for (size_t at = 0; at < sizeof(CSpriteFrame); at += 64) __builtin_prefetch(frame + at);
}

std::optional<SpriteBatchKey> CSprite::GetDrawBatch() const {
    const CSpriteFrame* frame = CurrentFrame();
    if (frame == nullptr) return std::nullopt;
    // The space comes from the sprite because the frame learns it only when it is drawn; the layer
    // is read from the frame, which is where the draw finds it.
    return SpriteBatchKey{frame->GetLayer(), m_space};
}

bool CSprite::RenderSubRect(int32_t width, int32_t height) {
    CSpriteFrame* frame = CurrentFrame();
    if (frame == nullptr) return false;
    frame->SetPosition(m_x, m_y, m_z, m_space);
    frame->SetScale(m_scaleX, m_scaleY);
    // The full rectangle is kept and put back after the draw; otherwise the next call would cut
    // from the already reduced one. For a frame from 64 to 192, width 50 shows 64 to 114, and
    // width 200 stops at 192.
    const gfx::Rect whole = frame->GetSourceRect();
    frame->SetSourceRect(whole.left, std::min(whole.right, whole.left + width), whole.top,
                         std::min(whole.bottom, whole.top + height));
    const bool drawn = frame->Render(false);
    frame->SetSourceRect(whole.left, whole.right, whole.top, whole.bottom);
    return drawn;
}

bool CSprite::CopyFrom(const CSprite* source) {
    if (source == nullptr) return false;
    // Must come before ClearFrames, which would delete the very frames to be copied.
    if (source == this) return true;
    ClearFrames();
    // The values are copied before any frame is added, because AddFrame stamps layer, colour,
    // rotation and scale on each frame. It also rebuilds the frame count and total duration, which
    // are therefore not copied.
    m_x = source->m_x;
    m_y = source->m_y;
    m_z = source->m_z;
    m_rotation = source->m_rotation;
    m_scaleX = source->m_scaleX;
    m_scaleY = source->m_scaleY;
    m_layer = source->m_layer;
    m_space = source->m_space;
    m_colour = source->m_colour;
    m_animationTime = source->m_animationTime;
    m_playing = source->m_playing;
    m_looping = source->m_looping;
    m_ownerValue = source->m_ownerValue;
    m_libraryGroup = source->m_libraryGroup;
    m_spriteId = source->m_spriteId;
    m_flipX = source->m_flipX;
    m_flipY = source->m_flipY;
    for (size_t i = 0; i < source->m_ownedFrames.size(); ++i) {
        auto* copy = new CSpriteFrame;
        copy->CopySharing(*source->m_ownedFrames[i]);
        AddFrame(copy, i < source->m_durations.size() ? source->m_durations[i] : 0.0f);
        m_ownedFrames.push_back(copy);
    }
    for (size_t i = 0; i < source->m_playList.size(); ++i) {
        CSpriteFrame* frame = source->m_playList[i];
        // Owned frames have already come over as copies. Taking their pointers too would leave
        // this sprite with dangling frames once the source deletes its own.
        if (std::find(source->m_ownedFrames.begin(), source->m_ownedFrames.end(), frame) != source->m_ownedFrames.end()) {
            continue;
        }
        AddFrame(frame, i < source->m_durations.size() ? source->m_durations[i] : 0.0f);
    }
    if (const CSpriteFrame* first = source->GetAnimationFrame(1)) SetBillboard(first->IsBillboard());
    return true;
}

void CSprite::ClearFrames() {
    // Only owned frames are deleted, but the play list points to them as well, so both lists must
    // be emptied together. The animation time and the playing flag stay as they are.
    for (CSpriteFrame* frame : m_ownedFrames) delete frame;
    m_ownedFrames.clear();
    m_playList.clear();
    m_durations.clear();
    m_frameCount = 0;
    m_totalDuration = 0.0f;
}
