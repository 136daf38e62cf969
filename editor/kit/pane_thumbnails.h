#pragma once
// Thumbnails shown in a pane's image: the picture that the thumbnail caches or the sprite
// maker give is copied into the image, then deleted and its texture given back. Each does
// nothing for a null image; a thumbnail that is not found leaves the image as it was.
#include <cstdint>

class CDXImage;

// Type 0 textures, 1 models, 5 videos.
void ShowFileThumbnail(CDXImage* image, int32_t type, const char16_t* fileName);
// The first frame of the sprite, 64 x 64.
void ShowSpriteThumbnail(CDXImage* image, int32_t group, int32_t spriteId);
// The image lets its picture go.
void EmptyImage(CDXImage* image);
