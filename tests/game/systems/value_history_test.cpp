/*
 * Checks a history that watches an integer through a pointer and notes its changes with the frame
 * they happened in. The frame comes from the shared ValueHistories() registry, so the tests set
 * currentFrame and the watched value before they call Record. Since that registry outlives each
 * test, the fixture sets its frame back to 0.
 */
#include "game/systems/value_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/debugger_output.h"

namespace {

std::vector<int32_t> Frames(const CValueHistory& history) {
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < history.GetCount(); ++i) frames.push_back(history.GetEntry(i).frame);
    return frames;
}

std::vector<int32_t> Values(const CValueHistory& history) {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < history.GetCount(); ++i) values.push_back(history.GetEntry(i).value);
    return values;
}

class ValueHistory : public ::testing::Test {
protected:
    void TearDown() override { ValueHistories().currentFrame = 0; }
    // Records each value in its own frame.
    void RecordAll(CValueHistory& history, const std::vector<int32_t>& values) {
        for (int32_t value : values) {
            // Advancing before Record numbers the entries from frame 1.
            ++ValueHistories().currentFrame;
            watched = value;
            history.Record();
        }
    }
    int32_t watched = 0;
};

TEST_F(ValueHistory, KeepsChangesNewestFirstAndAtMostFifteen) {
    CValueHistory history(u"Lives", &watched);
    RecordAll(history, {1, 1, 2, 3});
    // The repeated 1 is no change, so four calls leave three entries.
    EXPECT_EQ(Values(history), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_FALSE(history.HasChanged());
    watched = 9;
    EXPECT_TRUE(history.HasChanged());
    RecordAll(history, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23});
    EXPECT_EQ(history.GetCount(), 15);
    EXPECT_EQ(history.GetEntry(0).value, 23);
    // 3 + 14 = 17 changes exceed the limit by two. The oldest, 1 and 2, fall out and 3 becomes the
    // last. The 9 above was never recorded.
    EXPECT_EQ(history.GetEntry(14).value, 3);
}

TEST_F(ValueHistory, TrimmingDropsWhatIsNewerThanTheFrame) {
    CValueHistory history(u"Score", &watched);
    for (int32_t frame : {5, 7, 9}) {
        ValueHistories().currentFrame = frame;
        watched = frame * 10;
        history.Record();
    }
    history.Trim(6);
    EXPECT_EQ(Frames(history), (std::vector<int32_t>{7, 5}));
    history.Trim(100);
    // No entry is newer than frame 100, so nothing goes.
    EXPECT_EQ(Frames(history), (std::vector<int32_t>{7, 5}));
}

TEST_F(ValueHistory, PrintingListsTheFramesAndRestoresTheCurrentOne) {
    CValueHistory history(u"Health", &watched);
    RecordAll(history, {40, 50});
    std::string out;
    os::SetDebuggerOutputSink([&](std::string_view text) { out += text; });
    ValueHistories().currentFrame = 1;
    // Set to 0 so that the 40 found afterwards must come from Print, which writes back the value
    // of frame 1.
    watched = 0;
    history.Print();
    // The sink refers to the local `out` and must be removed before that goes.
    os::SetDebuggerOutputSink({});
    EXPECT_EQ(out, "  Health: 2, 1, \n");
    EXPECT_EQ(watched, 40);
}

TEST_F(ValueHistory, HistoriesAndTheirCopiesAreListedWhileTheyLive) {
    // Compared with a starting count, since other histories may already be listed.
    const size_t before = ValueHistories().histories.size();
    {
        CValueHistory history(u"A", nullptr);
        const CValueHistory copy = history;
        EXPECT_EQ(ValueHistories().histories.size(), before + 2);
        // With no value to watch, Record adds nothing.
        history.Record();
        EXPECT_EQ(history.GetCount(), 0);
    }
    EXPECT_EQ(ValueHistories().histories.size(), before);
}

}  // namespace
