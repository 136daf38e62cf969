/*
 * Converts the high-score table to its file records and back. Saving builds all the bytes in
 * memory before the file is replaced; loading parses straight into the caller's table.
 */
#include "flow/scores/high_score_file.h"

#include <optional>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "platform/os/file.h"
#include "platform/os/text.h"

std::vector<uint8_t> HighScoreFileBytes(const HighScoreTable& table) {
    CBinaryWriter out;
    // ReadHighScoreFile must keep this same order, since nothing in the file marks the fields. A
    // record takes 4 + 64 = 68 bytes, so entry 2 starts at byte 136.
    for (int32_t entry = 0; entry < kHighScoreEntries; ++entry) {
        out.WriteInt32(table.scores[entry]);
        out.WriteFixedName(table.names[entry]);
    }
    return out.Data();
}

void ReadHighScoreFile(std::span<const uint8_t> bytes, HighScoreTable& table) {
    CBinaryReader in(bytes);
    for (int32_t entry = 0; entry < kHighScoreEntries; ++entry) {
        in.ReadInt32(table.scores[entry]);
        in.ReadFixedName(table.names[entry]);
    }
}

std::u16string HighScoreFilePath(const char16_t* projectFolder, const char16_t* projectName) {
    return os::FormatWide(u"%s\\%s.hst", projectFolder, projectName);
}

void LoadHighScoreFile(const std::u16string& path, HighScoreTable& table) {
    const std::optional<std::vector<uint8_t>> bytes = os::ReadWholeFile(path);
    if (bytes) ReadHighScoreFile(*bytes, table);
}

os::Replacement SaveHighScoreFile(const std::u16string& path, const HighScoreTable& table) {
    return os::ReplaceFile(path, HighScoreFileBytes(table));
}
