#pragma once
// "thumb.raw", the cache of an asset folder's thumbnails: fixed-size records with no header and
// no trailer, one per asset file: its name (128 UTF-16 units, terminated, zero-padded), the
// file's last-write time (a FILETIME) and width x height pixels of four bytes (blue, green,
// red, alpha), top row first. The record count is the file size over the record size, so a
// partial record at the end is passed over.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/os/file.h"

constexpr int32_t kThumbnailSize = 64;
constexpr size_t kThumbNameUnits = 128;
constexpr size_t kThumbHeaderBytes = kThumbNameUnits * 2 + 8;

// 0 for a size that makes no picture.
size_t ThumbRecordSize(int32_t width, int32_t height);

struct ThumbRecordHeader {
    char16_t name[kThumbNameUnits] = {};
    uint64_t fileTime = 0;
};

// Whether a name read back can stand for a file of the asset folder, and so be joined to it: not
// empty, no separator, not "." or "..".
bool IsUsableThumbnailName(std::u16string_view name);

class CThumbRawFile {
public:
    // Read opens an existing cache; Append creates it or writes at its end; Write empties it.
    bool Open(std::u16string_view path, os::File::Mode mode) { return m_file.Open(path, mode); }
    bool IsOpen() const { return m_file.IsOpen(); }
    void Close() { m_file.Close(); }

    // 0 when the file is not open.
    int64_t GetSize() const;
    // Whole records of width x height pixels.
    int32_t GetRecordCount(int32_t width, int32_t height) const;

    // The name (its last unit forced to a terminator) and time of record index. False, with the
    // header emptied, when the record cannot be reached or read whole or its name is not usable.
    bool ReadHeader(int32_t index, int32_t width, int32_t height, ThumbRecordHeader& header);
    // The header and width x height x 4 pixel bytes; false, with both emptied, as ReadHeader and
    // when the pixels run short.
    bool ReadRecord(int32_t index, int32_t width, int32_t height, ThumbRecordHeader& header,
                    std::vector<uint8_t>& pixels);
    // At the end of a file opened to append: the name cut to 127 characters. False when the
    // pixels are not one picture's (width x height x 4 bytes) or a byte is not written.
    bool AppendRecord(std::u16string_view name, uint64_t fileTime, std::span<const uint8_t> pixels, int32_t width,
                      int32_t height);

private:
    bool ReadAt(int64_t offset, void* bytes, size_t count);

    os::File m_file;
};

// One record's bytes as AppendRecord writes them.
std::vector<uint8_t> ThumbRecordBytes(std::u16string_view name, uint64_t fileTime, std::span<const uint8_t> pixels);
