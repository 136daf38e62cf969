#pragma once
// The game's log of what happened in play, one line per event. The game flow's CEventLog
// implements it; the base game sets g_pEventLog while the log exists.

class EventLogLink {
public:
    virtual ~EventLogLink() = default;

    // The line is text, never a format; timePrefix puts the game time in front.
    virtual void AddEvent(const char16_t* text, bool timePrefix) = 0;
};
