/*
 * Takes the place of the device's sprite batch in tests and accepts whatever it is given, so a
 * test can check the requests without drawing. Begin, End and SetWorldViewLH append to one list
 * and Draw to another, so order is kept within a list but not between the two. SetTransform stores
 * the matrix, and a later Draw copies it into its own entry.
 */
#pragma once
// A sprite batch that records what is asked of it: "begin <flags>", "end", and each draw
// with its transform, rectangle, centre, position and colour.
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/draw2d/sprite.h"

namespace zovk::test {

class RecordingSprite final : public gfx::Sprite {
public:
    struct DrawCall {
        gfx::Texture* texture;
        gfx::Rect source;
        std::optional<gfx::Vec3> centre;
        gfx::Vec3 position;
        uint32_t colour;
        gfx::Matrix transform;
    };

    // The count is fixed, so Release never destroys the object; a test can hold it as a plain
    // member.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    os::Result Begin(uint32_t flags) override {
        calls.push_back("begin " + std::to_string(flags));
        return os::S_OK;
    }
    os::Result End() override {
        calls.push_back("end");
        return os::S_OK;
    }
    os::Result SetTransform(const gfx::Matrix& matrix) override {
        transform = matrix;
        return os::S_OK;
    }
    os::Result GetTransform(gfx::Matrix* matrix) const override {
        *matrix = transform;
        return os::S_OK;
    }
    os::Result SetWorldViewLH(const gfx::Matrix*, const gfx::Matrix*) override {
        calls.push_back("world view");
        return os::S_OK;
    }
    os::Result Draw(gfx::Texture* texture, const gfx::Rect* source, const gfx::Vec3* centre, const gfx::Vec3* position,
                    uint32_t colour) override {
        // Values are copied because the caller's pointers may not outlive the call. A null centre
        // stays distinct from a zero one, while a null source or position becomes zeros.
        draws.push_back(DrawCall{texture, source ? *source : gfx::Rect{}, centre ? std::optional(*centre) : std::nullopt,
                                 position ? *position : gfx::Vec3{}, colour, transform});
        return os::S_OK;
    }
    os::Result OnLostDevice() override { return os::S_OK; }
    os::Result OnResetDevice() override { return os::S_OK; }

    std::vector<std::string> calls;
    std::vector<DrawCall> draws;
    gfx::Matrix transform = gfx::MatrixIdentity();
};

}  // namespace zovk::test
