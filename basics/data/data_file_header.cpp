/*
 * Checks the magic at either end of a data file and extracts the version, driven by one constant
 * table indexed by kind. Callers take a format from DataFileFormatOf and pass it to the read
 * functions. Both take headerBytes from the reader in one read and compare the magic, but only the
 * header read goes on to the digits. No state is kept between calls, so the reader's position
 * decides which copy is checked.
 */
#include "basics/data/data_file_header.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

// In DataFileKind order.
constexpr std::array<DataFileFormat, 6> kFormats{{
    {"ZelvoraBH000.001", 20, true, true, "Unexpected end of Behaviour file."},
    {"ZelvoraDef000.001", 21, true, true, "Unexpected end of Definition file."},
    {"ZelvoraEnt000.001", 21, true, false, nullptr},
    {"ZelvoraPar000.001", 21, true, false, nullptr},
    {"ZelvoraSound000.001.001", 23, false, true, "Unexpected end of Sound file."},
    {"ZelvoraMap000.001", 21, true, true, "Unexpected end of Level Map file."},
}};

constexpr bool SizesAgree() {
    for (const DataFileFormat& format : kFormats) {
        // The 4 is the separator plus three digits: a 16-character magic with a version needs 20
        // bytes.
        if (format.headerBytes != format.magic.size() + (format.hasVersion ? 4 : 0)) return false;
    }
    return true;
}
static_assert(SizesAgree());
// Ties the row count to the last enumerator; the order of the rows must still be kept by hand.
static_assert(kFormats.size() == static_cast<size_t>(DataFileKind::LevelMap) + 1);

using HeaderBytes = std::vector<uint8_t>;

// The header's bytes, or false when the bytes end within it.
bool ReadHeaderBytes(CBinaryReader& reader, const DataFileFormat& format, HeaderBytes& bytes) {
    bytes.assign(format.headerBytes, 0);
    return reader.ReadBytes(bytes.data(), bytes.size());
}

bool MagicMatches(const HeaderBytes& bytes, const DataFileFormat& format) {
    // The size test comes first so that memcmp stays within the buffer.
    return bytes.size() >= format.magic.size() &&
           std::memcmp(bytes.data(), format.magic.data(), format.magic.size()) == 0;
}

// The digits follow the magic and its separator.
int32_t VersionOf(const HeaderBytes& bytes, const DataFileFormat& format) {
    int32_t version = 0;
    // After a 16-character magic the digits sit at 17 to 19, so '012' gives 12.
    for (size_t i = format.magic.size() + 1; i < bytes.size(); ++i) {
        if (bytes[i] < '0' || bytes[i] > '9') break;
        version = version * 10 + (bytes[i] - '0');
    }
    return version;
}

}  // namespace

const DataFileFormat& DataFileFormatOf(DataFileKind kind) { return kFormats[static_cast<size_t>(kind)]; }

bool ReadDataFileHeader(CBinaryReader& reader, const DataFileFormat& format, int32_t& version) {
    HeaderBytes bytes;
    // On failure version keeps the caller's value.
    if (!ReadHeaderBytes(reader, format, bytes) || !MagicMatches(bytes, format)) return false;
    version = format.hasVersion ? VersionOf(bytes, format) : 0;
    return true;
}

bool ReadDataFileTrailer(CBinaryReader& reader, const DataFileFormat& format) {
    HeaderBytes bytes;
    return ReadHeaderBytes(reader, format, bytes) && MagicMatches(bytes, format);
}
