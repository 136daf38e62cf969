#include "game/level/node_event_actions.h"

namespace {

const EventAction kDefaultAction{};

}  // namespace

const EventAction& NodeEventActions::operator[](int32_t event) const {
    return static_cast<size_t>(event) < m_actions.size() ? m_actions[static_cast<size_t>(event)] : kDefaultAction;
}

EventAction* NodeEventActions::Change(int32_t event) {
    // Compared unsigned, so a negative event is past the last as well.
    if (static_cast<uint32_t>(event) >= static_cast<uint32_t>(kEntityEventCount)) return nullptr;
    m_actions.resize(kEntityEventCount);
    return &m_actions[static_cast<size_t>(event)];
}

std::span<EventAction> NodeEventActions::Stored(int32_t count) {
    m_actions.assign(static_cast<size_t>(count), EventAction{});
    return m_actions;
}
