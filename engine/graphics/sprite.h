#pragma once
// An animated sequence of sprite frames: a play list with a duration per frame, played by
// the game's frame time, drawn at the sprite's position, scale and rotation.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/graphics/sprite_batch_key.h"

class CSpriteFrame;
class CTexture;
struct SpriteFrameRecord;

class CSprite {
public:
    CSprite() = default;
    ~CSprite() { Destroy(); }
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Plays the frame (not owned) for duration seconds after the others; it takes the
    // sprite's layer, colour, rotation and scale. False for null.
    bool AddFrame(CSpriteFrame* frame, float duration);
    // A new owned frame cut out of the textures by the record (its values cut to 16 bits),
    // played for the record's duration.
    void AddFrame(const SpriteFrameRecord& record, CTexture* texture, CTexture* maskTexture);

    // Once per frame: while playing, the game's frame time passes; a looping sprite past its
    // end goes back by one cycle. A sprite that does not loop stays on its last frame.
    void Animate();
    // Playing from time 0.
    void Play();
    void SetPlaying(bool playing) { m_playing = playing; }
    bool IsPlaying() const { return m_playing; }
    void SetLooping(bool looping) { m_looping = looping; }
    bool IsLooping() const { return m_looping; }
    void SetAnimationTime(float time) { m_animationTime = time; }
    float GetAnimationTime() const { return m_animationTime; }
    float GetTotalDuration() const { return m_totalDuration; }
    int32_t GetFrameCount() const { return m_frameCount; }
    // The time at which frame n (from 0) starts; nothing when n is not below the frame count.
    void SetCurrentFrame(int32_t n);
    // The first frame whose end is at or after the animation time; past the end the last
    // (-1 without frames).
    int32_t GetCurrentFrameIndex() const;

    // Frame n counted from 1 of the owned frames and of the play list; null outside.
    CSpriteFrame* GetFrame(int32_t n) const;
    CSpriteFrame* GetAnimationFrame(int32_t n) const;
    size_t GetOwnedFrameCount() const { return m_ownedFrames.size(); }

    void SetPosition(float x, float y, float z, int32_t space) {
        m_x = x;
        m_y = y;
        m_z = z;
        m_space = space;
    }
    void SetScale(float x, float y) {
        m_scaleX = x;
        m_scaleY = y;
    }
    // These also go to every play-list frame.
    void SetRotation(float rotation);
    void SetLayer(int32_t layer);
    // See PackSpriteColour.
    void SetColour(float r, float g, float b, float a);
    void SetBillboard(bool billboard);
    void SetScalePivot(int32_t pivot);
    void SetFlip(bool flipX, bool flipY);
    void SetOwnerValue(float value) { m_ownerValue = value; }
    void SetLibrary(int32_t group, int32_t spriteId);

    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetZ() const { return m_z; }
    int32_t GetSpace() const { return m_space; }
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    float GetRotation() const { return m_rotation; }
    int32_t GetLayer() const { return m_layer; }
    uint32_t GetColour() const { return m_colour; }
    bool GetFlipX() const { return m_flipX; }
    bool GetFlipY() const { return m_flipY; }
    float GetOwnerValue() const { return m_ownerValue; }
    int32_t GetLibraryGroup() const { return m_libraryGroup; }
    int32_t GetSpriteId() const { return m_spriteId; }

    // Of the first play-list frame's source rectangle, unscaled; 0 without frames.
    int32_t GetFrameWidth() const;
    int32_t GetFrameHeight() const;
    // Half the diagonal of that rectangle at the sprite's scale; 0 without frames.
    float GetRadius() const;

    // The current frame at the sprite's place, scale (negated along a flipped axis) and
    // rotation; false when there is no frame or it was not drawn.
    bool Render();
    // The same without rotation or flips, showing at most width x height of the frame from
    // its top-left corner.
    bool RenderSubRect(int32_t width, int32_t height);
    // The batch in which Render draws the current frame; none without a frame.
    std::optional<SpriteBatchKey> GetDrawBatch() const;
    // Ask memory for the play list, and later, once it is at hand, for the frame Render and
    // GetDrawBatch read first, so that a pass over thousands of sprites seldom waits for them.
    void PrefetchPlayList() const;
    void PrefetchFirstFrame() const;

    // Becomes a copy of source: its values, copies of its owned frames (sharing their
    // textures) and the frames it plays without owning. False for null.
    bool CopyFrom(const CSprite* source);
    // Deletes the owned frames and empties the play list.
    void ClearFrames();
    void Destroy() { ClearFrames(); }

private:
    CSpriteFrame* CurrentFrame() const;
    void RecomputeTotalDuration();

    bool m_flipX = false;
    bool m_flipY = false;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
    float m_rotation = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int32_t m_layer = 0;
    int32_t m_space = 0;
    uint32_t m_colour = 0xFFFFFFFF;
    std::vector<CSpriteFrame*> m_playList;
    std::deque<float> m_durations;
    float m_animationTime = 0.0f;
    float m_totalDuration = 0.0f;
    int32_t m_frameCount = 0;
    bool m_playing = false;
    bool m_looping = false;
    float m_ownerValue = 0.0f;
    int32_t m_libraryGroup = 0;
    int32_t m_spriteId = 0;
    std::vector<CSpriteFrame*> m_ownedFrames;
};
