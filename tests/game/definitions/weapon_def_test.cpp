/*
 * Checks how a weapon definition is read from records of several versions, saved again, and linked
 * to the bullet it fires. WeaponDefRecord writes a record in the layout of a given version,
 * LoadRecord reads it into a definition, and the tests compare the result with the fields that
 * were written. The WeaponDefReferences tests add an entity manager, because a definition holds
 * only the id of its bullet template and has to look the entity up there. The last test creates a
 * definition through the game's table of system kinds.
 */
#include "game/definitions/weapon_def.h"

#include <gtest/gtest.h>

#include <string>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/systems/system_kinds.h"
#include "tests/support/weapon_def_writer.h"

namespace {

using testsupport::WeaponDefFields;
using testsupport::WeaponDefRecord;

// Used wherever the version itself is not what is tested. Version 30 in the table of versions
// below reads the same layout.
constexpr int32_t kNewest = 23;

bool LoadRecord(WeaponDef& def, const testsupport::BinaryWriter& record, int32_t version, size_t* left = nullptr) {
    CBinaryReader in(record.Data());
    const bool loaded = def.Load(in, version);
    // Stored even when loading failed, because the reader is gone once this function returns.
    if (left) *left = in.Remaining();
    return loaded;
}

void ExpectVersionIndependentFields(const WeaponDef& def, const WeaponDefFields& f) {
    EXPECT_EQ(std::u16string(def.GetDefinitionName()), f.name);
    EXPECT_EQ(def.GetMaxAmmo(), f.maxAmmo);
    EXPECT_EQ(def.GetClipAmmo(), f.clipAmmo);
    EXPECT_EQ(def.GetFireRange(), f.fireRange);
    EXPECT_EQ(def.GetBulletSpeed(), f.speed);
    EXPECT_EQ(def.GetProjectileDamage(), f.damage);
    EXPECT_EQ(def.GetMaxActiveBullets(), f.maxActiveBullets);
    EXPECT_EQ(def.GetBulletsPerPress(), f.bulletsPerPress);
    EXPECT_EQ(def.GetChamberTime(), f.chamberTime);
    EXPECT_EQ(def.GetReloadTime(), f.reloadTime);
    EXPECT_EQ(def.GetPositionOffset().z, f.positionOffset[2]);
    EXPECT_EQ(def.GetBulletId(), f.bulletId);
    // Every control word differs, as word i holds the base plus i. A block read one word off would
    // give the base plus 25 or 27 here.
    EXPECT_EQ(def.ControlBlock()[26], f.controlWordBase + 26);
    EXPECT_EQ(def.GetTemplateId(), f.templateId);
    EXPECT_EQ(def.GetMountRotationOffset().y, f.rotationOffset[1]);
    EXPECT_EQ(def.GetFireSoundId(), f.fireSoundId);
    EXPECT_EQ(def.GetReloadSoundId(), f.reloadSoundId);
    EXPECT_EQ(def.GetMuzzleParticleId(), f.muzzleParticleId);
}

// These defaults also show through when a record does not hold a field, as with the stream
// particle id of -1 before version 9.
TEST(WeaponDef, StartsWithTheDefaultsOfANewDefinition) {
    const WeaponDef def;
    EXPECT_EQ(def.GetClipMode(), ClipMode::None);
    EXPECT_TRUE(def.HasUnlimitedAmmo());
    EXPECT_EQ(def.GetFireRange(), 100.0f);
    EXPECT_EQ(def.GetBulletSpeed(), 20.0f);
    EXPECT_EQ(def.GetProjectileDamage(), 100.0f);
    EXPECT_EQ(def.GetMaxActiveBullets(), 20);
    EXPECT_EQ(def.GetBulletsPerPress(), 1);
    EXPECT_EQ(def.GetReloadTime(), 1.0);
    EXPECT_EQ(def.GetBulletId(), -1);
    EXPECT_EQ(def.GetStreamParticleId(), -1);
    EXPECT_EQ(def.GetMuzzleParticleId(), -1);
}

TEST(WeaponDef, EachVersionReadsItsOwnLayoutToTheLastByte) {
    struct Case {
        int32_t version;
        int32_t clipMode;        // as read
        bool unlimited;          // as read
        int32_t streamParticle;  // as read
        bool storedFlag;
    };
    // The versions stand on both sides of the layout changes. Up to 22 the clip mode reads as 1
    // and the ammo is not unlimited, though the fields ask for it; from 23 on both come as stored.
    // The stream particle arrives with version 9.
    const Case cases[] = {
        {3, 1, false, -1, false}, {4, 1, false, -1, true},  {5, 1, false, -1, true}, {8, 1, false, -1, true},
        {9, 1, false, 13, true},  {22, 1, false, 13, true}, {23, 2, true, 13, true}, {30, 2, true, 13, true},
    };
    WeaponDefFields fields;
    fields.unlimitedAmmo = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        WeaponDef def;
        // Starts at a value other than 0, so that the 0 expected below can only come from the
        // reader.
        size_t left = 99;
        ASSERT_TRUE(LoadRecord(def, WeaponDefRecord(fields, c.version), c.version, &left));
        EXPECT_EQ(left, 0u);
        ExpectVersionIndependentFields(def, fields);
        EXPECT_EQ(static_cast<int32_t>(def.GetClipMode()), c.clipMode);
        EXPECT_EQ(def.HasUnlimitedAmmo(), c.unlimited);
        EXPECT_EQ(def.GetStreamParticleId(), c.streamParticle);
        // The stream time comes with the stream particle, so a version without the one leaves the
        // other at 0.
        EXPECT_EQ(def.GetMaximumStreamTime(), c.streamParticle < 0 ? 0.0f : fields.maximumStreamTime);
    }
}

