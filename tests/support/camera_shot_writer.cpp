/*
 * Builds a camera-shot record in a BinaryWriter, appending the fields in file order and leaving
 * out those the given version lacks. One overload writes fixed values around a given name, the
 * other takes its values from a CameraShotFields. Both repeat the same order and the thresholds
 * 11, 12 and 30, so a change of layout has to be made in both.
 */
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

BinaryWriter CameraShotRecord(int version, const CameraShotFields& shot) {
    const auto vector = [](BinaryWriter& w, const std::array<float, 3>& v) { w.Vector3(v[0], v[1], v[2]); };
    BinaryWriter w;
    w.CountedString(shot.name);
    w.Float(shot.distance);
    vector(w, shot.position);
    vector(w, shot.angles);
    w.Float(shot.fieldOfView).Int32(shot.movementStyle).Int32(shot.trackingStyle).Float(shot.catchUpDistance);
    vector(w, shot.angleTolerance);
    if (version >= 11) vector(w, shot.targetOffset);
    vector(w, shot.areaA);
    vector(w, shot.areaB);
    w.Int32(shot.transition).Int32(shot.keptValue).Float(shot.speed);
    if (version >= 30) vector(w, shot.velocity);
    w.Byte(shot.startingShot).Int32(shot.trackedEntity).Int32(shot.pathSpline);
    // The thresholds do not rise with the position in the record: a version 12 record has this
    // block but not the velocity before it, which needs version 30.
    if (version >= 12) {
        w.Int32(shot.cameraArea).Int32(shot.targetArea).Byte(shot.locks[0]).Byte(shot.locks[1]).Byte(shot.locks[2]);
    }
    // The fixed-value overload stops before these three at every version.
    if (version >= 31) w.Int32(shot.followedUid).Int32(shot.tagIndex).Int32(shot.option);
    return w;
}

}  // namespace testsupport
