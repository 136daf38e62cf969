#pragma once
// Little-endian fields of a data file held in memory, read one after another.
//
// Every read either takes its whole field or, when the bytes run out, returns false,
// leaves the destination as it was (its default; a counted string keeps the units that
// were there) and moves to the end; from then on IsShort() is true and every later read
// fails the same way, so a loader may read on unchecked and test once. Nothing is ever
// read past the end of the bytes.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

class CDamageLog;

// The stored files disagree on a count of text their field cannot take as it stands.
enum class StringCountRule {
    // The field keeps the units that fit and the rest are skipped; 0 empties the field.
    Cut,
    // Only a count of 1 to capacity - 1 is read; any other leaves the field as it was and
    // reading goes on right after the count.
    Refuse,
    // As Refuse, but 0 empties the field.
    RefuseButEmptyOnZero,
    // As Refuse, but the units of a longer count up to longestSkipped are passed over whole.
    SkipLonger,
};

// The 32-bit little-endian word at b.
inline uint32_t LittleEndianWord(const uint8_t* b) {
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

// The fields of a stretch the reader has found whole in its bytes, read one after another without
// a check each: CBinaryReader's reads of fixed size, for code written once for both.
class CWholeFields {
public:
    explicit CWholeFields(const uint8_t* at) : m_at(at) {}

    bool ReadInt32(int32_t& value) {
        value = static_cast<int32_t>(TakeWord());
        return true;
    }
    bool ReadFloat(float& value) {
        value = std::bit_cast<float>(TakeWord());
        return true;
    }
    bool ReadByte(uint8_t& value) {
        value = *m_at++;
        return true;
    }
    template <typename Vector>
    bool ReadVector3(Vector& v) {
        v.x = std::bit_cast<float>(TakeWord());
        v.y = std::bit_cast<float>(TakeWord());
        v.z = std::bit_cast<float>(TakeWord());
        return true;
    }
    bool ReadBytes(void* out, size_t size) {
        std::memcpy(out, m_at, size);
        m_at += size;
        return true;
    }
    bool Skip(size_t size) {
        m_at += size;
        return true;
    }

private:
    uint32_t TakeWord() {
        const uint32_t word = LittleEndianWord(m_at);
        m_at += 4;
        return word;
    }

    const uint8_t* m_at;
};

class CBinaryReader {
public:
    CBinaryReader() = default;
    // The bytes are not copied and must outlive the reader.
    explicit CBinaryReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    bool ReadInt32(int32_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadFloat(float& value);
    bool ReadByte(uint8_t& value);
    // count 32-bit integers, as count ReadInt32 one after another would read them: as many
    // as the bytes hold, false when they run out before the last.
    bool ReadInt32s(int32_t* values, size_t count);
    // One byte: 0 false, anything else true.
    bool ReadFlag(bool& value);
    // Three floats x, y, z into any vector type with those members.
    template <typename Vector>
    bool ReadVector3(Vector& v);
    // A block of fields stored without padding, copied as it stands.
    bool ReadBytes(void* out, size_t size);
    // The next size bytes where they lie, without a copy; false as for ReadBytes.
    bool ViewBytes(size_t size, std::span<const uint8_t>& bytes) { return Take(size, bytes); }
    bool Skip(size_t size);
    // Asks memory for the bytes from offset on past the current byte (as far as they go), so that
    // a record read after a long stretch passed over does not wait for them.
    void PrefetchAhead(size_t offset, size_t size) const;
    // Calls read with the fields of the next size bytes when they are all there, read without a
    // check each (CWholeFields), else with the reader itself, so that the reads one by one meet
    // the end as they would. read must take exactly size bytes in its reads.
    template <typename ReadFields>
    void ReadWhole(size_t size, ReadFields read);

    // A count of records of at least minRecordBytes each. The count is 0 before it is
    // read; a negative count becomes 0 and a count of more records than can still start in
    // the remaining bytes (the last of them cut short) becomes that many. True when the
    // stored count was usable as it stood; each count that was not is counted in
    // RefusedCounts().
    bool ReadCount(int32_t& count, size_t minRecordBytes);
    // How many counts so far were negative or larger than the bytes left: a record that
    // read one is damaged, though the records its cut count holds are read.
    size_t RefusedCounts() const { return m_refusedCounts; }

    // A 32-bit count of UTF-16 units and the units, into a field of capacity units
    // (terminator included) that holds at most capacity - 1 of them; the rule says what a
    // count of 0 or one the field cannot hold does (see StringCountRule). A negative count
    // reads nothing. False when the count was negative or refused, or the bytes ran out.
    bool ReadCountedString(char16_t* field, size_t capacity, StringCountRule rule = StringCountRule::Cut,
                           int32_t longestSkipped = 0);
    // The same, for a count that must lie within [minCount, maxCount]: outside it the
    // units are not read (reading goes on right after the count) and "Error: <message>"
    // goes to the system log.
    bool ReadCountedString(char16_t* field, size_t capacity, int32_t minCount, int32_t maxCount,
                           const char* message);
    template <size_t N>
    bool ReadCountedString(char16_t (&field)[N], StringCountRule rule = StringCountRule::Cut,
                           int32_t longestSkipped = 0) {
        return ReadCountedString(field, N, rule, longestSkipped);
    }
    template <size_t N>
    bool ReadCountedString(char16_t (&field)[N], int32_t minCount, int32_t maxCount, const char* message) {
        return ReadCountedString(field, N, minCount, maxCount, message);
    }

    // A name stored as the raw array of its field (units UTF-16 units, whatever follows
    // its terminator included); the last unit is forced to a terminator.
    bool ReadFixedName(char16_t* field, size_t units);
    template <size_t N>
    bool ReadFixedName(char16_t (&field)[N]) {
        return ReadFixedName(field, N);
    }

    // The damage log of the file the bytes are, which then hears of the faults the reader meets and
    // names the file in the lines below; none by default.
    void SetDamageLog(CDamageLog* log) { m_damage = log; }
    // The record read from here on ("template 3"), for the damage log's lines.
    void NameRecord(std::string record);
    // The same as "<kind> <index>", put together only when a line names it; kind a literal.
    void NameRecord(const char* kind, size_t index);
    // "Error: <message>", a message of the format, with the file after it when there is a damage log.
    void LogError(std::string_view message);
    // A value the format cannot take as it stands, told at the current byte; only with a damage log.
    void ReportDamage(std::string_view problem);
    // The same, told at an earlier byte, for a value found wrong only by what the file held after it.
    void ReportDamageAt(size_t position, std::string_view problem);

    bool IsShort() const { return m_short; }
    // Whether the next of a count of records can begin: nothing ran short and a byte is left.
    // At the end the reader becomes short, since the record asked for is missing; the loops
    // over a count stop there, so that no record is made from nothing.
    bool BeginRecord();
    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_bytes.size() - m_position; }

private:
    // The next size bytes; when fewer remain, false after moving to the end and marking
    // the reader short.
    bool Take(size_t size, std::span<const uint8_t>& taken);
    // What a read that finds too few bytes does: to the end, short, false. Out of line, so
    // that the small reads inline to a bounds check and a load.
    bool RunOut();
    // The next 4 bytes as a little-endian word, with one bounds check.
    bool TakeWord(uint32_t& value);
    // ReadInt32s where the bytes do not hold all the words, or the machine is not little-endian.
    bool ReadInt32sOneByOne(int32_t* values, size_t count);
    // The whole rule of ReadCount, for a count its inline path does not take.
    bool ReadCountInFull(int32_t& count, size_t minRecordBytes);
    // The whole rule of ReadCountedString, for a count its inline path does not take.
    bool ReadCountedStringInFull(char16_t* field, size_t capacity, StringCountRule rule, int32_t longestSkipped);
    bool ReadUnits(int32_t count, char16_t* field, size_t capacity);
    // Exactly count units and a terminator; the field stays as it was when they run out.
    bool ReadWholeUnits(size_t count, char16_t* field);

    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
    bool m_short = false;
    size_t m_refusedCounts = 0;
    CDamageLog* m_damage = nullptr;
};

inline bool CBinaryReader::TakeWord(uint32_t& value) {
    if (Remaining() < 4) return RunOut();
    value = LittleEndianWord(m_bytes.data() + m_position);
    m_position += 4;
    return true;
}

inline bool CBinaryReader::ReadUInt32(uint32_t& value) { return TakeWord(value); }

inline bool CBinaryReader::ReadBytes(void* out, size_t size) {
    if (size > Remaining()) return RunOut();
    if (size > 0) std::memcpy(out, m_bytes.data() + m_position, size);
    m_position += size;
    return true;
}

inline bool CBinaryReader::ReadInt32s(int32_t* values, size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        if (count <= Remaining() / 4) {
            if (count > 0) std::memcpy(values, m_bytes.data() + m_position, count * 4);
            m_position += count * 4;
            return true;
        }
    }
    return ReadInt32sOneByOne(values, count);
}

