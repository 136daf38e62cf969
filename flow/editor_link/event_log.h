#pragma once
// The lines the game logs while it runs (damage received, NPC spawns), each optionally behind
// the time into the current game mode, and a one-line summary when the game is cleaned up.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/event_log_link.h"

class CEventLog : public EventLogLink {
public:
    // Seconds into the game's current mode; none while no game exists, when nothing is logged.
    using GameClock = std::function<std::optional<float>()>;

    // The base game hands over GameModeClock.
    void SetGameClock(GameClock clock) { m_clock = std::move(clock); }

    void AddEvent(const char16_t* text, bool timePrefix) override;
    void Clear();
    // How many events were logged, itself counted as one more.
    void AddSummary();
    // Asks the GUI manager to remove the event grid window; the authoring tool makes it, nothing
    // here does, so the window is null.
    void Close();

    int32_t GetCount() const { return m_count; }
    const std::vector<std::u16string>& GetEvents() const { return m_events; }

private:
    GameClock m_clock;
    int32_t m_count = 0;
    std::vector<std::u16string> m_events;
};
