/*
 * Checks what CGameDefinitions holds after Reset has read a definitions file: default entries,
 * records read over them, and what is logged when the file is absent, damaged or cut short. The
 * helpers below build one record each; a test collects such records in a DefinitionsFileFields,
 * writes the file into its test project, passes the path to Reset and then asks for counts,
 * positions and UIDs. Counts cover what the file supplied, whereas a failed lookup by UID can
 * still return entry 0, and several tests rest on that difference. The fixture holds the
 * definitions, the project and the captured message boxes, and releases them in a fixed order.
 */
#include "game/definitions/game_definitions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/definitions/weapon_def.h"
#include "game/entities/entity_action.h"
#include "game/entities/entity_kinds.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/kinds/npc.h"
#include "game/kinds/player.h"
#include "game/kinds/shield.h"
#include "platform/os/message_box.h"
#include "platform/os/text.h"
#include "tests/basics/log_fixture.h"
#include "tests/game/test_project.h"
#include "tests/support/bullet_record_writer.h"
#include "tests/support/definitions_file_writer.h"
#include "tests/support/npc_record_writer.h"
#include "tests/support/shield_record_writer.h"
#include "tests/support/weapon_def_writer.h"

namespace {

using testsupport::BinaryWriter;
using testsupport::DefinitionsFileFields;

// Record layouts depend on the version, so a record must be written for the same version as the
// file that holds it. Tests that change the version pass it to both.
constexpr int32_t kVersion = 28;

// Leaves the other fields at the writer's defaults, so a test recognises the record by its UID.
BinaryWriter PlayerWithUid(int32_t uid, int32_t version = kVersion) {
    testsupport::PlayerRecordFields fields;
    fields.entity.uid = uid;
    return testsupport::PlayerRecord(version, fields);
}

// The count can be given apart from the name, so that a test can store one that does not match the
// text, such as 1 << 30 with an empty name.
BinaryWriter NPCWithUid(int32_t uid, const std::u16string& name, std::optional<int32_t> nameCount = std::nullopt) {
    testsupport::NPCRecordFields fields;
    fields.entity.uid = uid;
    fields.definitionName = name;
    fields.nameCount = nameCount;
    return testsupport::NPCRecord(kVersion, fields);
}

// FindNPC hands out the base entity, while the definition name and movement type are read through
// NPC. The result is null for a null entity or one of another kind, so callers assert on it first.
const NPC* AsNPC(CEntity* entity) { return dynamic_cast<const NPC*>(entity); }

// The name ends in the last digit of the UID: 61 gives "Bullet 1". Names can therefore repeat, and
// tests tell bullets apart by UID.
BinaryWriter BulletWithUid(int32_t uid, int32_t version = kVersion) {
    testsupport::BulletRecordFields fields;
    fields.name = u"Bullet " + std::u16string(1, static_cast<char16_t>(u'0' + uid % 10));
    BinaryWriter record = testsupport::BulletRecord(version, fields);
    // The bullet writer takes the entity record's default UID; the UID is the record's first field.
    std::vector<uint8_t> bytes = record.Data();
    // Writes the UID low byte first over the first four bytes: 1000, which is 0x3E8, becomes E8 03
    // 00 00. The cast to unsigned keeps the shift well defined for a negative UID.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(uid) >> (8 * i));
    BinaryWriter out;
    out.Bytes(bytes);
    return out;
}

// The UID sits in the nested base fields here, and WeaponDefRecord takes the fields before the
// version, the reverse of the other record writers.
BinaryWriter WeaponWithUid(int32_t uid, int32_t version = kVersion) {
    testsupport::WeaponDefFields fields;
    fields.base.uid = uid;
    return testsupport::WeaponDefRecord(fields, version);
}

BinaryWriter ShieldWithUid(int32_t uid, int32_t version = kVersion) {
    testsupport::ShieldRecordFields fields;
    fields.uid = uid;
    return testsupport::ShieldRecord(version, fields);
}

// Takes no version, as the upgrade record is written the same way for whichever file stores it.
BinaryWriter UpgradeWithId(int32_t id) {
    testsupport::UpgradeRecordFields fields;
    fields.id = id;
    return testsupport::UpgradeRecord(fields);
}

// Gives each test its own project folder, error log and record of message boxes. Tests that need a
// different kind table build a second CGameDefinitions and must destroy it themselves.
class GameDefinitionsTest : public zovk::test::LogFixture {
protected:
    // The base class goes first because the project is built on its folder. The error log is
    // created after the globals are reset, so the reset cannot touch the new one.
    void SetUp() override {
        LogFixture::SetUp();
        ResetGameGlobals();
        // Only the text of a box is kept, as the tests look at neither caption nor icon. The
        // lambda holds this, so the sink has to be removed before the fixture goes away.
        os::SetMessageBoxSink(
            [this](std::u16string_view, std::u16string_view text, os::MessageBoxIcon) { boxes.emplace_back(text); });
        g_pErrorLog = new CErrorLog;
        project.emplace(folder);
    }
    // The definitions are a member and outlive this method, so their entries are destroyed here,
    // while the project, the logs and the globals still exist. The globals are reset last, after
    // the base class has finished.
    void TearDown() override {
        definitions.DestroyAll();
        project.reset();
        os::SetMessageBoxSink({});
        LogFixture::TearDown();
        ResetGameGlobals();
    }
    void WriteProjectFile(const std::string& extension, const BinaryWriter& file) const {
        project->WriteProjectFile(extension, file);
    }

