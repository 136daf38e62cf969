#pragma once
// The project-wide string tables: the three string lists of the project file and the fonts
// the project brings in its fonts folder.
#include <array>
#include <cstdint>
#include <string>

constexpr int32_t kProjectStringLists = 3;
constexpr int32_t kProjectStringsPerList = 16;
constexpr int32_t kProjectFontSlots = 32;

struct ProjectStringTables {
    std::array<std::array<std::u16string, kProjectStringsPerList>, kProjectStringLists> lists;
    std::array<std::u16string, kProjectFontSlots> fonts;
    int32_t fontCount = 0;
};
