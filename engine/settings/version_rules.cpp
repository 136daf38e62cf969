/*
 * Turns the product version text into the values the start-up shows or compares, each function
 * working from its arguments alone. The title is formatted whole and only then cut, so a long
 * product name costs the end of the version.
 */
#include "engine/settings/version_rules.h"

#include "platform/os/text.h"
#include "platform/os/text_cut.h"

std::u16string CutVersionString(std::u16string_view version) {
    return os::CutUtf16(std::u16string(version), kVersionStringLength);
}

uint32_t BuildNumberFromVersion(std::u16string_view version) {
    uint32_t build = 0;
    // "1.2.3" has no position 5, so the loop stops there with 123.
    for (const size_t position : {0u, 2u, 4u, 5u}) {
        if (position >= version.size()) break;
        const char16_t c = version[position];
        if (c < u'0' || c > u'9') break;
        build = build * 10 + static_cast<uint32_t>(c - u'0');
    }
    return build;
}

std::u16string WindowTitleWithVersion(std::u16string_view product, const std::optional<std::u16string>& version) {
    const std::u16string name(product);
    if (!version) return os::CutUtf16(name, kWindowTitleLength);
    std::u16string shown = *version;
    const size_t dot = shown.rfind(u'.');
    // "2.0" becomes "2". The npos test matters, because resizing to npos would throw.
    if (shown.size() > 2 && dot != std::u16string::npos) shown.resize(dot);
    return os::CutUtf16(os::FormatWide(u"%s - Version %s", name.c_str(), shown.c_str()), kWindowTitleLength);
}

bool ReleaseNotesDue(uint32_t build, std::optional<uint32_t> recorded) { return build > recorded.value_or(0); }
