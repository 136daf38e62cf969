/*
 * Checks how CEntityLibrary reads entity files, hands out templates by id or by position, and
 * provides their thumbnails. A test fills in EntityFileFields and calls the fixture's Load, which
 * writes them as the project's file, loads that file and notes the template count at each progress
 * step. Further tests read older versions, damaged headers and false counts, and look at templates
 * that follow the odd one, since those come out wrong if the reader loses its place in the file.
 */
#include "game/definitions/entity_library.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/sprite_manager.h"
#include "engine/graphics/texture.h"
#include "game/game_globals.h"
#include "platform/os/text.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/game/test_project.h"
#include "tests/support/entity_file_writer.h"
#include "tests/support/sprite_sheet_writer.h"

namespace {

using testsupport::EntityFileFields;
using testsupport::EntityTemplateFields;

// The name's letter follows the id, so 5 gives "Template F". Ids 26 apart share a name, which
// matters where thumbnail textures are shared by name.
EntityTemplateFields TemplateWithId(int32_t id) {
    EntityTemplateFields fields;
    fields.id = id;
    fields.name = u"Template " + std::u16string(1, static_cast<char16_t>(u'A' + id % 26));
    return fields;
}

class EntityLibraryTest : public zovk::test::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        project.emplace(folder);
    }
    // Undoes SetUp in reverse: the library gives up its templates and thumbnails while graphics
    // still exist, then the project goes, then the graphics.
    void TearDown() override {
        library.Clear();
        project.reset();
        GraphicsFixture::TearDown();
        ResetGameGlobals();
    }

    // Each call replaces the project's entity file, but steps keeps growing, so a test that
    // compares steps over several loads clears it first. The result is the file's version, or
    // kEntityFileNotValid for a wrong header.
    int32_t Load(const EntityFileFields& fields) {
        project->WriteProjectFile("zve", testsupport::EntityFile(fields));
        return library.Load(project->ProjectFile(u"zve"), [this] { steps.push_back(library.GetCount()); });
    }

    // Returns 0 when there is no texture or it cannot be locked, so the tests fill their pixels
    // with other values. A fill repeats one byte, so 0x22 reads as 0x22222222 whatever the order
    // of the colour channels.
    static uint32_t FirstTexel(const CSpriteFrame& frame) {
        uint8_t* bits = nullptr;
        int32_t pitch = 0;
        if (!frame.GetTexture() || !frame.GetTexture()->Lock(bits, pitch)) return 0;
        uint32_t value = 0;
        std::memcpy(&value, bits, 4);
        frame.GetTexture()->Unlock();
        return value;
    }

    std::optional<zovk::test::TestProject> project;
    CEntityLibrary library;
    std::vector<int32_t> steps;  // the templates already added at each progress step
};

