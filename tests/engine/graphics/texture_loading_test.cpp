/*
 * Covers loading textures from image files: the search through the project, data and program
 * folders, the pixel format chosen for an image kind, mipmaps, cube maps, renamed legacy files,
 * and the messages left for missing or damaged files. The tests write files into the fixture's
 * folders, load them through g_pTextureManager, and compare the returned record and the text of
 * the two logs. Loads by a name still in use return the existing record with one more reference,
 * so a test must release as often as it loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "platform/gfx/resources/texture.h"
#include "platform/os/case_fold.h"
#include "platform/os/native_path.h"
#include "platform/os/text.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/support/address_space_growth.h"
#include "tests/support/dds_writer.h"

namespace {

using testsupport::DdsWriter;
using testsupport::ImageKind;

class TextureLoading : public zovk::test::GraphicsFixture {
protected:
    // Builds the path as the log prints it, with the name spelled as the caller asked for it: a
    // file stored as Ship.png but requested as ship.png is reported as ship.png.
    std::string Path(const std::string& place, const std::string& name) const {
        return os::Utf16ToUtf8(folder.Wide(os::Utf8ToUtf16(place))) + "\\textures\\" + name;
    }
    std::string NotFound(const std::string& place, const std::string& name) const {
        return "File not found (" + Path(place, name) + ").\n";
    }
};

TEST_F(TextureLoading, TheFoldersAreTriedInTurnAndTheMissesReported) {
    struct Case {
        const char* place;
        std::vector<const char*> missed;
    };
    // The order of the cases matters: each one deletes its folder at the end, so by the third case
    // project and data are both gone and only program can supply the file.
    const Case cases[] = {
        {"project", {}},
        {"data", {"project"}},
        {"program", {"project", "data"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // Both logs are emptied for each case, so the comparison below sees only this load's
        // misses.
        folder.Write("SystemLog.txt", "");
        folder.Write("ErrorLog.txt", "");
        WriteTexture(c.place, "Ship.png", Png(2, 2));
        CTexture* record = g_pTextureManager->CreateFromFile(u"ship.png", false, false);
        ASSERT_NE(record, nullptr);
        std::string misses;
        for (const char* place : c.missed) misses += NotFound(place, "ship.png");
        EXPECT_EQ(SystemLog(), misses);
        EXPECT_EQ(ErrorLog(), misses);
        // Without this release the next case would find the live record by name and search no
        // folder.
        g_pTextureManager->ReleaseTexture(record);
        std::filesystem::remove_all(folder.Path() / c.place);
        // The folder was deleted behind the path lookup's back, so what it remembers of the files
        // is dropped before the next case.
        os::ForgetPathIndex();
    }
}

TEST_F(TextureLoading, ATextureFoundNowhereIsReportedAndLeavesTheRecordFree) {
    EXPECT_EQ(g_pTextureManager->CreateFromFile(u"Ghost.png", false, false), nullptr);
    // Only the first two folders get a line of their own; a miss in the last one shows up as the
    // load failure itself.
    const std::string misses = NotFound("project", "Ghost.png") + NotFound("data", "Ghost.png");
    EXPECT_EQ(SystemLog(), misses + "Error: Texture Load Failed (Ghost.png).  ERROR_FILE_NOT_FOUND\n");
    EXPECT_EQ(ErrorLog(), misses + "Texture Load Failed (Ghost.png).\nCTexture::Create failed to load texture Ghost.png.\n");
    // The failed load still added a record to the manager's list, but with no reference and no
    // texture, so a later load can take it.
    ASSERT_EQ(g_pTextureManager->GetRecordCount(), 1u);
    CTexture* left = g_pTextureManager->GetRecord(0);
    EXPECT_TRUE(left->IsEmpty());
    EXPECT_EQ(left->GetName()[0], u'\0') << "the old name stays";
    EXPECT_TRUE(left->IsManaged());
    EXPECT_EQ(left->GetRefCount(), 0);
}

TEST_F(TextureLoading, EveryImageKindLoads) {
    const std::vector<uint8_t> rgb = testsupport::SolidPixels(8, 4, {0, 0, 255});
    const std::vector<uint8_t> rgba = testsupport::SolidPixels(8, 4, {0, 0, 255, 255});
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        gfx::Format format;
    };
    // Surface sizes follow from 8 x 4 pixels: 32 bits need 128 bytes and 16 bits need 64. DXT
    // works in 4 x 4 blocks, two of them here, at 8 bytes each for DXT1 (16) and 16 bytes each for
    // DXT3 and DXT5 (32). The three-channel images come out as X8R8G8B8, having no alpha.
    const Case cases[] = {
        {"a.png", testsupport::EncodeImage(ImageKind::Png, 8, 4, 4, rgba), gfx::Format::A8R8G8B8},
        {"a.jpg", testsupport::EncodeImage(ImageKind::Jpeg, 8, 4, 3, rgb), gfx::Format::X8R8G8B8},
        {"a.tga", testsupport::EncodeImage(ImageKind::Tga, 8, 4, 4, rgba), gfx::Format::A8R8G8B8},
        {"a.bmp", testsupport::EncodeImage(ImageKind::Bmp, 8, 4, 3, rgb), gfx::Format::X8R8G8B8},
        {"a.dds", DdsWriter(8, 4).Masks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000).Surface(std::vector<uint8_t>(128, 0xFF)).Bytes(),
         gfx::Format::A8R8G8B8},
        {"b.dds", DdsWriter(8, 4).Masks(16, 0xF800, 0x07E0, 0x001F, 0).Surface(std::vector<uint8_t>(64)).Bytes(),
         gfx::Format::R5G6B5},
        {"c.dds", DdsWriter(8, 4).FourCC("DXT1").Surface(std::vector<uint8_t>(16)).Bytes(), gfx::Format::DXT1},
        {"d.dds", DdsWriter(8, 4).FourCC("DXT3").Surface(std::vector<uint8_t>(32)).Bytes(), gfx::Format::DXT3},
        {"e.dds", DdsWriter(8, 4).FourCC("DXT5").Surface(std::vector<uint8_t>(32)).Bytes(), gfx::Format::DXT5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTexture("project", c.name, c.file);
        CTexture* record = g_pTextureManager->CreateFromFile(os::Utf8ToUtf16(c.name).c_str(), false, false);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetWidth(), 8u);
        EXPECT_EQ(record->GetHeight(), 4u);
        gfx::SurfaceDesc desc;
        record->GetTexture()->GetLevelDesc(0, &desc);
        EXPECT_EQ(desc.format, c.format);
        EXPECT_EQ(desc.pool, gfx::Pool::Managed);
        EXPECT_EQ(record->GetTexture()->GetLevelCount(), 1u);
        g_pTextureManager->ReleaseTexture(record);
    }
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(TextureLoading, MipmapsAskForFourLevels) {
    WriteTexture("project", "big.png", Png(64, 64));
    CTexture* record = g_pTextureManager->CreateFromFile(u"big.png", true, false);
    ASSERT_NE(record, nullptr);
    // A full chain for 64 x 64 would have seven levels down to 1 x 1; four levels stop at 8 x 8.
    EXPECT_EQ(record->GetTexture()->GetLevelCount(), 4u);
    g_pTextureManager->ReleaseTexture(record);
}

TEST_F(TextureLoading, APathIsTakenAsItStandsAndBecomesTheName) {
    WriteTexture("elsewhere", "Pic.png", Png(2, 2));
    // A full path into a folder outside the three searched ones, so only taking it literally can
    // find the file.
    const std::u16string path = folder.Wide(u"elsewhere\\textures\\Pic.png");
    CTexture* record = g_pTextureManager->CreateFromFile(path.c_str(), false, true);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::u16string(record->GetName()), path);
    EXPECT_EQ(SystemLog(), "") << "no folder was searched";
    EXPECT_EQ(g_pTextureManager->CreateFromFile(path.c_str(), false, true), record);
    g_pTextureManager->ReleaseTexture(record);
    // The second load returned the same record with a second reference, so two releases are
    // needed.
    g_pTextureManager->ReleaseTexture(record);
}

TEST_F(TextureLoading, ADamagedFileIsReportedWithItsResult) {
    const std::string pfm = "PF\n2 2\n-1.0\n";
    // Three of the files fall one byte short of their pixels. The PPM needs 4 * 4 * 3 = 48 bytes
    // and has 47, the HDR needs 4 * 4 * 4 = 64 and has 63, and the PFM needs 2 * 2 * 3 floats = 48
    // and has 47. The others end in or before their header.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"bad.png", "nope"},
        {"bad.ppm", "P6\n4 4\n255\n" + std::string(47, 'x')},
        {"bad.pgm", "P5\n4 4\n255"},
        {"bad.hdr", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 4 +X 4\n" + std::string(63, '\x40')},
        {"bad.pfm", pfm + std::string(47, '\0')},
        {"bad.dib", "BM"},
    };
    // Grows with each case because the system log is not emptied in between; the whole log must
    // match, so an extra line fails too.
    std::string expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTexture("project", c.name, {c.content.begin(), c.content.end()});
        EXPECT_EQ(g_pTextureManager->CreateFromFile(os::Utf8ToUtf16(c.name).c_str(), true, false), nullptr);
        expected += "Error: Texture Load Failed (" + std::string(c.name) + ").  D3DXERR_INVALIDDATA\n";
        EXPECT_EQ(SystemLog(), expected);
    }
}

// A PNG whose pixel chunk claims 1.3 GB would have the decoder grow its buffer to that before
// reading, and the largest Radiance picture, a few megabytes of runs, decodes to four floats a
// pixel. Both are refused with the texture message asking no more memory than a small load.
TEST_F(TextureLoading, FilesThatWouldTakeGigabytesAreRefusedWithinASmallLoadsMemory) {
    // 32 MiB of leeway above the small load, far below what a full decode of either file would
    // take.
    constexpr uint64_t kSlackBytes = 32 << 20;
    // Returns a callable that holds only the name's pointer, so the string must outlive the call.
    // The temporary passed in the loop below does, as it lasts until the end of the full
    // expression that also runs the measurement.
    const auto load = [](const char16_t* name) {
        return [name] {
            if (CTexture* record = g_pTextureManager->CreateFromFile(name, true, false)) {
                g_pTextureManager->ReleaseTexture(record);
            }
        };
    };
    WriteTexture("project", "small.png", Png(4, 4));
    const std::optional<uint64_t> small = testsupport::AddressSpaceGrowth(load(u"small.png"));
    ASSERT_TRUE(small.has_value());
    // The second picture has 8192 * 8192 pixels; at four floats of 4 bytes each that decodes to 1
    // GiB, well past the allowed growth.
    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"chunk.png", testsupport::WithPngChunkLength(Png(4, 4), "IDAT", 1308622869)},
        {"largest.hdr", testsupport::EncodeSolidHdr(8192, 8192, {128, 64, 32, 129})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTexture("project", c.name, c.file);
        const std::optional<uint64_t> growth = testsupport::AddressSpaceGrowth(load(os::Utf8ToUtf16(c.name).c_str()));
        ASSERT_TRUE(growth.has_value());
        EXPECT_LT(*growth, *small + kSlackBytes);
        // Searched for rather than compared, since the log also holds the lines of earlier loads.
        EXPECT_NE(SystemLog().find("Error: Texture Load Failed (" + std::string(c.name) + ").  D3DXERR_INVALIDDATA\n"),
                  std::string::npos)
            << SystemLog();
    }
}

TEST_F(TextureLoading, CubeMapsComeFromTheAssetFoldersToo) {
    DdsWriter writer = DdsWriter(4, 4).FourCC("DXT1").Cube();
    // Six faces of 4 x 4 pixels, each a single DXT1 block of 8 bytes.
    writer.Surface(std::vector<uint8_t>(6 * 8));
    WriteTexture("data", "Sky.dds", writer.Bytes());
    CTexture* cube = g_pTextureManager->CreateCubeFromFile(u"sky.dds");
    ASSERT_NE(cube, nullptr);
    EXPECT_TRUE(cube->IsCube());
    EXPECT_EQ(cube->GetTexture(), nullptr);
    ASSERT_NE(cube->GetCubeTexture(), nullptr);
    EXPECT_FALSE(cube->IsManaged()) << "a cube load leaves the flag alone";
    EXPECT_EQ(cube->GetWidth(), 0u) << "no 2D texture";
    EXPECT_EQ(g_pTextureManager->CreateCubeFromFile(u"SKY.DDS"), cube);
    EXPECT_EQ(g_pTextureManager->DuplicateTexture(cube), cube);
    // One reference each from the load, the lookup under another case and the duplicate; the loop
    // below gives back all three.
    EXPECT_EQ(cube->GetRefCount(), 3);
    for (int i = 0; i < 3; ++i) g_pTextureManager->ReleaseTexture(cube);
    EXPECT_FALSE(cube->IsCube());

    WriteTexture("project", "Flat.png", Png(4, 4));
    // The file is found, so the failure is reported as invalid data and not as a missing file: a
    // flat image does not make a cube map.
    EXPECT_EQ(g_pTextureManager->CreateCubeFromFile(u"Flat.png"), nullptr);
    EXPECT_NE(SystemLog().find("Error: CubeTexture Load Failed (Flat.png).  D3DXERR_INVALIDDATA\n"), std::string::npos);
}

// The kind of renaming the game's table of old names does.
void RenameOldShip(char16_t* fileName, size_t capacity) {
    // Compares a lower-cased copy, so any spelling of the old name matches while other names
    // return untouched.
    if (os::ToLowerSimple(fileName) != u"oldship.png") return;
    const std::u16string renamed = u"Ship_v2.png";
    // The capacity counts the terminator and must be at least 1. With 32, all 11 characters are
    // copied and the terminator goes to index 11; a smaller buffer gets a cut name.
    const size_t length = std::min(renamed.size(), capacity - 1);
    std::copy_n(renamed.begin(), length, fileName);
    fileName[length] = u'\0';
}

TEST_F(TextureLoading, LegacyNamesAreRenamedOnlyThroughTheHook) {
    WriteTexture("project", "Ship_v2.png", Png(2, 2));
    char16_t name[32] = u"OLDSHIP.png";
    g_pTextureManager->UpdateLegacyName(name, 32);
    EXPECT_EQ(std::u16string(name), u"OLDSHIP.png") << "no hook, no renaming";

    g_pTextureManager->SetLegacyNameHook(RenameOldShip);
    g_pTextureManager->UpdateLegacyName(name, 32);
    EXPECT_EQ(std::u16string(name), u"Ship_v2.png");
    // Only the new name exists on disk, so this load succeeds because the caller renamed the
    // buffer first.
    CTexture* record = g_pTextureManager->CreateFromFile(name, false, false);
    ASSERT_NE(record, nullptr);
    char16_t other[32] = u"Rock.png";
    g_pTextureManager->UpdateLegacyName(other, 32);
    EXPECT_EQ(std::u16string(other), u"Rock.png");
    g_pTextureManager->ReleaseTexture(record);
}

}  // namespace
