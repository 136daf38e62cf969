#include "tests/support/project_writer.h"

namespace testsupport {

namespace {

void String(BinaryWriter& out, const std::u16string& text, int32_t count = -1) {
    out.Int32(count >= 0 ? count : static_cast<int32_t>(text.size())).Units(text);
}

void Settings(BinaryWriter& out, const ProjectFileFields& f) {
    const int32_t v = f.version;
    out.Byte(f.alternateCameraAxis).Byte(f.wrapLevels);
    if (v >= 7) out.Byte(f.scaleMovement);
    for (int32_t scheme : f.controlSchemes) out.Int32(scheme);
    for (size_t i = 0; i < (v >= 8 ? 12u : 4u); ++i) out.Int32(f.buttonKeys[i]);
    if (v >= 5) {
        for (int32_t option : f.inputOptions) out.Int32(option);
    }
    if (v >= 3) {
        out.Byte(f.useFixedResolution).Byte(f.keptByte1).Int32(f.projectWidth).Int32(f.projectHeight).Int32(f.keptInt);
    }
    if (v >= 4) out.Byte(f.fullScreen);
    if (v >= 6) out.Byte(f.showFrameStats);
    if (v >= 9) out.Byte(f.levelRenderOption);
    if (v >= 10) out.Byte(f.keptByte2);
    if (v >= 11) out.Int32(f.designWidth).Int32(f.designHeight);
}

}  // namespace

BinaryWriter ProjectFile(const ProjectFileFields& f) {
    BinaryWriter out;
    out.Header(kProjectMagic, f.version);
    String(out, f.name, f.nameCount);
    for (const auto& list : f.lists) out.Int32(static_cast<int32_t>(list.size()));
    for (const auto& list : f.lists) {
        for (const std::u16string& text : list) String(out, text);
    }
    Settings(out, f);
    out.Header(f.trailerMagic, f.version);
    return out;
}

}  // namespace testsupport
