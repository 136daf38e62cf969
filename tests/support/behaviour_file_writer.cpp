/*
 * Builds a behaviour file in memory for a chosen version, so that a loader can be tested against
 * old and new layouts. The header is followed by the counted behaviours with their instructions
 * and links, then the variables, and the header's bytes close the file. Fields that a version
 * lacks are left out without an error, even if the caller has set them.
 */
#include "tests/support/behaviour_file_writer.h"

namespace testsupport {

namespace {

constexpr const char* kMagic = "ZelvoraBH000.001";

// The count comes first, then 12 bytes a link: two links take 28 bytes, and an empty list is just
// a zero count.
void Links(BinaryWriter& out, const std::vector<StoredLink>& links) {
    out.Int32(static_cast<int32_t>(links.size()));
    for (const StoredLink& link : links) out.Int32(link.nodeId).Int32(link.inputPort).Int32(link.outputPort);
}

void Instruction(BinaryWriter& out, int32_t version, const StoredInstructionFields& f) {
    out.Int32(f.id).Int32(f.type).Int32(f.subtype);
    for (int32_t field : f.target) out.Int32(field);
    if (version >= 3) out.CountedString(f.propertyName);
    out.Float(f.constant).Int32(0).Int32(0).Int32(0);
    Links(out, f.inputs);
    Links(out, f.outputs);
}

}  // namespace

BinaryWriter BehaviourFile(int32_t version, const std::vector<StoredBehaviourFields>& behaviours,
                           const std::vector<VariableRecordFields>& variables) {
    BinaryWriter out;
    out.Header(kMagic, version);
    out.Int32(static_cast<int32_t>(behaviours.size()));
    for (const StoredBehaviourFields& b : behaviours) {
        if (version >= 4) out.Int32(b.levelId);
        out.Int32(b.ownerKind).Int32(b.ownerUID).Int32(b.slot).Int32(static_cast<int32_t>(b.instructions.size()));
        for (const StoredInstructionFields& instruction : b.instructions) Instruction(out, version, instruction);
    }
    // In version 1 not even the count is written, so the closing magic follows the last behaviour
    // directly.
    if (version >= 2) {
        out.Int32(static_cast<int32_t>(variables.size())).Int32(0);
        for (const VariableRecordFields& variable : variables) AppendVariableRecord(out, variable);
    }
    out.Header(kMagic, version);
    return out;
}

}  // namespace testsupport
