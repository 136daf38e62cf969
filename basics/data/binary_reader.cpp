/*
 * Moves one position through a borrowed span of bytes, checking each length against what remains
 * before touching memory. Reads that find too little end in RunOut, which moves to the end and
 * sets the short flag; the flag stays set for the reader's life. Counts and strings the header's
 * inline paths do not accept come here with the position still before the count, so it is read
 * again. Faults and messages are passed to the damage log when one is set.
 */
#include "basics/data/binary_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "basics/data/damage_log.h"
#include "basics/logging.h"
#include "platform/os/text.h"

namespace {

char16_t LittleEndian16(std::span<const uint8_t> b) { return static_cast<char16_t>(b[0] | b[1] << 8); }

// The field needs room for bytes.size() / 2 units; an odd last byte is ignored and no terminator
// is written, which is left to the callers.
void DecodeUnits(std::span<const uint8_t> bytes, char16_t* field) {
    if constexpr (std::endian::native == std::endian::little) {
        // An empty span may hold a null pointer, which memcpy must not be given even for no bytes.
        if (bytes.size() >= 2) std::memcpy(field, bytes.data(), bytes.size() / 2 * 2);
    } else {
        for (size_t i = 0; i < bytes.size() / 2; ++i) field[i] = LittleEndian16(bytes.subspan(i * 2, 2));
    }
}

}  // namespace

bool CBinaryReader::Take(size_t size, std::span<const uint8_t>& taken) {
    if (size > Remaining()) return RunOut();
    taken = m_bytes.subspan(m_position, size);
    m_position += size;
    return true;
}

bool CBinaryReader::RunOut() {
    // Noted before the position moves, so the line names the byte where the failing read began.
    // Later failures find m_short set and add nothing.
    if (m_damage && !m_short) m_damage->NoteShapeFault(m_position, "the file ends early");
    m_position = m_bytes.size();
    m_short = true;
    return false;
}

bool CBinaryReader::ReadInt32sOneByOne(int32_t* values, size_t count) {
    // With 10 bytes left and a count of 4, two values are stored, then RunOut passes over the odd
    // 2 bytes and the result is false.
    const size_t whole = std::min(count, Remaining() / 4);
    const uint8_t* b = m_bytes.data() + m_position;
    for (size_t i = 0; i < whole; ++i) values[i] = static_cast<int32_t>(LittleEndianWord(b + 4 * i));
    m_position += 4 * whole;
    return whole == count || RunOut();
}

bool CBinaryReader::Skip(size_t size) {
    std::span<const uint8_t> bytes;
    return Take(size, bytes);
}

bool CBinaryReader::ReadCountInFull(int32_t& count, size_t minRecordBytes) {
    count = 0;
    int32_t stored = 0;
    if (!ReadInt32(stored)) return false;
    // A record that begins in the bytes left is kept as far as it is read, so the count is
    // bounded by the records that can still start, not by those that fit whole: all but the
    // last of them lie whole before the last one's start. Worked out without a division,
    // which only a refused count needs.
    const size_t least = std::max<size_t>(minRecordBytes, 1);
    size_t beforeLast = 0;
    // For records of 10 bytes and a count of 3, the last begins after 20 bytes: 21 bytes left
    // accept it, 20 refuse it. The overflow test keeps a huge product from wrapping round to a
    // small one that would pass.
    if (stored == 0 || (stored > 0 && !__builtin_mul_overflow(static_cast<size_t>(stored) - 1, least, &beforeLast) &&
                        beforeLast < Remaining())) {
        count = stored;
        return true;
    }
    // Rounded up, so a record cut short still counts: 25 bytes left at 10 each give 3. A refused
    // positive count is larger than this, so the cast below fits.
    const size_t fit = (Remaining() + least - 1) / least;
    if (m_damage) {
        // The count has already been taken, so 4 bytes back is where it is stored.
        m_damage->NoteShapeFault(m_position - 4,
                                 os::FormatNarrow("a count of %d, of which the bytes left can begin %zu at most",
                                                  stored, fit));
    }
    count = stored < 0 ? 0 : static_cast<int32_t>(fit);
    ++m_refusedCounts;
    return false;
}

bool CBinaryReader::BeginRecord() {
    // Set here without RunOut, so a file that ends exactly between two records puts no line in the
    // damage log.
    if (Remaining() == 0) m_short = true;
    return !m_short;
}

