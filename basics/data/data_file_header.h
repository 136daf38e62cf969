#pragma once
// The ASCII header every data file starts with: a magic naming the family and the file
// kind, one separator byte that is never checked and three version digits (the sound
// bank has the magic alone). Most kinds repeat it after the body as a trailer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "basics/data/binary_reader.h"

enum class DataFileKind {
    Behaviours,
    GameDefinitions,
    EntityLibrary,
    ParticleDefinitions,
    SoundBank,
    LevelMap,
};

struct DataFileFormat {
    std::string_view magic;      // compared in full and case-sensitively
    size_t headerBytes;          // the magic, then a separator and three digits when hasVersion
    bool hasVersion;
    bool badMagicShowsBox;
    const char* trailerMessage;  // logged when the trailer's magic differs; null: no trailer
};

const DataFileFormat& DataFileFormatOf(DataFileKind kind);

// Reads a header at the reader's position. The version is the decimal value of the
// digits up to the first non-digit ('9ab' is 9, 'abc' is 0; 0 without digits). False
// when the magic differs or the bytes end within the header.
bool ReadDataFileHeader(CBinaryReader& reader, const DataFileFormat& format, int32_t& version);

// Reads a trailer; only its magic is compared.
bool ReadDataFileTrailer(CBinaryReader& reader, const DataFileFormat& format);
