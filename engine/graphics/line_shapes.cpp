// Outlines of boxes, capsules and spheres queued as line pairs into 3D line buffer 0.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/lines.h"
#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/math_vector_transform.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
// Compared with rings x segments x 2, so 32 rings of 16 segments just fit.
constexpr uint32_t kMaxSphereLines = 1024;
// Each end gives three ring edges and three edges towards the pole per segment, so two ends make
// 12, and the straight side adds one. With 4095 lines in a buffer this allows 315 segments.
constexpr int32_t kCapsuleLinesPerSegment = 13;

// Collects edges as vertex pairs of one colour, so that a whole shape is queued in a single call.
class LinePairs {
public:
    explicit LinePairs(uint32_t colour) : m_colour(colour) {}
    void Add(const gfx::Vec3& a, const gfx::Vec3& b) {
        m_vertices.push_back(WorldLineVertex{a.x, a.y, a.z, m_colour});
        m_vertices.push_back(WorldLineVertex{b.x, b.y, b.z, m_colour});
    }
    // AddLines3D is given lines, not vertices, hence the halved size.
    void Queue() const { AddLines3D(m_vertices.data(), static_cast<uint32_t>(m_vertices.size() / 2), 0); }

private:
    uint32_t m_colour;
    std::vector<WorldLineVertex> m_vertices;
};

// Corner i has bit 0 for +x, bit 1 for +y and bit 2 for +z; edges join corners one bit apart.
void QueueBox(const gfx::Vec3 (&corners)[8], uint32_t colour) {
    LinePairs lines(colour);
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Joining only from the corner that lacks the bit gives each edge once, 12 in all.
            // Corner 1, for example, joins corners 3 and 5.
            if ((i & bit) == 0) lines.Add(corners[i], corners[i | bit]);
        }
    }
    lines.Queue();
}

void BoxCorners(float sizeX, float sizeY, float sizeZ, gfx::Vec3 (&corners)[8]) {
    for (int i = 0; i < 8; ++i) {
        // The box is centred on the origin, so callers can turn it before moving it. Sizes 4, 2, 6
        // put corner 5 at (2, -1, 3).
        corners[i] = gfx::Vec3{(i & 1) ? sizeX * 0.5f : -sizeX * 0.5f, (i & 2) ? sizeY * 0.5f : -sizeY * 0.5f,
                               (i & 4) ? sizeZ * 0.5f : -sizeZ * 0.5f};
    }
}

// n points around the local z axis at height z.
std::vector<gfx::Vec3> CapsuleRing(float radius, float z, int32_t n) {
    std::vector<gfx::Vec3> ring;
    for (int32_t k = 0; k < n; ++k) {
        // The last point stops one step short of a full turn; whoever draws the ring closes it by
        // wrapping the index.
        const float angle = static_cast<float>(k) * kTwoPi / static_cast<float>(n);
        ring.push_back(gfx::Vec3{radius * std::cos(angle), radius * std::sin(angle), z});
    }
    return ring;
}

// The four rings of one end, from the straight part out to the pole.
std::vector<std::vector<gfx::Vec3>> CapsuleEnd(float radius, float straight, float side, int32_t n) {
    std::vector<std::vector<gfx::Vec3>> rings;
    for (int k = 0; k < 4; ++k) {
        // u is the distance beyond the straight part. For radius 3 it runs 0, 1, 2, 3 and the ring
        // radii are about 3, 2.83, 2.24 and 0. The side, -1 or 1, mirrors the end along z, and the
        // max keeps rounding from giving the square root a negative value.
        const float u = radius * static_cast<float>(k) / 3.0f;
        rings.push_back(CapsuleRing(std::sqrt(std::max(0.0f, radius * radius - u * u)), side * (straight * 0.5f + u), n));
    }
    return rings;
}

void AddCapsuleEnd(LinePairs& lines, const std::vector<std::vector<gfx::Vec3>>& rings, const gfx::Matrix& place) {
    const size_t n = rings[0].size();
    // Stops at three because the fourth ring has shrunk to the pole: it is only the target of the
    // k + 1 edges and has no outline to draw.
    for (size_t k = 0; k < 3; ++k) {
        for (size_t j = 0; j < n; ++j) {
            lines.Add(gfx::Vec3TransformCoord(rings[k][j], place), gfx::Vec3TransformCoord(rings[k][(j + 1) % n], place));
            lines.Add(gfx::Vec3TransformCoord(rings[k][j], place), gfx::Vec3TransformCoord(rings[k + 1][j], place));
        }
    }
}

}  // namespace

