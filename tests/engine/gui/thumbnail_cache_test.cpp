/*
 * Scans asset folders into their thumb.raw caches and looks thumbnails up again, checking both the
 * bytes on disk and the textures made from them. A scan takes an asset type and a base folder
 * kind, appends a record for each file that has none and drops records whose file is gone,
 * matching names without regard to case. GetThumbnail goes through the caches of the base folders
 * in a fixed order and hands out a frame and a texture, which the tests give back through the
 * fixture's Release.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/thumb_raw_file.h"
#include "engine/gui/thumbnail_folders.h"
#include "engine/gui/thumbnails.h"
#include "platform/os/file_time.h"
#include "tests/engine/gui/thumbnail_fixture.h"

namespace {

using Names = std::vector<std::u16string>;
using testsupport::ThumbRecord;

// Packed as alpha, red, green, blue, whereas the image writers take red first: {255, 0, 0, 255} is
// read back as 0xFFFF0000.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr const char* kProjectTextures = "project/Textures/thumb.raw";

class ThumbnailCache : public zovk::test::ThumbnailFixture {};

TEST_F(ThumbnailCache, AScanAppendsARecordForEachNewFileAndTheCleanUpDropsTheRecordOfAFileThatWent) {
    WritePng("project/Textures/a.png", 8, 8, {255, 0, 0, 255});
    WriteAsset("project/Textures/B.TGA",
               testsupport::EncodeImage(testsupport::ImageKind::Tga, 4, 4, 4, testsupport::SolidPixels(4, 4, {0, 255, 0, 255})));
    ScanThumbnailFolder(kThumbnailTextures, kThumbnailProjectFolder);
    // Fatal on a mismatch, because RecordPixel and RecordTime index into the bytes without
    // checking the length.
    ASSERT_EQ(Cache(kProjectTextures).size(), 2 * zovk::test::kRecordBytes);
    // In the order of the patterns: targa files before PNG files.
    EXPECT_EQ(RecordNames(kProjectTextures), (Names{u"B.TGA", u"a.png"}));
    // The picture is not scaled up but sits in the top left corner: (7, 7) is the last pixel of
    // the 8 by 8 image, and (8, 0) the first beside it, still clear.
    EXPECT_EQ(RecordPixel(kProjectTextures, 1, 7, 7), kRed);
    EXPECT_EQ(RecordPixel(kProjectTextures, 1, 8, 0), zovk::test::kTransparent);
    EXPECT_EQ(RecordPixel(kProjectTextures, 0, 3, 3), kGreen);
    EXPECT_EQ(RecordTime(kProjectTextures, 1), os::LastWriteFileTime(folder.Wide(u"project\\Textures\\a.png")));
    // The comparison above would also hold if both times were 0.
    EXPECT_NE(RecordTime(kProjectTextures, 1), 0u);

    // Nothing new: nothing is made again.
    const std::string before = Cache(kProjectTextures);
    ScanThumbnailFolder(kThumbnailTextures, kThumbnailProjectFolder);
    EXPECT_EQ(Cache(kProjectTextures), before);

    // Removes the file of the second record; the first has to stay as it is.
    std::filesystem::remove(folder.Path() / "project/Textures/a.png");
    ScanThumbnailFolder(kThumbnailTextures, kThumbnailProjectFolder);
    EXPECT_EQ(Cache(kProjectTextures).size(), zovk::test::kRecordBytes);
    EXPECT_EQ(RecordNames(kProjectTextures), (Names{u"B.TGA"}));
    EXPECT_EQ(GetThumbnailCount(kThumbnailTextures, 64, 64, kThumbnailProjectFolder), 1);
    EXPECT_EQ(GetThumbnailFileSize(kThumbnailTextures, kThumbnailProjectFolder), 16648);
}

TEST_F(ThumbnailCache, AnEmptyFolderGetsAnEmptyCacheAndANameCachedInAnotherCaseIsNotMadeAgain) {
    // The folder has to exist: with no files in it the scan still leaves a cache, of zero bytes.
    std::filesystem::create_directories(folder.Path() / "project/Models");
    ScanThumbnailFolder(kThumbnailModels, kThumbnailProjectFolder);
    EXPECT_TRUE(folder.Exists("project/Models/thumb.raw"));
    EXPECT_EQ(Cache("project/Models/thumb.raw"), "");

    WritePng("project/Textures/a.png", 2, 2, {255, 0, 0, 255});
    // Differs from the file in case, time and colour. That green is still there after the scan
    // shows that the name alone decides, and that an outdated time does not cause a new picture.
    WriteCache(kProjectTextures, {{u"A.PNG", 5, kGreen}});
    ScanThumbnailFolder(kThumbnailTextures, kThumbnailProjectFolder);
    EXPECT_EQ(RecordNames(kProjectTextures), (Names{u"A.PNG"}));
    EXPECT_EQ(RecordPixel(kProjectTextures, 0, 0, 0), kGreen);

    // A folder that does not exist has no cache and gets none.
    ScanThumbnailFolder(kThumbnailVideos, kThumbnailDataFolder);
    EXPECT_FALSE(folder.Exists("data/Videos/thumb.raw"));
    // Nor do types and kinds that are not known.
    ScanThumbnailFolder(2, kThumbnailProjectFolder);
    ScanThumbnailFolder(kThumbnailTextures, 3);
    EXPECT_EQ(GetThumbnailCount(2, 64, 64, kThumbnailProjectFolder), 0);
}

TEST_F(ThumbnailCache, TexturesTheLoaderCannotReadStillGetARecordOfTheClearedPicture) {
    // Ends after the size line, with neither scale nor pixels.
    WriteAsset("project/Textures/light.pfm", {'P', 'F', '\n', '1', ' ', '1', '\n'});
    std::vector<uint8_t> cut = Png(8, 8);
    // The PNG signature and header chunk take 33 bytes, so they stay whole and the cut falls in
    // the chunk after them.
    cut.resize(40);
    WriteAsset("project/Textures/cut.PNG", cut);
    ScanThumbnailFolder(kThumbnailTextures, kThumbnailProjectFolder);
    // The PFM file comes first by the order of the patterns, not by name, and the PNG pattern also
    // matches the extension in capitals.
    EXPECT_EQ(RecordNames(kProjectTextures), (Names{u"light.pfm", u"cut.PNG"}));
    EXPECT_EQ(RecordPixel(kProjectTextures, 0, 10, 10), zovk::test::kTransparent);
    EXPECT_EQ(RecordPixel(kProjectTextures, 1, 0, 0), zovk::test::kTransparent);
}

TEST_F(ThumbnailCache, RecordsWhoseNamesCouldReachOutsideTheFolderAreDroppedWithoutLookingThere) {
    // Joined to the folder, these names would find files that exist.
    WritePng("project/outside.png", 2, 2);
    WritePng("project/Textures/sub/inner.png", 2, 2);
    WritePng("project/Textures/kept.png", 2, 2);
    // The last name fills all 128 units without a terminator; it is read as 127 letters, for which
    // there is no file.
    WriteCache(kProjectTextures, {{u"..\\outside.png"},
                                  {u"kept.png", 1, kGreen},
                                  {u"sub/inner.png"},
                                  {u"sub\\inner.png"},
                                  {u".."},
                                  {u""},
                                  {std::u16string(128, u'k')}});
    ScanThumbnailFolder(kThumbnailTextures, kThumbnailProjectFolder);
    // Neither is inner.png listed under its own name: the scan does not go down into folders
    // below.
    EXPECT_EQ(RecordNames(kProjectTextures), (Names{u"kept.png"}));
    // Green comes from the record written above, while the PNG is white, so the record was kept
    // and not made again.
    EXPECT_EQ(RecordPixel(kProjectTextures, 0, 0, 0), kGreen);
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
    WriteCache(kProjectTextures, {{u"..\\outside.png"}});
    // Asks for exactly the name that is stored, so it is the name itself that is refused, not a
    // missing record.
    EXPECT_FALSE(GetThumbnail(kThumbnailTextures, u"..\\outside.png", frame, texture));
    EXPECT_EQ(frame, nullptr);
}

TEST_F(ThumbnailCache, APartialRecordAtTheEndIsDroppedSoThatAppendedRecordsStayInStep) {
    WritePng("project/Textures/old.png", 2, 2);
    WritePng("project/Textures/new.png", 2, 2, {255, 0, 0, 255});
    WriteCache(kProjectTextures, {{u"old.png", 3, kGreen}}, 100);
    ScanThumbnailFolder(kThumbnailTextures, kThumbnailProjectFolder);
    // Had the 100 bytes stayed, the new record would start at 16748 instead of 16648, and a reader
    // stepping by whole records would find its name, time and pixels displaced.
    ASSERT_EQ(Cache(kProjectTextures).size(), 2 * zovk::test::kRecordBytes);
    EXPECT_EQ(RecordNames(kProjectTextures), (Names{u"old.png", u"new.png"}));
    EXPECT_EQ(RecordPixel(kProjectTextures, 1, 1, 1), kRed);
}

TEST_F(ThumbnailCache, ANameTooLongForItsRecordIsNotMadeForItWouldNeverBeFoundAgain) {
    // 134 characters. Cut to the 127 that fit, the name would match no file.
    const std::string longName = std::string(130, 'l') + ".png";
    WritePng("project/Textures/" + longName, 2, 2);
    // Exactly 127 characters, the longest name that leaves room for the terminator.
    WritePng("project/Textures/" + std::string(127 - 4, 'f') + ".png", 2, 2);
    ScanThumbnailFolder(kThumbnailTextures, kThumbnailProjectFolder);
    EXPECT_EQ(RecordNames(kProjectTextures), (Names{os::Utf8ToUtf16(std::string(123, 'f') + ".png")}));
}

TEST_F(ThumbnailCache, EachBaseFolderHasItsCacheAndTheProgramFoldersLiesInTheThumbnailFolder) {
    WritePng("program/Textures/p.png", 2, 2);
    WritePng("data/Textures/d.png", 2, 2);
    WritePng("project/Textures/j.png", 2, 2);
    std::filesystem::create_directories(folder.Path() / "thumbs/Textures");
    for (int32_t kind : {kThumbnailProgramFolder, kThumbnailDataFolder, kThumbnailProjectFolder}) {
        ScanThumbnailFolder(kThumbnailTextures, kind);
    }
    // The fixture set thumbs as the place for this cache, so the program folder is only read.
    EXPECT_EQ(RecordNames("thumbs/Textures/thumb.raw"), (Names{u"p.png"}));
    EXPECT_FALSE(folder.Exists("program/Textures/thumb.raw"));
    EXPECT_EQ(RecordNames("data/Textures/thumb.raw"), (Names{u"d.png"}));
    EXPECT_EQ(RecordNames(kProjectTextures), (Names{u"j.png"}));
    // The time is that of the picture in the program folder, although the cache lies elsewhere.
    EXPECT_EQ(RecordTime("thumbs/Textures/thumb.raw", 0), os::LastWriteFileTime(folder.Wide(u"program\\Textures\\p.png")));
}

TEST_F(ThumbnailCache, TheLookUpTriesTheProjectThenTheDataThenTheProgramFoldersCacheAndVideosOnlyTheProjects) {
    // The project's cache is missing altogether: the next is tried.
    WriteCache("data/Textures/thumb.raw", {{u"d.png", 0, kRed}, {u"both.png", 0, kGreen}});
    WriteCache("thumbs/Textures/thumb.raw", {{u"p.png", 0, 0xFF0000FF}});
    WriteCache("data/Videos/thumb.raw", {{u"v.ogg", 0, kRed}});
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
    // Stored as d.png: the look-up ignores case, as the scan does.
    ASSERT_TRUE(GetThumbnail(kThumbnailTextures, u"D.PNG", frame, texture));
    EXPECT_EQ(TexturePixel(texture, 63, 63), kRed);
    // The last three numbers are type, tag and index. The tag keeps caches apart: p.png below is
    // also record 0 of the textures, and without it both would have the same texture name.
    EXPECT_EQ(std::u16string(texture->GetName()), u"Thumb_M5_0_91_0");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTexture(), texture);
    EXPECT_EQ(frame->GetLayer(), 1);
    EXPECT_EQ(gfx::RectWidth(frame->GetSourceRect()), 64);

    // The same record index in the program folder's cache gets a texture of its own.
    CSpriteFrame* second = nullptr;
    CTexture* secondTexture = nullptr;
    ASSERT_TRUE(GetThumbnail(kThumbnailTextures, u"p.png", second, secondTexture));
    EXPECT_NE(secondTexture, texture);
    EXPECT_EQ(TexturePixel(secondTexture, 0, 0), 0xFF0000FF);
    EXPECT_EQ(TexturePixel(texture, 0, 0), kRed);
    // Release also sets both pointers to null, so the same variables can serve the next look-up,
    // and the null checks at the end show that the failed ones handed nothing out.
    Release(frame, texture);
    Release(second, secondTexture);

    WriteCache(kProjectTextures, {{u"both.png", 0, 0xFF123456}});
    ASSERT_TRUE(GetThumbnail(kThumbnailTextures, u"both.png", frame, texture));
    EXPECT_EQ(TexturePixel(texture, 5, 5), 0xFF123456);
    Release(frame, texture);

    // The record exists, but in the data folder's cache, which is not searched for videos.
    EXPECT_FALSE(GetThumbnail(kThumbnailVideos, u"v.ogg", frame, texture));
    EXPECT_FALSE(GetThumbnail(kThumbnailTextures, u"none.png", frame, texture));
    EXPECT_FALSE(GetThumbnail(2, u"d.png", frame, texture));
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(texture, nullptr);
}

TEST_F(ThumbnailCache, LoadingARecordClosesTheCacheAndNamesItsTextureByTypeTagAndIndex) {
    WriteCache("data/Models/thumb.raw", {{u"one.x", 0, kRed}, {u"two.x", 0, kGreen}});
    CThumbRawFile file;
    ASSERT_TRUE(file.Open(folder.Wide(u"data\\Models\\thumb.raw"), os::File::Mode::Read));
    std::u16string name;
    // Starts at a value the record does not hold, so the 0 checked below must have been read from
    // the file.
    uint64_t time = 9;
    EXPECT_TRUE(ReadThumbnailHeader(1, name, time, 64, 64, &file));
    EXPECT_EQ(name, u"two.x");
    EXPECT_EQ(time, 0u);
    // One past the last record; the name left by the read before is cleared.
    EXPECT_FALSE(ReadThumbnailHeader(2, name, time, 64, 64, &file));
    EXPECT_EQ(name, u"");
    EXPECT_FALSE(ReadThumbnailHeader(0, name, time, 64, 64, nullptr));

    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
    // The record index comes first, and the type and the tag last. The name is filled in from the
    // record, and the file is closed by the call, not by the caller.
    ASSERT_TRUE(LoadThumbnail(1, 64, 64, frame, texture, name, &file, kThumbnailModels, 1));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(name, u"two.x");
    EXPECT_EQ(std::u16string(texture->GetName()), u"Thumb_M5_1_1_1");
    EXPECT_EQ(TexturePixel(texture, 10, 20), kGreen);
    Release(frame, texture);

    // Opened again because the load above closed it; a load that fails must close it as well.
    ASSERT_TRUE(file.Open(folder.Wide(u"data\\Models\\thumb.raw"), os::File::Mode::Read));
    EXPECT_FALSE(LoadThumbnail(2, 64, 64, frame, texture, name, &file, kThumbnailModels, 1));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(texture, nullptr);
}

}  // namespace
