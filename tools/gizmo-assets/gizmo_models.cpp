/*
 * Builds the gizmo's handles out of boxes, pyramids and flat triangles, and wraps each one as a
 * scene of one frame, one mesh and one material. Each shape is modelled once, lying along x or
 * between x and y, and cyclic turns of its coordinates give the copies for the other axes. A solid
 * gathers its faces in a single mesh; turning it or making a scene works on a copy, so the same
 * solid serves for several handles.
 */
#include "tools/gizmo-assets/gizmo_models.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace gizmo {

namespace {

using Point = std::array<float, 3>;
using Colour = std::array<float, 4>;

constexpr Colour kRed = {0.9f, 0.15f, 0.15f, 1.0f};
constexpr Colour kGreen = {0.15f, 0.85f, 0.2f, 1.0f};
constexpr Colour kBlue = {0.2f, 0.35f, 0.95f, 1.0f};
constexpr Colour kYellow = {0.95f, 0.85f, 0.2f, 1.0f};
constexpr Colour kWhite = {0.9f, 0.9f, 0.9f, 1.0f};

Point Minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Point Cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A vector of no length comes back unchanged, so a triangle without area gets a zero normal
// instead of a division by zero.
Point Normalised(const Point& v) {
    const float length = std::sqrt(Dot(v, v));
    return length > 0.0f ? Point{v[0] / length, v[1] / length, v[2] / length} : v;
}

// Flat faces, each with vertices of its own so that its normal is its own.
class Solid {
public:
    // Wound clockwise as seen from the side the outward direction points to, the front face of
    // the left-handed view.
    void Triangle(Point a, Point b, Point c, const Point& outward) {
        // Only the sign of the product counts, so outward may be a rough direction. Swapping two
        // corners reverses the winding, and the normal is worked out afterwards so that it follows
        // the final order.
        if (Dot(Cross(Minus(b, a), Minus(c, a)), outward) < 0.0f) std::swap(b, c);
        const Point normal = Normalised(Cross(Minus(b, a), Minus(c, a)));
        const auto first = static_cast<uint32_t>(m_mesh.positions.size());
        for (const Point& p : {a, b, c}) {
            m_mesh.positions.push_back(p);
            m_mesh.normals.push_back(normal);
            m_mesh.texCoords.push_back({0.0f, 0.0f});
        }
        m_mesh.faces.push_back({first, first + 1, first + 2});
    }

    // Both sides of a flat piece.
    void TwoSided(const Point& a, const Point& b, const Point& c) {
        const Point normal = Cross(Minus(b, a), Minus(c, a));
        Triangle(a, b, c, normal);
        // The reversed direction makes Triangle swap b and c, which gives the back its own
        // vertices, winding and normal.
        Triangle(a, b, c, {-normal[0], -normal[1], -normal[2]});
    }

    // Low must be below high on every axis: the outward direction is the side's offset from the
    // centre, and it vanishes for a box without thickness. Each of the six faces becomes two
    // triangles.
    void Box(const Point& low, const Point& high) {
        const Point centre = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
        for (int axis = 0; axis < 3; ++axis) {
            for (const float side : {low[axis], high[axis]}) {
                const int u = (axis + 1) % 3;
                const int v = (axis + 2) % 3;
                Point corners[4];
                for (int k = 0; k < 4; ++k) {
                    corners[k][axis] = side;
                    // Walks round the face: k = 0, 1, 2, 3 gives (low, low), (high, low), (high,
                    // high), (low, high) in u and v, so corners 0 and 2 are opposite and both
                    // triangles share that diagonal.
                    corners[k][u] = (k == 1 || k == 2) ? high[u] : low[u];
                    corners[k][v] = k >= 2 ? high[v] : low[v];
                }
                Point outward = {0, 0, 0};
                outward[axis] = side - centre[axis];
                Triangle(corners[0], corners[1], corners[2], outward);
                Triangle(corners[0], corners[2], corners[3], outward);
            }
        }
    }

