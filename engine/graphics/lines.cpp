/*
 * Queues coloured lines into one of two static sets and draws a whole set at a time. A line goes
 * either to a manager, which takes a width and an antialias flag, or to a vertex buffer, which
 * takes ready-made vertex pairs. FlushLineSet draws both kinds and then empties them. The managers
 * exist only between CreateLineStores and DeleteLineManagers, so their pointers are tested before
 * use, while the buffers are members of the set and need no test. After a device loss, buffers, 2D
 * managers and 3D managers are each reset by their own call.
 */
#include "engine/graphics/lines.h"

#include <algorithm>

#include "platform/gfx/device/device.h"

namespace {

LineSet Sets[kLineSetCount];

// Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 128, and 1.0 gives 255.5, cut
// to 255, which still fits the eight bits.
uint32_t PackChannel(float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Opaque red (1, 0, 0, 1) becomes 0xFFFF0000.
uint32_t PackColour(float r, float g, float b, float a) {
    return PackChannel(a) << 24 | PackChannel(r) << 16 | PackChannel(g) << 8 | PackChannel(b);
}

}  // namespace

// The pointer leads into the static array, so callers must not delete it.
LineSet* GetLineSet(int32_t set) { return set >= 0 && set < kLineSetCount ? &Sets[set] : nullptr; }

bool CreateLineStores(gfx::Device& device) {
    bool made = true;
    for (LineSet& set : Sets) {
        // Existing managers are kept, so a repeated call does not leak them.
        if (!set.lines2D) set.lines2D = new CLineManager2D;
        if (!set.lines3D) set.lines3D = new CLineManager3D;
        // The call stands before "&& made" so that it runs even after an earlier failure; the
        // other way round, short-circuiting would skip the remaining stores.
        made = set.lines2D->OnCreatedDevice(device) && made;
        made = set.lines3D->OnCreatedDevice(device) && made;
        made = set.buffer2D.Create(device, kLineBufferVertices, sizeof(ScreenLineVertex),
                                   gfx::kFvfXyzRhw | gfx::kFvfDiffuse) && made;
        made = set.buffer3D.Create(device, kLineBufferVertices, sizeof(WorldLineVertex), gfx::kFvfXyz | gfx::kFvfDiffuse) &&
               made;
    }
    return made;
}

void ResetLineBuffers(gfx::Device& device) {
    for (LineSet& set : Sets) {
        set.buffer2D.OnResetDevice(device);
        set.buffer3D.OnResetDevice(device);
    }
}

void ResetLineManagers2D() {
    for (LineSet& set : Sets) {
        if (set.lines2D) set.lines2D->OnResetDevice();
    }
}

void ResetLineManagers3D() {
    for (LineSet& set : Sets) {
        if (set.lines3D) set.lines3D->OnResetDevice();
    }
}

void LoseLineStores() {
    for (LineSet& set : Sets) {
        set.buffer2D.OnLostDevice();
        set.buffer3D.OnLostDevice();
        if (set.lines2D) set.lines2D->OnLostDevice();
        if (set.lines3D) set.lines3D->OnLostDevice();
    }
}

void ReleaseLineBuffers() {
    for (LineSet& set : Sets) {
        set.buffer2D.Release();
        set.buffer3D.Release();
        set.buffer2D.Clear();
        set.buffer3D.Clear();
    }
}

void DeleteLineManagers() {
    for (LineSet& set : Sets) {
        delete set.lines2D;
        delete set.lines3D;
        // Null makes the pointer tests elsewhere skip the manager and lets CreateLineStores make a
        // new one.
        set.lines2D = nullptr;
        set.lines3D = nullptr;
    }
}

void DrawLine2D(float x1, float y1, float x2, float y2, float r, float g, float b, float a, float width, bool antialias,
                int32_t set) {
    LineSet* lines = GetLineSet(set);
    if (lines == nullptr || lines->lines2D == nullptr) return;
    const gfx::Vec2 points[2] = {{x1, y1}, {x2, y2}};
    lines->lines2D->AddLine(nullptr, points, 2, PackColour(r, g, b, a), width, 1.0f, antialias);
}

void DrawLine3D(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g, float b, float a,
                float width, bool antialias, int32_t set) {
    LineSet* lines = GetLineSet(set);
    if (lines == nullptr || lines->lines3D == nullptr) return;
    const gfx::Vec3 points[2] = {{x1, y1, z1}, {x2, y2, z2}};
    lines->lines3D->AddLine(nullptr, points, 2, PackColour(r, g, b, a), width, 1.0f, antialias);
}

void DrawScreenLine(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g, float b, float a,
                    int32_t set) {
    const uint32_t colour = PackColour(r, g, b, a);
    // The 1.0 is the reciprocal w that the buffer's pre-transformed vertex format carries; x and y
    // are therefore already screen coordinates.
    const ScreenLineVertex vertices[2] = {{x1, y1, z1, 1.0f, colour}, {x2, y2, z2, 1.0f, colour}};
    AddLines2D(vertices, 1, set);
}

void AddLines2D(const ScreenLineVertex* vertices, uint32_t count, int32_t set) {
    if (LineSet* lines = GetLineSet(set)) lines->buffer2D.AppendLines(vertices, count);
}

void AddLines3D(const WorldLineVertex* vertices, uint32_t count, int32_t set) {
    if (LineSet* lines = GetLineSet(set)) lines->buffer3D.AppendLines(vertices, count);
}

void ClearLines2D(int32_t set) {
    LineSet* lines = GetLineSet(set);
    if (lines == nullptr) return;
    if (lines->lines2D) lines->lines2D->RemoveAllLines();
    lines->buffer2D.Clear();
}

void ClearLines3D(int32_t set) {
    LineSet* lines = GetLineSet(set);
    if (lines == nullptr) return;
    if (lines->lines3D) lines->lines3D->RemoveAllLines();
    lines->buffer3D.Clear();
}

void FlushLineSet(gfx::Device& device, int32_t set) {
    LineSet* lines = GetLineSet(set);
    if (lines == nullptr) return;
    if (lines->lines2D) lines->lines2D->OnRender();
    if (lines->lines3D) lines->lines3D->OnRender();
    lines->buffer3D.Draw(device);
    lines->buffer2D.Draw(device);
    // Emptying waits until all four stores are drawn; lines left behind would be drawn again by
    // the next flush.
    ClearLines3D(set);
    ClearLines2D(set);
}
