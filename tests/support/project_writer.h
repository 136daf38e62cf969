#pragma once
// The project file (".qdp") in the layout of a version, with distinct settings so that a
// setting read from the wrong place shows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"

namespace testsupport {

constexpr const char* kProjectMagic = "PlindraxPrj000.001";

struct ProjectFileFields {
    int32_t version = 11;
    std::u16string name = u"zovk";
    std::array<std::vector<std::u16string>, 3> lists{{{u"Alpha", u"Beta"}, {}, {u"Gamma"}}};
    uint8_t alternateCameraAxis = 1, wrapLevels = 1, scaleMovement = 1;
    std::array<int32_t, 3> controlSchemes{1, 2, 5};
    std::array<int32_t, 12> buttonKeys{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::array<int32_t, 6> inputOptions{21, 22, 23, 24, 25, 26};
    uint8_t useFixedResolution = 1, keptByte1 = 7;
    int32_t projectWidth = 800, projectHeight = 600, keptInt = 9;
    uint8_t fullScreen = 0, showFrameStats = 1, levelRenderOption = 2, keptByte2 = 0;
    int32_t designWidth = 1920, designHeight = 1080;
    std::string trailerMagic = kProjectMagic;
    // A name length written in place of the name's own.
    int32_t nameCount = -1;
};

BinaryWriter ProjectFile(const ProjectFileFields& fields = {});

}  // namespace testsupport
