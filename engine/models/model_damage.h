#pragma once
// What was wrong in a model file that did not read, for the damage log.
#include <cstddef>
#include <string>
#include <string_view>

struct ModelDamage {
    // 1-based in files read by lines; 0 where only the byte places it.
    size_t line = 0;
    size_t byte = 0;
    std::string what;
};

// One line naming the file, the line or byte and the fault.
void ReportModelDamage(std::u16string_view path, const ModelDamage& damage);
