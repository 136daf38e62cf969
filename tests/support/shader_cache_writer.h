#pragma once
// The OpenGL backend's stored form of an effect's compiled shaders, written on the test's
// side: lines of numbers and length-prefixed strings, here one technique whose one pass has a
// pixel stage with one input, one block value and one sampler.
#include <cstdint>
#include <string>

namespace testsupport {

class ShaderCacheWriter {
public:
    ShaderCacheWriter& Number(uint64_t value) {
        m_text += std::to_string(value) + "\n";
        return *this;
    }
    ShaderCacheWriter& Text(const std::string& text) {
        Number(text.size());
        m_text += text + "\n";
        return *this;
    }
    const std::string& Bytes() const { return m_text; }

private:
    std::string m_text = "zovk effect shaders 1\n";
};

inline std::string OnePassShaderCache(const std::string& sourceName, uint64_t textHash, const std::string& glsl) {
    ShaderCacheWriter out;
    out.Text(sourceName).Number(textHash).Text("");
    out.Number(1).Number(1).Number(1);  // techniques, passes, a pixel stage alone
    out.Text(glsl).Number(1).Text("TEXCOORD0").Text("zovk_vTEXCOORD0").Text("vec2");
    out.Text("zovk_PixelGlobals").Number(16).Number(1);
    out.Text("g_vTint").Number(0).Number(0).Number(1).Number(4).Number(0).Number(0);
    out.Number(1).Text("g_sam");
    return out.Bytes();
}

}  // namespace testsupport
