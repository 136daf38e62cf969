#pragma once
// The makers of thumbnails: each draws one picture of width x height into a render target and
// hands it back as a new sprite frame showing a new texture, both the caller's (the frame to
// delete, the texture to give back to the texture manager). Given a record target, the texture,
// model and video makers also append the picture's record to that cache; the sprite maker never
// does. A source that does not load still gives its picture: the cleared target.
#include <cstdint>

#include "engine/gui/thumbnail_canvas.h"

class CSpriteFrame;
class CTexture;

// The texture named fileName from the asset folders, shrunk to fit (never enlarged) into the
// top-left corner over transparent black. Texture "ThumbM2<number>".
bool MakeTextureThumbnail(int32_t number, const char16_t* fileName, int32_t width, int32_t height,
                          CSpriteFrame*& frame, CTexture*& texture, const ThumbnailRecordTarget* record);
// The model named fileName, lit and seen from above one front corner over dark grey. Texture
// "ThumbM3<number>".
bool MakeModelThumbnail(int32_t number, const char16_t* fileName, int32_t width, int32_t height,
                        CSpriteFrame*& frame, CTexture*& texture, const ThumbnailRecordTarget* record);
// The frame half-way through the video named fileName, as the one video player places it.
// Texture "ThumbM2<number>".
bool MakeVideoThumbnail(int32_t number, const char16_t* fileName, int32_t width, int32_t height,
                        CSpriteFrame*& frame, CTexture*& texture, const ThumbnailRecordTarget* record);
// The first frame of a sprite of the sprite library's group, shrunk to fit as a texture is.
// Texture "ThumbM4<sprite id>B<group>". False when the group has no such frame or its texture.
bool MakeSpriteThumbnail(int32_t group, int32_t spriteId, int32_t width, int32_t height, CSpriteFrame*& frame,
                         CTexture*& texture);
