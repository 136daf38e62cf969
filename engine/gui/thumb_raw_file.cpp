/*
 * Reads and appends fixed-size thumbnail records, finding each by multiplying its index by the
 * record size. That size follows from the width and height passed in, so a file has to be read
 * with the dimensions it was written with. ReadRecord builds on ReadHeader and on the file
 * position it leaves behind. ThumbRecordBytes lays the fields out in the order ReadHeader takes
 * them apart, so the two must change together.
 */
#include "engine/gui/thumb_raw_file.h"

#include <algorithm>
#include <limits>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"

namespace {

constexpr size_t kBytesPerPixel = 4;

// The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
uint64_t JoinTime(uint32_t low, uint32_t high) { return static_cast<uint64_t>(high) << 32 | low; }

}  // namespace

// For 64 x 64 this is 16384 pixel bytes plus 264 header bytes, 16648 in all.
size_t ThumbRecordSize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return 0;
    return static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel + kThumbHeaderBytes;
}

bool IsUsableThumbnailName(std::u16string_view name) {
    return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"\\/") == std::u16string_view::npos;
}

// A negative size is raised to 0, or the unsigned cast in GetRecordCount would turn it into a huge
// count.
int64_t CThumbRawFile::GetSize() const { return m_file.IsOpen() ? std::max<int64_t>(m_file.Size(), 0) : 0; }

int32_t CThumbRawFile::GetRecordCount(int32_t width, int32_t height) const {
    const size_t recordSize = ThumbRecordSize(width, height);
    // Guards the division below against a record size of 0.
    if (recordSize == 0) return 0;
    // Rounds down: 40000 bytes hold two 64 x 64 records, and the 6704 bytes left over are not
    // counted.
    const uint64_t records = static_cast<uint64_t>(GetSize()) / recordSize;
    return static_cast<int32_t>(std::min<uint64_t>(records, std::numeric_limits<int32_t>::max()));
}

bool CThumbRawFile::ReadAt(int64_t offset, void* bytes, size_t count) {
    return m_file.IsOpen() && m_file.Seek(offset, os::File::Origin::Begin) && m_file.Read(bytes, count) == count;
}

bool CThumbRawFile::ReadHeader(int32_t index, int32_t width, int32_t height, ThumbRecordHeader& header) {
    header = {};
    const size_t recordSize = ThumbRecordSize(width, height);
    // Bad dimensions are caught here too, since they give a count of 0.
    if (index < 0 || index >= GetRecordCount(width, height)) return false;
    uint8_t bytes[kThumbHeaderBytes];
    // Multiplied in 64 bits, so that records beyond 2 GB are still reached.
    if (!ReadAt(static_cast<int64_t>(index) * static_cast<int64_t>(recordSize), bytes, sizeof(bytes))) return false;
    CBinaryReader reader(bytes);
    uint32_t low = 0;
    uint32_t high = 0;
    reader.ReadFixedName(header.name);
    reader.ReadUInt32(low);
    reader.ReadUInt32(high);
    header.fileTime = JoinTime(low, high);
    if (IsUsableThumbnailName(header.name)) return true;
    header = {};
    return false;
}

bool CThumbRawFile::ReadRecord(int32_t index, int32_t width, int32_t height, ThumbRecordHeader& header,
                               std::vector<uint8_t>& pixels) {
    pixels.clear();
    if (!ReadHeader(index, width, height, header)) return false;
    pixels.resize(ThumbRecordSize(width, height) - kThumbHeaderBytes);
    // Reads on from where ReadHeader stopped, directly behind the header; a seek in between would
    // break this.
    if (m_file.Read(pixels.data(), pixels.size()) == pixels.size()) return true;
    header = {};
    pixels.clear();
    return false;
}

std::vector<uint8_t> ThumbRecordBytes(std::u16string_view name, uint64_t fileTime, std::span<const uint8_t> pixels) {
    char16_t field[kThumbNameUnits] = {};
    // At most 127 units are copied into the zeroed field, so the last one remains a terminator.
    std::copy_n(name.begin(), std::min(name.size(), kThumbNameUnits - 1), field);
    CBinaryWriter writer;
    writer.WriteFixedName(field);
    writer.WriteUInt32(static_cast<uint32_t>(fileTime));
    writer.WriteUInt32(static_cast<uint32_t>(fileTime >> 32));
    writer.WriteBytes(pixels.data(), pixels.size());
    return writer.Data();
}

bool CThumbRawFile::AppendRecord(std::u16string_view name, uint64_t fileTime, std::span<const uint8_t> pixels,
                                 int32_t width, int32_t height) {
    // Pixels of another size would put every later record out of step. Bad dimensions fail as
    // well, because the sum is at least 264 and never the 0 they give.
    if (!m_file.IsOpen() || pixels.size() + kThumbHeaderBytes != ThumbRecordSize(width, height)) return false;
    const std::vector<uint8_t> bytes = ThumbRecordBytes(name, fileTime, pixels);
    return m_file.Write(bytes.data(), bytes.size()) && m_file.Flush();
}
