/*
 * Keeps a short newest-first list of the values one integer has taken and the frames they were
 * recorded in. Record pushes to the front, Trim drops from the front, and Print can write a
 * recorded value back through the watched pointer. The histories share the registry, whose
 * currentFrame stamps records and picks the entry Print restores. The watched integer must outlive
 * the watching, as only its address is kept.
 */
#include "game/systems/value_history.h"

#include <algorithm>
#include <cstdio>

#include "platform/os/debugger_output.h"

namespace {

constexpr size_t kPrintLineCharacters = 256;

void Register(CValueHistory* history) { ValueHistories().histories.push_back(history); }

}  // namespace

ValueHistoryRegistry& ValueHistories() {
    // Built on first use, so it finishes construction before a static history that registers
    // itself and is destroyed after it.
    static ValueHistoryRegistry registry;
    return registry;
}

CValueHistory::CValueHistory(std::u16string name, int32_t* watched, int32_t spare, Callback callback)
    : m_name(std::move(name)), m_spare(spare), m_watched(watched), m_firstCallback(std::move(callback)) {
    Register(this);
}

CValueHistory::CValueHistory(const CValueHistory& other) {
    *this = other;
    // Assignment does not register, so the copy has to list itself here.
    Register(this);
}

CValueHistory& CValueHistory::operator=(const CValueHistory& other) {
    if (this == &other) return *this;
    m_name = other.m_name;
    m_spare = other.m_spare;
    m_watched = other.m_watched;
    m_flag = other.m_flag;
    m_spareSet = other.m_spareSet;
    std::copy(std::begin(other.m_held), std::end(other.m_held), m_held);
    m_firstCallback = other.m_firstCallback;
    m_secondCallback = other.m_secondCallback;
    m_lastValue = other.m_lastValue;
    std::copy(std::begin(other.m_entries), std::end(other.m_entries), m_entries);
    m_count = other.m_count;
    return *this;
}

// A history that goes leaves the registry, so that nothing there names freed memory.
CValueHistory::~CValueHistory() { std::erase(ValueHistories().histories, this); }

bool CValueHistory::HasChanged() const { return m_watched && *m_watched != m_lastValue; }

void CValueHistory::Record() {
    if (!m_watched) return;
    // Updated even when no entry is added, so HasChanged turns false either way.
    m_lastValue = *m_watched;
    if (m_count != 0 && m_entries[0].value == m_lastValue) return;
    std::copy_backward(m_entries, m_entries + kValueHistoryEntries - 1, m_entries + kValueHistoryEntries);
    m_entries[0] = {ValueHistories().currentFrame, m_lastValue};
    m_count = std::min(m_count + 1, kValueHistoryMaxCount);
}

void CValueHistory::Print() {
    os::DebuggerOutputW(u"  " + m_name + u": ");
    std::string line;
    const int32_t now = ValueHistories().currentFrame;
    for (int32_t i = 0; i < m_count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%d, ", m_entries[i].frame);
        line += number;
        // If two entries carry the current frame, the older one is written last and stays.
        if (m_entries[i].frame == now && m_watched) {
            *m_watched = m_entries[i].value;
            m_lastValue = m_entries[i].value;
        }
    }
    line.resize(std::min(line.size(), kPrintLineCharacters - 2));
    os::DebuggerOutput(line + "\n");
}

void CValueHistory::Trim(int32_t frame) {
    int32_t cut = 0;
    for (int32_t i = 0; i < m_count; ++i) {
        // Frames run newest first, so the last match is the oldest: with 9, 7, 5, 3 and frame 5,
        // cut is 2 and 5, 3 remain.
        if (m_entries[i].frame >= frame) cut = i;
    }
    if (cut <= 0) return;
    std::copy(m_entries + cut, m_entries + kValueHistoryEntries, m_entries);
    m_count -= cut;
}

void CValueHistory::HoldValue(const int32_t (&value)[3]) {
    std::copy(std::begin(value), std::end(value), m_held);
    // Without a pointer HasChanged is false and Record does nothing.
    m_watched = nullptr;
}

void CValueHistory::Watch(int32_t* watched) {
    m_watched = watched;
    std::fill(std::begin(m_held), std::end(m_held), 0);
}
