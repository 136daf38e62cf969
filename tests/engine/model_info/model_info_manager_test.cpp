/*
 * Drives CModelInfoManager through creating, finding, copying, deleting, marking and loading model
 * records, and checks the ids, counts and texture references that result. Records come from Create
 * and CreateCopy, or from a byte table built with BinaryWriter and read by Load. The texture test
 * needs the device fixture, because its entries load a real image through the global texture
 * manager. The manager owns its records, so a pointer taken from it is good only until that record
 * is deleted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/texture.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/model_info_manager.h"
#include "flow/base_game.h"
#include "tests/engine/model_info/model_info_fixture.h"
#include "tests/support/model_info_writer.h"

namespace {

using testsupport::BinaryWriter;
using testsupport::ModelInfoRecord;
using zovk::test::ModelInfoTest;
using zovk::test::TextureTest;

// Ids come from the manager's own counter: after 0 and 1 the next is 2, and changing a record's id
// by hand does not move it. A copy of null is a new record that takes the next id.
TEST_F(ModelInfoTest, RecordsAreCreatedWithRisingIdsAndFoundByThem) {
    CModelInfoManager manager;
    CModelInfo* first = manager.Create();
    CModelInfo* second = manager.Create();
    EXPECT_EQ(first->m_id, 0);
    EXPECT_EQ(second->m_id, 1);
    EXPECT_EQ(manager.GetNextId(), 2);
    second->m_id = 0;
    EXPECT_EQ(manager.FindModelInfo(0), first) << "the first record with the id";
    EXPECT_EQ(manager.FindModelInfo(1), nullptr);
    CModelInfo* blank = manager.CreateCopy(nullptr);
    EXPECT_EQ(blank->m_id, 2);
    EXPECT_EQ(manager.GetCount(), 3u);
}

TEST_F(ModelInfoTest, DeleteTakesOnlyRecordsTheManagerHolds) {
    CModelInfoManager manager;
    CModelInfo* kept = manager.Create();
    CModelInfo* gone = manager.Create();
    // This record lives on the stack, so Delete must not free it.
    CModelInfo foreign(5);
    manager.Delete(&foreign);
    manager.Delete(nullptr);
    EXPECT_EQ(manager.GetCount(), 2u);
    manager.Delete(gone);
    EXPECT_EQ(manager.GetCount(), 1u);
    EXPECT_EQ(manager.GetRecord(0), kept);
    // The pointer no longer leads to a live record, so Delete may only compare the address with
    // those it holds.
    manager.Delete(gone);
    EXPECT_EQ(manager.GetCount(), 1u) << "a second delete of the same record finds nothing";
}

TEST_F(ModelInfoTest, DeleteSinceMarkRemovesOnlyWhatPlayMade) {
    CModelInfoManager manager;
    for (int i = 0; i < 3; ++i) manager.Create();
    manager.DeleteSinceMark();
    EXPECT_EQ(manager.GetCount(), 3u) << "no mark, nothing to remove";
    manager.SetMark();
    EXPECT_EQ(manager.GetMarkCount(), 3);
    manager.CreateCopy(manager.GetRecord(0));
    manager.Create();
    manager.DeleteSinceMark();
    EXPECT_EQ(manager.GetCount(), 3u);
    EXPECT_EQ(manager.GetMarkCount(), -1);
    EXPECT_EQ(manager.GetRecord(2)->m_id, 2);

    // The mark is 3 while the count drops to 1, so DeleteSinceMark must accept a mark above the
    // count.
    manager.SetMark();
    manager.Delete(manager.GetRecord(0));
    manager.Delete(manager.GetRecord(0));
    manager.DeleteSinceMark();
    EXPECT_EQ(manager.GetCount(), 1u) << "records deleted since the mark leave nothing more to remove";
}

TEST_F(ModelInfoTest, TheLevelMapTableIsACountRecordsAndTheNextId) {
    BinaryWriter out;
    out.Int32(2);
    for (int32_t id : {40, 41}) {
        ModelInfoRecord record;
        record.id = id;
        record.modelFileName = id == 40 ? u"rock.x" : u"tree.x";
        testsupport::WriteModelInfo(out, record);
    }
    // The stored next id overrides the highest id in the table: Create then gives 50, not 42.
    out.Int32(50);
    CBinaryReader in = Reader(out);
    CModelInfoManager manager;
    EXPECT_TRUE(manager.Load(in, 20));
    ASSERT_EQ(manager.GetCount(), 2u);
    EXPECT_EQ(std::u16string(manager.FindModelInfo(41)->m_modelFileName), u"tree.x");
    EXPECT_EQ(manager.GetNextId(), 50);
    EXPECT_EQ(manager.Create()->m_id, 50);
    EXPECT_EQ(in.Remaining(), 0u);
}

// The count claims a million records but the bytes hold one. Load fails, yet the record read
// before the data ran out remains, and the number of records is bounded by the data size at 100
// bytes or more for each.
TEST_F(ModelInfoTest, ATableCountPastTheFileKeepsTheRecordsBeforeTheDamage) {
    BinaryWriter out;
    out.Int32(1000000);
    ModelInfoRecord record;
    record.id = 40;
    testsupport::WriteModelInfo(out, record);
    CBinaryReader in = Reader(out);
    CModelInfoManager manager;
    EXPECT_FALSE(manager.Load(in, 20));
    ASSERT_GE(manager.GetCount(), 1u);
    EXPECT_LE(manager.GetCount(), out.Size() / 100) << "no more records than the bytes could hold";
    EXPECT_EQ(manager.GetRecord(0)->m_id, 40);
    EXPECT_EQ(manager.GetNextId(), static_cast<int32_t>(manager.GetCount())) << "the next id was never read";
}

TEST_F(ModelInfoTest, TheDeviceHookMakesTheOneManagerOnce) {
    ASSERT_EQ(g_pModelInfoManager, nullptr);
    ASSERT_EQ(ModelInfoLoad(), os::S_OK);
    CModelInfoManager* const made = g_pModelInfoManager;
    ASSERT_NE(made, nullptr);
    made->Create();
    ASSERT_EQ(ModelInfoLoad(), os::S_OK) << "a device made again";
    EXPECT_EQ(g_pModelInfoManager, made);
    EXPECT_EQ(made->GetCount(), 1u) << "the level's records stay";
    delete g_pModelInfoManager;
}

class CopiedTextures : public TextureTest {};

TEST_F(CopiedTextures, ACopysTexturesAreItsOwn) {
    WriteTexture("rock.png");
    testsupport::ShaderParamRecord texture;
    texture.name = "tDiffuse";
    texture.kind = 6;
    texture.textureName = u"rock.png";
    ModelInfoRecord record;
    record.mainParameters = {texture};
    testsupport::MaterialBlockRecord block;
    block.level = 2;
    block.material = 4;
    block.parameters = {texture};
    record.materialBlocks = {block};
    testsupport::TagPointRecord tag;
    record.tagPoints = {tag};
    record.eventEffects = testsupport::NumberedEventEffects(2);
    record.eventEffects[1].soundCue = 77;
    BinaryWriter out;
    out.Int32(1);
    testsupport::WriteModelInfo(out, record);
    out.Int32(1);
    CBinaryReader in = Reader(out);
    CModelInfoManager manager;
    ASSERT_TRUE(manager.Load(in, 20));
    CModelInfo* source = manager.GetRecord(0);
    CTexture* rock = source->m_mainParameters[0]->m_texture;
    ASSERT_NE(rock, nullptr);
    // One reference is for the main entry and one for the material entry; a copy adds two more,
    // giving 4.
    ASSERT_EQ(rock->GetRefCount(), 2);

    CModelInfo* copy = manager.CreateCopy(source);
    EXPECT_EQ(copy->m_id, 1);
    EXPECT_EQ(rock->GetRefCount(), 4);
    EXPECT_EQ(copy->m_parameterCount, source->m_parameterCount);
    // Equal offsets from each model's own store show that the entry pointers were rebased.
    // Pointers copied as they stand would refer to the source's slots and dangle once the source
    // is deleted.
    EXPECT_EQ(copy->m_mainParameters[0] - copy->m_parameterStore.get(),
              source->m_mainParameters[0] - source->m_parameterStore.get());
    EXPECT_EQ(copy->MaterialEntry(2, 4, 0) - copy->m_parameterStore.get(),
              source->MaterialEntry(2, 4, 0) - source->m_parameterStore.get())
        << "the copy's tables point into its own store";
    EXPECT_EQ(copy->GetEventEffect(1)->m_soundCue, 77);
    EXPECT_EQ(copy->m_tagPointCount, 1);
    EXPECT_EQ(copy->GetTagPoint(0)->m_owner, copy);
    EXPECT_EQ(std::u16string(copy->m_modelFileName), u"ship.x");
    EXPECT_FLOAT_EQ(copy->m_mass, 2.0f);
    EXPECT_EQ(copy->m_visualDirections, 3);

    manager.Delete(copy);
    EXPECT_EQ(rock->GetRefCount(), 2) << "the source's references are untouched";
    EXPECT_NE(rock->GetTexture(), nullptr);
    EXPECT_EQ(source->m_mainParameters[0]->m_texture, rock);

    // The mark stands at one record, so only the second copy goes and the references fall from 4
    // back to 2. The texture is still read after DeleteAll, so its object must outlive its last
    // reference.
    manager.SetMark();
    manager.CreateCopy(source);
    manager.DeleteSinceMark();
    EXPECT_EQ(rock->GetRefCount(), 2);
    manager.DeleteAll();
    EXPECT_EQ(rock->GetRefCount(), 0);
    EXPECT_EQ(manager.GetCount(), 0u);
}

}  // namespace
