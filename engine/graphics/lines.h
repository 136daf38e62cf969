#pragma once
// The lines a frame queues, in two sets (0 and 1) that the frame renderer draws and empties
// in its passes: per set a 2D and a 3D line manager and a 2D and a 3D line buffer. Colours
// given as four floats are clamped to 0..1 and packed ARGB with rounding. A set outside
// 0..1 is ignored.
#include <cstdint>

#include "basics/vector3.h"
#include "engine/graphics/line_buffer.h"
#include "engine/graphics/line_manager.h"

namespace gfx {
class Device;
}  // namespace gfx

constexpr int32_t kLineSetCount = 2;

struct LineSet {
    CLineManager2D* lines2D = nullptr;
    CLineManager3D* lines3D = nullptr;
    CLineBuffer buffer2D;
    CLineBuffer buffer3D;
};

// Null outside 0..1.
LineSet* GetLineSet(int32_t set);

// The device callbacks: both sets' managers and buffers (8192 vertices each) are made with
// the device, told of its loss and reset, and released with it.
bool CreateLineStores(gfx::Device& device);
void ResetLineBuffers(gfx::Device& device);
void ResetLineManagers2D();
void ResetLineManagers3D();
void LoseLineStores();
void ReleaseLineBuffers();
void DeleteLineManagers();

void DrawLine2D(float x1, float y1, float x2, float y2, float r, float g, float b, float a, float width, bool antialias,
                int32_t set);
void DrawLine3D(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g, float b, float a,
                float width, bool antialias, int32_t set);
void DrawScreenLine(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g, float b, float a,
                    int32_t set);
// count lines of two vertices each; ignored when the buffer's lines would pass 4095.
void AddLines2D(const ScreenLineVertex* vertices, uint32_t count, int32_t set);
void AddLines3D(const WorldLineVertex* vertices, uint32_t count, int32_t set);
void ClearLines2D(int32_t set);
void ClearLines3D(int32_t set);

// Draws the set (its 2D lines, 3D lines, 3D buffer and 2D buffer) and empties it.
void FlushLineSet(gfx::Device& device, int32_t set);

// Outlines into 3D buffer 0, in a packed ARGB colour.
void DrawBoxLines(float x, float y, float z, float sizeX, float sizeY, float sizeZ, uint32_t colour);
void DrawOrientedBoxLines(float x, float y, float z, float sizeX, float sizeY, float sizeZ, float yaw, float pitch,
                          float roll, uint32_t colour);
// A capsule along its local z axis, height end to end, turned by rotation (yaw, pitch,
// roll): 13 x segments lines.
void DrawCapsuleLines(float x, float y, float z, float radius, int32_t segments, float height, const CVector3& rotation,
                      uint32_t colour);

struct LineSphere {
    float x, y, z;
    uint32_t colour;
    float radius;
    uint16_t rings;
    uint16_t segments;
};
// Rings along y, each a circle in the x-z plane, joined ring to ring: nothing when rings x
// segments x 2 passes 1024. A single ring lies at the centre.
void DrawSphereLines(const LineSphere& sphere);
