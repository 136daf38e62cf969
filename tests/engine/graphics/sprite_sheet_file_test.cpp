/*
 * Writes sprite sheet files, sound and damaged, loads them through LoadSprites and checks what
 * lands in the library group: the texture list, the mask list and the frame records. A sheet gives
 * its two name lists first and then frame records up to the end of the file, so a wrong count or
 * name length shifts what is read after it. Damage does not make the load fail in these tests; it
 * shortens a list, drops a record or is told in the system log. Loading appends to a group, so
 * tests that load in a loop unload the group between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "platform/os/text.h"
#include "tests/engine/graphics/sprite_fixture.h"

namespace {

using testsupport::SheetFrameRecord;
using testsupport::SheetName;
using testsupport::SpriteSheet;

// Gives each test three small opaque white textures to name in its sheets, and helpers that turn
// loaded lists and paths into text for comparison.
class SpriteSheets : public zovk::test::SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        for (const char* name : {"a.png", "b.png", "m.png"}) WriteSolidTexture(name, 2, 2, {255, 255, 255, 255});
    }

    const CSpriteLibraryGroup& Group(int32_t group = 1) const { return *manager->GetLibraryGroup(group); }

    static std::vector<std::string> Names(const std::deque<CTexture*>& list) {
        std::vector<std::string> names;
        // A name that loaded no texture still keeps its entry as a null pointer, so the texture
        // indices in the frame records stay matched to the list.
        for (CTexture* texture : list) names.push_back(texture ? os::Utf16ToUtf8(texture->GetName()) : "(none)");
        return names;
    }

    std::string SheetPath(const std::string& place, const std::string& name) const {
        return os::Utf16ToUtf8(folder.Wide(os::Utf8ToUtf16(place))) + "\\" + name;
    }
};

TEST_F(SpriteSheets, ANameLengthOutside1To255ReadsNothingAndTakesThePreviousName) {
    // 251 letters and the 4 characters of the extension make 255 units, the longest length that is
    // read.
    const std::u16string longName = std::u16string(251, u'c') + u".png";
    WriteSolidTexture(os::Utf16ToUtf8(longName), 1, 1, {1, 2, 3, 255});
    SpriteSheet sheet;
    // The number after a name is the length written in its place. Lengths 0, -1 and 256 bring no
    // characters, so entries 2 to 4 take the name of entry 1, a.png; entry 0 has none before it to
    // take.
    sheet.textures = {
        {u"", 0},        // nothing before it: the empty name, which loads nothing
        {u"a.png"},
        {u"", 0},
        {u"", -1},
        {u"", 256},
        {u"b.png"},
        {longName},
        {u"A", 1},
    };
    WriteSheet("project", "game.pas", sheet);
    ASSERT_TRUE(manager->LoadSprites(u"game.pas", 1, false));
    const std::vector<std::string> names = Names(Group().textures);
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0], "(none)");
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.begin() + 6),
              (std::vector<std::string>{"a.png", "a.png", "a.png", "a.png", "b.png"}));
    EXPECT_NE(Group().textures[6], nullptr) << "a name of 255 units is read whole";
    EXPECT_EQ(names[7], "(none)") << "\"A\" names no file";
    EXPECT_EQ(Group().textures[1]->GetRefCount(), 4) << "one reference per entry";
}

TEST_F(SpriteSheets, DamagedCountsStopAtTheFirstNameTheFileCannotHold) {
    // A count above what the file holds ends at the last readable name, and one below zero reads
    // no names. With -5 textures and 1 mask, the first name in the file becomes the mask, and the
    // bytes left over make no frame record.
    const struct {
        int32_t textureCount;
        int32_t maskCount;
        size_t textures;
        size_t masks;
    } cases[] = {
        // The mask's name is read as a third texture.
        {1000000, 0, 3, 0},
        {2, 2000000000, 2, 1},
        {-5, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textureCount);
        SpriteSheet sheet;
        sheet.textures = {{u"a.png"}, {u"b.png"}};
        sheet.masks = {{u"m.png"}};
        sheet.textureCount = c.textureCount;
        sheet.maskCount = c.maskCount;
        WriteSheet("project", "game.pas", sheet);
        ASSERT_TRUE(manager->LoadSprites(u"game.pas", 0, false));
        EXPECT_EQ(Group(0).textures.size(), c.textures);
        EXPECT_EQ(Group(0).maskTextures.size(), c.masks);
        EXPECT_TRUE(Group(0).records.empty()) << "the names ate the rest of the file";
        manager->UnloadLibraryGroup(0);
    }
    // The group is already unloaded here, so a release does not lower the count: a.png, b.png and
    // m.png account for the three records.
    EXPECT_EQ(g_pTextureManager->GetRecordCount(), 3u) << "no load was tried past the end";
}

TEST_F(SpriteSheets, RecordsAreReadToTheEndAndOneCutShortIsDropped) {
    SpriteSheet sheet;
    sheet.textures = {{u"a.png"}};
    SheetFrameRecord first;
    first.recordNumber = 7;
    first.spriteId = 3;
    first.textureIndex = 0;
    // No mask: the sheet holds none.
    first.maskIndex = -1;
    first.frameNumber = 1;
    first.x = 1, first.y = 2, first.width = 3, first.height = 4;
    first.maskX = 5, first.maskY = 6, first.maskWidth = 7, first.maskHeight = 8;
    first.duration = 0.25f;
    first.flags = 0x0E;
    SheetFrameRecord second = first;
    second.frameNumber = 2;
    sheet.records = {first, second, second};
    // One byte short, the third record is incomplete: the two before it are kept, and the log
    // calls it record 2, counting from 0.
    sheet.cutBytes = 1;
    WriteSheet("project", "game.pas", sheet);
    ASSERT_TRUE(manager->LoadSprites(u"game.pas", 1, false));
    ASSERT_EQ(Group().records.size(), 2u);
    const SpriteFrameRecord& read = Group().records[0];
    EXPECT_EQ(read.recordNumber, 7);
    EXPECT_EQ(read.spriteId, 3);
    EXPECT_EQ(read.maskIndex, -1);
    // The four values are 1 + 2 + 3 + 4 = 10, and for the mask 5 + 6 + 7 + 8 = 26.
    EXPECT_EQ(read.x + read.y + read.width + read.height, 10);
    EXPECT_EQ(read.maskX + read.maskY + read.maskWidth + read.maskHeight, 26);
    EXPECT_FLOAT_EQ(read.duration, 0.25f);
    EXPECT_EQ(read.flags, 0x0E);
    EXPECT_EQ(Group().records[1].frameNumber, 2);
    EXPECT_TRUE(Group().maskTextures.empty());
    // The record the end cut is told, with the file.
    EXPECT_NE(SystemLog().find("Error: Damaged file " + SheetPath("project", "game.pas") + ", frame record 2, byte "),
              std::string::npos)
        << SystemLog();
    EXPECT_NE(SystemLog().find(": the file ends early.\n"), std::string::npos) << SystemLog();

    // A sheet that ends with a whole record is not.
    sheet.cutBytes = 0;
    WriteSheet("project", "whole.pas", sheet);
    ASSERT_TRUE(manager->LoadSprites(u"whole.pas", 1, false));
    EXPECT_EQ(SystemLog().find("whole.pas"), std::string::npos) << SystemLog();
}

// Values no authoring tool writes are told with their record, and the record is kept as read.
TEST_F(SpriteSheets, OddValuesOfAFrameAreToldAndTheFrameKept) {
    // The sheet has two textures and one mask, hence the ranges -1 to 1 and -1 to 0, with -1 for
    // none. The rectangles are odd but their edges still fit an int, such as -2147483616 + 32, so
    // the frame is kept and not left out as in the test of edges below.
    const struct {
        std::function<void(SheetFrameRecord&)> damage;
        std::string told;
    } cases[] = {
        {[](SheetFrameRecord& r) { r.spriteId = -2147483644; },
         "a sprite id of -2147483644, below 0; no sprite takes the frame"},
        {[](SheetFrameRecord& r) { r.textureIndex = 67108864; },
         "a texture index of 67108864, outside -1 to 1; the frame has no texture"},
        {[](SheetFrameRecord& r) { r.textureIndex = -2147483647; },
         "a texture index of -2147483647, outside -1 to 1; the frame has no texture"},
        {[](SheetFrameRecord& r) { r.maskIndex = -129; },
         "a mask index of -129, outside -1 to 0; the frame has no mask"},
        {[](SheetFrameRecord& r) { r.maskIndex = 1; }, "a mask index of 1, outside -1 to 0; the frame has no mask"},
        {[](SheetFrameRecord& r) { r.width = 1073741856; },
         "a rectangle at (0, 0) of 1073741856 by 32 texels, which no texture holds"},
        {[](SheetFrameRecord& r) { r.y = -2147483616; },
         "a rectangle at (0, -2147483616) of 32 by 32 texels, which no texture holds"},
        {[](SheetFrameRecord& r) { r.height = -4; }, "a rectangle at (0, 0) of 32 by -4 texels, which no texture holds"},
        {[](SheetFrameRecord& r) { r.maskWidth = -2147483648; },
         "a mask rectangle at (0, 0) of -2147483648 by 32 texels, which no texture holds"},
        {[](SheetFrameRecord& r) { r.duration = 3.4e37f; }, "a frame time of 3.4e+37 seconds, outside 0 to 3600"},
        {[](SheetFrameRecord& r) { r.duration = -0.1f; }, "a frame time of -0.1 seconds, outside 0 to 3600"},
    };
    SpriteSheet sheet;
    sheet.textures = {{u"a.png"}, {u"b.png"}};
    sheet.masks = {{u"m.png"}};
    SheetFrameRecord sound;
    sound.spriteId = 4;
    sound.textureIndex = 1;
    sound.maskIndex = 0;
    sound.frameNumber = 1;
    sound.width = sound.height = sound.maskWidth = sound.maskHeight = 32;
    sound.duration = 0.1f;
    sheet.records = {sound, sound};
    // The undamaged sheet must load silently first, so that a message in the loop can only come
    // from the changed value.
    WriteSheet("project", "sound.pas", sheet);
    ASSERT_TRUE(manager->LoadSprites(u"sound.pas", 0, false));
    EXPECT_EQ(SystemLog().find("sound.pas"), std::string::npos) << SystemLog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        manager->UnloadLibraryGroup(0);
        sheet.records = {sound, sound};
        // Only the second record is damaged, so the message must name record 1 and not record 0.
        c.damage(sheet.records[1]);
        WriteSheet("project", "odd.pas", sheet);
        // The log grows from round to round; cutting it at this size leaves only what this load
        // wrote.
        const size_t before = SystemLog().size();
        ASSERT_TRUE(manager->LoadSprites(u"odd.pas", 0, false));
        const std::string log = SystemLog().substr(before);
        const std::string line =
            "Error: Damaged file " + SheetPath("project", "odd.pas") + ", frame record 1, byte ";
        // Searching backwards from position 0 matches only at the very start of the text. The byte
        // offset that follows is left unchecked.
        ASSERT_EQ(log.rfind(line, 0), 0u) << log;
        EXPECT_NE(log.find(": " + c.told + ".\n"), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(Group(0).records.size(), 2u) << "the frame is kept";
    }
}

TEST_F(SpriteSheets, RecordsWhoseEdgesLeaveTheIntRangeAreLeftOut) {
    // Each case picks one start and one extent through member pointers, and their sum leaves the
    // 32-bit range: 0x40000000 + 0x40000000 is 2147483648, one past the largest int, and INT32_MIN
    // - 1 falls below the smallest.
    const struct {
        const char* name;
        int32_t SheetFrameRecord::*start;
        int32_t SheetFrameRecord::*extent;
        int32_t startValue;
        int32_t extentValue;
    } cases[] = {
        {"x + width", &SheetFrameRecord::x, &SheetFrameRecord::width, 5, 0x7FFFFFFF},
        {"y + height", &SheetFrameRecord::y, &SheetFrameRecord::height, 0x7FFFFFFF, 1},
        {"mask x + width", &SheetFrameRecord::maskX, &SheetFrameRecord::maskWidth, 0x40000000, 0x40000000},
        {"mask y + height", &SheetFrameRecord::maskY, &SheetFrameRecord::maskHeight, INT32_MIN, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteSheet sheet;
        sheet.textures = {{u"a.png"}};
        SheetFrameRecord damaged;
        damaged.recordNumber = 1;
        damaged.*c.start = c.startValue;
        damaged.*c.extent = c.extentValue;
        SheetFrameRecord whole;
        whole.recordNumber = 2;
        // 0x7FFFFFFE + 1 is exactly 0x7FFFFFFF, the last edge that fits, so this record stays.
        // Standing second, it also shows that reading goes on after a record is left out.
        whole.x = 0x7FFFFFFE;
        whole.width = 1;
        sheet.records = {damaged, whole};
        WriteSheet("project", "damaged.pas", sheet);
        manager->UnloadLibraryGroup(1);
        ASSERT_TRUE(manager->LoadSprites(u"damaged.pas", 1, false));
        ASSERT_EQ(Group().records.size(), 1u);
        EXPECT_EQ(Group().records[0].recordNumber, 2);
    }
    EXPECT_NE(SystemLog().find("Error: Damaged file " + SheetPath("project", "damaged.pas") +
                               ", frame record 0, byte "),
              std::string::npos)
        << SystemLog();
    EXPECT_NE(SystemLog().find(": a frame whose edges lie past the range of integers; it is left out.\n"),
              std::string::npos)
        << SystemLog();
}

TEST_F(SpriteSheets, LoadingAgainAppendsAndOldTextureNamesAreRenamedForTexturesOnly) {
    g_pTextureManager->SetLegacyNameHook([](char16_t* name, size_t) {
        // Six units are the five of the new name and its terminator, written over the old name in
        // place.
        if (std::u16string(name) == u"old.png") std::char_traits<char16_t>::copy(name, u"b.png", 6);
    });
    SpriteSheet sheet;
    sheet.textures = {{u"old.png"}};
    sheet.masks = {{u"old.png"}};
    sheet.records = {SheetFrameRecord{}};
    WriteSheet("project", "game.pas", sheet);
    ASSERT_TRUE(manager->LoadSprites(u"game.pas", 2, false));
    // The second load adds to the first, hence two entries in each list. The masks stay null
    // because the hook is not applied to them and no old.png exists.
    ASSERT_TRUE(manager->LoadSprites(u"game.pas", 2, false));
    EXPECT_EQ(Names(Group(2).textures), (std::vector<std::string>{"b.png", "b.png"}));
    EXPECT_EQ(Names(Group(2).maskTextures), (std::vector<std::string>{"(none)", "(none)"}));
    EXPECT_EQ(Group(2).records.size(), 2u);
    g_pTextureManager->SetLegacyNameHook(nullptr);
}

TEST_F(SpriteSheets, ASheetMissingFromTheProjectIsTakenFromTheProgramFolder) {
    SpriteSheet sheet;
    sheet.records = {SheetFrameRecord{}};
    WriteSheet("program", "extra.pas", sheet);
    ASSERT_TRUE(manager->LoadSprites(u"extra.pas", 2, false));
    EXPECT_EQ(Group(2).records.size(), 1u);
    EXPECT_EQ(ErrorLog(), "LoadSprites load failed (" + SheetPath("project", "extra.pas") + ") - Using root directory.\n");

    folder.Write("ErrorLog.txt", "");
    // With the last argument true the program folder is searched at once, so no failed try in the
    // project is logged.
    ASSERT_TRUE(manager->LoadSprites(u"extra.pas", 2, true));
    EXPECT_EQ(ErrorLog(), "") << "asked for in the program folder";

    EXPECT_FALSE(manager->LoadSprites(u"ghost.pas", 1, false));
    EXPECT_EQ(ErrorLog(), "LoadSprites load failed (" + SheetPath("project", "ghost.pas") +
                              ") - Using root directory.\nLoadSprites load failed (" + SheetPath("program", "ghost.pas") +
                              ").\n");
    // The file exists, so the refusal comes from the group number; 0 to 2 are the groups loaded in
    // these tests.
    EXPECT_FALSE(manager->LoadSprites(u"extra.pas", 3, false));
    EXPECT_FALSE(manager->LoadSprites(u"extra.pas", -1, false));
    EXPECT_EQ(manager->GetLibraryGroup(3), nullptr);
}

}  // namespace
