#include "platform/physics/scene_broadphase.h"

#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

Pairs CachedPairs(btBroadphaseInterface& broadphase) {
    Pairs pairs;
    const btBroadphasePairArray& array = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) pairs.emplace_back(array[i].m_pProxy0->getUid(), array[i].m_pProxy1->getUid());
    return pairs;
}

// Boxes of a few sizes over a field a little larger than they are, moved by a seeded generator:
// some step a little (their leaves move), some jump across the field, some stand for several
// passes (so that they join the fixed set), and now and then one is taken away or added.
class Field {
public:
    explicit Field(uint32_t seed) : m_random(seed) {}

    struct Box {
        btVector3 low, high;
    };

    Box Anywhere() {
        const btVector3 at(Coordinate(), Coordinate(), Coordinate());
        const btScalar size = Between(0.5f, 2.0f);
        return {at, at + btVector3(size, size, size)};
    }
    // Most boxes step by less than their size, a few jump; a fifth stand still.
    Box Moved(const Box& box) {
        const float roll = Between(0.0f, 1.0f);
        if (roll < 0.2f) return box;
        if (roll < 0.25f) return Anywhere();
        const btVector3 step(Between(-0.8f, 0.8f), Between(-0.8f, 0.8f), Between(-0.8f, 0.8f));
        return {box.low + step, box.high + step};
    }
    bool OneIn(int count) { return std::uniform_int_distribution<int>(1, count)(m_random) == 1; }
    size_t Index(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_random); }

private:
    btScalar Coordinate() { return Between(0.0f, 12.0f); }
    btScalar Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }

    std::mt19937 m_random;
};

// Bullet's own broadphase beside the scene's, fed the same proxies and the same bounds.
struct TwoBroadphases {
    // Pairs found in the pass, as the scene asks, or at each move.
    explicit TwoBroadphases(bool pairsInThePass = true) {
        bullet.m_deferedcollide = pairsInThePass;
        scene.m_deferedcollide = pairsInThePass;
    }
    ~TwoBroadphases() {
        for (btBroadphaseProxy* proxy : bulletProxies) bullet.destroyProxy(proxy, nullptr);
        for (btBroadphaseProxy* proxy : sceneProxies) scene.destroyProxy(proxy, nullptr);
    }
    void Add(const Field::Box& box) {
        const int all = btBroadphaseProxy::AllFilter;
        bulletProxies.push_back(bullet.createProxy(box.low, box.high, SPHERE_SHAPE_PROXYTYPE, nullptr, 1, all, nullptr));
        sceneProxies.push_back(scene.createProxy(box.low, box.high, SPHERE_SHAPE_PROXYTYPE, nullptr, 1, all, nullptr));
        boxes.push_back(box);
        moves.push_back(0);
    }
    void Remove(size_t index) {
        bullet.destroyProxy(bulletProxies[index], nullptr);
        scene.destroyProxy(sceneProxies[index], nullptr);
        bulletProxies.erase(bulletProxies.begin() + static_cast<std::ptrdiff_t>(index));
        sceneProxies.erase(sceneProxies.begin() + static_cast<std::ptrdiff_t>(index));
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(index));
        moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Pass() {
        bullet.calculateOverlappingPairs(nullptr);
        scene.calculateOverlappingPairs(nullptr);
    }

    btDbvtBroadphase bullet;
    physics::SceneBroadphase scene;
    std::vector<btBroadphaseProxy*> bulletProxies, sceneProxies;
    std::vector<Field::Box> boxes;
    std::vector<uint8_t> moves;
};

// Every pass of the same moves, the pair cache holds the same pairs in the same order as
// Bullet's, also on the passes whose tree search the scene's broadphase leaves out. The passes
// take turns: every box given bounds again, a tenth of them (so that the others join the fixed
// set and the clean-up meets pairs that parted), and none; now and then a box goes or comes.
TEST(SceneBroadphase, APairPassKeepsBulletsPairsInItsOrder) {
    for (const bool pairsInThePass : {true, false}) {
        SCOPED_TRACE(testing::Message() << "pairs found in the pass: " << pairsInThePass);
        Field field(7);
        TwoBroadphases two(pairsInThePass);
        // A few at a time, as a level that runs makes them (many at once get a tree built anew).
        for (int i = 0; i < 150; ++i) {
            two.Add(field.Anywhere());
            if (i % 10 == 9) two.Pass();
        }
        ASSERT_EQ(CachedPairs(two.scene), CachedPairs(two.bullet));
        for (int pass = 0; pass < 300; ++pass) {
            SCOPED_TRACE(testing::Message() << "pass " << pass);
            const int turn = pass % 6;
            for (size_t i = 0; turn < 4 && i < two.boxes.size(); ++i) {
                if (turn >= 2 && !field.OneIn(10)) continue;
                two.boxes[i] = field.Moved(two.boxes[i]);
                two.bullet.setAabb(two.bulletProxies[i], two.boxes[i].low, two.boxes[i].high, nullptr);
                two.scene.setAabb(two.sceneProxies[i], two.boxes[i].low, two.boxes[i].high, nullptr);
            }
            if (field.OneIn(10)) two.Remove(field.Index(two.boxes.size()));
            // Some passes of no moves add a box and nothing else.
            if (field.OneIn(10) || pass % 12 == 5) two.Add(field.Anywhere());
            two.Pass();
            ASSERT_EQ(CachedPairs(two.scene), CachedPairs(two.bullet));
        }
    }
}

