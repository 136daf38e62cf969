/*
 * Builds the texture names that tell thumbnail sources apart by their prefix, and cuts a path down
 * to its last part.
 */
#include "engine/gui/thumbnail_names.h"

#include "platform/os/text.h"

std::u16string TextureThumbnailName(int32_t number) { return os::FormatWide(u"ThumbM2%d", number); }

std::u16string ModelThumbnailName(int32_t number) { return os::FormatWide(u"ThumbM3%d", number); }

std::u16string SpriteThumbnailName(int32_t spriteId, int32_t group) {
    return os::FormatWide(u"ThumbM4%dB%d", spriteId, group);
}

std::u16string CachedThumbnailName(int32_t type, int32_t tag, int32_t index) {
    return os::FormatWide(u"Thumb_M5_%d_%d_%d", type, tag, index);
}

std::u16string_view RecordNameOf(std::u16string_view fileName) {
    // The last separator of either kind counts: a/b\c.dds gives c.dds. The result still points
    // into the caller's text.
    const size_t separator = fileName.find_last_of(u"\\/");
    return separator == std::u16string_view::npos ? fileName : fileName.substr(separator + 1);
}
