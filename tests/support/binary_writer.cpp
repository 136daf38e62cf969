/*
 * Appends values to one growing byte vector and at the end can write it to a file. Each append
 * returns the writer itself, so calls chain and their order is the order of the bytes in the file.
 * The numbers all go through UInt32, which fixes the byte order whatever machine runs the tests.
 * Nothing is aligned or padded unless the caller asks for it.
 */
#include "tests/support/binary_writer.h"

#include <bit>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/os/text.h"

namespace testsupport {

namespace {

constexpr std::string_view kSoundBankMagic = "ZelvoraSound000.001.001";

}  // namespace

BinaryWriter& BinaryWriter::UInt32(uint32_t value) {
    // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<uint8_t>(value >> shift));
    return *this;
}

BinaryWriter& BinaryWriter::Int32(int32_t value) { return UInt32(static_cast<uint32_t>(value)); }

// The bit pattern is kept, not the rounded value: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
BinaryWriter& BinaryWriter::Float(float value) { return UInt32(std::bit_cast<uint32_t>(value)); }

BinaryWriter& BinaryWriter::Byte(uint8_t value) {
    m_bytes.push_back(value);
    return *this;
}

BinaryWriter& BinaryWriter::Vector3(float x, float y, float z) { return Float(x).Float(y).Float(z); }

BinaryWriter& BinaryWriter::Bytes(std::span<const uint8_t> bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

BinaryWriter& BinaryWriter::Bytes(std::string_view bytes) {
    for (char c : bytes) m_bytes.push_back(static_cast<uint8_t>(c));
    return *this;
}

BinaryWriter& BinaryWriter::Units(std::u16string_view units) {
    for (char16_t unit : units) {
        m_bytes.push_back(static_cast<uint8_t>(unit));
        m_bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return *this;
}

// The count is of UTF-16 units, neither bytes nor characters: a character outside the basic plane
// counts as two and takes four bytes.
BinaryWriter& BinaryWriter::CountedString(std::u16string_view text) {
    return Int32(static_cast<int32_t>(text.size())).Units(text);
}

BinaryWriter& BinaryWriter::CountedString(std::string_view utf8) { return CountedString(os::Utf8ToUtf16(utf8)); }

BinaryWriter& BinaryWriter::FixedName(std::u16string_view text, size_t units) {
    // kept is never longer than units, so the subtraction below cannot wrap. "abc" in 5 units
    // gives three units and two zeros, 10 bytes; a text of 5 units or more fills the field and
    // leaves no zero at its end.
    const std::u16string_view kept = text.substr(0, units);
    Units(kept);
    return Units(std::u16string(units - kept.size(), u'\0'));
}

BinaryWriter& BinaryWriter::Header(std::string_view magic, std::string_view digits, char separator) {
    return Bytes(magic).Byte(static_cast<uint8_t>(separator)).Bytes(digits);
}

BinaryWriter& BinaryWriter::Header(std::string_view magic, int version) {
    char digits[16];
    // Three is the least width, not the most: 7 becomes "007", but 1000 keeps its four digits.
    std::snprintf(digits, sizeof(digits), "%03d", version);
    return Header(magic, digits);
}

BinaryWriter& BinaryWriter::Trailer(std::string_view magic, std::string_view digits, char separator) {
    return Header(magic, digits, separator);
}

BinaryWriter& BinaryWriter::Trailer(std::string_view magic, int version) { return Header(magic, version); }

BinaryWriter& BinaryWriter::SoundBankHeader() { return Bytes(kSoundBankMagic); }

BinaryWriter& BinaryWriter::SoundBankTrailer() { return Bytes(kSoundBankMagic); }

std::filesystem::path BinaryWriter::WriteToFile(const std::filesystem::path& folder, const std::string& name) const {
    const std::filesystem::path path = folder / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(m_bytes.data()), static_cast<std::streamsize>(m_bytes.size()));
    // A file that could not be opened leaves the stream failed as well, so this one check after
    // the write covers it too.
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path;
}

}  // namespace testsupport
