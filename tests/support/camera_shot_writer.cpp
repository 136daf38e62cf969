#include "tests/support/camera_shot_writer.h"

namespace testsupport {

BinaryWriter CameraShotRecord(int version, std::u16string_view name) {
    BinaryWriter w;
    w.CountedString(name);
    w.Float(55.0f).Vector3(1, 2, 3).Vector3(0.1f, 0.2f, 0.3f).Float(0.9f);
    w.Int32(2).Int32(1).Float(4.5f).Vector3(0.01f, 0.02f, 0.03f);
    if (version >= 11) w.Vector3(7, 8, 9);
    w.Vector3(-1, -2, -3).Vector3(-4, -5, -6).Int32(1).Int32(77).Float(2.5f);
    if (version >= 30) w.Vector3(10, 11, 12);
    w.Byte(1).Int32(42).Int32(17);
    if (version >= 12) w.Int32(5).Int32(6).Byte(1).Byte(0).Byte(1);
    return w;
}

}  // namespace testsupport
