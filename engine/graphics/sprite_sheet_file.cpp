// The sprite-sheet file (".pas"), little-endian: a 14-byte header nobody reads, the texture
// count and the mask count, that many names (an int32 length and its UTF-16 units), then
// 57-byte frame records to the end of the file. Damaged records are left out and told, and so
// are values no authoring tool writes.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "basics/asset_folders.h"
#include "basics/basics_globals.h"
#include "basics/data/binary_reader.h"
#include "basics/data/damage_log.h"
#include "basics/error_log.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/graphics/texture_manager.h"
#include "platform/os/file.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

namespace {

constexpr size_t kSheetHeaderBytes = 14;
constexpr int32_t kMaxNameLength = 255;
// A name is at least its length.
constexpr size_t kMinNameBytes = 4;
// Longer than any frame of an animation is shown.
constexpr float kLongestFrameSeconds = 3600.0f;

struct SheetName {
    char16_t units[kMaxNameLength + 1] = {};
};

// A length outside 1..255 reads no units and leaves the name read before. False once the
// file has run out.
bool ReadName(CBinaryReader& reader, SheetName& name) {
    reader.ReadCountedString(name.units, StringCountRule::Refuse);
    return !reader.IsShort();
}

// Names in the file's order; the reading stops at the first one the file cannot hold.
template <typename Load>
void ReadTextureList(CBinaryReader& reader, const char* kind, int32_t count, std::deque<CTexture*>& list, Load load) {
    SheetName name;
    for (int32_t i = 0; i < count; ++i) {
        reader.NameRecord(kind, static_cast<size_t>(i));
        if (!ReadName(reader, name)) return;
        list.push_back(load(name));
    }
}

// A record cut short by the end of the file is dropped.
bool ReadRecord(CBinaryReader& reader, SpriteFrameRecord& record) {
    if (!reader.ReadInt32(record.recordNumber)) return false;
    for (int32_t* field : {&record.spriteId, &record.textureIndex, &record.maskIndex, &record.frameNumber, &record.x,
                           &record.y, &record.width, &record.height, &record.maskX, &record.maskY, &record.maskWidth,
                           &record.maskHeight}) {
        reader.ReadInt32(*field);
    }
    reader.ReadFloat(record.duration);
    reader.ReadByte(record.flags);
    return !reader.IsShort();
}

bool SumFits(int32_t start, int32_t extent) {
    const int64_t end = int64_t{start} + extent;
    return end >= INT32_MIN && end <= INT32_MAX;
}

// A frame's edges are its start plus its extent; a record whose sums leave the int range
// is damaged.
bool EdgesFit(const SpriteFrameRecord& record) {
    return SumFits(record.x, record.width) && SumFits(record.y, record.height) &&
           SumFits(record.maskX, record.maskWidth) && SumFits(record.maskY, record.maskHeight);
}

// A frame holds its rectangles in 16 bits.
bool Fits16Bits(int32_t value) { return value >= INT16_MIN && value <= INT16_MAX; }

bool RectangleFits(int32_t x, int32_t y, int32_t width, int32_t height) {
    return width >= 0 && height >= 0 && Fits16Bits(x) && Fits16Bits(y) && Fits16Bits(width) && Fits16Bits(height);
}

// An index of a list, or -1 for none.
bool IndexFits(int32_t index, size_t listSize) {
    return index >= -1 && (index < 0 || static_cast<size_t>(index) < listSize);
}

// Values no authoring tool writes; the record is kept as read.
void TellOddValues(CBinaryReader& reader, const SpriteFrameRecord& record, const CSpriteLibraryGroup& group) {
    if (record.spriteId < 0) {
        reader.ReportDamage(os::FormatNarrow("a sprite id of %d, below 0; no sprite takes the frame", record.spriteId));
    }
    if (!IndexFits(record.textureIndex, group.textures.size())) {
        reader.ReportDamage(os::FormatNarrow("a texture index of %d, outside -1 to %d; the frame has no texture",
                                             record.textureIndex, static_cast<int32_t>(group.textures.size()) - 1));
    }
    if (!IndexFits(record.maskIndex, group.maskTextures.size())) {
        reader.ReportDamage(os::FormatNarrow("a mask index of %d, outside -1 to %d; the frame has no mask",
                                             record.maskIndex, static_cast<int32_t>(group.maskTextures.size()) - 1));
    }
    if (!RectangleFits(record.x, record.y, record.width, record.height)) {
        reader.ReportDamage(os::FormatNarrow("a rectangle at (%d, %d) of %d by %d texels, which no texture holds",
                                             record.x, record.y, record.width, record.height));
    }
    if (!RectangleFits(record.maskX, record.maskY, record.maskWidth, record.maskHeight)) {
        reader.ReportDamage(os::FormatNarrow("a mask rectangle at (%d, %d) of %d by %d texels, which no texture holds",
                                             record.maskX, record.maskY, record.maskWidth, record.maskHeight));
    }
    if (!std::isfinite(record.duration) || record.duration < 0.0f || record.duration > kLongestFrameSeconds) {
        reader.ReportDamage(os::FormatNarrow("a frame time of %g seconds, outside 0 to %g", record.duration,
                                             kLongestFrameSeconds));
    }
}

CTexture* LoadSheetTexture(SheetName& name, bool legacyRenaming) {
    if (g_pTextureManager == nullptr) return nullptr;
    if (legacyRenaming) g_pTextureManager->UpdateLegacyName(name.units, kMaxNameLength + 1);
    return g_pTextureManager->CreateFromFile(name.units, false, false);
}

void ReadSheet(CBinaryReader& reader, CSpriteLibraryGroup& group) {
    reader.Skip(kSheetHeaderBytes);
    int32_t textureCount = 0;
    int32_t maskCount = 0;
    reader.ReadCount(textureCount, kMinNameBytes);
    reader.ReadCount(maskCount, kMinNameBytes);
    ReadTextureList(reader, "texture", textureCount, group.textures,
                    [](SheetName& name) { return LoadSheetTexture(name, true); });
    ReadTextureList(reader, "mask", maskCount, group.maskTextures,
                    [](SheetName& name) { return LoadSheetTexture(name, false); });
    SpriteFrameRecord record;
    // The records run to the end of the file; one that the end cuts is told.
    for (int32_t i = 0; reader.Remaining() > 0; ++i) {
        reader.NameRecord("frame record", static_cast<size_t>(i));
        if (!ReadRecord(reader, record)) return;
        if (EdgesFit(record)) {
            TellOddValues(reader, record, group);
            group.records.push_back(record);
        } else {
            reader.ReportDamage("a frame whose edges lie past the range of integers; it is left out");
        }
    }
}

void LogSheetError(const char16_t* format, const std::u16string& path) {
    if (g_pErrorLog) g_pErrorLog->LogError(format, os::PrintableName(path).c_str());
}

struct SheetFile {
    std::u16string path;
    std::vector<uint8_t> bytes;
};

std::optional<SheetFile> ReadSheetFile(const char16_t* fileName, bool fromProgramFolder) {
    const std::u16string projectPath = os::FormatWide(u"%s\\%s", AssetFolderPath(AssetFolder::Project), fileName);
    const std::u16string programPath = os::FormatWide(u"%s\\%s", AssetFolderPath(AssetFolder::Program), fileName);
    if (!fromProgramFolder) {
        if (auto bytes = os::ReadWholeFile(projectPath)) return SheetFile{projectPath, std::move(*bytes)};
        LogSheetError(u"LoadSprites load failed (%s) - Using root directory.", projectPath);
    }
    if (auto bytes = os::ReadWholeFile(programPath)) return SheetFile{programPath, std::move(*bytes)};
    LogSheetError(u"LoadSprites load failed (%s).", programPath);
    return std::nullopt;
}

}  // namespace

bool CSpriteManager::LoadSprites(const char16_t* fileName, int32_t group, bool fromProgramFolder) {
    CSpriteLibraryGroup* library = GetLibraryGroup(group);
    if (library == nullptr || fileName == nullptr || !HaveAssetFolders()) return false;
    const std::optional<SheetFile> file = ReadSheetFile(fileName, fromProgramFolder);
    if (!file) return false;
    CBinaryReader reader(file->bytes);
    CDamageLog damage(file->path);
    reader.SetDamageLog(&damage);
    ReadSheet(reader, *library);
    return true;
}
