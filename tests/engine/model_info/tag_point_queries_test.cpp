/*
 * Checks the world positions, directions and rotations that CTagPoint derives from a skinned model
 * or a sprite. The model tests use a small hierarchy built by hand, with a placement simple enough
 * to work out each expected point on paper. They also cover the mesh container a tag remembers
 * between queries, and when that memory must be dropped. Each query is tried with a null instance
 * or sprite too, which gives a zero vector.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/tag_point.h"
#include "engine/models/skinned_model.h"
#include "tests/support/position_mesh.h"

namespace {

using testsupport::PositionMesh;

// Angles are in radians, so this is a 90 degree turn.
constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Vertex 3 has three different coordinates, so a swapped axis or a wrong index shows up in the
// result. The second triangle uses corners 3, 2 and 1, whose average is (6/3, 12/3, 9/3) = (2, 4,
// 3).
const std::vector<gfx::Vec3> kCorners = {{0, 0, 0}, {3, 0, 0}, {0, 6, 0}, {3, 6, 9}};
const std::vector<uint32_t> kFaces = {0, 1, 2, 3, 2, 1};

// The tolerance is needed because the float nearest to a quarter turn has a cosine that is not
// exactly zero, so turned points miss the round numbers slightly.
void ExpectNear(const CVector3& actual, const CVector3& expected, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << label;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << label;
}

// The index goes into both the vertex and the face field, and the tag's type decides which one a
// query uses.
CTagPoint Tag(int32_t type, uint32_t index, int32_t container) {
    CTagPoint tag;
    tag.m_type = type;
    tag.m_vertexIndex = tag.m_faceIndex = index;
    tag.m_meshContainerNumber = container;
    return tag;
}

// An instance at (10, 20, 30) turned a quarter by its yaw, so that model point (x, y, z)
// lands at (z + 10, y + 20, 30 - x). Container 1 has 16-bit indices, container 2 32-bit.
class TagPointQueries : public ::testing::Test {
protected:
    void SetUp() override {
        // Both containers hold the same corners and faces and differ only in index width, so a
        // given face must yield the same point through either.
        hierarchy.Add(hierarchy.root, PositionMesh(kCorners, kFaces, false));
        hierarchy.Add(hierarchy.child, PositionMesh(kCorners, kFaces, true));
        model.m_rootFrame = &hierarchy.root;
        model.SetPositionXYZ(10.0f, 20.0f, 30.0f);
        model.SetRotationXYZ(kQuarter, 0.0f, 0.0f);
        model.Update(0.0);
    }

    // Declared before the model so that it is destroyed after it: the model's root frame points
    // into this object.
    testsupport::HandBuiltHierarchy hierarchy;
    CSkinnedModel model;
};

TEST_F(TagPointQueries, WorldPositionOfEachKindOfTag) {
    // What a vertex or face tag yields when its target can't be found. The instance position (10,
    // 20, 30) is itself put through the model's transform: (30 + 10, 20 + 20, 30 - 10).
    const CVector3 fallback{40.0f, 40.0f, 20.0f};  // the instance position, moved once more
    // Vertex 3 is (3, 6, 9) and lands at (9 + 10, 6 + 20, 30 - 3) = (19, 26, 27). Face 1 stands
    // for its centre (2, 4, 3), which lands at (13, 24, 28). Indices are unsigned, so 0xFFFFFFF0
    // is far past the end and not -16. Containers are numbered from 1, so with two of them both 0
    // and 3 find nothing.
    const struct {
        const char* label;
        CTagPoint tag;
        CVector3 expected;
    } cases[] = {
        {"vertex, 16-bit container", Tag(kTagVertex, 3, 1), {19.0f, 26.0f, 27.0f}},
        {"vertex, 32-bit container", Tag(kTagVertex, 1, 2), {10.0f, 20.0f, 27.0f}},
        {"face, 16-bit container", Tag(kTagFace, 1, 1), {13.0f, 24.0f, 28.0f}},
        {"face, 32-bit container", Tag(kTagFace, 1, 2), {13.0f, 24.0f, 28.0f}},
        {"vertex one past the last", Tag(kTagVertex, 4, 1), fallback},
        {"vertex far past the last", Tag(kTagVertex, 0xFFFFFFF0u, 1), fallback},
        {"face past the last", Tag(kTagFace, 2, 2), fallback},
        {"missing container", Tag(kTagVertex, 0, 3), fallback},
        {"container number 0", Tag(kTagFace, 0, 0), fallback},
    };
    // Each case is copied because the query stores the container it found in the tag, and the
    // table is const.
    for (auto c : cases) ExpectNear(c.tag.GetWorldPosition(&model), c.expected, c.label);

    // For these types the tag's own position is the model point: (1, 2, 3) lands at (3 + 10, 2 +
    // 20, 30 - 1). The bone type gives the same result as the position type.
    CTagPoint fixed = Tag(kTagPosition, 0, 1);
    fixed.m_position = {1.0f, 2.0f, 3.0f};
    ExpectNear(fixed.GetWorldPosition(&model), {13.0f, 22.0f, 29.0f}, "position tag");
    fixed.m_type = kTagBone;
    ExpectNear(fixed.GetWorldPosition(&model), {13.0f, 22.0f, 29.0f}, "bone tag");
    ExpectNear(fixed.GetWorldPosition(nullptr), {0.0f, 0.0f, 0.0f}, "no instance");
}

// The successful vertex read has to come last: it leaves its counts in the model, and the two
// checks before it rely on them still being 0.
TEST_F(TagPointQueries, OnlyAVertexReadKeepsTheMeshCounts) {
    Tag(kTagFace, 0, 1).GetWorldPosition(&model);
    EXPECT_EQ(model.m_vertexCount, 0);
    Tag(kTagVertex, 9, 1).GetWorldPosition(&model);
    EXPECT_EQ(model.m_vertexCount, 0) << "nothing read past the last vertex";
    Tag(kTagVertex, 0, 2).GetWorldPosition(&model);
    EXPECT_EQ(model.m_vertexCount, 4);
    EXPECT_EQ(model.m_faceCount, 2);
}

TEST_F(TagPointQueries, TheContainerFoundFirstIsKeptForThatHierarchy) {
    CTagPoint tag = Tag(kTagVertex, 3, 1);
    tag.GetWorldPosition(&model);
    EXPECT_EQ(tag.m_cachedContainer, hierarchy.containers[0].get());

    // A container put ahead of it takes number 1, but the tag keeps the one it found.
    const std::vector<gfx::Vec3> moved = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
    gfx::MeshContainer* ahead = hierarchy.Add(hierarchy.child, PositionMesh(moved, kFaces, false));
    hierarchy.child.meshContainer->next = nullptr;
    // The new container becomes the head of the root frame's chain, with the earlier one behind
    // it, so a search by number now meets it first.
    ahead->next = hierarchy.root.meshContainer;
    hierarchy.root.meshContainer = ahead;
    ASSERT_EQ(model.FindMeshContainerByNumber(1), ahead);
    // Vertex 3 differs between the meshes, so the position tells which container answered: (19,
    // 26, 27) comes from the old one, while (1, 1, 1) in the new one would give (11, 21, 29).
    ExpectNear(tag.GetWorldPosition(&model), {19.0f, 26.0f, 27.0f}, "cached");

    // Once a hierarchy has been freed, the one at this address may be another.
    ++g_FreedHierarchies;
    // The raised counter makes the remembered container stale even though the root frame is
    // unchanged, so the tag searches again and meets the new head of the chain.
    ExpectNear(tag.GetWorldPosition(&model), {11.0f, 21.0f, 29.0f}, "searched after a free");
    EXPECT_EQ(tag.m_cachedContainer, ahead);

    // Another hierarchy under the instance is searched afresh.
    testsupport::HandBuiltHierarchy other;
    other.Add(other.root, PositionMesh(moved, kFaces, true));
    // The counter is not raised this time; the different root frame alone must force the new
    // search.
    model.m_rootFrame = &other.root;
    ExpectNear(tag.GetWorldPosition(&model), {11.0f, 21.0f, 29.0f}, "searched again");
    EXPECT_EQ(tag.m_cachedContainer, other.containers[0].get());
    // The model belongs to the fixture and outlives the local hierarchy, so it must not keep
    // pointing at its root frame.
    model.m_rootFrame = nullptr;
}

TEST_F(TagPointQueries, WorldDirectionTurnsForwardByTagExtraAndInstance) {
    CSkinnedModel plain;
    plain.Update(0.0);
    CSkinnedModel scaled;  // moved, turned and scaled: the move must not enter
    scaled.SetPositionXYZ(5.0f, 5.0f, 5.0f);
    scaled.SetRotationXYZ(kQuarter, 0.0f, 0.0f);
    scaled.SetUniformScale(2.0f);
    scaled.Update(0.0);
    const CVector3 yaw{kQuarter, 0.0f, 0.0f};
    const CVector3 threeQuarters{3.0f * kQuarter, 0.0f, 0.0f};
    // Forward is (0, 0, 1). A quarter of yaw turns it to +x and a quarter of pitch to -y. The
    // extra angles are added to the tag's before turning, so two quarter yaws face -z and one
    // quarter plus three comes back to the start. The result is not normalised: the instance scale
    // of 2 stays in its length. In the last row the tag yaw gives (1, 0, 0), and the instance then
    // turns and scales that to (0, 0, -2).
    const struct {
        const char* label;
        CVector3 tagRotation;
        const CVector3* extra;
        CSkinnedModel* instance;
        CVector3 expected;
    } cases[] = {
        {"unturned", {0.0f, 0.0f, 0.0f}, nullptr, &plain, {0.0f, 0.0f, 1.0f}},
        {"tag yaw", yaw, nullptr, &plain, {1.0f, 0.0f, 0.0f}},
        {"tag pitch", {0.0f, kQuarter, 0.0f}, nullptr, &plain, {0.0f, -1.0f, 0.0f}},
        {"tag and extra yaw", yaw, &yaw, &plain, {0.0f, 0.0f, -1.0f}},
        {"a full turn wraps", yaw, &threeQuarters, &plain, {0.0f, 0.0f, 1.0f}},
        {"instance turn and scale", {0.0f, 0.0f, 0.0f}, nullptr, &scaled, {2.0f, 0.0f, 0.0f}},
        {"tag yaw then instance", yaw, nullptr, &scaled, {0.0f, 0.0f, -2.0f}},
    };
    for (const auto& c : cases) {
        CTagPoint tag;
        tag.m_rotation = c.tagRotation;
        ExpectNear(tag.GetWorldDirection(c.instance, c.extra), c.expected, c.label);
    }
    CTagPoint tag;
    ExpectNear(tag.GetWorldDirection(nullptr, &yaw), {0.0f, 0.0f, 0.0f}, "no instance");
}

TEST_F(TagPointQueries, WorldRotationAddsTheInstanceAnglesWrapped) {
    // No Update follows, so the rotation query has to use the angles as they were just set.
    model.SetRotationXYZ(1.0f, 2.0f, 3.0f);
    CTagPoint tag;
    tag.m_rotation = {6.0f, 0.5f, -4.0f};
    // Sums are brought back into one positive turn: 1 + 6 = 7 becomes about 0.717, 2 + 0.5 stays
    // 2.5, and 3 - 4 = -1 becomes about 5.283.
    ExpectNear(tag.GetWorldRotation(&model), {7.0f - kTwoPi, 2.5f, kTwoPi - 1.0f}, "wrapped sum");
    ExpectNear(tag.GetWorldRotation(nullptr), {0.0f, 0.0f, 0.0f}, "no instance");
}

TEST(TagPointSprite, PositionTurnsWithTheSpriteButIgnoresItsScale) {
    CSprite sprite;
    sprite.SetPosition(100.0f, 50.0f, 2.0f, 0);
    sprite.SetScale(3.0f, 3.0f);
    sprite.SetRotation(kQuarter);
    // The quarter turn about z takes (x, y) to (-y, x), so (2, 0) becomes (0, 2) and is added to
    // (100, 50). With the scale of 3 applied, y would be 56 instead of 52. Depth is simply added:
    // 2 + 4 = 6.
    const struct {
        CVector3 tagPosition;
        CVector3 expected;
    } cases[] = {
        {{2.0f, 0.0f, 0.0f}, {100.0f, 52.0f, 2.0f}},
        {{0.0f, 1.0f, 0.0f}, {99.0f, 50.0f, 2.0f}},
        {{0.0f, 0.0f, 4.0f}, {100.0f, 50.0f, 6.0f}},
    };
    for (const auto& c : cases) {
        CTagPoint tag;
        tag.m_position = c.tagPosition;
        ExpectNear(tag.GetSpritePosition(&sprite), c.expected, "turned about z");
    }
    CTagPoint tag;
    tag.m_position = {2.0f, 0.0f, 0.0f};
    ExpectNear(tag.GetSpritePosition(nullptr), {0.0f, 0.0f, 0.0f}, "no sprite");
}

TEST(TagPointSprite, RotationAddsTheSpriteTurnToRollWrapped) {
    CSprite sprite;
    sprite.SetRotation(kQuarter);
    CTagPoint tag;
    tag.m_rotation = {0.5f, 0.0f, 6.0f};
    // Only the z angle takes up the sprite's turn: 6 + 1.571 - 6.283 is about 1.288.
    ExpectNear(tag.GetSpriteRotation(&sprite), {0.5f, 0.0f, 6.0f + kQuarter - kTwoPi}, "wrapped roll");
    ExpectNear(tag.GetSpriteRotation(nullptr), {0.0f, 0.0f, 0.0f}, "no sprite");
}

}  // namespace
