// The file box driven as a user would, over caches and asset files the tests write: its entries
// loaded a hundred a frame and sorted, clicks and keys that choose, the filter, and the ways it
// is cancelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/button.h"
#include "engine/gui/file_box.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/text_box.h"
#include "engine/gui/thumbnail_folders.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/support/image_writer.h"
#include "tests/support/thumb_raw_writer.h"

namespace {

// Runs the file box against real image files and thumb.raw caches in a temporary folder. Open
// creates a box, gives it to the manager and populates it, which brings the caches up to date;
// driver frames then load the entries from them, a hundred at a time. The tests click cells, tap
// keys or type a filter and read the choice back. Two numberings meet here: an entry's index in
// the whole sorted list, and its place among the thumbnails shown, which differ once a filter is
// active.
constexpr size_t kRecordBytes = testsupport::kThumbRecordBytes;

// Holds at most one open box. A test that removes the box itself must set the pointer to null, or
// TearDown would remove it a second time.
class FileBox : public zovk::test::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Keeps the caches of the program folder's images inside the test's own folder.
        SetThumbnailCacheFolder(folder.Wide(u"thumbs").c_str());
    }

    void TearDown() override {
        // The box goes before the base fixture takes down what it was opened on.
        if (box) gui->RemoveFileBox(box);
        GuiFixture::TearDown();
    }

    // Opened as an editor's chooser opens it: made, given to the manager, populated.
    CDXFileBox* Open(int32_t kind, int32_t rows = 3, int32_t columns = 4) {
        if (box) gui->RemoveFileBox(box);
        box = new CDXFileBox;
        box->CreateFileBox(40, 30, 300, 300, kGuiWhite, kGuiWhite);
        EXPECT_TRUE(gui->AddFileBox(box));
        box->Populate(kind, rows, columns, false);
        return box;
    }

    // The file is a real 2 by 2 picture because populating makes a thumbnail from it; its colour
    // does not matter.
    void WriteImage(const std::string& relative, testsupport::ImageKind kind = testsupport::ImageKind::Png) const {
        const std::vector<uint8_t> bytes =
            testsupport::EncodeImage(kind, 2, 2, 4, testsupport::SolidPixels(2, 2, {200, 100, 50, 255}));
        folder.Write(relative, std::string(bytes.begin(), bytes.end()));
    }

    // Stops at the loaded count, so entries known but not loaded yet are left out. The order is
    // the box's own.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int32_t i = 0; i < box->GetLoadedCount(); ++i) names.push_back(os::Utf16ToUtf8(box->GetEntries()[i].name));
        return names;
    }

    std::vector<std::string> CachedNames(const std::string& relative) const {
        const std::string bytes = folder.Read(relative);
        std::vector<std::string> names;
        // Steps through fixed-size records and ignores an incomplete one at the end.
        for (size_t at = 0; at + kRecordBytes <= bytes.size(); at += kRecordBytes) {
            std::u16string name;
            for (size_t unit = 0; unit < 128; ++unit) {
                // A name is up to 128 UTF-16 units, low byte first, ended early by a zero. The
                // casts to uint8_t keep a byte from 0x80 up from being widened as a negative
                // number where char is signed.
                const auto c = static_cast<char16_t>(static_cast<uint8_t>(bytes[at + 2 * unit]) |
                                                     static_cast<uint8_t>(bytes[at + 2 * unit + 1]) << 8);
                if (c == u'\0') break;
                name.push_back(c);
            }
            names.push_back(os::Utf16ToUtf8(name));
        }
        // Sorted so that a test need not depend on the order of the records. This is plain byte
        // order, with capitals first: "B.TGA" comes before "a.png".
        std::sort(names.begin(), names.end());
        return names;
    }

    // Takes a place on screen, not an index: with a filter on, place 1 is the second match.
    void ClickCell(int32_t place) {
        const GuiScreenPoint corner = box->CellCorner(place);
        driver->ClickAt(corner.x + 30, corner.y + 30);
    }

    // Tab commits the text, as Enter would, without choosing.
    void TypeFilter(std::u16string_view text) {
        // The click gives the filter box the keyboard; without it the typed text would not go
        // there.
        driver->Click(*box->GetFilterBox());
        driver->Type(text);
        driver->Tap(SDL_SCANCODE_TAB);
    }

    static bool SortedIgnoringCase(const std::vector<std::string>& names) {
        // The strings are taken by value so that lowering their case leaves the names alone.
        // tolower needs the cast to unsigned char, as a negative value other than EOF is
        // undefined.
        return std::is_sorted(names.begin(), names.end(), [](std::string a, std::string b) {
            for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return a < b;
        });
    }

    CDXFileBox* box = nullptr;
};

