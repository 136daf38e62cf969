#pragma once
// Builds data-file fixtures byte by byte, little-endian, in the layout the loaders read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class BinaryWriter {
public:
    BinaryWriter& Int32(int32_t value);
    BinaryWriter& UInt32(uint32_t value);
    BinaryWriter& Float(float value);
    BinaryWriter& Byte(uint8_t value);
    BinaryWriter& Vector3(float x, float y, float z);
    BinaryWriter& Bytes(std::span<const uint8_t> bytes);
    // The characters' bytes as they stand, no terminator.
    BinaryWriter& Bytes(std::string_view bytes);
    // UTF-16 units with no count and no terminator.
    BinaryWriter& Units(std::u16string_view units);

    // A 32-bit count of UTF-16 units, then the units.
    BinaryWriter& CountedString(std::u16string_view text);
    BinaryWriter& CountedString(std::string_view utf8);
    // Exactly units UTF-16 units: the text cut to fit, then zeros.
    BinaryWriter& FixedName(std::u16string_view text, size_t units);

    // The magic, one separator byte and three version digits ('9ab' is allowed).
    BinaryWriter& Header(std::string_view magic, std::string_view digits, char separator = ' ');
    // The digits of version, zero-padded to three.
    BinaryWriter& Header(std::string_view magic, int version);
    BinaryWriter& Trailer(std::string_view magic, std::string_view digits, char separator = ' ');
    BinaryWriter& Trailer(std::string_view magic, int version);
    // The sound bank's header and trailer: its magic alone.
    BinaryWriter& SoundBankHeader();
    BinaryWriter& SoundBankTrailer();

    const std::vector<uint8_t>& Data() const { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }

    // Writes the bytes to folder/name and returns that path.
    std::filesystem::path WriteToFile(const std::filesystem::path& folder, const std::string& name) const;

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace testsupport