TEST_F(EntityLibraryTest, TheProgressStepsEveryTwentiethOfTheTemplates) {
    // The stride is the count divided by 20, rounded down but at least 1: 19 gives 1, and 45 gives
    // 2, with steps at 0, 2, 4 and so on up to 44.
    struct Case {
        int32_t count;
        int32_t stride;
    } cases[] = {{0, 1}, {19, 1}, {20, 1}, {45, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        library.Clear();
        library.ResetCounters();
        steps.clear();
        EntityFileFields fields;
        for (int32_t i = 0; i < c.count; ++i) fields.templates.push_back(TemplateWithId(i));

        EXPECT_EQ(Load(fields), 9);

        std::vector<int32_t> expected;
        // A step comes before its template is added, so the count noted at template i is i itself.
        for (int32_t i = 0; i < c.count; i += c.stride) expected.push_back(i);
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(library.GetNextId(), c.count);
        EXPECT_EQ(library.GetFileVersion(), 9);
    }
}

TEST_F(EntityLibraryTest, IdsNameTemplatesBelowTheNextIdAndOthersGetTheDefault) {
    EntityFileFields fields;
    // The ids are out of order and leave gaps, so id and position differ: id 5 stands at position
    // 1. The next id is one above the largest, 6, and not the count of 3.
    fields.templates = {TemplateWithId(0), TemplateWithId(5), TemplateWithId(2)};
    fields.templates[1].flags = kBulletTemplateFlag;
    Load(fields);

    EXPECT_EQ(library.GetNextId(), 6);
    EXPECT_EQ(library.GetTemplate(5).m_id, 5);
    EXPECT_EQ(std::u16string(library.GetTemplate(5).m_name), u"Template F");
    // 3 is a gap below the next id, 6 is the next id itself and -1 is negative. They share one
    // default object, so the addresses are compared.
    for (int32_t id : {3, 6, -1}) {
        EXPECT_EQ(&library.GetTemplate(id), &library.GetDefaultTemplate()) << id;
        EXPECT_EQ(library.GetThumbnail(id), nullptr) << id;
    }
    // GetTemplateAt goes by position: 2 is the last of the three templates and 3 is past the end.
    EXPECT_EQ(&library.GetTemplateAt(3, false), &library.GetDefaultTemplate());
    EXPECT_EQ(std::u16string(library.GetDefaultTemplate().m_modelFileName), u"None");
    EXPECT_EQ(library.GetTemplateAt(2, false).m_id, 2);
    EXPECT_EQ(library.FindFirstFlaggedTemplate(), 5);
    EXPECT_NE(library.GetThumbnail(2), nullptr);

    // Ids of 0 and more that name no template are told once each, with the library's file.
    EXPECT_EQ(&library.GetTemplate(3), &library.GetDefaultTemplate());
    const std::string log = SystemLog();
    const std::string file = os::Utf16ToUtf8(project->ProjectFile(u"zve"));
    for (int32_t id : {3, 6}) {
        const std::string line = "Error: Entity template " + std::to_string(id) +
                                 " is not in the entity library; the default template is used. (" + file + ")\n";
        // Id 3 was asked for again above, so a second matching line would mean that the library
        // does not remember which ids it has told.
        const size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
    }
    EXPECT_EQ(log.find("Entity template -1"), std::string::npos) << log;
}

TEST_F(EntityLibraryTest, TheLargestIdLeavesTheNextIdAtItsLimit) {
    EntityFileFields fields;
    // One above INT32_MAX would overflow, so the next id stays at the limit, and smaller ids must
    // still be found below it.
    fields.templates = {TemplateWithId(3), TemplateWithId(INT32_MAX)};
    Load(fields);
    EXPECT_EQ(library.GetNextId(), INT32_MAX);
    EXPECT_EQ(library.GetTemplate(3).m_id, 3);
}

TEST_F(EntityLibraryTest, EachVersionReadsTheFieldsItStores) {
    struct Case {
        int32_t version;
        bool scale;
        bool spriteReferences;
    } cases[] = {{4, false, false}, {5, true, false}, {8, true, false}, {9, true, true}};
    // The scale is stored from version 5 and the sprite references from version 9. The file is
    // written with the same fields each time, so what an older version lacks must come out as its
    // default: a scale of 1 and no references.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        library.Clear();
        library.ResetCounters();
        EntityFileFields fields;
        fields.version = c.version;
        fields.templates = {TemplateWithId(0), TemplateWithId(1)};
        fields.templates[0].spriteReferences = {{1, 4}, {2, 7}};
        // 400 is past the limit of 360, so the whole rotation is dropped, not just its y part.
        fields.templates[0].rotation = {0, 400, 0};

        EXPECT_EQ(Load(fields), c.version);

        ASSERT_EQ(library.GetTemplateCount(), 2);
        const EntityTemplate& first = library.GetTemplateAt(0, false);
        EXPECT_FLOAT_EQ(first.m_rotation.y, 0.0f) << "a rotation past 360 is dropped whole";
        EXPECT_NE(SystemLog().find(", template 0, byte "), std::string::npos) << SystemLog();
        EXPECT_NE(SystemLog().find(": a rotation of (0, 400, 0) degrees, past 360; no rotation is used.\n"),
                  std::string::npos)
            << SystemLog();
        EXPECT_FLOAT_EQ(first.m_scale.x, c.scale ? 2.0f : 1.0f);
        EXPECT_EQ(first.m_spriteReferences.size(), c.spriteReferences ? 2u : 0u);
        // The second template shows that the first was read to its exact end; a field too many or
        // too few for the version would shift these values.
        const EntityTemplate& second = library.GetTemplateAt(1, false);
        EXPECT_EQ(second.m_id, 1);
        EXPECT_FLOAT_EQ(second.m_rotation.z, 30.0f);
        EXPECT_EQ(second.m_spareValue, 17);
        ASSERT_NE(second.m_modelInfo, nullptr);
        EXPECT_EQ(std::u16string(second.m_modelInfo->m_modelFileName), u"saucer.x");
    }
}