template <typename ReadFields>
inline void CBinaryReader::ReadWhole(size_t size, ReadFields read) {
    if (size > Remaining()) {
        read(*this);
        return;
    }
    CWholeFields fields(m_bytes.data() + m_position);
    m_position += size;
    read(fields);
}

// The common case in line: a count whose records can all begin in the bytes left.
inline bool CBinaryReader::ReadCount(int32_t& count, size_t minRecordBytes) {
    if (Remaining() >= 4) {
        const auto stored = static_cast<int32_t>(LittleEndianWord(m_bytes.data() + m_position));
        const size_t least = std::max<size_t>(minRecordBytes, 1);
        size_t beforeLast = 0;
        if (stored == 0 || (stored > 0 && !__builtin_mul_overflow(static_cast<size_t>(stored) - 1, least, &beforeLast) &&
                            beforeLast < Remaining() - 4)) {
            m_position += 4;
            count = stored;
            return true;
        }
    }
    return ReadCountInFull(count, minRecordBytes);
}

// The common cases in line: no units, and units the field holds with their terminator, all in
// the bytes left, which every rule reads alike.
inline bool CBinaryReader::ReadCountedString(char16_t* field, size_t capacity, StringCountRule rule,
                                             int32_t longestSkipped) {
    if constexpr (std::endian::native == std::endian::little) {
        if (Remaining() >= 4) {
            const size_t units = LittleEndianWord(m_bytes.data() + m_position);
            if (units == 0) {
                m_position += 4;
                const bool empties = rule == StringCountRule::Cut || rule == StringCountRule::RefuseButEmptyOnZero;
                if (empties && capacity > 0) field[0] = u'\0';
                return rule == StringCountRule::Cut || (empties && capacity > 0);
            }
            if (units < capacity && units <= (Remaining() - 4) / 2) {
                std::memcpy(field, m_bytes.data() + m_position + 4, units * 2);
                field[units] = u'\0';
                m_position += 4 + units * 2;
                return true;
            }
        }
    }
    return ReadCountedStringInFull(field, capacity, rule, longestSkipped);
}

