#pragma once
// The graphics layer's messages while one lives, one text a message.
#include <string>
#include <vector>

#include "platform/gfx/gfx_log.h"

namespace zovk::test {

class GfxLogCapture {
public:
    GfxLogCapture() {
        Said().clear();
        gfx::SetLogSink([](const char* text) { Said().emplace_back(text); });
    }
    ~GfxLogCapture() { gfx::SetLogSink(nullptr); }
    GfxLogCapture(const GfxLogCapture&) = delete;
    GfxLogCapture& operator=(const GfxLogCapture&) = delete;

    const std::vector<std::string>& Messages() const { return Said(); }

private:
    static std::vector<std::string>& Said() {
        static std::vector<std::string> said;
        return said;
    }
};

}  // namespace zovk::test
