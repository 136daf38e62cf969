#include "game/entities/property_table.h"

#include <algorithm>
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

void CPropertyTable::AddProperty(int32_t tag, const char16_t* name, void* value, DataType type) {
    // A slot without a value counts as free, so registering one would let the next
    // registration overwrite a counted property.
    if (!value) return;
    PropertySlot* free = std::find_if(std::begin(m_slots), std::end(m_slots),
                                      [](const PropertySlot& slot) { return slot.value == nullptr; });
    if (free == std::end(m_slots)) return;
    free->tag = tag;
    CopyName(name, free->name);
    free->value = value;
    free->dataType = type;
    ++m_count;
}

PropertySlot* CPropertyTable::GetProperty(int32_t index) {
    return (index < 0 || index >= m_count) ? nullptr : &m_slots[index];
}

const PropertySlot* CPropertyTable::GetProperty(int32_t index) const {
    return (index < 0 || index >= m_count) ? nullptr : &m_slots[index];
}

int32_t CPropertyTable::FindProperty(const char16_t* name) const {
    if (!name) return -1;
    for (int32_t i = 0; i < m_count; ++i) {
        if (NamesEqualNoCase(m_slots[i].name, name)) return i;
    }
    return -1;
}

void CPropertyTable::Clear() {
    // Registration fills the lowest free slot, so no slot from the count on was ever touched;
    // an object clears its table at every registration, which a project does thousands of times.
    std::fill(std::begin(m_slots), std::begin(m_slots) + m_count, PropertySlot());
    m_count = 0;
}
