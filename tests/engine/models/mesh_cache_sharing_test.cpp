/*
 * Checks how CMeshCache shares one loaded file among several model instances. A file record owns
 * the frame hierarchy and counts its users, while each instance points at that hierarchy and
 * remembers its positions in the file and instance lists. The tests follow this bookkeeping
 * through loading, cloning, single releases and ReleaseAll. Releasing detaches an instance without
 * deleting it, so the tests can still inspect it; the fixture deletes it at the end.
 */
#include <filesystem>

#include "engine/model_info/model_info_globals.h"
#include "engine/models/models_globals.h"
#include "tests/engine/models/mesh_cache_fixture.h"

namespace {

class MeshCacheSharingTest : public zovk::test::MeshCacheFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it registers the asset folders that the models are
        // written into.
        MeshCacheFixture::SetUp();
        WriteModel("project", "Ship.x", SquareModel("Ship"));
        WriteModel("project", "Rock.x", SquareModel("Rock"));
        WriteModel("project", "Tree.x", SquareModel("Tree"));
    }
};

TEST_F(MeshCacheSharingTest, TwoCaseVariantsOfANameShareOneRecordReadFromDiskOnce) {
    CSkinnedModel* first = Load(u"Ship.x");
    ASSERT_NE(first, nullptr);
    // With the file gone, the second load can only succeed from the record already in memory. The
    // different case also shows that the name lookup ignores it, while the record keeps the
    // spelling it was first loaded with.
    std::filesystem::remove(folder.Path() / "project/models/Ship.x");
    CSkinnedModel* second = Load(u"sHIP.X");
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(cache.GetFiles().size(), 1u);
    EXPECT_EQ(File(0).referenceCount, 2);
    EXPECT_EQ(std::u16string(File(0).name), u"Ship.x");
    EXPECT_EQ(second->m_rootFrame, first->m_rootFrame);
    EXPECT_EQ(second->m_fileIndex, 0);
    EXPECT_EQ(first->m_instanceIndex, 0);
    EXPECT_EQ(second->m_instanceIndex, 1);
    EXPECT_EQ(SystemLog(), "");
}

TEST_F(MeshCacheSharingTest, InstancesKeepWhatTheyWereLoadedWith) {
    // The 7 is the model info id and the 0 the number of texture mip levels, and both are kept on
    // the instance.
    CSkinnedModel* instance = Keep(cache.LoadModel(u"Ship.x", 7, 0));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->m_modelInfoId, 7);
    EXPECT_EQ(instance->m_modelInfo, nullptr);
    EXPECT_EQ(instance->m_textureMipLevels, 0);
    EXPECT_EQ(instance->m_containerCount, 1);
    EXPECT_EQ(instance->m_containerNames[0], "ShipMesh");
    EXPECT_EQ(instance->m_containerMaterialCounts[0], 1);
    EXPECT_TRUE(instance->m_boundingBoxValid);
    EXPECT_FLOAT_EQ(instance->m_boundingBoxMax.y, 1.0f);
    // The unit square is made of two triangles. A second instance of the same file must report
    // them too, though nothing is read again.
    EXPECT_EQ(instance->m_polygonCount, 2);
    EXPECT_EQ(Load(u"Ship.x")->m_polygonCount, 2);
}

TEST_F(MeshCacheSharingTest, TheLastReleaseEmptiesTheRecordAndBothPositionsAreReused) {
    CSkinnedModel* ship = Load(u"Ship.x");
    CSkinnedModel* rock = Load(u"Rock.x");
    cache.ReleaseInstance(ship);
    // The record is emptied but not removed, because erasing it would shift the file index that
    // the rock instance holds.
    EXPECT_EQ(File(0).rootFrame, nullptr);
    EXPECT_EQ(File(0).referenceCount, 0);
    EXPECT_EQ(File(0).name[0], u'\0');
    EXPECT_EQ(cache.GetInstances()[0], nullptr);
    EXPECT_EQ(ship->m_fileIndex, -1);
    EXPECT_EQ(ship->m_instanceIndex, -1);
    EXPECT_EQ(ship->m_rootFrame, nullptr);
    CSkinnedModel* tree = Load(u"Tree.x");
    ASSERT_NE(tree, nullptr);
    // The tree fills the gap in both lists, so neither grows past 2 and the rock keeps its
    // positions.
    EXPECT_EQ(tree->m_fileIndex, 0);
    EXPECT_EQ(tree->m_instanceIndex, 0);
    EXPECT_EQ(cache.GetFiles().size(), 2u);
    EXPECT_EQ(cache.GetInstances().size(), 2u);
    EXPECT_EQ(rock->m_rootFrame->name, "Rock");
}