    // Optional so that it can be built in SetUp, once the folder is ready, and dropped in TearDown
    // before the base class cleans up.
    std::optional<zovk::test::TestProject> project;
    std::vector<std::u16string> boxes;
    CGameDefinitions definitions{GameEntityKinds()};
};

// No file is written, so the path leads nowhere and Reset leaves its defaults: player 2, weapon 4
// and bullet 5 here, with NPC 3 covered by a later test. Upgrades and shields have no default
// entry, hence their counts of 0.
TEST_F(GameDefinitionsTest, WithoutAFileTheFourDefaultsStayAndNothingIsSaid) {
    definitions.Reset(project->ProjectFile(u"zvd"));

    EXPECT_EQ(definitions.GetStoredValue(), 10);
    EXPECT_EQ(definitions.GetPlayerCount(), 1);
    EXPECT_EQ(definitions.GetWeaponCount(), 1);
    EXPECT_EQ(definitions.GetBulletCount(), 1);
    EXPECT_EQ(definitions.GetUpgradeCount(), 0);
    EXPECT_EQ(definitions.GetShieldCount(), 0);
    const Player* player = definitions.FindPlayer(2);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(std::u16string(player->GetDefinitionName()), u"Default");
    EXPECT_FALSE(player->IsActive());
    const int32_t* controls = player->ControlBlock();
    EXPECT_EQ(controls[0], static_cast<int32_t>(EntityAction::MovePlusX));
    EXPECT_EQ(controls[3], static_cast<int32_t>(EntityAction::MoveMinusY));
    EXPECT_EQ(controls[kFirstButtonEntry], static_cast<int32_t>(EntityAction::Fire1));
    const WeaponDef* weapon = definitions.FindWeapon(4);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(std::u16string(weapon->GetDefinitionName()), u"Default");
    // The default weapon names the default bullet by UID only; after Reset the pointer to the
    // bullet itself is still null.
    EXPECT_EQ(weapon->GetBulletId(), 5);
    EXPECT_EQ(weapon->GetBulletTemplate(), nullptr);
    EXPECT_EQ(weapon->ControlBlock()[kFirstButtonEntry], static_cast<int32_t>(EntityAction::Fire1));
    const Bullet* bullet = definitions.FindBullet(5);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(std::u16string(bullet->GetDefinitionName()), u"Default");
    EXPECT_EQ(bullet->GetTemplateId(), -1);
    EXPECT_FALSE(bullet->IsActive());
    // The lookups above used the UIDs of counted defaults, so none of them fell back and logged a
    // line.
    EXPECT_EQ(ErrorLog(), "");
    EXPECT_TRUE(boxes.empty());
}

// The versions stand on both sides of each change: 11 and 12 for upgrades, 16 and 17 for shields.
// The expected counts also decide which records are put into the file.
TEST_F(GameDefinitionsTest, UpgradeAndShieldCountsArePartOfTheVersionsThatStoreThem) {
    struct Case {
        int32_t version;
        int32_t upgrades;
        int32_t shields;
    } cases[] = {{11, 0, 0}, {12, 1, 0}, {16, 1, 0}, {17, 1, 1}, {28, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        DefinitionsFileFields fields;
        fields.version = c.version;
        // The counts stand ahead of the records. Reading a count that the version does not store
        // would shift everything behind it, and this bullet would not come back with UID 61.
        fields.bullets.push_back(BulletWithUid(61, c.version));
        if (c.upgrades) fields.upgrades.push_back(UpgradeWithId(9));
        if (c.shields) fields.shields.push_back(ShieldWithUid(301, c.version));
        WriteProjectFile("zvd", testsupport::DefinitionsFile(fields));

        // The same object is reset in each round without a DestroyAll between, so a bullet count
        // of 1 also shows that the previous round's bullet is gone.
        definitions.Reset(project->ProjectFile(u"zvd"));

        EXPECT_EQ(definitions.GetBulletCount(), 1);
        EXPECT_EQ(definitions.FindBullet(61)->GetUID(), 61);
        EXPECT_EQ(definitions.GetUpgradeCount(), c.upgrades);
        EXPECT_EQ(definitions.GetShieldCount(), c.shields);
        if (c.shields) {
            EXPECT_EQ(definitions.FindShield(301)->GetUID(), 301);
        }
        EXPECT_EQ(SystemLog().find("Unexpected end"), std::string::npos);
    }
}

TEST_F(GameDefinitionsTest, AFileRecordReplacesTheDefaultAndAnEmptyTableKeepsIt) {
    DefinitionsFileFields fields;
    fields.weapons.push_back(WeaponWithUid(70));
    fields.weapons.push_back(WeaponWithUid(71));
    // Repeats UID 70 at position 2, so that a lookup has two candidates.
    fields.weapons.push_back(WeaponWithUid(70));
    fields.bullets.push_back(BulletWithUid(62));
    WriteProjectFile("zvd", testsupport::DefinitionsFile(fields));

    definitions.Reset(project->ProjectFile(u"zvd"));

    // The file has no players, so the count is 0, yet the default still occupies entry 0. A search
    // covers counted entries only, which is why asking for UID 2 returns the default and logs that
    // it was not found.
    EXPECT_EQ(definitions.GetPlayerCount(), 0);
    const Player* fallback = definitions.FindPlayer(2);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->GetUID(), 2);
    // The line names the file the definitions came from, so that its author can find the gap.
    const std::string file = os::Utf16ToUtf8(project->ProjectFile(u"zvd"));
    EXPECT_NE(ErrorLog().find("Couldn't find Player 2.  Using default. (" + file + ")\n"), std::string::npos)
        << ErrorLog();
    // Entry 0 was read over: of the default weapon nothing is left.
    EXPECT_EQ(definitions.GetWeaponIdAt(0), 70);
    // UID 4 is no longer in the table, so the lookup falls back to entry 0, which now holds weapon
    // 70.
    EXPECT_EQ(definitions.FindWeapon(4), definitions.FindWeapon(70));
    EXPECT_NE(ErrorLog().find("Couldn't find Weapon 4.  Using default."), std::string::npos);
    // Of two definitions with one UID the earlier wins.
    EXPECT_EQ(definitions.FindWeapon(70), definitions.FindWeapon(definitions.GetWeaponIdAt(0)));
    EXPECT_NE(definitions.FindWeapon(70), definitions.FindWeapon(71));
    const Bullet* bullet = definitions.FindBullet(62);
    ASSERT_NE(bullet, nullptr);
    EXPECT_FALSE(bullet->IsActive()) << "a bullet definition is deactivated after its record";
}

// Three bullets fill positions 0 to 2, making 3 the first position outside. An invalid position
// yields the id 0, and a missing upgrade or shield yields null because those tables have no
// default, although the logged line has the same wording.
TEST_F(GameDefinitionsTest, LookupsAndPositionsOutsideTheTablesAreLogged) {
    DefinitionsFileFields fields;
    fields.bullets = {BulletWithUid(61), BulletWithUid(62), BulletWithUid(63)};
    WriteProjectFile("zvd", testsupport::DefinitionsFile(fields));
    definitions.Reset(project->ProjectFile(u"zvd"));

    EXPECT_EQ(definitions.FindUpgrade(12), nullptr);
    EXPECT_EQ(definitions.FindShield(8), nullptr);
    EXPECT_EQ(definitions.GetBulletIdAt(2), 63);
    EXPECT_EQ(definitions.GetBulletIdAt(3), 0);
    EXPECT_EQ(definitions.GetWeaponIdAt(-1), 0);
    // The file holds no weapon: the default is found by UID but no longer counted.
    EXPECT_EQ(definitions.GetWeaponIdAt(0), 0);
    EXPECT_EQ(definitions.FindWeapon(4)->GetUID(), 4);
    const std::string log = ErrorLog();
    for (const char* line : {"Couldn't find Upgrade 12.  Using default.", "Couldn't find Shield 8.  Using default.",
                             "Bullet 3 is out of range.  Using default.", "Weapon -1 is out of range.  Using default.",
                             "Weapon 0 is out of range.  Using default."}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    // Position 2 is the last valid one for a count of 3 and must not be reported.
    EXPECT_EQ(log.find("Bullet 2 is out"), std::string::npos);
}

// Player 40 is in the file but must not be read: the stored value and player 2 are the same as
// when there is no file.
TEST_F(GameDefinitionsTest, AWrongMagicShowsTheBoxAndKeepsTheDefaults) {
    DefinitionsFileFields fields;
    fields.magic = "ZelvoraEnt000.001";
    fields.players.push_back(PlayerWithUid(40));
    WriteProjectFile("zvd", testsupport::DefinitionsFile(fields));

    definitions.Reset(project->ProjectFile(u"zvd"));

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(u"is not a valid"), std::u16string::npos);
    EXPECT_EQ(definitions.GetStoredValue(), 10);
    EXPECT_EQ(definitions.FindPlayer(2)->GetUID(), 2);
}

// In the first case the records are complete and only the trailer is absent, which still counts as
// an early end. In the second the last 10 bytes go as well, and they belong to bullet 62, the last
// record.
TEST_F(GameDefinitionsTest, AFileCutShortKeepsWhatWasReadAndSaysSoOnce) {
    struct Case {
        const char* name;
        bool trailer;
        size_t cut;  // bytes taken off the end
    } cases[] = {{"no trailer", false, 0}, {"last record cut", false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the system log, so that each case sees only its own messages.
        folder.Write("SystemLog.txt", "");
        DefinitionsFileFields fields;
        fields.trailer = c.trailer;
        fields.players.push_back(PlayerWithUid(40));
        fields.bullets = {BulletWithUid(61), BulletWithUid(62)};
        std::vector<uint8_t> bytes = testsupport::DefinitionsFile(fields).Data();
        // With no trailer written, the bytes removed come out of the last record.
        bytes.resize(bytes.size() - c.cut);
        BinaryWriter file;
        file.Bytes(bytes);
        WriteProjectFile("zvd", file);

        definitions.Reset(project->ProjectFile(u"zvd"));

        EXPECT_EQ(definitions.FindPlayer(40)->GetUID(), 40);
        EXPECT_EQ(definitions.FindBullet(61)->GetUID(), 61);
        // The count is brought down to the records read whole: the file announces 2 bullets, but
        // with the second one cut only 1 is counted.
        EXPECT_EQ(definitions.GetBulletCount(), c.cut ? 1 : 2);
        const std::string log = SystemLog();
        const size_t first = log.find("Error: Unexpected end of Definition file.");
        ASSERT_NE(first, std::string::npos);
        // The search starts again at the end of the first message's line, so it finds a second
        // message but not the first one over again.
        EXPECT_EQ(log.find("Unexpected end", log.find('\n', first)), std::string::npos);
    }
}

// The counts are read before any record, so the tables after the one the file ends in hold
// none of the file's records, and their lookups fall back to the defaults.
TEST_F(GameDefinitionsTest, AFileThatEndsInsideOneTableLeavesTheTablesAfterItWithoutRecords) {
    DefinitionsFileFields fields;
    fields.players = {PlayerWithUid(40), PlayerWithUid(41)};
    fields.npcs.push_back(NPCWithUid(50, u"Drone"));
    fields.weapons.push_back(WeaponWithUid(70));
    fields.bullets.push_back(BulletWithUid(61));
    fields.shields.push_back(ShieldWithUid(301));
    fields.trailer = false;
    const std::vector<uint8_t> whole = testsupport::DefinitionsFile(fields).Data();
    // Added up from the records themselves, so the cut below stays in the right place if a
    // record's size changes.
    const size_t tablesAfter = fields.npcs[0].Size() + fields.weapons[0].Size() + fields.bullets[0].Size() +
                               fields.shields[0].Size();
    BinaryWriter file;
    // Taking off the tables after the players leaves a file that ends exactly behind player 41; 8
    // bytes less ends it inside that record. This relies on the trailer being left out above.
    file.Bytes(std::span(whole.data(), whole.size() - tablesAfter - 8));
    WriteProjectFile("zvd", file);

    definitions.Reset(project->ProjectFile(u"zvd"));

    EXPECT_EQ(definitions.GetPlayerCount(), 1);
    EXPECT_EQ(definitions.FindPlayer(40)->GetUID(), 40);
    // The file announced one NPC, weapon, bullet and shield each, but none of their records was
    // reached, so those counts must not survive.
    for (int32_t count : {definitions.GetNPCCount(), definitions.GetWeaponCount(), definitions.GetBulletCount(),
                          definitions.GetShieldCount(), definitions.GetUpgradeCount()}) {
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(definitions.FindNPC(3)->GetUID(), 3) << "the default NPC stands in";
    EXPECT_NE(SystemLog().find("Error: Unexpected end of Definition file."), std::string::npos);
}

// The tables take 128 bullets and 64 upgrades, so two records of each are too many. The shield
// comes after them and is found only if the surplus records were read to their end.
TEST_F(GameDefinitionsTest, RecordsPastATableAreReadAndDroppedSoTheNextTablesStayInStep) {
    DefinitionsFileFields fields;
    for (int32_t i = 0; i < 130; ++i) fields.bullets.push_back(BulletWithUid(1000 + i));
    for (int32_t i = 0; i < 66; ++i) fields.upgrades.push_back(UpgradeWithId(200 + i));
    fields.shields.push_back(ShieldWithUid(301));
    WriteProjectFile("zvd", testsupport::DefinitionsFile(fields));

    definitions.Reset(project->ProjectFile(u"zvd"));

    EXPECT_EQ(definitions.GetBulletCount(), 128);
    // UIDs run from 1000, so position 127 holds 1127, and bullets 1128 and 1129 are dropped.
    EXPECT_EQ(definitions.GetBulletIdAt(127), 1127);
    EXPECT_EQ(definitions.GetUpgradeCount(), 64);
    // Upgrade ids run from 200, so the sixty-fourth and last one kept is 263.
    EXPECT_EQ(definitions.FindUpgrade(263)->id, 263);
    EXPECT_EQ(definitions.GetShieldCount(), 1);
    EXPECT_EQ(definitions.FindShield(301)->GetUID(), 301);
    EXPECT_EQ(SystemLog().find("Unexpected end"), std::string::npos);
}

// A shield whose name count is outside its field reads no name, and the file reads on.
TEST_F(GameDefinitionsTest, AShieldNameCountOutsideItsFieldLeavesTheNameAndTheFileReadsOn) {
    DefinitionsFileFields fields;
    testsupport::ShieldRecordFields unnamed;
    unnamed.uid = 301;
    unnamed.nameCount = 40;
    // The second shield shows whether the reader is still in step: characters taken for the
    // refused name would shift its UID.
    fields.shields = {testsupport::ShieldRecord(kVersion, unnamed), ShieldWithUid(302)};
    WriteProjectFile("zvd", testsupport::DefinitionsFile(fields));

    definitions.Reset(project->ProjectFile(u"zvd"));

    EXPECT_EQ(definitions.GetShieldCount(), 2);
    EXPECT_EQ(definitions.FindShield(301)->GetUID(), 301);
    EXPECT_EQ(definitions.FindShield(302)->GetUID(), 302);
    EXPECT_NE(SystemLog().find("Error: Shield::Load - Invalid Length"), std::string::npos);
    EXPECT_EQ(SystemLog().find("Unexpected end"), std::string::npos) << SystemLog();
}

// An entity record can be passed only by the kind that reads it. Without one the start of the next
// table is unknown, so reading ends there and the later tables keep their defaults.
TEST_F(GameDefinitionsTest, NPCRecordsThatNoKindCanReadStopTheFileThere) {
    EntityKindTable withoutNPCs = GameEntityKinds();
    // Without this entry no NPC can be made, neither the default nor one from a record, which is
    // why FindNPC gives null below.
    withoutNPCs[KindNumber(EntityKind::NPC)] = nullptr;
    CGameDefinitions partial{withoutNPCs};
    DefinitionsFileFields fields;
    fields.players.push_back(PlayerWithUid(40));
    // A player record serves here, since nothing will read it; it only has to stand between the
    // players and the weapons.
    fields.npcs.push_back(PlayerWithUid(50));
    fields.weapons.push_back(WeaponWithUid(70));
    WriteProjectFile("zvd", testsupport::DefinitionsFile(fields));

    partial.Reset(project->ProjectFile(u"zvd"));

    EXPECT_EQ(partial.GetNPCCount(), 0);
    EXPECT_EQ(partial.FindNPC(3), nullptr);
    EXPECT_EQ(partial.FindPlayer(40)->GetUID(), 40);
    EXPECT_EQ(partial.GetWeaponCount(), 0) << "the weapons after the NPCs are not misread";
    EXPECT_EQ(partial.FindWeapon(70)->GetUID(), 4) << "the default weapon stands in";
    EXPECT_NE(SystemLog().find("Error: Unexpected end of Definition file."), std::string::npos);
    // A local object that the fixture's TearDown does not know about, so its entries are destroyed
    // here.
    partial.DestroyAll();
}

// Resets the same object twice, first without a file and then with one, to see the default and its
// replacement in turn.
TEST_F(GameDefinitionsTest, TheDefaultNPCIsNamedDefaultAndFileRecordsTakeItsPlace) {
    definitions.Reset(project->ProjectFile(u"zvd"));
    ASSERT_EQ(definitions.GetNPCCount(), 1);
    const NPC* standIn = AsNPC(definitions.FindNPC(3));
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(std::u16string(standIn->GetDefinitionName()), u"Default");
    EXPECT_FALSE(standIn->IsActive());

    DefinitionsFileFields fields;
    fields.npcs = {NPCWithUid(50, u"Drone"), NPCWithUid(51, u"Gunship")};
    fields.weapons.push_back(WeaponWithUid(70));
    WriteProjectFile("zvd", testsupport::DefinitionsFile(fields));
    // standIn must not be used past this call, since the second Reset reads new records over the
    // table it points into.
    definitions.Reset(project->ProjectFile(u"zvd"));

    EXPECT_EQ(definitions.GetNPCCount(), 2);
    const NPC* gunship = AsNPC(definitions.FindNPC(51));
    ASSERT_NE(gunship, nullptr);
    EXPECT_EQ(gunship->GetUID(), 51);
    EXPECT_EQ(std::u16string(gunship->GetDefinitionName()), u"Gunship");
    EXPECT_EQ(gunship->GetMovementType(), 1);
    // The first record was read over the default, so an unknown UID falls back to it.
    const NPC* fallback = AsNPC(definitions.FindNPC(3));
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(std::u16string(fallback->GetDefinitionName()), u"Drone");
    EXPECT_NE(ErrorLog().find("Couldn't find NPC 3.  Using default."), std::string::npos);
    EXPECT_EQ(definitions.GetWeaponIdAt(0), 70) << "the weapons after the NPCs are read in step";
    EXPECT_EQ(SystemLog().find("Unexpected end"), std::string::npos);
}

TEST_F(GameDefinitionsTest, AnNPCNameCountPastItsFieldReadsNoNameAndTheFileReadsOn) {
    DefinitionsFileFields fields;
    // The oversized count is in the last NPC, directly ahead of the weapons. Reading 1 << 30
    // characters would run past the end of the file, while reading none leaves weapon 70 in its
    // place.
    fields.npcs = {NPCWithUid(50, u"Drone"), NPCWithUid(51, u"", 1 << 30)};
    fields.weapons.push_back(WeaponWithUid(70));
    WriteProjectFile("zvd", testsupport::DefinitionsFile(fields));

    definitions.Reset(project->ProjectFile(u"zvd"));

    EXPECT_EQ(definitions.GetNPCCount(), 2);
    EXPECT_EQ(definitions.FindNPC(51)->GetUID(), 51);
    EXPECT_EQ(definitions.GetWeaponIdAt(0), 70) << "the records after it are read in place";
    EXPECT_EQ(SystemLog().find("Unexpected end"), std::string::npos);
}

}  // namespace
