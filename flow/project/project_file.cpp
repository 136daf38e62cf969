/*
 * Parses a project file in one forward pass: header, name, the counts of all string lists, the
 * lists themselves, settings and trailer. No field is tagged, so each read depends on the ones
 * before it having consumed exactly their bytes, and the header's version decides which settings
 * exist. A bad header, string or trailer ends the pass with its own result, while an out-of-range
 * design size is only reported and replaced.
 */
#include "flow/project/project_file.h"

#include <cstdlib>
#include <string_view>

#include "basics/data/binary_reader.h"
#include "platform/os/text.h"

namespace {

constexpr std::string_view kMagic = "PlindraxPrj000.001";
constexpr size_t kHeaderBytes = 22;
constexpr int32_t kLongestString = 259;

bool ReadMagic(CBinaryReader& file, int32_t* version) {
    char header[kHeaderBytes] = {};
    if (!file.ReadBytes(header, sizeof header)) return false;
    if (std::string_view(header, kMagic.size()) != kMagic) return false;
    // The magic fills bytes 0 to 17, byte 18 is not checked, and bytes 19 to 21 hold the version
    // in decimal: "011" gives 11.
    if (version) *version = static_cast<int32_t>(std::strtol(std::string(header + 19, 3).c_str(), nullptr, 10));
    return true;
}

bool ReadString(CBinaryReader& file, std::u16string& text) {
    int32_t length = 0;
    // The length counts 16-bit units and is checked before the read, because the buffer below
    // holds only 259 * 2 = 518 bytes.
    if (!file.ReadInt32(length) || length < 0 || length > kLongestString) return false;
    uint8_t bytes[kLongestString * 2] = {};
    if (!file.ReadBytes(bytes, static_cast<size_t>(length) * 2)) return false;
    text.clear();
    // Joins the low byte first, so the bytes 0x41 0x00 become u'A' whatever the machine's byte
    // order.
    for (int32_t i = 0; i < length; ++i) text += static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return true;
}

// The strings of one list; those past the table's 16 are read and dropped.
bool ReadList(CBinaryReader& file, int32_t count, std::vector<std::u16string>& list) {
    for (int32_t i = 0; i < count; ++i) {
        std::u16string text;
        if (!ReadString(file, text)) return false;
        if (i < kProjectStringsPerList) list.push_back(std::move(text));
    }
    return true;
}

template <size_t N>
void ReadInts(CBinaryReader& file, int32_t (&values)[N], size_t count) {
    for (size_t i = 0; i < count && i < N; ++i) file.ReadInt32(values[i]);
}

bool IsSaneDesignSize(int32_t size) { return size >= kSmallestDesignSize && size <= kLargestDesignSize; }

// The texts and sprites are scaled by the screen over the design size: a size no screen has
// would scale them out of all proportion, so the pair is taken as the default instead.
void ReadDesignSize(CBinaryReader& file, ProjectSettings& s) {
    int32_t width = 0, height = 0;
    // The defaults that ReadSettings has already set remain when either number cannot be read.
    if (!file.ReadInt32(width) || !file.ReadInt32(height)) return;
    // One bad side rejects both: 1920 by 20 leaves the default 1280 by 720.
    if (IsSaneDesignSize(width) && IsSaneDesignSize(height)) {
        s.DesignWidth = width;
        s.DesignHeight = height;
        return;
    }
    file.ReportDamage(os::FormatNarrow("a design size of %d by %d, outside %d to %d; %d by %d is used", width, height,
                                       kSmallestDesignSize, kLargestDesignSize, kDefaultDesignWidth,
                                       kDefaultDesignHeight));
}

// The order of the reads is the file's layout, and each version test must stay at its place. A
// version 5 file, for example, has four key choices and the six input options but no
// ScaleMovementByFrameTime byte; reading that byte would shift everything after it.
void ReadSettings(CBinaryReader& file, int32_t v, ProjectSettings& s) {
    s = ProjectSettings{};
    file.ReadByte(s.AlternateCameraAxis);
    file.ReadByte(s.WrapLevels);
    if (v >= 7) file.ReadByte(s.ScaleMovementByFrameTime);
    ReadInts(file, s.ControlScheme, 3);
    ReadInts(file, s.ButtonKeyChoice, v >= 8 ? 12 : 4);
    if (v >= 5) ReadInts(file, s.InputOptions, 6);
    s.ProjectWidth = 1024;
    s.ProjectHeight = 768;
    if (v >= 3) {
        file.ReadByte(s.UseFixedResolution);
        file.ReadByte(s.KeptByte1);
        file.ReadInt32(s.ProjectWidth);
        file.ReadInt32(s.ProjectHeight);
        file.ReadInt32(s.KeptInt);
    }
    if (v >= 4) file.ReadByte(s.FullScreen);
    if (v >= 6) file.ReadByte(s.ShowFrameStats);
    if (v >= 9) file.ReadByte(s.LevelRenderOption);
    // The value for files before version 10, which do not store this byte.
    s.KeptByte2 = 1;
    if (v >= 10) file.ReadByte(s.KeptByte2);
    s.DesignWidth = kDefaultDesignWidth;
    s.DesignHeight = kDefaultDesignHeight;
    if (v >= 11) ReadDesignSize(file, s);
}

}  // namespace

ProjectFileResult ReadProjectFile(CBinaryReader& file, ProjectFileContents& contents) {
    if (!ReadMagic(file, &contents.version)) return ProjectFileResult::BadHeader;
    if (!ReadString(file, contents.name)) return ProjectFileResult::Damaged;
    int32_t counts[kProjectStringLists] = {};
    // All the counts precede the first list, so they are gathered before any string is read.
    for (int32_t& count : counts) file.ReadCount(count, sizeof(int32_t));
    for (int32_t list = 0; list < kProjectStringLists; ++list) {
        if (!ReadList(file, counts[list], contents.lists[list])) return ProjectFileResult::Damaged;
    }
    ReadSettings(file, contents.version, contents.settings);
    // The trailer has the header's 22-byte form; its version digits are ignored.
    if (!ReadMagic(file, nullptr)) return ProjectFileResult::BadTrailer;
    return ProjectFileResult::Read;
}

bool IsSafeProjectName(std::u16string_view name) {
    // The dots are refused anywhere in the name, so "a..b" fails as well as "..".
    return name.find_first_of(u"/\\:") == std::u16string_view::npos && name.find(u"..") == std::u16string_view::npos;
}
