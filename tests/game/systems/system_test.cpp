/*
 * Pins down the base CSystem: its starting values, the cut of long names, loading and saving its
 * binary record, copying, the behaviour slots, and how it gives up its mesh. The plain tests read
 * the protected fields through OpenSystem and compare them as SystemRecordFields, the same struct
 * from which SystemRecord builds the bytes to load, which lets one set of values serve as input
 * and expectation. The SystemMesh tests run against a mesh cache over a temporary project folder,
 * because they inspect the cache's own instance and file entries after the system has let go.
 */
#include "game/systems/system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/graphics/sprite.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "tests/game/entities/probe_world.h"
#include "tests/support/system_record_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_file_writer.h"

namespace {

using testsupport::SystemRecord;
using testsupport::SystemRecordFields;

// A system that publishes "Enabled" as the kinds do and lets the test see its fields.
class OpenSystem : public CSystem {
public:
    // The property holds the address of this object's m_enabled, not a copy of its value. The copy
    // test depends on that to tell whose flag a property refers to.
    OpenSystem() { AddProperty(0, u"Enabled", &m_enabled, DataType::Bool); }

    // Gathers the protected members into the record struct so a whole system can be compared in
    // one call. The level id is not among them, which is why tests check it separately through
    // LevelId().
    SystemRecordFields Fields() const {
        SystemRecordFields f;
        f.uid = m_uid;
        f.active = m_active;
        f.enabled = m_enabled;
        f.name = m_name;
        f.storedIntA = m_storedIntA;
        f.storedVector = {m_storedVector.x, m_storedVector.y, m_storedVector.z};
        f.position = {m_position.x, m_position.y, m_position.z};
        f.rotation = {m_rotation.x, m_rotation.y, m_rotation.z};
        f.scale = {m_scale.x, m_scale.y, m_scale.z};
        f.storedIntB = m_storedIntB;
        f.storedIntC = m_storedIntC;
        return f;
    }
    int32_t LevelId() const { return m_levelId; }
    // The address lies inside this object, so it is valid for as long as the system lives.
    const uint8_t* EnabledField() const { return &m_enabled; }
};

// Compares field by field with EXPECT rather than ASSERT: one run then reports each field that
// differs, not just the first.
void ExpectFields(const SystemRecordFields& actual, const SystemRecordFields& expected) {
    EXPECT_EQ(actual.uid, expected.uid);
    EXPECT_EQ(actual.active, expected.active);
    EXPECT_EQ(actual.enabled, expected.enabled);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.storedIntA, expected.storedIntA);
    EXPECT_EQ(actual.storedVector, expected.storedVector);
    EXPECT_EQ(actual.position, expected.position);
    EXPECT_EQ(actual.rotation, expected.rotation);
    EXPECT_EQ(actual.scale, expected.scale);
    EXPECT_EQ(actual.storedIntB, expected.storedIntB);
    EXPECT_EQ(actual.storedIntC, expected.storedIntC);
}

// Tokens that stand for behaviour instances, never looked into.
BehaviourInstance* Token(int index) {
    // Being static, the four ints give distinct, non-null addresses that last for the whole run.
    // The index must be 0 to 3.
    static int tokens[4];
    return reinterpret_cast<BehaviourInstance*>(&tokens[index]);
}

TEST(System, StartsInactiveAndDisabledWithItsStoredFieldsAtTheirFirstValues) {
    const OpenSystem system;
    SystemRecordFields expected;
    expected.uid = 0;
    expected.active = 0;
    expected.enabled = 0;
    // The starting name is a visible placeholder, not an empty string. The test of short records
    // uses it to tell a name that was never read from one that was.
    expected.name = u"<unset>";
    expected.storedIntA = -1;
    expected.storedVector = {0, 0, 0};
    expected.position = {0, 0, 0};
    expected.rotation = {0, 0, 0};
    expected.scale = {1, 1, 1};
    expected.storedIntB = -1;
    expected.storedIntC = 1;
    ExpectFields(system.Fields(), expected);
    EXPECT_EQ(system.LevelId(), 0);
    EXPECT_EQ(system.GetMesh(), nullptr);
    EXPECT_EQ(system.GetSprite(), nullptr);
    for (int32_t slot = 0; slot < kBehaviourSlotCount; ++slot) EXPECT_EQ(system.GetBehaviour(slot), nullptr);
}

