// The high-score file as project loading reads it, then the table used as the game uses it.
#include <cstdint>
#include <string>

#include "flow/scores/high_score_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HighScoreTable table;
    ReadHighScoreFile(fuzz::Input(data, size), table);
    size_t units = 0;
    for (const char16_t(&name)[kHighScoreNameUnits] : table.names) units += std::u16string(name).size();
    table.Insert(static_cast<int32_t>(units), table.names[0]);
    table.CutNamesForEntry();
    HighScoreFileBytes(table);
    return 0;
}
