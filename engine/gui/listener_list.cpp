/*
 * Passes interface events on to the registered listeners in the order they were added, with a
 * broadcast for each kind of value. The list holds plain pointers and deletes none of them, so a
 * listener has to be removed before it is destroyed. Texts go out by reference, so a listener that
 * needs one later must copy it.
 */
#include "engine/gui/listener_list.h"

#include <algorithm>

// The empty defaults let a listener override just the events it wants.
void CDXListener::OnGuiPair(const void*, int32_t, int32_t, const std::u16string&, int32_t, int32_t) {}
void CDXListener::OnGuiFloat(const void*, int32_t, int32_t, const std::u16string&, const std::u16string&, float) {}
void CDXListener::OnGuiInt(const void*, int32_t, int32_t, const std::u16string&, const std::u16string&, int32_t) {}
void CDXListener::OnGuiText(const void*, int32_t, int32_t, const std::u16string&, const std::u16string&,
                            const std::u16string&) {}

void CDXListenerList::AddListener(CDXListener* listener) {
    // A repeated add is ignored, so one broadcast calls a listener once and one removal is enough.
    if (!listener || std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) return;
    m_listeners.push_back(listener);
}

void CDXListenerList::RemoveListener(CDXListener* listener) {
    std::erase(m_listeners, listener);
}

void CDXListenerList::BroadcastText(const void* sender, int32_t source, int32_t code, const std::u16string& first,
                                    const std::u16string& second, const std::u16string& third) const {
    // The loop walks the live list, not a copy, so a handler must not add or remove listeners
    // while it runs.
    for (CDXListener* listener : m_listeners) listener->OnGuiText(sender, source, code, first, second, third);
}

void CDXListenerList::BroadcastInt(const void* sender, int32_t source, int32_t code, const std::u16string& first,
                                   const std::u16string& second, int32_t value) const {
    for (CDXListener* listener : m_listeners) listener->OnGuiInt(sender, source, code, first, second, value);
}

void CDXListenerList::BroadcastFloat(const void* sender, int32_t source, int32_t code, const std::u16string& first,
                                     const std::u16string& second, float value) const {
    for (CDXListener* listener : m_listeners) listener->OnGuiFloat(sender, source, code, first, second, value);
}

void CDXListenerList::BroadcastBool(const void* sender, int32_t source, int32_t code, const std::u16string& first,
                                    const std::u16string& second, bool value) const {
    // Arrives in OnGuiInt as 1 or 0, so a listener tells it from a number by the code.
    BroadcastInt(sender, source, code, first, second, value ? 1 : 0);
}

void CDXListenerList::BroadcastPair(const void* sender, int32_t source, int32_t code, const std::u16string& text,
                                    int32_t first, int32_t second) const {
    for (CDXListener* listener : m_listeners) listener->OnGuiPair(sender, source, code, text, first, second);
}
