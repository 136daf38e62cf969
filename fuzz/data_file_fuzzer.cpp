// The data-file header and trailer of every kind, and the binary reader over a body of
// records as the loaders read them: counts, counted strings (free and bounded), fixed names
// and plain fields.
#include <cstdint>

#include "basics/data/data_file.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr DataFileKind kKinds[] = {DataFileKind::Behaviours, DataFileKind::GameDefinitions,
                                   DataFileKind::EntityLibrary, DataFileKind::ParticleDefinitions,
                                   DataFileKind::SoundBank};
constexpr size_t kMinRecordBytes = 24;

struct Record {
    int32_t id = 0;
    char16_t name[64] = {};
    char16_t bounded[32] = {};
    char16_t fixedName[16] = {};
    float weight = 0.0f;
    bool enabled = false;
    struct {
        float x, y, z;
    } position{};
    uint8_t packed[3] = {};
};

void ReadRecord(CBinaryReader& in, int32_t version, Record& record) {
    in.ReadInt32(record.id);
    in.ReadCountedString(record.name);
    // Versions below 2 have no such name. The upper limit of 31 is one less than the array holds,
    // which leaves room for a terminator.
    if (version >= 2) in.ReadCountedString(record.bounded, 1, 31, "Bounded name out of range.");
    in.ReadFixedName(record.fixedName);
    in.ReadFloat(record.weight);
    in.ReadFlag(record.enabled);
    in.ReadVector3(record.position);
    in.ReadBytes(record.packed, sizeof record.packed);
    // These two bytes belong to no field but must be passed over, or the next record would start
    // two bytes early.
    in.Skip(2);
}

void ReadBody(CDataFile& file) {
    CBinaryReader& in = file.Body();
    int32_t count = 0;
    in.ReadCount(count, kMinRecordBytes);
    // The test for a short input ends the loop as soon as the data runs out, whatever count the
    // file claimed.
    for (int32_t i = 0; i < count && !in.IsShort(); ++i) {
        Record record;
        ReadRecord(in, file.Version(), record);
    }
    // The number's value is not used; reading it moves the reader on to where the trailer check
    // begins.
    uint32_t last = 0;
    in.ReadUInt32(last);
    file.CheckTrailer();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceOutputs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = fuzz::WriteInputFile("input.dat", fuzz::Input(data, size));
    // The same bytes are opened once as each kind, with a new CDataFile each time, and the body is
    // read just for the kinds whose Open succeeds.
    for (DataFileKind kind : kKinds) {
        CDataFile file;
        if (file.Open(path, kind)) ReadBody(file);
    }
    return 0;
}
