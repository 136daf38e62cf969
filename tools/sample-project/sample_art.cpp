#include "tools/sample-project/sample_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "tests/support/dds_writer.h"
#include "tests/support/image_writer.h"
#include "tools/sample-project/output_file.h"

namespace sample {

namespace {

using Colour = std::array<uint8_t, 4>;  // r, g, b, a

// A picture of RGBA pixels, transparent where nothing is drawn.
class Picture {
public:
    Picture(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height * 4, 0) {}

    void Set(int x, int y, Colour colour) {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
        std::copy(colour.begin(), colour.end(), m_pixels.begin() + (size_t(y) * m_width + x) * 4);
    }

    // Every pixel whose centre lies inside the shape, which takes the point relative to the
    // centre (cx, cy).
    template <typename Inside>
    void Fill(double cx, double cy, Colour colour, Inside inside) {
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                if (inside(x + 0.5 - cx, y + 0.5 - cy)) Set(x, y, colour);
            }
        }
    }

    void Disc(double cx, double cy, double radius, Colour colour) {
        Fill(cx, cy, colour, [radius](double dx, double dy) { return dx * dx + dy * dy <= radius * radius; });
    }

    // A disc whose pixels take the colour that shade gives their distance from the centre, as
    // a share t of the radius (0 at the centre, 1 at the edge). Where shade leaves nothing to see
    // the pixel stays clear, without a colour that filtering would bleed into its neighbours.
    template <typename Shade>
    void SoftDisc(double cx, double cy, double radius, Shade shade) {
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const double t = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
                const Colour colour = t <= 1.0 ? shade(t) : Colour{};
                if (colour[3] > 0) Set(x, y, colour);
            }
        }
    }

    std::vector<uint8_t> Png() const {
        return testsupport::EncodeImage(testsupport::ImageKind::Png, m_width, m_height, 4, m_pixels);
    }

    // The pixels as B, G, R, A, the layout of a 32-bit DDS surface.
    std::vector<uint8_t> Bgra() const {
        std::vector<uint8_t> bytes = m_pixels;
        for (size_t i = 0; i < bytes.size(); i += 4) std::swap(bytes[i], bytes[i + 2]);
        return bytes;
    }

private:
    int m_width, m_height;
    std::vector<uint8_t> m_pixels;
};

constexpr double kCentre = kSpriteCell / 2.0;

// An arrowhead pointing up, with a cockpit.
Picture Ship() {
    Picture picture(kSpriteCell, kSpriteCell);
    picture.Fill(kCentre, kCentre, {70, 140, 230, 255},
                 [](double dx, double dy) { return dy > -14 && dy < 12 && std::abs(dx) < (dy + 14) * 0.55; });
    picture.Disc(kCentre, kCentre - 2, 3.5, {230, 240, 255, 255});
    return picture;
}

// A red saucer with a dome.
Picture Enemy() {
    Picture picture(kSpriteCell, kSpriteCell);
    picture.Fill(kCentre, kCentre + 3, {210, 60, 50, 255},
                 [](double dx, double dy) { return dx * dx / 196.0 + dy * dy / 25.0 <= 1.0; });
    picture.Disc(kCentre, kCentre - 2, 6.0, {250, 200, 80, 255});
    return picture;
}

// Two half cells: the ship's bolt, long and pale yellow with a white core, then the enemies'
// plasma, a magenta ball with a pink heart.
Picture Shots() {
    constexpr int kHalf = kSpriteCell / 2;
    constexpr double kMiddle = kHalf / 2.0;
    Picture picture(kHalf * 2, kHalf);
    picture.Fill(kMiddle, kMiddle, {255, 240, 120, 255},
                 [](double dx, double dy) { return dx * dx / 4.0 + dy * dy / 49.0 <= 1.0; });
    picture.Fill(kMiddle, kMiddle, {255, 255, 235, 255},
                 [](double dx, double dy) { return std::abs(dx) < 1.0 && std::abs(dy) < 5.0; });
    picture.Disc(kHalf + kMiddle, kMiddle, 6.5, {235, 60, 230, 255});
    picture.Disc(kHalf + kMiddle, kMiddle, 3.0, {255, 190, 250, 255});
    return picture;
}

