#pragma once
// What a sprite sheet holds once loaded: its textures, its mask textures and the frame
// records that cut rectangles out of them and number them into sprites.
#include <cstdint>
#include <deque>

class CTexture;

// Flag bits of a frame record; read from the record of a sprite's first frame.
constexpr uint8_t kSpriteFlagLooping = 0x2;
constexpr uint8_t kSpriteFlagFlipX = 0x4;
constexpr uint8_t kSpriteFlagFlipY = 0x8;

// A texture index of -1 ends a sprite's frames.
constexpr int32_t kSpriteNoTexture = -1;

struct SpriteFrameRecord {
    int32_t recordNumber = 0;
    int32_t spriteId = 0;
    int32_t textureIndex = 0;
    int32_t maskIndex = 0;
    int32_t frameNumber = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t maskX = 0;
    int32_t maskY = 0;
    int32_t maskWidth = 0;
    int32_t maskHeight = 0;
    float duration = 0.0f;
    uint8_t flags = 0;
};

// Textures loaded for the group hold one reference each, given back when it is unloaded;
// a texture that failed to load is a null entry.
struct CSpriteLibraryGroup {
    std::deque<CTexture*> textures;
    std::deque<CTexture*> maskTextures;
    std::deque<SpriteFrameRecord> records;
};

constexpr int32_t kSpriteLibraryGroupCount = 3;
