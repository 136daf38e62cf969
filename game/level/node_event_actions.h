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
    std::vector<EventAction> m_actions;
};