void DrawBoxLines(float x, float y, float z, float sizeX, float sizeY, float sizeZ, uint32_t colour) {
    gfx::Vec3 corners[8];
    BoxCorners(sizeX, sizeY, sizeZ, corners);
    for (gfx::Vec3& corner : corners) corner = corner + gfx::Vec3{x, y, z};
    QueueBox(corners, colour);
}

void DrawOrientedBoxLines(float x, float y, float z, float sizeX, float sizeY, float sizeZ, float yaw, float pitch,
                          float roll, uint32_t colour) {
    gfx::Vec3 corners[8];
    BoxCorners(sizeX, sizeY, sizeZ, corners);
    const gfx::Matrix turn = gfx::MatrixRotationYawPitchRoll(yaw, pitch, roll);
    // The turn comes before the shift, so the box rotates about its own centre and not about the
    // world origin.
    for (gfx::Vec3& corner : corners) corner = gfx::Vec3TransformCoord(corner, turn) + gfx::Vec3{x, y, z};
    QueueBox(corners, colour);
}

void DrawCapsuleLines(float x, float y, float z, float radius, int32_t segments, float height, const CVector3& rotation,
                      uint32_t colour) {
    // More lines than a buffer takes would be dropped whole anyway.
    if (segments <= 0 || segments > static_cast<int32_t>(kMaxBufferedLines) / kCapsuleLinesPerSegment) return;
    // The height includes both round ends: height 10 with radius 2 leaves 6 straight. A height
    // below the diameter leaves 0, and the two ends then form a sphere.
    const float straight = std::max(0.0f, height - 2.0f * radius);
    // The capsule is built along z around the origin, then turned, then moved. The rotation's x, y
    // and z are taken as yaw, pitch and roll.
    const gfx::Matrix place = gfx::MatrixMultiply(gfx::MatrixRotationYawPitchRoll(rotation.x, rotation.y, rotation.z),
                                                  gfx::MatrixTranslation(x, y, z));
    const auto nearEnd = CapsuleEnd(radius, straight, -1.0f, segments);
    const auto farEnd = CapsuleEnd(radius, straight, 1.0f, segments);
    LinePairs lines(colour);
    AddCapsuleEnd(lines, nearEnd, place);
    AddCapsuleEnd(lines, farEnd, place);
    // Ring 0 of each end borders the straight part, and equal indices share an angle, so these
    // lines run parallel to the axis.
    for (size_t j = 0; j < nearEnd[0].size(); ++j) {
        lines.Add(gfx::Vec3TransformCoord(nearEnd[0][j], place), gfx::Vec3TransformCoord(farEnd[0][j], place));
    }
    lines.Queue();
}

void DrawSphereLines(const LineSphere& sphere) {
    const uint32_t rings = sphere.rings;
    const uint32_t segments = sphere.segments;
    // The product slightly overstates the lines drawn, as the last ring has none above it to join:
    // 4 rings of 8 segments count as 64 but make 56.
    if (rings == 0 || segments == 0 || rings * segments * 2 > kMaxSphereLines) return;
    const float r = sphere.radius;
    std::vector<std::vector<gfx::Vec3>> points(rings);
    for (uint32_t i = 0; i < rings; ++i) {
        // Rings are spaced evenly from bottom to top: radius 2 with five rings gives offsets -2,
        // -1, 0, 1, 2. A single ring sits at the centre height, which also avoids dividing by
        // zero.
        const float y = rings == 1 ? sphere.y : sphere.y - r + static_cast<float>(i) * 2.0f * r / static_cast<float>(rings - 1);
        const float d = y - sphere.y;
        // The ring's radius follows from its offset: at offset 1 in a sphere of radius 2 it is
        // about 1.73, and at the poles 0.
        const float ringRadius = std::sqrt(std::max(0.0f, r * r - d * d));
        for (uint32_t j = 0; j < segments; ++j) {
            const float angle = static_cast<float>(j) * kTwoPi / static_cast<float>(segments);
            points[i].push_back(
                gfx::Vec3{sphere.x + ringRadius * std::cos(angle), y, sphere.z + ringRadius * std::sin(angle)});
        }
    }
    LinePairs lines(sphere.colour);
    for (uint32_t i = 0; i < rings; ++i) {
        // The modulo joins the last point of a ring back to its first.
        for (uint32_t j = 0; j < segments; ++j) lines.Add(points[i][j], points[i][(j + 1) % segments]);
    }
    for (uint32_t i = 0; i + 1 < rings; ++i) {
        for (uint32_t j = 0; j < segments; ++j) lines.Add(points[i][j], points[i + 1][j]);
    }
    lines.Queue();
}
