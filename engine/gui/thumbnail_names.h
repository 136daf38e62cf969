#pragma once
// The texture names that say where a thumbnail came from, and the name a record keeps of its file.
#include <cstdint>
#include <string>
#include <string_view>

std::u16string TextureThumbnailName(int32_t number);
std::u16string ModelThumbnailName(int32_t number);
std::u16string SpriteThumbnailName(int32_t spriteId, int32_t group);
// A picture read back from a cache: its asset type, the caller's tag and the record's index.
std::u16string CachedThumbnailName(int32_t type, int32_t tag, int32_t index);
// The file name without its folders.
std::u16string_view RecordNameOf(std::u16string_view fileName);