TEST(WeaponDef, AnOldClipByteOfZeroMeansNoClips) {
    WeaponDefFields fields;
    // Version 22 is the last with the old clip byte. There 0 means no clips, while the table above
    // shows a non-zero byte giving mode 1.
    fields.clipMode = 0;
    WeaponDef def;
    ASSERT_TRUE(LoadRecord(def, WeaponDefRecord(fields, 22), 22));
    EXPECT_FALSE(def.HasClips());
}

TEST(WeaponDef, ANameLengthOutsideOneTo127KeepsTheNameAndReadsOnAfterTheCount) {
    for (int32_t length : {0, 128, -1}) {
        SCOPED_TRACE(length);
        WeaponDefFields fields;
        fields.name.clear();
        // Writes only the count, with no characters behind it. If loading skipped any characters,
        // the maximum ammo and the bytes left would both be wrong.
        fields.nameLength = length;
        WeaponDef def;
        // Set before loading, so that a name left alone can be told from one that was emptied.
        def.SetDefinitionName(u"Kept");
        size_t left = 99;
        ASSERT_TRUE(LoadRecord(def, WeaponDefRecord(fields, kNewest), kNewest, &left));
        EXPECT_EQ(std::u16string(def.GetDefinitionName()), u"Kept");
        EXPECT_EQ(def.GetMaxAmmo(), fields.maxAmmo);
        EXPECT_EQ(left, 0u);
    }
}

TEST(WeaponDef, NamesAreCutTo127CharactersAndReadBackWhole) {
    WeaponDef def;
    // 127 is also the longest length that loading accepts. A name saved with one character more
    // would be refused when read back.
    def.SetDefinitionName(std::u16string(200, u'w').c_str());
    EXPECT_EQ(std::u16string(def.GetDefinitionName()), std::u16string(127, u'w'));
    CBinaryWriter out;
    def.Save(out);
    WeaponDef copy;
    CBinaryReader in(out.Data());
    ASSERT_TRUE(copy.Load(in, kNewest));
    EXPECT_EQ(std::u16string(copy.GetDefinitionName()), std::u16string(127, u'w'));
}

TEST(WeaponDef, SavesTheNewestLayoutThatLoadsBackAsWritten) {
    const WeaponDefFields fields;
    WeaponDef def;
    ASSERT_TRUE(LoadRecord(def, WeaponDefRecord(fields, kNewest), kNewest));
    CBinaryWriter out;
    ASSERT_TRUE(def.Save(out));
    // The bytes are compared with those of the test's own writer. Loading back alone would not
    // notice if saving and loading shared the same wrong order.
    EXPECT_EQ(out.Data(), WeaponDefRecord(fields, kNewest).Data());
}

