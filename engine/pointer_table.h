#pragma once
// Fixed tables of owned object pointers, as the editor pages keep them.

constexpr int kPointerTableSlots = 64;

// Deletes every object of the table, nulls its slots and empties its count.
template <typename T>
void DeletePointerTable(T* (&table)[kPointerTableSlots], int& count) {
    for (T*& slot : table) {
        delete slot;
        slot = nullptr;
    }
    count = 0;
}
