#include "game/level/level_node.h"

#include <algorithm>
#include <string_view>

LevelNodeStates DefaultLevelNodeStates() {
    // Written once: every node of a map starts from it.
    static const LevelNodeStates defaults = [] {
        static constexpr std::u16string_view kNames[kNodeStateCount] = {u"Default", u"State 1", u"State 2", u"State 3"};
        LevelNodeStates table;
        for (int32_t i = 0; i < kNodeStateCount; ++i) std::copy(kNames[i].begin(), kNames[i].end(), table.states[i].name);
        return table;
    }();
    return defaults;
}

LevelNode::LevelNode() = default;

const EventAction* LevelNode::GetEventAction(int32_t eventIndex) const {
    // Compared unsigned, so a negative index is past the last as well.
    if (static_cast<uint32_t>(eventIndex) >= static_cast<uint32_t>(kEntityEventCount)) return nullptr;
    return &eventActions[eventIndex];
}
