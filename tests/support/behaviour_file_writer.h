#pragma once
// Behaviour files (".zvb") in the layout of a version.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"
#include "tests/support/variable_writer.h"

namespace testsupport {

struct StoredLink {
    int32_t nodeId, inputPort, outputPort;
};

struct StoredInstructionFields {
    int32_t id = 1, type = 0, subtype = 3;
    // The target: property index, entity, system, level-node and map-element UIDs, kind.
    int32_t target[6] = {5, -1, -1, -1, -1, 0};
    std::u16string propertyName;
    float constant = 2.5f;
    std::vector<StoredLink> inputs, outputs;
};

struct StoredBehaviourFields {
    int32_t levelId = 3, ownerKind = 4, ownerUID = 70, slot = 1;
    std::vector<StoredInstructionFields> instructions{{}};
};

BinaryWriter BehaviourFile(int32_t version, const std::vector<StoredBehaviourFields>& behaviours,
                           const std::vector<VariableRecordFields>& variables = {});

}  // namespace testsupport
