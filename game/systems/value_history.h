#pragma once
// A debugging aid: watches one integer and keeps its last changes, each stamped with the frame
// it was recorded in, to print them and to put the value back to a recorded frame's.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int32_t kValueHistoryEntries = 16;
constexpr int32_t kValueHistoryMaxCount = 15;

class CValueHistory {
public:
    using Callback = std::function<void()>;

    CValueHistory(std::u16string name, int32_t* watched, int32_t spare = 0, Callback callback = {});
    // Every history, copies too, is listed in the registry while it lives.
    CValueHistory(const CValueHistory& other);
    CValueHistory& operator=(const CValueHistory& other);
    virtual ~CValueHistory();

    virtual bool HasChanged() const;
    // Records the watched value as the newest entry unless it is the newest already.
    virtual void Record();
    // "  name: " and the frames of the entries, newest first, to the debugger output; the
    // entry of the registry's current frame is written back into the watched value.
    virtual void Print();
    // Drops the entries newer than the oldest one recorded at or after the frame.
    virtual void Trim(int32_t frame);
    virtual void SetCallback(Callback callback) { m_secondCallback = std::move(callback); }
    virtual void SetSpareInt(int32_t value) { m_spareSet = value; }
    virtual void SetName(std::u16string name) { m_name = std::move(name); }
    // A value held instead of a watched one: the pointer is cleared.
    virtual void HoldValue(const int32_t (&value)[3]);
    virtual void Watch(int32_t* watched);
    virtual void SetFlag(uint8_t flag) { m_flag = flag; }

    struct Entry {
        int32_t frame = 0;
        int32_t value = 0;
    };
    int32_t GetCount() const { return m_count; }
    const Entry& GetEntry(int32_t index) const { return m_entries[index]; }

private:
    std::u16string m_name;
    int32_t m_spare = 0;
    int32_t* m_watched = nullptr;
    uint8_t m_flag = 0;
    int32_t m_spareSet = 0;
    int32_t m_held[3] = {};
    Callback m_firstCallback;
    Callback m_secondCallback;
    int32_t m_lastValue = 0;
    Entry m_entries[kValueHistoryEntries] = {};
    int32_t m_count = 0;
};

// Every value history alive, and the frame number their records are stamped with.
struct ValueHistoryRegistry {
    std::vector<CValueHistory*> histories;
    int32_t currentFrame = 0;
};

ValueHistoryRegistry& ValueHistories();
