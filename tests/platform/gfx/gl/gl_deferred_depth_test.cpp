/*
 * Drives GlDeferredDepth directly, without a device, through clears, deferred draws and writes. A
 * draw first asks Passes whether it is sure to be visible everywhere, and only then is handed to
 * Defer, which keeps its corners in Pending until Written or a whole clear empties them. Cleared
 * sets the depth that later draws are measured against; its second argument tells a clear made at
 * once (true) from one that is itself deferred (false).
 */
#include "platform/gfx/gl/gl_deferred_depth.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using gfx::GlDeferredDepth;
using gfx::GlSpriteVertex;

// With the depth range 0 to 1 a corner's z is its depth in the buffer, unchanged.
constexpr gfx::Viewport kWhole{0, 0, 64, 48, 0.0f, 1.0f};

// Four corners at one depth; the fields not set here stay zero.
std::array<GlSpriteVertex, 4> Flat(float z, float rhw = 1.0f) {
    std::array<GlSpriteVertex, 4> corners{};
    for (GlSpriteVertex& corner : corners) {
        corner.z = z;
        corner.rhw = rhw;
    }
    return corners;
}

TEST(GlDeferredDepth, ADrawPassesEverywhereOnlyWhenFlatAndBelowAllTheBufferHolds) {
    struct Case {
        const char* what;
        float deferred;  // a flat draw deferred after the clear to 1, or none (negative)
        std::array<GlSpriteVertex, 4> corners;
        gfx::Viewport viewport;
        bool passes;
    };
    std::array<GlSpriteVertex, 4> tilted = Flat(0.5f);
    tilted[3].z = 0.6f;
    // A draw must be clearly below a clear, but may equal a deferred draw of the same w. The depth
    // range counts too: z 0.5 becomes 0.25 in the range 0 to 0.5 and passes a draw at 0.5, but
    // becomes 0.75 in the range 0.5 to 1 and does not.
    const Case cases[] = {
        {"below the clear", -1.0f, Flat(0.5f), kWhole, true},
        {"at the clear: its rounding is the driver's", -1.0f, Flat(1.0f), kWhole, false},
        {"within the margin of the clear", -1.0f, Flat(0.999999f), kWhole, false},
        {"corners at different depths", -1.0f, tilted, kWhole, false},
        {"the very depth of the lowest draw", 0.5f, Flat(0.5f), kWhole, true},
        {"behind the lowest draw", 0.5f, Flat(0.6f), kWhole, false},
        {"before the lowest draw", 0.5f, Flat(0.4f), kWhole, true},
        {"the lowest's depth through another w", 0.5f, Flat(0.5f, 0.5f), kWhole, false},
        {"the lowest's depth in another depth range", 0.5f, Flat(0.5f), {0, 0, 64, 48, 0.0f, 0.5f}, true},
        {"the lowest's depth in a range that puts it behind", 0.5f, Flat(0.5f), {0, 0, 64, 48, 0.5f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        GlDeferredDepth depth;
        depth.Cleared(1.0f, true);
        if (c.deferred >= 0.0f) {
            const auto first = Flat(c.deferred);
            ASSERT_TRUE(depth.Passes(first, kWhole)) << c.what;
            depth.Defer(first, kWhole);
        }
        EXPECT_EQ(depth.Passes(c.corners, c.viewport), c.passes) << c.what;
    }
}

TEST(GlDeferredDepth, NothingPassesOnABufferNotKnownAndAWholeClearDropsWhatWasDeferred) {
    GlDeferredDepth depth;
    EXPECT_FALSE(depth.Passes(Flat(0.0f), kWhole)) << "before any clear";
    depth.Cleared(1.0f, true);
    EXPECT_FALSE(depth.HasPending()) << "a clear made at once";
    // Each deferred draw adds its four corners, so two make the eight expected below.
    depth.Defer(Flat(0.5f), kWhole);
    depth.Defer(Flat(0.25f), kWhole);
    EXPECT_EQ(depth.Pending().size(), 8u);
    depth.Forget();
    EXPECT_FALSE(depth.Passes(Flat(0.1f), kWhole));
    EXPECT_EQ(depth.Pending().size(), 8u) << "forgetting the buffer keeps what is still to be written";
    // A whole clear overwrites every depth, so the draws waiting from before it need not be
    // written any more.
    depth.Cleared(0.75f, false);
    EXPECT_TRUE(depth.Pending().empty());
    EXPECT_EQ(depth.PendingClear(), 0.75f) << "the clear is deferred with the draws after it";
    EXPECT_TRUE(depth.Passes(Flat(0.7f), kWhole));
    EXPECT_FALSE(depth.Passes(Flat(0.8f), kWhole)) << "the clear's depth is the new bound";
    depth.Defer(Flat(0.7f), kWhole);
    depth.Written();
    EXPECT_FALSE(depth.HasPending());
    // Written empties the waiting list but keeps the bound: 0.7 still equals the lowest draw and
    // passes.
    EXPECT_TRUE(depth.Passes(Flat(0.7f), kWhole)) << "what was written is still known";
}

TEST(GlDeferredDepth, DrawsThatHadToBeWrittenStopTheDeferringForSixtyFourWholeClears) {
    GlDeferredDepth depth;
    depth.Cleared(1.0f, false);
    depth.Written();
    EXPECT_TRUE(depth.Defers()) << "a deferred clear alone costs nothing twice";
    depth.Defer(Flat(0.5f), kWhole);
    depth.Written();
    // Defers is asked before each clear, so it is false 64 times and turns true only after the
    // 64th clear.
    for (int clear = 0; clear < 64; ++clear) {
        EXPECT_FALSE(depth.Defers()) << clear;
        depth.Cleared(1.0f, false);
    }
    EXPECT_TRUE(depth.Defers());
    depth.Defer(Flat(0.5f), kWhole);
    depth.Cleared(1.0f, false);
    EXPECT_TRUE(depth.Defers()) << "draws dropped by a clear cost nothing twice";
}

}  // namespace