void ExpectContainsChildren(const btDbvtNode* node, int depth, int* leaves, int* deepest) {
    *deepest = std::max(*deepest, depth);
    if (node->isleaf()) {
        ++*leaves;
        return;
    }
    for (const btDbvtNode* child : node->childs) {
        ASSERT_EQ(child->parent, node);
        ASSERT_TRUE(node->volume.Contain(child->volume));
        ExpectContainsChildren(child, depth + 1, leaves, deepest);
    }
}

// Every node holds its children; gives the depth of the deepest leaf.
int ExpectSoundTree(const btDbvt& tree) {
    int leaves = 0, deepest = 0;
    if (tree.m_root != nullptr) {
        EXPECT_EQ(tree.m_root->parent, nullptr);
        ExpectContainsChildren(tree.m_root, 0, &leaves, &deepest);
    }
    EXPECT_EQ(leaves, tree.m_leaves);
    return deepest;
}

std::set<std::pair<int, int>> PairsOfMeetingLeaves(const std::vector<btBroadphaseProxy*>& proxies) {
    std::set<std::pair<int, int>> meeting;
    for (size_t i = 0; i < proxies.size(); ++i) {
        for (size_t j = i + 1; j < proxies.size(); ++j) {
            const auto* a = static_cast<const btDbvtProxy*>(proxies[i]);
            const auto* b = static_cast<const btDbvtProxy*>(proxies[j]);
            if (Intersect(a->leaf->volume, b->leaf->volume)) meeting.insert(std::minmax(a->getUid(), b->getUid()));
        }
    }
    return meeting;
}

std::set<std::pair<int, int>> CachedPairsMeeting(btDbvtBroadphase& broadphase) {
    std::set<std::pair<int, int>> meeting;
    const btBroadphasePairArray& array = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) {
        const auto* a = static_cast<const btDbvtProxy*>(array[i].m_pProxy0);
        const auto* b = static_cast<const btDbvtProxy*>(array[i].m_pProxy1);
        if (Intersect(a->leaf->volume, b->leaf->volume)) meeting.insert(std::minmax(a->getUid(), b->getUid()));
    }
    return meeting;
}

// Leaves moved where they stand in the tree get the volumes Bullet's own moves give them, the
// tree stays whole (every node holds its children), and a pair pass then holds every pair of
// meeting leaves that Bullet's holds.
TEST(SceneBroadphase, LeavesMovedInPlaceMeetWhatBulletsMovedLeavesMeet) {
    // Where pairs are found at each move, setAabb moves every leaf.
    for (const bool pairsInThePass : {true, false}) {
        SCOPED_TRACE(testing::Message() << "pairs found in the pass: " << pairsInThePass);
        Field field(11);
        TwoBroadphases two(pairsInThePass);
        for (int i = 0; i < 120; ++i) two.Add(field.Anywhere());
        int movedInPlace = 0;
        for (int pass = 0; pass < 200; ++pass) {
            SCOPED_TRACE(testing::Message() << "pass " << pass);
            for (size_t i = 0; i < two.boxes.size(); ++i) {
                two.boxes[i] = field.Moved(two.boxes[i]);
                const Field::Box& box = two.boxes[i];
                two.bullet.setAabb(two.bulletProxies[i], box.low, box.high, nullptr);
                auto& proxy = static_cast<btDbvtProxy&>(*two.sceneProxies[i]);
                const bool inMovingSet = proxy.stage != btDbvtBroadphase::STAGECOUNT;
                if (inMovingSet && two.scene.MoveInPlace(proxy, box.low, box.high, two.moves[i])) {
                    ++movedInPlace;
                } else {
                    two.scene.setAabb(&proxy, box.low, box.high, nullptr);
                }
                const btDbvtVolume& mine = proxy.leaf->volume;
                const btDbvtVolume& bullets = static_cast<btDbvtProxy*>(two.bulletProxies[i])->leaf->volume;
                ASSERT_FALSE(NotEqual(mine, bullets)) << "box " << i;
            }
            two.Pass();
            ExpectSoundTree(two.scene.m_sets[0]);
            ExpectSoundTree(two.scene.m_sets[1]);
            const std::set<std::pair<int, int>> meeting = PairsOfMeetingLeaves(two.sceneProxies);
            ASSERT_EQ(meeting, PairsOfMeetingLeaves(two.bulletProxies));
            EXPECT_EQ(CachedPairsMeeting(two.scene), CachedPairsMeeting(two.bullet));
        }
        EXPECT_EQ(movedInPlace > 10000, pairsInThePass) << "most moves keep their leaves in place";
    }
}

// A level's spheres made at once, row by row, would make Bullet's tree a chain-like one of
// near a hundred levels; the pass after them builds it again from the top, with the same pairs.
TEST(SceneBroadphase, ManyLeavesMadeAtOnceGetATreeBuiltFromTheTop) {
    TwoBroadphases two;
    for (int i = 0; i < 2000; ++i) {
        const btVector3 at(static_cast<float>(i % 50) * 3.0f, 0.0f, static_cast<float>(i / 50) * 3.0f);
        two.Add({at, at + btVector3(3.5f, 2.0f, 2.0f)});
    }
    two.Pass();
    EXPECT_GT(ExpectSoundTree(two.bullet.m_sets[0]), 60);
    EXPECT_LT(ExpectSoundTree(two.scene.m_sets[0]), 20);
    using PairSet = std::set<std::pair<int, int>>;
    const Pairs bullets = CachedPairs(two.bullet), mine = CachedPairs(two.scene);
    EXPECT_EQ(PairSet(mine.begin(), mine.end()), PairSet(bullets.begin(), bullets.end()));
    EXPECT_EQ(mine.size(), 1960u) << "each box meets the next in its row";
}

}  // namespace