TEST(WeaponDef, AShortRecordIsReportedAndKeepsTheFieldsItDidNotReach) {
    const WeaponDefFields fields;
    const auto whole = WeaponDefRecord(fields, kNewest).Data();
    // The bytes are held in a variable first, because both iterators must come from the same
    // vector.
    const std::vector<uint8_t> cut(whole.begin(), whole.end() - 20);
    WeaponDef def;
    CBinaryReader in(cut);
    EXPECT_FALSE(def.Load(in, kNewest));
    EXPECT_EQ(def.GetMaxAmmo(), fields.maxAmmo);
    // The missing 20 bytes take the stream particle with them, so it keeps its default, while the
    // maximum ammo was read before the end.
    EXPECT_EQ(def.GetStreamParticleId(), -1);
}

class WeaponDefReferences : public ::testing::Test {
protected:
    void SetUp() override { g_pEntityManager = &entities; }
    // The entities go while the global still points at their manager. The pointer is cleared
    // afterwards because the manager ends with the fixture.
    void TearDown() override {
        entities.DestroyAll();
        g_pEntityManager = nullptr;
    }
    // The manager owns the entity. The id is set by hand so that it can match the bullet id of a
    // definition.
    CEntity& Make(int32_t kind, int32_t uid) {
        CEntity* entity = entities.CreateEntity(kind);
        entity->SetUID(uid);
        return *entity;
    }

    // The lambda runs at once to build the table. Only kind 0, a plain entity, and kind 4, a
    // bullet, can be created; the other entries stay null.
    CEntityManager entities{[] {
        EntityKindTable kinds{};
        kinds[0] = &ConstructKind<CEntity, CEntity>;
        kinds[4] = &ConstructKind<CEntity, Bullet>;
        return kinds;
    }()};
};

TEST_F(WeaponDefReferences, AMissingTemplateIsLookedForAgainUntilItExists) {
    WeaponDef def;
    WeaponDefFields fields;
    ASSERT_TRUE(LoadRecord(def, WeaponDefRecord(fields, kNewest), kNewest));
    EXPECT_EQ(def.GetBulletTemplate(), nullptr);
    CEntity& bullet = Make(4, fields.bulletId);
    // A template need not be active: the update below still finds this bullet.
    bullet.Deactivate();
    def.Update();
    EXPECT_EQ(def.GetBulletTemplate(), &bullet);
}

TEST_F(WeaponDefReferences, IdsBelowZeroAndEntitiesOfOtherKindsGiveNoTemplate) {
    // A bullet with id -1 really exists here, so the definition has to turn down the id itself and
    // not just fail to find it. Entity 5 is found but is no bullet.
    Make(4, -1);
    Make(0, 5);
    for (int32_t id : {-1, 5}) {
        SCOPED_TRACE(id);
        WeaponDef def;
        WeaponDefFields fields;
        fields.bulletId = id;
        ASSERT_TRUE(LoadRecord(def, WeaponDefRecord(fields, kNewest), kNewest));
        def.ResolveReferences();
        EXPECT_EQ(def.GetBulletTemplate(), nullptr);
    }
}

TEST_F(WeaponDefReferences, ATemplateThatIsDestroyedIsForgotten) {
    CEntity& bullet = Make(4, 77);
    WeaponDef def;
    const WeaponDefFields fields;
    ASSERT_TRUE(LoadRecord(def, WeaponDefRecord(fields, kNewest), kNewest));
    // No update is needed here. The bullet existed before the record was loaded, so loading has
    // already found it.
    ASSERT_EQ(def.GetBulletTemplate(), &bullet);
    entities.DestroyEntity(&bullet);
    EXPECT_EQ(def.GetBulletTemplate(), nullptr);
}

TEST(WeaponDefKind, TheGameMakesWeaponDefinitionsAsSystemType1) {
    CSystemManager systems(GameSystemKinds());
    CSystem* made = systems.CreateSystem(1);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<WeaponDef*>(made), nullptr);
    systems.DeleteAll();
}

}  // namespace
