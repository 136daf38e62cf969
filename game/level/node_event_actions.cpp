/*
 * Keeps event actions in one of two stores: m_actions whenever it has entries, otherwise the first
 * m_inPlaceCount entries of m_inPlace.
 */
#include "game/level/node_event_actions.h"

#include <algorithm>

namespace {

const EventAction kDefaultAction{};

}  // namespace

const EventAction& NodeEventActions::operator[](int32_t event) const {
    // A negative event casts to a huge index, so it fails either bounds check and reads the
    // default.
    const auto index = static_cast<size_t>(event);
    if (!m_actions.empty()) return index < m_actions.size() ? m_actions[index] : kDefaultAction;
    return index < static_cast<size_t>(m_inPlaceCount) ? m_inPlace[index] : kDefaultAction;
}

EventAction* NodeEventActions::Change(int32_t event) {
    // Compared unsigned, so a negative event is past the last as well.
    if (static_cast<uint32_t>(event) >= static_cast<uint32_t>(kEntityEventCount)) return nullptr;
    // Two actions in place are copied to the front and resize adds defaults behind them; later
    // calls resize to the same length, so earlier pointers hold until Stored.
    if (m_actions.empty()) m_actions.assign(m_inPlace, m_inPlace + m_inPlaceCount);
    m_inPlaceCount = 0;
    m_actions.resize(kEntityEventCount);
    return &m_actions[static_cast<size_t>(event)];
}

std::span<EventAction> NodeEventActions::Stored(int32_t count) {
    if (count <= kStoredInPlace) {
        m_actions.clear();
        m_inPlaceCount = std::max(count, 0);
        std::fill_n(m_inPlace, m_inPlaceCount, EventAction{});
        return {m_inPlace, static_cast<size_t>(m_inPlaceCount)};
    }
    m_inPlaceCount = 0;
    m_actions.assign(static_cast<size_t>(count), EventAction{});
    return m_actions;
}
