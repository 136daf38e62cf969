#pragma once
// A level node's actions by entity event. A map stores the actions of the first events only
// (most of its nodes two), so the node keeps those it read and the others read as the default
// action; the first change makes the whole table, which then stays where it is.
#include <cstdint>
#include <span>
#include <vector>

#include "game/entities/event_action.h"

class NodeEventActions {
public:
    // The action of an event from 0 to kEntityEventCount - 1.
    const EventAction& operator[](int32_t event) const;
    // The action to change, null past the last event.
    EventAction* Change(int32_t event);
    // The first count actions (at most kEntityEventCount) at their defaults, for a read to
    // fill; the rest read as the default again.
    std::span<EventAction> Stored(int32_t count);

private:
    // As many stored actions as most nodes have are kept in the node itself, so that reading a
    // map's nodes takes no block for them.
    static constexpr int32_t kStoredInPlace = 2;
    EventAction m_inPlace[kStoredInPlace];
    int32_t m_inPlaceCount = 0;
    // The stored actions when there are more, or the whole table once one has changed; the
    // actions in place are unused then.
    std::vector<EventAction> m_actions;
};