TEST_F(FileBox, ATextureFolderIsCachedAndItsSecondThumbnailClickedChoosesItsFileAndADeletedFileLeavesTheCache) {
    WriteImage("project/textures/a.png");
    WriteImage("project/textures/B.TGA", testsupport::ImageKind::Tga);
    Open(kFileBoxTextures);
    // Read before any frame has run: Populate writes the cache, and loading from it comes later.
    EXPECT_EQ(folder.Read("project/textures/thumb.raw").size(), 2 * kRecordBytes);
    EXPECT_EQ(CachedNames("project/textures/thumb.raw"), (std::vector<std::string>{"B.TGA", "a.png"}));
    driver->Frame(2);
    ASSERT_EQ(Names(), (std::vector<std::string>{"a.png", "B.TGA"}));
    ClickCell(1);
    EXPECT_TRUE(box->IsFileChosen());
    EXPECT_TRUE(box->TakeFileChosen());
    EXPECT_FALSE(box->TakeFileChosen()) << "taken";
    EXPECT_EQ(os::Utf16ToUtf8(box->GetSelectedName()), "B.TGA");
    EXPECT_EQ(box->GetSelectedIndex(), 1);
    EXPECT_EQ(box->GetSelectedId(), -1);
    EXPECT_FALSE(box->IsCancelled());

    std::filesystem::remove(folder.Path() / "project/textures/a.png");
    Open(kFileBoxTextures);
    // Opening again drops the record of the deleted file, leaving one.
    EXPECT_EQ(folder.Read("project/textures/thumb.raw").size(), kRecordBytes);
    driver->Frame();
    EXPECT_EQ(Names(), std::vector<std::string>{"B.TGA"});
}

TEST_F(FileBox, TwoHundredFiftyCachedTexturesLoadAHundredAFrameSortedEachTime) {
    std::vector<testsupport::ThumbRecord> records;
    for (int i = 0; i < 250; ++i) {
        // Spread over the alphabet out of order, in both cases.
        char name[32];
        // 97 and 250 share no factor, so i * 97 % 250 gives 250 different numbers: 0, 97, 194, 41
        // and so on. Odd i get "Tex" and even i "tex", which a sort that minds case would
        // separate.
        std::snprintf(name, sizeof name, "%s%03d.png", (i % 2) ? "Tex" : "tex", (i * 97) % 250);
        records.push_back({os::Utf8ToUtf16(name), 0, 0xFF000000u | static_cast<uint32_t>(i)});
        // The image files exist too, since a record without its file would be dropped.
        WriteImage(std::string("project/textures/") + name);
    }
    const std::vector<uint8_t> cache = testsupport::ThumbRawBytes(records);
    folder.Write("project/textures/thumb.raw", std::string(cache.begin(), cache.end()));
    Open(kFileBoxTextures);
    ASSERT_EQ(box->GetEntryCount(), 250) << "nothing made, nothing dropped";
    for (int32_t frame = 1; frame <= 3; ++frame) {
        driver->Frame();
        EXPECT_EQ(box->GetLoadedCount(), std::min(100 * frame, 250)) << frame;
        EXPECT_TRUE(SortedIgnoringCase(Names())) << frame;
        if (frame > 1) continue;
        // The first hundred records of the cache, not the first hundred names.
        std::vector<std::string> first;
        for (size_t i = 0; i < 100; ++i) first.push_back(os::Utf16ToUtf8(records[i].name));
        std::vector<std::string> loaded = Names();
        // Both lists are put in the same order, because this compares which names were loaded and
        // not how they are arranged.
        std::sort(first.begin(), first.end());
        std::sort(loaded.begin(), loaded.end());
        EXPECT_EQ(loaded, first);
    }
    driver->Frame();
    EXPECT_EQ(box->GetLoadedCount(), 250);
    // 250 entries in rows of 4 take 63 rows, and with 3 on screen the range is 61.
    EXPECT_EQ(box->GetScrollBar()->GetRange(), 63 - 3 + 1) << "250 in rows of 4";

    // The next box of its kind comes back to where this one was left, once all have loaded.
    box->SetScrollPosition(40);
    // The old box is removed here, so its scroll position has to be kept somewhere outside it. It
    // is applied in the third frame, when the last 50 entries are in; after two frames 200 are
    // loaded and the first row is still 0.
    Open(kFileBoxTextures);
    driver->Frame(2);
    EXPECT_EQ(box->GetFirstRow(), 0) << "still loading";
    driver->Frame();
    EXPECT_EQ(box->GetFirstRow(), 40);
}