TEST_F(MeshCacheSharingTest, ASecondReleaseIsCaughtAndHarmsNoOtherInstance) {
    // The counter is global and other tests may have raised it, so only its change from here is
    // compared.
    const uint32_t freedBefore = g_FreedHierarchies;
    CSkinnedModel* first = Load(u"Ship.x");
    CSkinnedModel* second = Load(u"Ship.x");
    cache.ReleaseInstance(first);
    EXPECT_EQ(File(0).referenceCount, 1);
    EXPECT_EQ(first->m_rootFrame, nullptr);
    EXPECT_EQ(g_FreedHierarchies, freedBefore) << "the file's hierarchy stays with its other instance";
    // The released position goes to a new instance before the second release.
    CSkinnedModel* rock = Load(u"Rock.x");
    ASSERT_EQ(rock->m_instanceIndex, 0);
    // The first instance's old position 0 now belongs to the rock. A release that went by a
    // remembered position would detach the wrong model, so the call must be refused with the rock
    // left in its place.
    cache.ReleaseInstance(first);
    EXPECT_EQ(SystemLog(), "Error: Mesh already released.\n");
    EXPECT_EQ(File(0).referenceCount, 1);
    EXPECT_EQ(cache.GetInstances()[0], rock);
    EXPECT_EQ(second->m_rootFrame->name, "Ship");
    cache.ReleaseInstance(second);
    EXPECT_EQ(File(0).rootFrame, nullptr);
    // Tag points compare this counter to decide whether a remembered container is still usable, so
    // it moves only when a hierarchy is really freed, here with the last user of the file.
    EXPECT_EQ(g_FreedHierarchies, freedBefore + 1) << "what tag points found in it is searched again";
    cache.ReleaseInstance(second);
    cache.ReleaseInstance(nullptr);
    // The log accumulates over the test: one refused release of each instance, then the null one.
    EXPECT_EQ(SystemLog(), "Error: Mesh already released.\nError: Mesh already released.\nError: Mesh is NULL.\n");
}

TEST_F(MeshCacheSharingTest, AnInstanceTheCacheDidNotHandOutIsRefused) {
    Load(u"Ship.x");
    CSkinnedModel stranger;
    // These indices match a real entry, so only comparing the pointer stored at that position can
    // tell that this instance is not the cache's own.
    stranger.m_fileIndex = 0;
    stranger.m_instanceIndex = 0;
    cache.ReleaseInstance(&stranger);
    EXPECT_EQ(SystemLog(), "Error: Mesh already released.\n");
    EXPECT_EQ(File(0).referenceCount, 1);
}

TEST_F(MeshCacheSharingTest, ACloneSharesTheFileAndCopiesTheSourcesSettingsButNotItsController) {
    CSkinnedModel* source = Load(u"Ship.x");
    source->m_effectOverride = 4;
    source->m_rotation = {1.0f, 2.0f, 3.0f};
    source->m_scale = {2.0f, 2.0f, 2.0f};
    source->m_worldMatrix = gfx::MatrixTranslation(5, 6, 7);
    source->m_textureSet[1][2] = true;
    CSkinnedModel* clone = Keep(cache.CloneInstance(source));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(File(0).referenceCount, 2);
    EXPECT_EQ(clone->m_rootFrame, source->m_rootFrame);
    EXPECT_EQ(clone->m_instanceIndex, 1);
    EXPECT_EQ(clone->m_fileIndex, 0);
    // The clone starts without a model info id, unlike the settings below, which come from the
    // source.
    EXPECT_EQ(clone->m_modelInfoId, -1);
    EXPECT_EQ(clone->m_effectOverride, 4);
    EXPECT_FLOAT_EQ(clone->m_rotation.y, 2.0f);
    EXPECT_FLOAT_EQ(clone->m_scale.z, 2.0f);
    // Translation sits in the fourth row of the matrix, so m[3][1] is the y part of (5, 6, 7).
    EXPECT_FLOAT_EQ(clone->m_worldMatrix.m[3][1], 6.0f);
    EXPECT_TRUE(clone->m_textureSet[1][2]);
    EXPECT_EQ(clone->m_containerNames[0], "ShipMesh");
    EXPECT_EQ(clone->m_polygonCount, 2);
    EXPECT_EQ(clone->m_vertexCopy, source->m_vertexCopy);
    EXPECT_EQ(cache.CloneInstance(nullptr), nullptr);
    cache.ReleaseInstance(source);
    // A released source no longer has a file to share. The refused clone must not raise the count,
    // which stays at 1 for the earlier clone.
    EXPECT_EQ(cache.CloneInstance(source), nullptr);
    EXPECT_EQ(File(0).referenceCount, 1);
}