TEST_F(EntityLibraryTest, EmbeddedThumbnailsAreReadIntoTexturesSharedByName) {
    EntityFileFields fields;
    fields.templates = {TemplateWithId(0), TemplateWithId(1), TemplateWithId(2)};
    for (EntityTemplateFields& entityTemplate : fields.templates) entityTemplate.embeddedThumbnail = 1;
    fields.templates[0].thumbnailFill = 0x11;
    fields.templates[1].thumbnailFill = 0x22;
    // The ids still differ, but the equal name makes templates 0 and 2 share a texture, and the
    // pixels read last, 0x33, replace 0x11.
    fields.templates[2].name = fields.templates[0].name;
    fields.templates[2].thumbnailFill = 0x33;
    Load(fields);

    ASSERT_EQ(library.GetTemplateCount(), 3);
    EXPECT_EQ(library.GetTemplateAt(2, false).m_id, 2) << "the pixels were read before the next template";
    const CSpriteFrame* first = library.GetThumbnail(0);
    const CSpriteFrame* second = library.GetThumbnail(1);
    ASSERT_NE(first->GetTexture(), nullptr);
    EXPECT_EQ(gfx::RectWidth(first->GetSourceRect()), 80);
    EXPECT_EQ(gfx::RectHeight(first->GetSourceRect()), 60);
    EXPECT_EQ(FirstTexel(*second), 0x22222222u);
    EXPECT_EQ(library.GetThumbnail(2)->GetTexture(), first->GetTexture());
    EXPECT_EQ(FirstTexel(*first), 0x33333333u) << "the later template wrote into the shared texture";
}

