/*
 * Checks how CBaseGame keeps its five folders and the project name in text fields of fixed size:
 * long text is cut, null empties the field, and no setter touches a neighbour. One table of member
 * pointers takes the folder setters through the same checks. Other tests look at what depends on
 * the folders: the log folder, the choice of definition file and the thumbnail cache. The log
 * folder outlives the game object, so each test that sets a project folder clears it at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "basics/asset_folders.h"
#include "basics/logging.h"
#include "flow/base_game.h"
#include "tests/support/temp_folder.h"

namespace {

using Setter = void (CBaseGame::*)(const char16_t*);

// Ties a setter to the field it must fill. The field pointer includes the array size, so a folder
// field of another capacity would not compile here.
struct FolderField {
    const char* name;
    Setter set;
    char16_t (CBaseGame::*field)[kFolderCapacity];
};

// The setter and the field do not always share a name: SetThumbnailFolder fills LibraryFolder.
const FolderField kFolders[] = {
    {"program", &CBaseGame::SetProgramFolder, &CBaseGame::ProgramFolder},
    {"thumbnail", &CBaseGame::SetThumbnailFolder, &CBaseGame::LibraryFolder},
    {"data", &CBaseGame::SetDataFolder, &CBaseGame::DataFolder},
    {"projects", &CBaseGame::SetProjectsFolder, &CBaseGame::ProjectsFolder},
    {"project", &CBaseGame::SetProjectFolder, &CBaseGame::ProjectFolder},
};

// Every folder and the name, so that a setter writing past its own field shows.
std::u16string Everything(const CBaseGame& game) {
    std::u16string all;
    // The bar after each folder shows where one field ends, so text that moved into the next field
    // changes the result. A game with nothing set gives five bars.
    for (const FolderField& folder : kFolders) all += std::u16string(game.*folder.field) + u"|";
    return all + game.ProjectName;
}

TEST(BaseGameFolders, SettersKeepAtMost259CharactersAndTouchNoOtherField) {
    // The lengths step over the limit: 259 is kept whole, 260 loses one character, and 600 is cut
    // to the same 259.
    const struct {
        size_t length;
        size_t kept;
    } lengths[] = {{0, 0}, {1, 1}, {258, 258}, {259, 259}, {260, 259}, {600, 259}};
    for (const FolderField& folder : kFolders) {
        for (const auto& l : lengths) {
            CBaseGame game;
            const std::u16string before = Everything(game);
            const std::u16string path(l.length, u'f');
            (game.*folder.set)(path.c_str());
            EXPECT_EQ(std::u16string(game.*folder.field), path.substr(0, l.kept)) << folder.name << " " << l.length;
            (game.*folder.set)(u"");
            // Emptying the field undoes only the setter's own write. Anything it wrote into
            // another field would still be there and differ from the text taken before.
            EXPECT_EQ(Everything(game), before) << folder.name << " " << l.length;
        }
    }
    SetLogFolder(u"");
}

TEST(BaseGameFolders, APairThatWouldStraddleTheLimitIsLeftOutWhole) {
    // Units 259 and 260 are one character; a half of it would end the folder in a broken path.
    const std::u16string path = std::u16string(258, u'f') + u"\U0001F600";
    for (const FolderField& folder : kFolders) {
        CBaseGame game;
        (game.*folder.set)(path.c_str());
        EXPECT_EQ(std::u16string(game.*folder.field), path.substr(0, 258)) << folder.name;
    }
    SetLogFolder(u"");
}

TEST(BaseGameFolders, TheProjectNameKeepsAtMost255Characters) {
    const struct {
        size_t length;
        size_t kept;
    } lengths[] = {{0, 0}, {255, 255}, {256, 255}, {400, 255}};
    for (const auto& l : lengths) {
        CBaseGame game;
        const std::u16string name(l.length, u'n');
        game.SetProjectName(name.c_str());
        EXPECT_EQ(std::u16string(game.ProjectName), name.substr(0, l.kept)) << l.length;
        // The five bars with nothing between them show that a long name did not spill into a
        // folder.
        EXPECT_EQ(Everything(game), u"|||||" + name.substr(0, l.kept)) << l.length;
    }
}

TEST(BaseGameFolders, ANullTextEmptiesTheField) {
    CBaseGame game;
    // The field is filled first, so that the null has something to clear.
    game.SetDataFolder(u".\\");
    game.SetDataFolder(nullptr);
    game.SetProjectName(u"zovk");
    game.SetProjectName(nullptr);
    EXPECT_EQ(Everything(game), u"|||||");
}

TEST(BaseGameFolders, TheLogsFollowTheProjectFolder) {
    CBaseGame game;
    game.SetProjectFolder(u"Projects\\Racer");
    EXPECT_EQ(GetLogFolder(), u"Projects\\Racer");
    const std::u16string longFolder(300, u'p');
    game.SetProjectFolder(longFolder.c_str());
    // The log folder gets the text as cut for the field, not the 300 characters passed in.
    EXPECT_EQ(GetLogFolder(), longFolder.substr(0, 259));
    SetLogFolder(u"");
}

TEST(BaseGameFolders, TheDefinitionFileIsTheProjectsUnlessTheProjectHasNoneAndMayDoWithout) {
    testsupport::TempFolder folder;
    CBaseGame game;
    game.SetProjectFolder(folder.Wide(u"project").c_str());
    game.SetProgramFolder(folder.Wide(u"program").c_str());
    game.SetProjectName(u"game");
    // The project's file is named after the project, here game.zvd, while the one in the program
    // folder is zovk.zvd whatever the project is called.
    const std::u16string project = folder.Wide(u"project") + u"\\game.zvd";
    const std::u16string program = folder.Wide(u"program") + u"\\zovk.zvd";
    // Neither file exists yet. With true the project's path is returned all the same; with false
    // the missing file sends the choice to the program folder.
    EXPECT_EQ(game.DefinitionFilePath(true), project);
    EXPECT_EQ(game.DefinitionFilePath(false), program);
    // Even a damaged file of the project's own is chosen over the program folder's.
    folder.Write("project/game.zvd", "damaged");
    EXPECT_EQ(game.DefinitionFilePath(true), project);
    EXPECT_EQ(game.DefinitionFilePath(false), project);
    SetLogFolder(u"");
}

TEST(BaseGameFolders, TheThumbnailFolderReachesTheEngineWhereTheProgramFoldersThumbnailsAreCached) {
    CBaseGame game;
    game.SetThumbnailFolder(u"thumbs\\");
    // Setting the program folder second must not replace the thumbnail folder already given.
    game.SetProgramFolder(u"program\\");
    EXPECT_EQ(std::u16string(ThumbnailCacheFolder()), u"thumbs\\");
    ClearAssetFolders();
    EXPECT_EQ(std::u16string(ThumbnailCacheFolder()), u"");
}

}  // namespace
