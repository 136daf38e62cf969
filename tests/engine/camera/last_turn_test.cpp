#include "engine/camera/last_turn.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each change of either triple, down to the sign of a zero or a NaN, works the value out
// again; the same bits hand back the kept one.
TEST(LastTurn, KeepsTheValueOnlyForTheSameBits) {
    const CVector3 zero(0, 0, 0);
    const float nan = std::nanf("");
    struct Case {
        CVector3 rotation;
        CVector3 offset;
        bool worksItOut;
    };
    const Case cases[] = {
        {{1, 2, 3}, zero, true},
        {{1, 2, 3}, zero, false},
        {{1, 2, 3.0000002f}, zero, true},
        {{1, 2, 3.0000002f}, {0, 0, 1}, true},
        {{1, 2, 3.0000002f}, {0, 0, 1}, false},
        {{1, 2, 3.0000002f}, {0, -0.0f, 1}, true},
        {{nan, 0, 0}, zero, true},
        {{nan, 0, 0}, zero, false},
        {{-0.0f, 0, 0}, zero, true},
        {zero, zero, true},
    };
    LastTurn<int> last;
    int made = 0;
    for (const Case& c : cases) {
        const int before = made;
        const int value = last.Get(c.rotation, c.offset, [&made] { return ++made; });
        EXPECT_EQ(made != before, c.worksItOut) << c.rotation.x << " " << c.offset.y;
        EXPECT_EQ(value, made);
    }
}

}  // namespace