TEST_F(FileBox, TheFilterShowsOnlyTheNamesHoldingItsTextAndAClickOrEnterChoosesAmongThem) {
    for (const char* name : {"apple.png", "banana.png", "cherry.png", "grape.png", "melon.png"}) {
        WriteImage(std::string("project/textures/") + name);
    }
    Open(kFileBoxTextures);
    driver->Frame(2);
    // The keyboard selects the fourth thumbnail, which the filter then hides.
    for (int i = 0; i < 3; ++i) driver->Tap(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(box->GetKeyboardSelection(), 3);
    TypeFilter(u"AP");
    ASSERT_TRUE(box->IsFilterActive());
    // "AP" is found in apple.png, index 0, and grape.png, index 3, whatever the case. Hidden
    // entries stay in the list with a display index of -1.
    EXPECT_EQ(box->GetFilteredEntries(), (std::deque<int32_t>{0, 3}));
    EXPECT_EQ(box->GetEntries()[1].displayIndex, -1);
    // Two places are filled now, 0 and 1, while the keyboard had been moved to 3.
    driver->Tap(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(box->TakeFileChosen()) << "Enter chose an entry the filter hides";

    ClickCell(1);
    ASSERT_TRUE(box->TakeFileChosen());
    EXPECT_EQ(os::Utf16ToUtf8(box->GetSelectedName()), "grape.png");
    EXPECT_EQ(box->GetSelectedIndex(), 3) << "its place in the whole list";
    ClickCell(2);
    EXPECT_FALSE(box->TakeFileChosen()) << "beyond the entries shown";

    TypeFilter(u"zz");
    // No match is not the same as no filter: the list of matches is empty and a click on place 0
    // must find nothing.
    EXPECT_TRUE(box->GetFilteredEntries().empty());
    ClickCell(0);
    EXPECT_FALSE(box->TakeFileChosen()) << "every entry hidden";
}

TEST_F(FileBox, EscapeCancelAndTheCloseBoxCancelWithoutChoosingAndLeaveTheBoxShown) {
    WriteImage("project/textures/a.png");
    // The actions read box when they run, not when the table is made, so they work on the box the
    // loop has just opened.
    struct Case {
        const char* how;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Escape", [this] { driver->Tap(SDL_SCANCODE_ESCAPE); }},
        {"Cancel", [this] { driver->Click(*testsupport::GuiDriver::Find(u"", u"Cancel")); }},
        // The skin's close box (16 square) sits 10 below the top, left of the 8 wide corner.
        {"close box", [this] {
             const GuiScreenPoint at = box->GetScreenPosition();
             driver->ClickAt(at.x + box->GetWidth() - 8 - 8, at.y + 10 + 8);
         }},
    };
    for (const Case& c : cases) {
        // A new box for each way, so that a cancel left from the one before cannot make this one
        // pass.
        Open(kFileBoxTextures);
        driver->Frame(2);
        c.act();
        EXPECT_TRUE(box->IsCancelled()) << c.how;
        EXPECT_FALSE(box->TakeFileChosen()) << c.how;
        EXPECT_EQ(box->GetSelectedIndex(), -1) << c.how;
        EXPECT_TRUE(box->IsVisible()) << c.how << ": shown for its owner to read and remove";
    }
}

TEST_F(FileBox, TheProjectsDataAndProgramFoldersEntriesLoadTheProgramsFromTheThumbnailFolder) {
    WriteImage("project/textures/middle.png");
    WriteImage("data/textures/Zebra.png");
    WriteImage("program/textures/alpha.png");
    std::filesystem::create_directories(folder.Path() / "thumbs/Textures");
    Open(kFileBoxTextures);
    // The program folder holds the skin's texture too.
    EXPECT_EQ(folder.Read("thumbs/Textures/thumb.raw").size(), 2 * kRecordBytes);
    driver->Frame();
    // Entries of the three folders end up in one sorted list. Case is ignored, or "Zebra.png"
    // would come first.
    EXPECT_EQ(Names(), (std::vector<std::string>{"alpha.png", "gui_skin.png", "middle.png", "Zebra.png"}));
}

TEST_F(FileBox, ACacheThatCannotBeOpenedIsPassedOverAndTheBoxStillAnswers) {
    WriteImage("project/textures/gone.png");
    WriteImage("data/textures/kept.png");
    Open(kFileBoxTextures);
    ASSERT_EQ(box->GetEntryCount(), 2);
    // Taken away between populating and the first frame, so the box has counted an entry that it
    // can no longer load. The count drops to 1 and the other folder's entry still arrives.
    std::filesystem::remove(folder.Path() / "project/textures/thumb.raw");
    driver->Frame();
    EXPECT_EQ(box->GetEntryCount(), 1);
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.png"});
    driver->Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(box->IsCancelled()) << "the box froze";
}

TEST_F(FileBox, SpritesAreListedByIdWithEmptyNamesThatTheFilterAndHoverRead) {
    Open(kFileBoxSprites);
    driver->Frame();
    ASSERT_GT(box->GetLoadedCount(), 1);
    const auto& entries = box->GetEntries();
    for (int32_t i = 0; i < box->GetLoadedCount(); ++i) {
        EXPECT_TRUE(entries[i].name.empty());
        EXPECT_EQ(entries[i].group, 2) << "the skin's group";
        EXPECT_NE(entries[i].picture, nullptr);
        if (i > 0) {
            // Strictly rising, so no sprite id is listed twice.
            EXPECT_LT(entries[i - 1].spriteId, entries[i].spriteId);
        }
    }
    const GuiScreenPoint corner = box->CellCorner(1);
    driver->MoveTo(corner.x + 30, corner.y + 30);
    EXPECT_STREQ(os::Utf16ToUtf8(gui->GetStatusText()).c_str(), "");
    ClickCell(1);
    ASSERT_TRUE(box->TakeFileChosen());
    EXPECT_EQ(box->GetSelectedId(), entries[1].spriteId);
    // For a sprite the data is its group.
    EXPECT_EQ(box->GetSelectedData(), 2);
    ASSERT_NE(box->GetSelectedName(), nullptr);
    EXPECT_STREQ(os::Utf16ToUtf8(box->GetSelectedName()).c_str(), "");
    TypeFilter(u"a");
    // An empty name does not contain "a", so the filter hides all the sprites.
    EXPECT_TRUE(box->GetFilteredEntries().empty());
}

TEST_F(FileBox, TheSwitchOfAModelsBoxRepopulatesItWithSprites) {
    WriteImage("project/textures/a.png");
    Open(kFileBoxModelsOrSprites);
    EXPECT_EQ(box->GetFileBoxKind(), kFileBoxModels);
    driver->Frame();
    // The image lies in the textures folder, so a box of models has nothing to show.
    EXPECT_EQ(box->GetEntryCount(), 0);
    driver->Click(*testsupport::GuiDriver::Find(u"", u"Sprites"));
    EXPECT_EQ(box->GetFileBoxKind(), kFileBoxSprites);
    driver->Frame();
    EXPECT_GT(box->GetLoadedCount(), 0);
}

TEST_F(FileBox, AnEntityTemplateBoxShowsItsOwnersEntriesInWiderCellsAndLeavesTheirPicturesToIt) {
    auto picture = std::make_unique<CSpriteFrame>();
    Open(kFileBoxEntityTemplates);
    // The owner's picture is handed over as a plain pointer while the unique_ptr here keeps it. An
    // entry may also come without one, and Turret can be chosen all the same.
    box->AddOwnerEntry(u"Drone", 7, 1, picture.get());
    box->AddOwnerEntry(u"Turret", 9, 1, nullptr);
    driver->Frame();
    EXPECT_EQ(box->GetLoadedCount(), 2);
    EXPECT_EQ(box->CellWidth(), 80);
    EXPECT_EQ(box->CellHeight(), 60);
    // Cells are 80 wide and stand 85 apart, which leaves a gap of 5.
    EXPECT_EQ(box->CellCorner(1).x - box->CellCorner(0).x, 85);
    ClickCell(1);
    ASSERT_TRUE(box->TakeFileChosen());
    EXPECT_EQ(box->GetSelectedId(), 9);
    EXPECT_EQ(os::Utf16ToUtf8(box->GetSelectedName()), "Turret");
    gui->RemoveFileBox(box);
    // Keeps TearDown from removing the box again.
    box = nullptr;
    // Reads the picture after the box is gone; had the box deleted it, the unique_ptr would free
    // it a second time.
    EXPECT_EQ(picture->GetSourceRect().left, 0) << "still the owner's";
}

}  // namespace