inline bool CBinaryReader::ReadInt32(int32_t& value) {
    uint32_t bits = 0;
    if (!TakeWord(bits)) return false;
    value = static_cast<int32_t>(bits);
    return true;
}

inline bool CBinaryReader::ReadFloat(float& value) {
    uint32_t bits = 0;
    if (!TakeWord(bits)) return false;
    value = std::bit_cast<float>(bits);
    return true;
}

inline bool CBinaryReader::ReadByte(uint8_t& value) {
    if (Remaining() < 1) return RunOut();
    value = m_bytes[m_position++];
    return true;
}

inline bool CBinaryReader::ReadFlag(bool& value) {
    uint8_t byte = 0;
    if (!ReadByte(byte)) return false;
    value = byte != 0;
    return true;
}

// In line wherever it is used, as the other small reads are: GCC otherwise keeps one copy called
// from every loader.
template <typename Vector>
[[gnu::always_inline]] inline bool CBinaryReader::ReadVector3(Vector& v) {
    if (Remaining() < 12) return RunOut();
    const uint8_t* b = m_bytes.data() + m_position;
    v.x = std::bit_cast<float>(LittleEndianWord(b));
    v.y = std::bit_cast<float>(LittleEndianWord(b + 4));
    v.z = std::bit_cast<float>(LittleEndianWord(b + 8));
    m_position += 12;
    return true;
}