TEST(System, SetNameKeepsAtMostTwentyThreeCharacters) {
    struct Case {
        std::u16string given;
        std::u16string kept;
    };
    const std::u16string thirty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
    // 22 units plus a surrogate pair make 24. A plain cut at 23 would keep the first half of the
    // pair alone, so the pair has to go as a whole and 22 units remain.
    const std::u16string pairAtTheCut = std::u16string(22, u'x') + u"\xD83D\xDE00";
    const Case cases[] = {
        {thirty, thirty.substr(0, 23)},
        {thirty.substr(0, 23), thirty.substr(0, 23)},
        {thirty.substr(0, 24), thirty.substr(0, 23)},
        {u"Gate", u"Gate"},
        {u"", u""},
        {pairAtTheCut, std::u16string(22, u'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.given.begin(), c.given.end()));
        OpenSystem system;
        system.SetName(c.given.c_str());
        EXPECT_EQ(std::u16string(system.GetName()), c.kept);
    }
    OpenSystem system;
    // Null is accepted and replaces the "<unset>" placeholder with an empty name.
    system.SetName(nullptr);
    EXPECT_EQ(std::u16string(system.GetName()), u"");
}

TEST(System, LoadReadsEveryFieldOfTheBaseRecord) {
    const testsupport::BinaryWriter record = SystemRecord();
    // Checked first because the position test below compares with the same constant: together they
    // show that Load consumes the record exactly, with no bytes left over.
    ASSERT_EQ(record.Size(), testsupport::kSystemRecordBytes);
    CBinaryReader in(record.Data());
    OpenSystem system;
    EXPECT_TRUE(system.Load(in));
    EXPECT_EQ(in.Position(), testsupport::kSystemRecordBytes);
    ExpectFields(system.Fields(), SystemRecordFields{});
}

TEST(System, SaveWritesBackTheRecordItLoadedByteForByte) {
    SystemRecordFields fields;
    // The explicit length of 13 is 4 units for "Gate", 1 for the terminator and 8 for "old name".
    // Without it the string would end at the terminator and the test would have no leftover units
    // to follow.
    fields.name = std::u16string(u"Gate\0old name", 13);  // the units after the terminator are kept
    fields.enabled = 0;
    fields.storedIntA = -123456;
    const testsupport::BinaryWriter record = SystemRecord(fields);
    CBinaryReader in(record.Data());
    OpenSystem system;
    ASSERT_TRUE(system.Load(in));
    CBinaryWriter out;
    EXPECT_TRUE(system.Save(out));
    // Comparing raw bytes also covers the units behind the name's terminator, which have to
    // survive loading and saving unchanged.
    EXPECT_EQ(out.Data(), record.Data());

    CBinaryReader again(out.Data());
    OpenSystem copy;
    ASSERT_TRUE(copy.Load(again));
    ExpectFields(copy.Fields(), system.Fields());
}

TEST(System, ARecordCutShortIsReportedAndLeavesTheFieldsAfterTheCut) {
    const std::vector<uint8_t> whole = SystemRecord().Data();
    struct Case {
        size_t bytes;
        bool nameRead;
    };
    // The UID and flags are 6 bytes, the name 128 more.
    for (const Case c : {Case{0, false}, Case{100, false}, Case{140, true}, Case{193, true}}) {
        SCOPED_TRACE(c.bytes);
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.bytes));
        CBinaryReader in(cut);
        OpenSystem system;
        // A failed Load does not roll back: what came before the cut stays in the system, as the
        // name does in the 140 and 193 byte cases.
        EXPECT_FALSE(system.Load(in));
        // The name ends at byte 6 + 128 = 134. A cut at 100 falls inside it and the placeholder
        // stays, while cuts at 140 and 193 come after it.
        EXPECT_EQ(std::u16string(system.GetName()), c.nameRead ? u"Gate" : u"<unset>");
        EXPECT_EQ(system.Fields().storedIntC, 1);
    }
}

