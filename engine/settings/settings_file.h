#pragma once
// Looks up values in a settings text of "[Section]" headers, "Key = Value" lines and
// ";" or "#" comments that is already in memory.
#include <cstddef>
#include <cstdint>

// Destination type codes of CSettingsFile::GetValue. Other codes are accepted but
// store no number.
enum SettingType : uint16_t {
    kSettingInt32 = 0,
    kSettingFloat = 1,
    kSettingBool = 2,  // one byte, 0 or 1
    kSettingInt16 = 3,
    kSettingLong = 4,  // a 32-bit long, stored like kSettingInt32
    kSettingChar = 6,
    kSettingDouble = 7,
};

class CSettingsFile {
public:
    // The text is neither owned nor copied; it ends at length bytes or at a zero byte,
    // whichever comes first.
    CSettingsFile(const char* text, int32_t length);

    // Stores the value of key in section into out, which has room for capacity bytes.
    // The value's form decides what is stored:
    //   "text"           the characters up to the closing quote and a zero byte, cut to fit;
    //   R a, b, c, d     four int32 in the order a, c, b, d (left, top, right, bottom);
    //   C r, g, b        one uint32 0x00BBGGRR;
    //   1,2,3 or -2.5    numbers of the type code, as many as fit (lists of 2 or more
    //                    numbers for the int32, long, float, double and int16 codes,
    //                    otherwise the first number only).
    // Returns false, leaving out untouched, when the section or key is missing (logged
    // when report is set), when the value does not fit or when the type code stores
    // nothing; null arguments give false without a report.
    bool GetValue(const char* section, const char* key, void* out, uint16_t type, bool report,
                  size_t capacity) const;

private:
    int32_t m_length;
    const char* m_text;
};
