// The settings text reader: every type code, at destination sizes below, between and above
// a number's size, for keys the seeds hold; a missing key is reported once.
#include <cstdint>
#include <vector>

#include "engine/settings/settings_file.h"

namespace {

struct Key {
    const char* section;
    const char* key;
};

constexpr Key kKeys[] = {{"Display", "Width"}, {"Display", "Window"}, {"Display", "Title"},
                         {"Game", "Colour"},   {"Game", "Speeds"},    {"Game", "Windowed"}};
constexpr uint16_t kTypes[] = {kSettingInt32, kSettingFloat, kSettingBool, kSettingInt16, kSettingLong,
                               5,             kSettingChar,  kSettingDouble};
constexpr size_t kCapacities[] = {1, 6, 64};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A block of exactly the input's size, without a terminator after it, so that a scan
    // past the end shows.
    const std::vector<char> text(data, data + size);
    const CSettingsFile file(text.data(), static_cast<int32_t>(size));
    for (const Key& key : kKeys) {
        bool report = true;
        for (uint16_t type : kTypes) {
            for (size_t capacity : kCapacities) {
                // Exactly the size given, so that a store past it shows.
                std::vector<uint8_t> out(capacity);
                file.GetValue(key.section, key.key, out.data(), type, report, capacity);
                report = false;
            }
        }
    }
    return 0;
}
