// The sprite-sheet file (".pas"), little-endian: a 14-byte header nobody reads, the texture
// count and the mask count, that many names (an int32 length and its UTF-16 units), then
// 57-byte frame records to the end of the file. Damaged records are left out and told.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/hvngfx/sprite_manager.h"
#include "Halvorn/Hvn/hvngfx/texture_manager.h"
#include "app/core/asset_folders.h"
#include "app/core/core_globals.h"
#include "app/core/error_log.h"
#include "app/data/binary_reader.h"
#include "app/data/damage_log.h"
#include "platform/os/file.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

namespace {

constexpr size_t kSheetHeaderBytes = 14;
constexpr int32_t kMaxNameLength = 255;
// A name is at least its length.
constexpr size_t kMinNameBytes = 4;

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
