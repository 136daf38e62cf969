#pragma once
// The stored camera-shot record of the level map, read into a camera shot. The game
// camera's own fields follow it in the file.
#include <cstdint>

#include "app/camera_shot.h"
#include "app/data/binary_reader.h"

// Fields newer than the file version keep their values, as do a name whose length lies
// outside 1 to 63 and every field the file ends before. False when the record was cut short.
bool LoadCameraShot(CBinaryReader& file, int32_t version, CCameraShot& shot);
