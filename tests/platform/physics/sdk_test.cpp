/*
 * Checks what an SDK promises before any physics runs: which versions it is created for, that its
 * descriptor is kept, that the remote debugger only logs, and that scenes are released by their
 * owner. The fixture makes a fresh SDK for each test. Log lines go through Record into a global
 * list, which the fixture empties at the start, and the sink is taken away at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/physics_log.h"
#include "platform/physics/sdk.h"

namespace {

constexpr physics::SDKDescriptor kDescriptor{65536, 256, 2048, 0, 0x80000000u, 128, 0xFFFFFFFFu};

// Outlives each test, since Record is a plain function with no object to write to; hence the
// clearing in the fixture's constructor.
std::vector<std::string> g_logged;
void Record(const char* text) { g_logged.emplace_back(text); }

class PhysicsSDK : public ::testing::Test {
protected:
    PhysicsSDK() { g_logged.clear(); }
    ~PhysicsSDK() override {
        physics::ReleaseSDK(m_sdk);
        // The sink is not tied to one SDK, so left in place it would go on recording in later
        // tests.
        physics::SetLogSink(nullptr);
    }

    physics::SDK* m_sdk = physics::CreateSDK(physics::kSDKVersion, kDescriptor);
};

TEST_F(PhysicsSDK, KeepsTheDescriptorWordsAsGiven) {
    ASSERT_NE(m_sdk, nullptr);
    const physics::SDKDescriptor& kept = m_sdk->Descriptor();
    EXPECT_EQ(kept.hardwarePageSize, 65536u);
    EXPECT_EQ(kept.hardwarePageMax, 256u);
    EXPECT_EQ(kept.hardwareConvexMax, 2048u);
    EXPECT_EQ(kept.cookerThreadMask, 0u);
    EXPECT_EQ(kept.flags, 0x80000000u);
    EXPECT_EQ(kept.gpuHeapSize, 128u);
    EXPECT_EQ(kept.meshCacheSize, 0xFFFFFFFFu);
}

TEST(PhysicsSDKVersion, OnlyTheRuntimesMajorAndMinorVersionGetAnSDK) {
    struct Case {
        uint32_t version;
        bool created;
    };
    // The top two bytes decide: 0x0208 is accepted with 0, 1 or 3 in the byte below, while 0x0207,
    // 0x0209 and 0x0308 are refused.
    const Case cases[] = {
        {0x02080100, true}, {0x02080000, true}, {0x02080300, true},
        {0x02070000, false}, {0x02090100, false}, {0x03080100, false}, {0, false},
    };
    for (const Case& c : cases) {
        physics::SDK* sdk = physics::CreateSDK(c.version, kDescriptor);
        EXPECT_EQ(sdk != nullptr, c.created) << std::hex << c.version;
        // For the refused versions this passes null, which ReleaseSDK ignores.
        physics::ReleaseSDK(sdk);
    }
}

TEST_F(PhysicsSDK, RemoteDebuggerConnectsNothingAndSaysSo) {
    ASSERT_NE(m_sdk, nullptr);
    physics::RemoteDebugger* debugger = m_sdk->GetRemoteDebugger();
    ASSERT_NE(debugger, nullptr);
    debugger->Connect("localhost", 5425, 0xFFFFFFFFu);
    // Without a sink the message is dropped, not kept for a later one, so the second Connect below
    // logs exactly one line.
    EXPECT_TRUE(g_logged.empty());

    physics::SetLogSink(Record);
    debugger->Connect("localhost", 5425, 0xFFFFFFFFu);
    ASSERT_EQ(g_logged.size(), 1u);
    EXPECT_NE(g_logged[0].find("localhost port 5425"), std::string::npos) << g_logged[0];
    EXPECT_EQ(g_logged[0].back(), '\n');
    EXPECT_FALSE(debugger->IsConnected());
}

TEST_F(PhysicsSDK, ReleasesItsOwnScenesOnceAndIgnoresOtherPointers) {
    ASSERT_NE(m_sdk, nullptr);
    physics::Scene* first = m_sdk->CreateScene({{0.0f, -9.81f, 0.0f}});
    physics::Scene* second = m_sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m_sdk->SceneCount(), 2u);

    physics::SDK* other = physics::CreateSDK(physics::kSDKVersion, kDescriptor);
    ASSERT_NE(other, nullptr);
    // The scene belongs to m_sdk, so another SDK must leave it alone, and releasing that SDK must
    // not take it along either.
    other->ReleaseScene(second);
    physics::ReleaseSDK(other);
    EXPECT_EQ(m_sdk->SceneCount(), 2u);

    m_sdk->ReleaseScene(first);
    // The pointer no longer names a scene the SDK holds, so the count falls from 2 to 1 and not to
    // 0.
    m_sdk->ReleaseScene(first);
    m_sdk->ReleaseScene(nullptr);
    EXPECT_EQ(m_sdk->SceneCount(), 1u);
    // The second scene goes with the SDK; the sanitizer build sees it freed.
}

TEST(PhysicsSDKRelease, NullIsIgnored) { physics::ReleaseSDK(nullptr); }

}  // namespace
