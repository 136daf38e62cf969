/*
 * Loads effect files from a temporary folder through a null device and checks what reaches the
 * log. Loading succeeds in both cases; the difference is whether the effect has a technique to
 * draw with.
 */
#include "engine/render/effect_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gfx/null/null_device.h"
#include "platform/os/text.h"
#include "tests/basics/log_fixture.h"
#include "tests/engine/model_test_parts.h"

namespace {

class EffectFile : public zovk::test::LogFixture {
protected:
    std::u16string Write(const std::string& name, const std::string& text) {
        folder.Write(name, text);
        return folder.Wide(os::Utf8ToUtf16(name));
    }

    gfx::NullDevice device{gfx::Caps{}, zovk::test::SmallBackBuffer()};
};

// An empty file reads as an effect, but nothing can draw through it: its file is named.
TEST_F(EffectFile, AnEffectWithoutATechniqueIsNamedAsDamaged) {
    std::unique_ptr<gfx::Effect> effect;
    const std::u16string empty = Write("empty.fx", "");
    // The result is still success and the effect exists; only the log tells of the damage.
    EXPECT_EQ(CreateEffectFromFileLogged(&device, empty, effect), os::S_OK);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(SystemLog(), "Error: Damaged file " + os::Utf16ToUtf8(empty) + ", byte 0: the effect holds no technique.\n");

    const std::u16string plain = Write("plain.fx", "float4x4 matWorld;\ntechnique T { pass P { ZEnable = true; } }\n");
    EXPECT_EQ(CreateEffectFromFileLogged(&device, plain, effect), os::S_OK);
    // The log still holds the message about the first file, so this looks for the second name
    // instead of expecting an empty log.
    EXPECT_EQ(SystemLog().find("plain.fx"), std::string::npos) << SystemLog();
}

}  // namespace