TEST_F(EntityLibraryTest, ATemplateWithoutItsOwnThumbnailShowsItsSpritesFirstFrameShrunkToFit) {
    CSpriteManager sprites;
    g_pSpriteManager = &sprites;
    const std::vector<uint8_t> picture = Png(160, 40);
    folder.Write("project/textures/ship.png", std::string(picture.begin(), picture.end()));
    testsupport::SpriteSheet sheet;
    sheet.textures = {{u"ship.png"}};
    testsupport::SheetFrameRecord first;
    first.spriteId = 4;
    first.x = 8;
    first.width = 120;
    first.height = 30;
    // The second frame differs in its left edge, 0 instead of 8, which is how the checks below
    // tell which frame was taken.
    testsupport::SheetFrameRecord second = first;
    second.frameNumber = 2;
    second.x = 0;
    sheet.records = {first, second};
    const std::vector<uint8_t> bytes = sheet.Bytes();
    folder.Write("project/game.pas", std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(sprites.LoadSprites(u"game.pas", 1, false));
    EntityFileFields fields;
    fields.templates = {TemplateWithId(0)};
    fields.templates[0].spriteGroup = 1;
    fields.templates[0].spriteId = 4;
    Load(fields);

    const CSpriteFrame* thumbnail = library.GetThumbnail(0);
    ASSERT_NE(thumbnail, nullptr);
    // The thumbnail uses the sprite sheet's own texture with the frame's rectangle, not a copy of
    // the picture.
    EXPECT_EQ(thumbnail->GetTexture(), sprites.GetLibraryGroup(1)->textures[0]);
    EXPECT_EQ(thumbnail->GetSourceRect().left, 8) << "the first frame, not the second";
    EXPECT_EQ(gfx::RectWidth(thumbnail->GetSourceRect()), 120);
    // Each axis is fitted on its own to 80 by 60: a width of 120 shrinks by 80 / 120, while a
    // height of 30 already fits and stays at 1.
    EXPECT_FLOAT_EQ(thumbnail->GetScaleX(), 80.0f / 120.0f);
    EXPECT_FLOAT_EQ(thumbnail->GetScaleY(), 1.0f) << "never enlarged";
    // The library lets go of its thumbnails before the group that holds their texture is unloaded,
    // and the global is cleared before the local manager goes out of scope.
    library.Clear();
    sprites.UnloadLibraryGroup(1);
    g_pSpriteManager = nullptr;
}

TEST_F(EntityLibraryTest, ThumbnailPixelsAreConsumedWhenNoTextureCanBeMade) {
    // Without a texture manager the thumbnail's pixels have nowhere to go, but they still stand in
    // the file between the two templates. If they were not read past, template 1 would begin in
    // the middle of them.
    delete g_pTextureManager;
    g_pTextureManager = nullptr;
    EntityFileFields fields;
    fields.templates = {TemplateWithId(0), TemplateWithId(1)};
    fields.templates[0].embeddedThumbnail = 1;
    Load(fields);

    ASSERT_EQ(library.GetTemplateCount(), 2);
    EXPECT_EQ(library.GetThumbnail(0)->GetTexture(), nullptr);
    EXPECT_EQ(library.GetTemplateAt(1, false).m_id, 1);
    EXPECT_EQ(std::u16string(library.GetTemplateAt(1, false).m_name), u"Template B");
    g_pTextureManager = new CTextureManager;
}

TEST_F(EntityLibraryTest, DamagedAndMissingFilesReadNothing) {
    // No entity file has been written yet, so this path names a missing file.
    EXPECT_EQ(library.Load(project->ProjectFile(u"zve")), 0);
    EXPECT_EQ(library.Load(u""), 0);
    EntityFileFields fields;
    fields.templates = {TemplateWithId(0)};
    fields.magic = "ZelvoraDef000.001";
    EXPECT_EQ(Load(fields), kEntityFileNotValid);
    EXPECT_EQ(library.GetTemplateCount(), 0);
    // No box is shown for it; the system log names the file.
    const std::string file = os::Utf16ToUtf8(project->ProjectFile(u"zve"));
    EXPECT_NE(SystemLog().find("Error: Damaged file " + file +
                               ", byte 0: its header does not start with \"ZelvoraEnt000.001\".\n"),
              std::string::npos)
        << SystemLog();
    // A version-0 file is read and is not mistaken for a missing one.
    fields.magic = "ZelvoraEnt000.001";
    fields.version = 0;
    fields.templates[0].body.recordVersion.reset();
    // A missing file also returns 0, so the result cannot tell the two apart; the template count
    // of 1 shows that this file was read.
    EXPECT_EQ(Load(fields), 0);
    EXPECT_EQ(library.GetTemplateCount(), 1);
}

// A name count outside 1 to 63 is all that is read of the name: the record goes on after it.
TEST_F(EntityLibraryTest, ANameCountOutsideItsFieldReadsNoNameAndAHugeTemplateCountStopsAtTheEnd) {
    EntityFileFields fields;
    fields.templates = {TemplateWithId(0), TemplateWithId(1), TemplateWithId(2), TemplateWithId(3)};
    for (const auto& [index, count] : {std::pair{0, 64}, std::pair{1, 0}, std::pair{2, -5}}) {
        // The name is emptied so that no units follow the false count, and the next field stands
        // where the reader goes on. 64 is just past the largest count allowed.
        fields.templates[static_cast<size_t>(index)].name.clear();
        fields.templates[static_cast<size_t>(index)].nameLength = count;
    }
    Load(fields);
    ASSERT_EQ(library.GetTemplateCount(), 4);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::u16string(library.GetTemplateAt(i, false).m_name), u"None");
        EXPECT_EQ(library.GetTemplateAt(i, false).m_spareValue, 17);
        EXPECT_EQ(library.GetTemplateAt(i, false).m_id, i);
    }
    EXPECT_EQ(library.GetTemplateAt(3, false).m_id, 3);

    library.Clear();
    fields.templateCount = 0x7fffffff;
    Load(fields);
    // Reading stops where the data ends, not at the stored count. One template more than the four
    // written is allowed for, as the reader may have begun another before it met the end.
    EXPECT_LE(library.GetTemplateCount(), static_cast<int32_t>(fields.templates.size()) + 1);
}

TEST_F(EntityLibraryTest, ABodyMissingIsReadAgainFromTheFileOnFirstUse) {
    EntityFileFields fields;
    fields.templates = {TemplateWithId(0), TemplateWithId(1)};
    fields.templates[1].modelFileName = u"bullet_laser01.obj";
    fields.templates[1].body.sphereRadius = 9.0f;
    Load(fields);
    EntityTemplate& second = library.GetTemplateAt(1, false);
    EXPECT_EQ(std::u16string(second.m_modelFileName), u"bullet01.obj") << "the legacy name was updated";
    // Drops the body as if it had never been loaded, while the template itself stays in the
    // library.
    second.m_modelInfo.reset();

    // Asking by position with false hands out the template as it stands, whereas GetTemplate below
    // reads the missing body from the file that Load wrote.
    EXPECT_EQ(library.GetTemplateAt(1, false).m_modelInfo, nullptr);
    const EntityTemplate& loaded = library.GetTemplate(1);

    ASSERT_NE(loaded.m_modelInfo, nullptr);
    // The file still holds bullet_laser01.obj, so the second reading has to update the legacy name
    // just as the first one did.
    EXPECT_EQ(std::u16string(loaded.m_modelInfo->m_modelFileName), u"bullet01.obj");
}

}  // namespace
