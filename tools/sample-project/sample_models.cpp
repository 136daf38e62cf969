#include "tools/sample-project/sample_models.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/x_file_writer.h"
#include "tools/sample-project/output_file.h"
#include "tools/sample-project/sample_ids.h"

namespace sample {

namespace {

using Point = std::array<float, 3>;

constexpr float kHalfTurn = 3.1415927f;

// The models draw through the renderer's own lit program, in the level's lights over its ambient
// light, with their materials' colours and the picture their bodies store.
constexpr const char* kModelEffect = R"(// The sample game's models, lit.
texture textureDiffuse;
float4x4 matWorld;
float4x4 matView;
float4x4 matProj;
float4 colourMaterialDiffuse;
float4 colourMaterialAmbient;
float4 colourAmbient;
float fAmbientIntensity;
struct Light { int iType; float4 vPosition; float4 vDirection; float4 colour; float fRange; bool bEnabled; };
Light light[8];
int iNumberOfLights;
technique Lit { pass P0 { } }
)";

// A turn about y, as the X file's rotation keys store it: w, x, y, z.
std::vector<float> TurnAboutY(float angle) { return {std::cos(angle / 2), 0, std::sin(angle / 2), 0}; }

// A flat-bottomed dart pointing along +z: nose, two wing tips, a raised spine and the tail; each
// corner with its place on the hull's picture, each face with its normal turned away from the
// dart's middle, so that the light shades it.
std::string ShipObj() {
    const std::vector<Point> points = {{0, 0, 2}, {-1.5f, 0, -1}, {1.5f, 0, -1}, {0, 0.5f, -0.5f}, {0, 0, -1}};
    const std::vector<std::array<int, 3>> faces = {{1, 4, 2}, {1, 3, 4}, {4, 5, 2}, {4, 3, 5}, {1, 2, 3}};
    const auto minus = [](const Point& a, const Point& b) { return Point{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    const auto dot = [](const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    Point middle{0, 0, 0};
    for (const Point& p : points) {
        for (int axis = 0; axis < 3; ++axis) middle[axis] += p[axis] / static_cast<float>(points.size());
    }
    std::string text = "# skyreach player ship\no ship\n";
    const auto line = [&text](const char* keyword, const Point& p) {
        text += std::string(keyword) + " " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " +
                std::to_string(p[2]) + "\n";
    };
    for (const Point& p : points) line("v", p);
    // The hull's picture lies flat over the dart, seen from above.
    for (const Point& p : points) {
        text += "vt " + std::to_string((p[0] + 1.5f) / 3.0f) + " " + std::to_string((p[2] + 1.0f) / 3.0f) + "\n";
    }
    for (const auto& face : faces) {
        const Point& a = points[face[0] - 1];
        const Point u = minus(points[face[1] - 1], a), v = minus(points[face[2] - 1], a);
        Point normal{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const float length = std::sqrt(dot(normal, normal));
        const float outwards = dot(normal, minus(a, middle)) < 0 ? -1.0f : 1.0f;
        for (float& c : normal) c *= outwards / length;
        line("vn", normal);
    }
    for (size_t i = 0; i < faces.size(); ++i) {
        // As exporters of other tools write it: a material line with no name before half the faces.
        if (i == faces.size() / 2) text += "usemtl \n";
        text += "f";
        for (int corner : faces[i]) {
            const std::string index = std::to_string(corner);
            text += " " + index + "/" + index + "/" + std::to_string(i + 1);
        }
        text += "\n";
    }
    return text;
}

// An octahedron in the saucer's colours, textured with its sprite: its corners lie on the
// sprite's body and dome, none on the clear texels around them, which would show black.
testsupport::XScene EnemyScene() {
    testsupport::XMesh mesh;
    mesh.name = "EnemyHull";
    mesh.positions = {{1, 0, 0}, {-1, 0, 0}, {0, 0.5f, 0}, {0, -0.5f, 0}, {0, 0, 1}, {0, 0, -1}};
    mesh.faces = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0}, {0, 4, 3}, {4, 1, 3}, {1, 5, 3}, {5, 0, 3}};
    mesh.normals = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    mesh.texCoords = {{0.84f, 0.59f}, {0.16f, 0.59f}, {0.5f, 0.34f}, {0.5f, 0.69f}, {0.5f, 0.56f}, {0.5f, 0.56f}};
    testsupport::XMaterial hull;
    hull.faceColour = {0.82f, 0.24f, 0.2f, 1.0f};
    // A glow of its own keeps the side away from the light in sight.
    hull.emissive = {0.12f, 0.04f, 0.03f};
    hull.texture = "enemy.png";
    mesh.materials = {hull};
    mesh.faceMaterials = std::vector<uint32_t>(mesh.faces.size(), 0);
    testsupport::XFrame frame;
    frame.name = "Enemy";
    frame.meshes = {mesh};
    // A whole turn about its axis every two seconds.
    constexpr uint32_t kTicksPerSecond = 4;
    testsupport::XAnimation turn{"Enemy", testsupport::XKeyType::Rotation, {}};
    for (uint32_t key = 0; key <= 4; ++key) {
        turn.keys.push_back({key * kTicksPerSecond / 2, TurnAboutY(kHalfTurn * static_cast<float>(key) / 2)});
    }
    return testsupport::XScene{{frame}, {{"Spin", {turn}}}, kTicksPerSecond};
}

}  // namespace

void WriteModels(const std::filesystem::path& folder) {
    const std::filesystem::path models = folder / "models";
    std::filesystem::create_directories(models);
    WriteOutputFile(models / "ship.obj", ShipObj());
    WriteOutputFile(models / "enemy.x", testsupport::XText(EnemyScene()));
    std::filesystem::create_directories(folder / "fx");
    WriteOutputFile(folder / "fx" / kModelEffectFile, kModelEffect);
}

}  // namespace sample
