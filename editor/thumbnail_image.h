#pragma once
// The thumbnails the entity editor's panes show in their images: each looked up or rendered
// into a picture of its own, copied into the image and then given back. A picture that cannot
// be had leaves the image as it was; every helper accepts a null image.
#include <cstdint>

class CDXImage;

// The image lets its picture go (its texture released, the copy deleted).
void ClearImage(CDXImage* image);
// The model thumbnail of the file name, from the asset folders' thumbnail caches.
void ShowModelThumbnail(CDXImage* image, const char16_t* fileName);
// The first frame of the sprite, rendered 64 x 64.
void ShowSpriteThumbnail(CDXImage* image, int32_t group, int32_t spriteId);