// A spark of fire, frame by frame left to right: a white-hot heart that grows into an orange
// ball with a red, soft rim, cooling and fading as it spreads.
Picture Explosion() {
    Picture picture(kSpriteCell * kExplosionFrames, kSpriteCell);
    for (int frame = 0; frame < kExplosionFrames; ++frame) {
        const double fade = 1.0 - 0.18 * frame;
        const double heat = 1.0 - 0.25 * frame;
        picture.SoftDisc(kSpriteCell * frame + kCentre, kCentre, 6.5 + 3.0 * frame, [=](double t) {
            const double glow = std::clamp(1.0 - t * 1.6, 0.0, 1.0) * heat;
            const double rim = std::clamp((1.0 - t) / 0.45, 0.0, 1.0);
            return Colour{uint8_t(255 - 20 * t), uint8_t(60 + 120 * (1.0 - t) + 70 * glow), uint8_t(20 + 200 * glow * glow),
                          uint8_t(255 * fade * rim * rim * (3 - 2 * rim))};
        });
    }
    return picture;
}

// The shield's bubble: a pale blue ring just inside the cell's edge, softened at its rims.
Picture Shield() {
    Picture picture(kSpriteCell, kSpriteCell);
    picture.SoftDisc(kCentre, kCentre, kCentre - 1, [](double t) {
        const double ring = std::clamp(3.0 * (1.0 - std::abs(t - 0.82) / 0.14), 0.0, 1.0);
        return Colour{140, 210, 255, uint8_t(220 * ring)};
    });
    return picture;
}

// The HUD's life marker, a bar cell and the dark pane that the pages' captions stand on, which
// nothing behind shows through.
Picture HudPieces() {
    Picture picture(kSpriteCell * 3, kSpriteCell);
    picture.Fill(kCentre, kCentre, {90, 220, 120, 255},
                 [](double dx, double dy) { return std::abs(dx) + std::abs(dy) <= 10.0; });
    picture.Fill(kSpriteCell + kCentre, kCentre, {240, 240, 240, 255},
                 [](double dx, double dy) { return std::abs(dx) <= 12.0 && std::abs(dy) <= 5.0; });
    picture.Fill(2 * kSpriteCell + kCentre, kCentre, {6, 8, 30, 255},
                 [](double dx, double dy) { return std::abs(dx) < kCentre - 1 && std::abs(dy) < kCentre - 1; });
    return picture;
}

// A wreck's hull plates: pale grey-green steel, dark seams between the plates and rust where
// they meet.
Picture HullPlates() {
    constexpr int kSize = 64, kPlate = 16;
    Picture picture(kSize, kSize);
    picture.Fill(0, 0, {150, 165, 150, 255}, [](double, double) { return true; });
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int u = x % kPlate, v = y % kPlate;
            if (u == 0 || v == 0) picture.Set(x, y, {60, 66, 62, 255});
            else if (u + v < 5) picture.Set(x, y, {170, 90, 50, 255});
        }
    }
    return picture;
}

// Scattered stars on deep blue; the same stars on every build. Each star is a bright pixel with
// a dimmer cross around it, kept clear of the tile's edges, where the next tile would cut it.
Picture Backdrop() {
    constexpr int kSize = 128;
    constexpr int kMargin = 3;
    constexpr Colour kNight{8, 10, 40, 255};
    Picture picture(kSize, kSize);
    picture.Fill(0, 0, kNight, [](double, double) { return true; });
    uint32_t seed = 12345;
    for (int star = 0; star < 60; ++star) {
        seed = seed * 1664525u + 1013904223u;
        const int x = kMargin + static_cast<int>((seed >> 25) % (kSize - 2 * kMargin));
        seed = seed * 1664525u + 1013904223u;
        const int y = kMargin + static_cast<int>((seed >> 25) % (kSize - 2 * kMargin));
        const uint8_t light = static_cast<uint8_t>(150 + (seed >> 8) % 100);
        const Colour glow{uint8_t((light + kNight[0]) / 2), uint8_t((light + kNight[1]) / 2), 150, 255};
        for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
            picture.Set(x + dx, y + dy, glow);
        }
        picture.Set(x, y, {light, light, 255, 255});
    }
    return picture;
}

}  // namespace

void WriteTextures(const std::filesystem::path& folder) {
    const std::filesystem::path textures = folder / "textures";
    std::filesystem::create_directories(textures);
    WriteOutputFile(textures / "ship.png", Ship().Png());
    WriteOutputFile(textures / "enemy.png", Enemy().Png());
    WriteOutputFile(textures / "bullet.png", Shots().Png());
    WriteOutputFile(textures / "explosion.png", Explosion().Png());
    WriteOutputFile(textures / "shield.png", Shield().Png());
    WriteOutputFile(textures / "hud.png", HudPieces().Png());
    WriteOutputFile(textures / "hull.png", HullPlates().Png());
    const Picture backdrop = Backdrop();
    testsupport::DdsWriter(128, 128)
        .Masks(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
        .Surface(backdrop.Bgra())
        .WriteToFile(textures, "backdrop.dds");
}

}  // namespace sample