TEST(System, ACopySharesMeshAndSpriteAndKeepsPropertiesNamingTheSource) {
    CSkinnedModel mesh;
    CSprite sprite;
    OpenSystem source;
    const testsupport::BinaryWriter record = SystemRecord();
    CBinaryReader in(record.Data());
    ASSERT_TRUE(source.Load(in));
    source.SetType(9);
    source.SetLevelId(3);
    source.SetMesh(&mesh);
    source.SetSprite(&sprite);
    source.SetBehaviour(0, Token(0));
    // 0 and 23 are the first and last slots, and the two tokens differ, so a copy that missed an
    // end of the table or mixed up the slots would show.
    source.SetBehaviour(23, Token(1));

    const OpenSystem copy = source;
    ExpectFields(copy.Fields(), source.Fields());
    EXPECT_EQ(copy.GetType(), 9);
    EXPECT_EQ(copy.LevelId(), 3);
    EXPECT_EQ(copy.GetMesh(), &mesh);
    EXPECT_EQ(copy.GetSprite(), &sprite);
    EXPECT_EQ(copy.GetBehaviour(0), Token(0));
    EXPECT_EQ(copy.GetBehaviour(23), Token(1));
    ASSERT_NE(copy.GetProperty(0), nullptr);
    // The copied property still points at the source's m_enabled, not at the copy's own flag.
    // Using it therefore requires the source to be alive.
    EXPECT_EQ(copy.GetProperty(0)->value, source.EnabledField());
    EXPECT_EQ(copy.GetProperty(1), nullptr);
}

TEST(System, BindingsOutsideTheTwentyFourSlotsAreRefused) {
    OpenSystem system;
    // -1 and 24 lie just outside either end of the table. Setting them must store nothing, and
    // getting them must return null instead of reading beyond the slots.
    for (int32_t slot : {-1, kBehaviourSlotCount}) {
        system.SetBehaviour(slot, Token(2));
        EXPECT_EQ(system.GetBehaviour(slot), nullptr);
    }
    // Makes sure a refused token did not end up in one of the valid slots instead.
    for (int32_t slot = 0; slot < kBehaviourSlotCount; ++slot) EXPECT_EQ(system.GetBehaviour(slot), nullptr);
}

// A mesh cache over a temporary project folder holding one model.
class SystemMesh : public probe::World {
protected:
    void SetUp() override {
        World::SetUp();
        folder.Write("project/models/Gate.x",
                     testsupport::XText({{testsupport::XFrame{
                                             "Gate", testsupport::kXIdentity, {testsupport::XSquare("GateMesh")}, {}}},
                                         {},
                                         0}));
        // With "project" as the first asset folder, the bare name "Gate.x" resolves to the model
        // written above. The global is then set because the systems are never handed the cache
        // directly.
        SetAssetFolders(folder.Wide(u"project").c_str(), nullptr, nullptr);
        g_pMeshCache = &cache;
    }
    void TearDown() override {
        // The instances are released while the world that the base class set up still stands.
        cache.ReleaseAll();
        World::TearDown();
    }

    testsupport::TempFolder folder;
    CMeshCache cache;
};

TEST_F(SystemMesh, CleanupHandsTheMeshBackToTheCacheOnce) {
    OpenSystem system;
    CSkinnedModel* mesh = cache.LoadModelFile(u"Gate.x", 1);
    ASSERT_NE(mesh, nullptr);
    system.SetMesh(mesh);
    system.Cleanup();
    EXPECT_EQ(system.GetMesh(), nullptr);
    EXPECT_EQ(cache.GetInstances().at(0), nullptr);
    EXPECT_EQ(cache.GetFiles().at(0).rootFrame, nullptr) << "its only instance took the file with it";
    // The mesh pointer is already null, so a second Cleanup has nothing to hand back. The empty
    // log shows that neither call was reported as an error.
    system.Cleanup();
    EXPECT_EQ(log, "");
}

TEST_F(SystemMesh, DeletingASystemReleasesItsMeshAndLeavesNoPointerToIt) {
    CSystem* system = systems.CreateSystem(8);
    ASSERT_NE(system, nullptr);
    system->SetUID(80);
    system->SetMesh(cache.LoadModelFile(u"Gate.x", 1));
    // Without a loaded mesh, the check for an emptied instance entry further down would prove
    // nothing about the release.
    ASSERT_NE(system->GetMesh(), nullptr);
    systems.DeleteSystem(system);
    // The system is gone by now, so the outcome is read from the cache and the manager, never
    // through the old pointer. Lookup by UID and lookup by type both have to miss.
    EXPECT_EQ(cache.GetInstances().at(0), nullptr);
    EXPECT_EQ(systems.FindSystem(80), nullptr);
    EXPECT_EQ(systems.FindSystemByType(8, false), nullptr);
    EXPECT_EQ(systems.GetCount(), 0);
}

}  // namespace