    // A four-sided pyramid on a square base across the x axis, pointing to +x.
    void Pyramid(float baseX, float tipX, float half) {
        const Point tip = {tipX, 0, 0};
        const Point base[4] = {{baseX, -half, -half}, {baseX, half, -half}, {baseX, half, half}, {baseX, -half, half}};
        for (int k = 0; k < 4; ++k) {
            const Point& a = base[k];
            const Point& b = base[(k + 1) % 4];
            // The middle of the base edge, taken as a direction from the origin, leans to the
            // outer side of the sloping face as long as the tip lies at a positive x beyond the
            // base. For MoveArrow's head the edge at z = -0.07 gives (0.8, 0, -0.07).
            const Point middle = {baseX, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
            Triangle(a, b, tip, middle);
        }
        Triangle(base[0], base[1], base[2], {-1, 0, 0});
        Triangle(base[0], base[2], base[3], {-1, 0, 0});
    }

    // Every point with its coordinates turned so that what was along x lies along the axis; the
    // turns are cyclic, so faces keep their winding.
    Solid Along(int axis) const {
        Solid turned = *this;
        for (auto* list : {&turned.m_mesh.positions, &turned.m_mesh.normals}) {
            // The braced list is complete before it is assigned, so no coordinate is overwritten
            // while still needed. Axis 1 turns (x, y, z) into (z, x, y), axis 2 into (y, z, x),
            // and axis 0 changes nothing.
            for (Point& p : *list) p = {p[(3 - axis) % 3], p[(4 - axis) % 3], p[(5 - axis) % 3]};
        }
        return turned;
    }

    testsupport::XScene Scene(const std::string& name, const Colour& colour) const {
        testsupport::XMesh mesh = m_mesh;
        mesh.name = name;
        testsupport::XMaterial material;
        material.faceColour = colour;
        // Emissive colour does not depend on the lights, so a handle facing away from them still
        // shows three tenths of its colour.
        material.emissive = {colour[0] * 0.3f, colour[1] * 0.3f, colour[2] * 0.3f};
        mesh.materials = {material};
        // One index per face, all 0, because the material list holds a single entry.
        mesh.faceMaterials = std::vector<uint32_t>(mesh.faces.size(), 0);
        testsupport::XFrame frame;
        frame.name = name;
        frame.meshes = {mesh};
        return testsupport::XScene{{frame}, {}, 0};
    }

private:
    testsupport::XMesh m_mesh;
};

// Half the thickness of a shaft, which is therefore 0.04 across.
constexpr float kShaft = 0.02f;

Solid MoveArrow() {
    Solid arrow;
    arrow.Box({0.0f, -kShaft, -kShaft}, {0.8f, kShaft, kShaft});
    arrow.Pyramid(0.8f, 1.0f, 0.07f);
    return arrow;
}

Solid ScaleArm() {
    Solid arm;
    arm.Box({0.0f, -kShaft, -kShaft}, {0.84f, kShaft, kShaft});
    arm.Box({0.84f, -0.06f, -0.06f}, {0.96f, 0.06f, 0.06f});
    return arm;
}

// A square plate between the x and y axes.
Solid MovePlate() {
    Solid plate;
    plate.Box({0.25f, 0.25f, -0.005f}, {0.45f, 0.45f, 0.005f});
    return plate;
}

// A triangle joining the x and y arms.
Solid ScalePlate() {
    Solid plate;
    // The triangle has no thickness, so it needs a face on each side to be seen from both.
    plate.TwoSided({0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.35f, 0.35f, 0.0f});
    return plate;
}

Solid Cube(float half) {
    Solid cube;
    cube.Box({-half, -half, -half}, {half, half, half});
    return cube;
}

}  // namespace

std::vector<HandleModel> HandleModels() {
    const Colour axisColours[3] = {kRed, kGreen, kBlue};
    const char* axisNames[3] = {"X", "Y", "Z"};
    // The plate of the x and y axes turned to lie between y and z, then z and x.
    const char* pairNames[3] = {"XY", "YZ", "XZ"};
    struct Set {
        const char* kind;
        Solid arm, plate, centre;
    };
    const Set sets[] = {{"Move", MoveArrow(), MovePlate(), Cube(0.08f)}, {"Scale", ScaleArm(), ScalePlate(), Cube(0.1f)}};
    std::vector<HandleModel> models;
    // Each set gives three arms, three plates and a centre, in that order. The scene's name is the
    // file name without its ending, such as MoveX for MoveX.x.
    for (const Set& set : sets) {
        for (int axis = 0; axis < 3; ++axis) {
            const std::string name = std::string(set.kind) + axisNames[axis];
            models.push_back({name + ".x", set.arm.Along(axis).Scene(name, axisColours[axis])});
        }
        for (int axis = 0; axis < 3; ++axis) {
            const std::string name = std::string(set.kind) + pairNames[axis];
            models.push_back({name + ".x", set.plate.Along(axis).Scene(name, kYellow)});
        }
        const std::string name = std::string(set.kind) + "XYZ";
        models.push_back({name + ".x", set.centre.Scene(name, kWhite)});
    }
    return models;
}

}  // namespace gizmo
