/*
 * Returns the version compiled in through ZOVK_PRODUCT_VERSION, or nothing without that macro.
 */
#include "platform/os/product_version.h"

#include "platform/os/text.h"

namespace os {

std::optional<std::u16string> ProductVersion() {
#ifdef ZOVK_PRODUCT_VERSION
    return Utf8ToUtf16(ZOVK_PRODUCT_VERSION);
#else
    return std::nullopt;
#endif
}

}  // namespace os
