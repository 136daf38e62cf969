#pragma once
// One table of a folder's globals with their first values, read twice: once to define every
// global with its first value, once by the folder's reset to put each back. A table is a macro
// naming each global with its first value in braces:
//   #define APP_GLOBALS(X) X(g_pMeshCache, {nullptr}) X(SkyBoxEnabled, {false})
//   APP_GLOBALS(ZOVK_DEFINE_GLOBAL)
//   void ResetAppGlobals() { APP_GLOBALS(ZOVK_RESET_GLOBAL) }
// Tables held by value are emptied with what they hold.
#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

namespace globals_table {

// The type is named by the caller, so that the first value may be a braced list of any form.
template <typename T>
void PutBack(T& global, std::type_identity_t<T>&& first) {
    if constexpr (std::is_array_v<T>) {
        std::move(std::begin(first), std::end(first), std::begin(global));
    } else {
        global = std::move(first);
    }
}

}  // namespace globals_table

#define ZOVK_DEFINE_GLOBAL(name, ...) decltype(name) name __VA_ARGS__;
#define ZOVK_RESET_GLOBAL(name, ...) globals_table::PutBack<decltype(name)>(name, __VA_ARGS__);
