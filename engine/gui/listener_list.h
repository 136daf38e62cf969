#pragma once
// The broadcast through which the controls report their events to whoever listens: every
// broadcast walks the listeners in the order they were added. Texts live for the call only.
#include <cstdint>
#include <deque>
#include <string>

class CDXListenerList;

// The event codes the toolkit's controls send, with source kind 1.
inline constexpr int32_t kGuiSourceControl = 1;
enum class GuiEvent : int32_t {
    ButtonClicked = 0,
    ListItemChosen = 1,
    SpinValueChanged = 3,
    CheckBoxToggled = 7,
    SliderMoved = 8,
    GridCellClicked = 9,
};

class CDXListener {
public:
    virtual ~CDXListener() = default;
    // sender: whoever broadcast; the controls pass the listener list itself.
    virtual void OnGuiPair(const void* sender, int32_t source, int32_t code, const std::u16string& text,
                           int32_t first, int32_t second);
    virtual void OnGuiFloat(const void* sender, int32_t source, int32_t code, const std::u16string& first,
                            const std::u16string& second, float value);
    virtual void OnGuiInt(const void* sender, int32_t source, int32_t code, const std::u16string& first,
                          const std::u16string& second, int32_t value);
    virtual void OnGuiText(const void* sender, int32_t source, int32_t code, const std::u16string& first,
                           const std::u16string& second, const std::u16string& third);
};

class CDXListenerList {
public:
    // A listener is added once; removing one that is not there does nothing.
    void AddListener(CDXListener* listener);
    void RemoveListener(CDXListener* listener);
    size_t GetListenerCount() const { return m_listeners.size(); }

    void BroadcastText(const void* sender, int32_t source, int32_t code, const std::u16string& first,
                       const std::u16string& second, const std::u16string& third) const;
    void BroadcastInt(const void* sender, int32_t source, int32_t code, const std::u16string& first,
                      const std::u16string& second, int32_t value) const;
    void BroadcastFloat(const void* sender, int32_t source, int32_t code, const std::u16string& first,
                        const std::u16string& second, float value) const;
    // Reaches the listeners as an int of 0 or 1.
    void BroadcastBool(const void* sender, int32_t source, int32_t code, const std::u16string& first,
                       const std::u16string& second, bool value) const;
    void BroadcastPair(const void* sender, int32_t source, int32_t code, const std::u16string& text, int32_t first,
                       int32_t second) const;

private:
    std::deque<CDXListener*> m_listeners;
};
