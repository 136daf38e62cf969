/*
 * Collects timed lines of text and sums them up. AddEvent is the one way in, so the summary line
 * also depends on the clock and is counted.
 */
#include "flow/editor_link/event_log.h"

#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "platform/os/text.h"

void CEventLog::AddEvent(const char16_t* text, bool timePrefix) {
    // An unset clock is treated like one without a time: nothing is logged.
    const std::optional<float> time = m_clock ? m_clock() : std::nullopt;
    if (!time || !text) return;
    // The text is appended as it stands, never used as a format.
    std::u16string line = timePrefix ? os::FormatWide(u"%.2fs : ", static_cast<double>(*time)) : std::u16string();
    line += text;
    m_events.push_back(std::move(line));
    ++m_count;
}

void CEventLog::Clear() {
    m_events.clear();
    m_count = 0;
}

void CEventLog::AddSummary() {
    if (m_count == 0) {
        AddEvent(u"No events were logged.", false);
    } else if (m_count == 1) {
        AddEvent(u"1 event was logged.", false);
    } else {
        // The number is formatted before AddEvent raises it, so the summary does not include
        // itself.
        AddEvent(os::FormatWide(u"%d events were logged.", m_count).c_str(), false);
    }
}

void CEventLog::Close() {
    if (g_pDXGUIManager) g_pDXGUIManager->RemoveGrid(nullptr);
}