bool CBinaryReader::ReadUnits(int32_t count, char16_t* field, size_t capacity) {
    if (count < 0) return false;
    const size_t units = static_cast<size_t>(count);
    // A count of 10 into a field of 8 with enough bytes keeps 7 units, ends the field at index 7
    // and skips 6 bytes. Capacity 0 is tested first because capacity - 1 would wrap.
    const size_t kept = capacity == 0 ? 0 : std::min({units, Remaining() / 2, capacity - 1});
    std::span<const uint8_t> bytes;
    // Cannot fail, since kept is limited to the units that remain.
    Take(kept * 2, bytes);
    DecodeUnits(bytes, field);
    if (capacity > 0) field[kept] = u'\0';
    // Units past the field are skipped; a count past the end leaves the reader short.
    return Skip((units - kept) * 2);
}

bool CBinaryReader::ReadWholeUnits(size_t count, char16_t* field) {
    std::span<const uint8_t> bytes;
    if (!Take(count * 2, bytes)) return false;
    DecodeUnits(bytes, field);
    field[count] = u'\0';
    return true;
}

bool CBinaryReader::ReadCountedStringInFull(char16_t* field, size_t capacity, StringCountRule rule,
                                            int32_t longestSkipped) {
    int32_t count = 0;
    if (!ReadInt32(count)) return false;
    if (rule == StringCountRule::Cut) return ReadUnits(count, field, capacity);
    // Strictly below capacity, which leaves the terminator its place.
    if (count > 0 && static_cast<size_t>(count) < capacity) return ReadWholeUnits(static_cast<size_t>(count), field);
    if (count == 0 && rule == StringCountRule::RefuseButEmptyOnZero && capacity > 0) {
        field[0] = u'\0';
        return true;
    }
    // Skipping still returns false, as the field got nothing; it just puts the reader at the next
    // field. A count above longestSkipped leaves the position right after the count.
    if (count > 0 && rule == StringCountRule::SkipLonger && count <= longestSkipped) Skip(static_cast<size_t>(count) * 2);
    return false;
}

bool CBinaryReader::ReadCountedString(char16_t* field, size_t capacity, int32_t minCount, int32_t maxCount,
                                      const char* message) {
    int32_t count = 0;
    if (!ReadInt32(count)) return false;
    // maxCount is independent of capacity: a count within the range but too long for the field is
    // still cut by ReadUnits.
    if (count < minCount || count > maxCount) {
        LogError(message);
        return false;
    }
    return ReadUnits(count, field, capacity);
}

bool CBinaryReader::ReadFixedName(char16_t* field, size_t units) {
    std::span<const uint8_t> bytes;
    if (!Take(units * 2, bytes)) return false;
    DecodeUnits(bytes, field);
    // This overwrites the last stored unit, so a name filling the whole array loses its final
    // character.
    if (units > 0) field[units - 1] = u'\0';
    return true;
}

void CBinaryReader::NameRecord(std::string record) {
    if (m_damage) m_damage->NameRecord(std::move(record));
}

void CBinaryReader::NameRecord(const char* kind, size_t index) {
    if (m_damage) m_damage->NameRecord(kind, index);
}

void CBinaryReader::LogError(std::string_view message) {
    if (m_damage) {
        m_damage->LogMessage(message);
    } else {
        LogSystemText("Error: " + std::string(message) + "\n");
    }
}

void CBinaryReader::ReportDamage(std::string_view problem) {
    if (m_damage) m_damage->Report(m_position, problem);
}

void CBinaryReader::ReportDamageAt(size_t position, std::string_view problem) {
    if (m_damage) m_damage->Report(position, problem);
}

void CBinaryReader::PrefetchAhead(size_t offset, size_t size) const {
    constexpr size_t kLine = 64;
    // Also keeps the subtraction below from wrapping. The position does not move, and a stretch of
    // 100 bytes makes two requests, at 0 and 64.
    if (offset >= Remaining()) return;
    const uint8_t* first = m_bytes.data() + m_position + offset;
    const uint8_t* end = first + std::min(size, Remaining() - offset);
    for (const uint8_t* at = first; at < end; at += kLine) __builtin_prefetch(at);
}