TEST_F(MeshCacheSharingTest, EveryInstanceOfAnAnimatedModelPlaysOnItsOwnController) {
    // One animation moves the frame "Body" from 0 to 1 along y, which is enough for the file to
    // get an animation controller.
    testsupport::XScene scene{
        {testsupport::XFrame{"Body", testsupport::kXIdentity, {testsupport::XSquare("Mesh")}, {}}},
        {{"Bob", {{"Body", testsupport::XKeyType::Translation, {{0, {0, 0, 0}}, {100, {0, 1, 0}}}}}}},
        100};
    WriteModel("data", "Bob.x", testsupport::XText(scene));
    CSkinnedModel* first = Load(u"Bob.x");
    CSkinnedModel* second = Load(u"Bob.x");
    CSkinnedModel* clone = Keep(cache.CloneInstance(first));
    const gfx::AnimationController* shared = File(0).animationController;
    ASSERT_NE(shared, nullptr);
    for (const CSkinnedModel* instance : {first, second, clone}) {
        ASSERT_NE(instance->m_animationController, nullptr);
        EXPECT_NE(instance->m_animationController, shared);
        EXPECT_EQ(instance->m_animationController->GetMaxNumTracks(), shared->GetMaxNumTracks());
        // The animation sets are the same objects in all controllers; only the playback state is
        // separate. That is why advancing the first instance leaves the second at time 0.
        EXPECT_EQ(instance->m_animationController->GetAnimationSet(0), shared->GetAnimationSet(0));
    }
    EXPECT_NE(first->m_animationController, second->m_animationController);
    first->m_animationController->AdvanceTime(0.5);
    EXPECT_DOUBLE_EQ(second->m_animationController->GetTime(), 0.0);
    cache.ReleaseInstance(first);
    EXPECT_EQ(first->m_animationController, nullptr);
    // Two instances still use the file, so its own controller must survive the release of the
    // first.
    EXPECT_NE(File(0).animationController, nullptr);
}

TEST_F(MeshCacheSharingTest, ReleasingEverythingHandsBackEveryInstanceAndFreesThePalette) {
    CSkinnedModel* ship = Load(u"Ship.x");
    CSkinnedModel* rock = Load(u"Rock.x");
    CSkinnedModel* again = Load(u"Ship.x");
    // Gives the palette some memory to lose. The capacity check below matters because clearing a
    // vector empties it but keeps its allocation.
    g_SkinningPalette.resize(30);
    cache.ReleaseAll();
    EXPECT_TRUE(cache.GetInstances().empty());
    for (const ModelFileRecord& record : cache.GetFiles()) EXPECT_EQ(record.rootFrame, nullptr);
    // Ship was loaded twice, so this covers two instances of one file as well as one of another.
    // All are detached, but the objects still exist and can be read.
    for (const CSkinnedModel* instance : {ship, rock, again}) EXPECT_EQ(instance->m_fileIndex, -1);
    EXPECT_TRUE(g_SkinningPalette.empty());
    EXPECT_EQ(g_SkinningPalette.capacity(), 0u);
    EXPECT_EQ(SystemLog(), "");
}

}  // namespace
