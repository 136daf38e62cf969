/*
 * Checks that an object deletes itself when its count reaches zero, and that a part passes its
 * references on to its container.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/gfx/resources/ref_counted.h"

namespace {

// Tells the test when it is destroyed.
class Probe final : public gfx::WithRefCount<gfx::RefCounted> {
public:
    explicit Probe(bool& destroyed) : m_destroyed(destroyed) {}

private:
    // Private, so a test cannot delete a Probe or put it on the stack; only the last Release
    // destroys it.
    ~Probe() override { m_destroyed = true; }

    bool& m_destroyed;
};

// A part made inside a test, so it is never deleted by its own count.
class ProbePart final : public gfx::WithContainerRefCount<gfx::RefCounted> {
public:
    explicit ProbePart(gfx::RefCounted& container) : WithContainerRefCount(container) {}
    ~ProbePart() override = default;
    using WithContainerRefCount::RefCount;
};

TEST(RefCount, ReturnsTheCountAfterEachChangeAndDeletesAtZero) {
    bool destroyed = false;
    auto* probe = new Probe(destroyed);
    // A new object already holds one reference, so the first AddRef gives 2.
    EXPECT_EQ(probe->AddRef(), 2u);
    EXPECT_EQ(probe->AddRef(), 3u);
    EXPECT_EQ(probe->Release(), 2u);
    EXPECT_EQ(probe->Release(), 1u);
    EXPECT_FALSE(destroyed) << "one reference is left";
    EXPECT_EQ(probe->Release(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST(RefCount, APartCountsOnItsContainer) {
    bool destroyed = false;
    auto* container = new Probe(destroyed);
    ProbePart part(*container);
    EXPECT_EQ(part.AddRef(), 2u);
    EXPECT_EQ(container->AddRef(), 3u);
    EXPECT_EQ(part.RefCount(), 1u) << "the part's own count is left alone";
    EXPECT_EQ(part.Release(), 2u);
    EXPECT_EQ(container->Release(), 1u);
    // Destroys the container while the part is still on the stack, so the part's own destructor
    // must not touch it.
    EXPECT_EQ(part.Release(), 0u);
    EXPECT_TRUE(destroyed) << "the part's last release is the container's";
}

}  // namespace
