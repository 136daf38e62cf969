#include "game/entities/property_table.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/os/case_fold.h"
#include "platform/os/text_cut.h"

namespace {

void CopyName(const char16_t* name, char16_t (&field)[kPropertyNameUnits]) {
    os::CopyCutUtf16(field, name);
}

bool NamesEqualNoCase(const char16_t* a, const char16_t* b) {
    for (int32_t i = 0; i < kPropertyNameUnits; ++i) {
        if (os::ToLowerSimple(a[i]) != os::ToLowerSimple(b[i])) return false;
        if (a[i] == u'\0') return true;
    }
    return true;
}

}  // namespace

CPropertyTable::CPropertyTable(const CPropertyTable& other) : m_made(other.m_made), m_count(other.m_count) {
    std::copy_n(other.m_slots, other.m_made, m_slots);
}

CPropertyTable& CPropertyTable::operator=(const CPropertyTable& other) {
    std::copy_n(other.m_slots, other.m_made, m_slots);
    m_made = other.m_made;
    m_count = other.m_count;
    return *this;
}

void CPropertyTable::AddProperty(int32_t tag, const char16_t* name, void* value, DataType type) {
    // A slot without a value counts as free, so registering one would let the next
    // registration overwrite a counted property.
    if (!value) return;
    PropertySlot* free = std::find_if(m_slots, m_slots + m_made, [](const PropertySlot& slot) { return slot.value == nullptr; });
    if (free == m_slots + m_made) {
        if (m_made == kPropertySlots) return;
        free = new (&m_slots[m_made++]) PropertySlot();
    }
    free->tag = tag;
    CopyName(name, free->name);
    free->value = value;
    free->dataType = type;
    ++m_count;
    MakeSlotsUpToCount();
}

// A slot emptied by its user and filled again still adds to the count, which then passes the
// slots filled; those it passes read as free ones.
void CPropertyTable::MakeSlotsUpToCount() {
    while (m_made < std::min(m_count, kPropertySlots)) new (&m_slots[m_made++]) PropertySlot();
}

PropertySlot* CPropertyTable::GetProperty(int32_t index) {
    return (index < 0 || index >= m_count || index >= m_made) ? nullptr : &m_slots[index];
}

const PropertySlot* CPropertyTable::GetProperty(int32_t index) const {
    return (index < 0 || index >= m_count || index >= m_made) ? nullptr : &m_slots[index];
}

int32_t CPropertyTable::FindProperty(const char16_t* name) const {
    if (!name) return -1;
    for (int32_t i = 0; i < std::min(m_count, m_made); ++i) {
        if (NamesEqualNoCase(m_slots[i].name, name)) return i;
    }
    return -1;
}

void CPropertyTable::Clear() {
    // The slots made go unmade, so that the next registration makes each afresh.
    m_made = 0;
    m_count = 0;
}
