// The animation templates: sets of animations, each the keys of one frame.
#include <algorithm>
#include <cmath>

#include "platform/gfx/math/math_quaternion.h"
#include "platform/gfx/mesh/x_file_template_reader.h"

namespace gfx {

namespace {

// The numbers are the ones an AnimationKey record holds in the file, so they must not be
// renumbered. Types 3 and 4 are both read as a matrix of 16 values.
enum KeyType : uint32_t { kRotation = 0, kScale = 1, kTranslation = 2, kOldMatrix = 3, kMatrix = 4 };

// Zero stands for an unknown type, which AnimationKeys reports as damage before a key is read.
uint32_t ValuesOf(uint32_t type) {
    switch (type) {
        case kRotation:
            return 4;
        case kScale:
        case kTranslation:
            return 3;
        case kOldMatrix:
        case kMatrix:
            return 16;
        default:
            return 0;
    }
}

Vec3 Row(const Matrix& m, int row) { return {m.m[row][0], m.m[row][1], m.m[row][2]}; }

float Length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A matrix key stands for the scale, rotation and translation it is made of.
void AddMatrixKey(double time, const Matrix& m, FrameAnimation& animation) {
    // Rows 0 to 2 are the scaled axes and row 3 the translation. A row 0 of (0, 2, 0) gives a
    // scale.x of 2 and the rotation row (0, 1, 0).
    const Vec3 scale = {Length(Row(m, 0)), Length(Row(m, 1)), Length(Row(m, 2))};
    Matrix rotation = MatrixIdentity();
    // A flattened axis has length 0 and cannot be divided out, so the rotation then stays the
    // identity while the scale key still records the lengths.
    if (scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f) {
        const float lengths[3] = {scale.x, scale.y, scale.z};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) rotation.m[row][column] = m.m[row][column] / lengths[row];
        }
    }
    animation.scaleKeys.push_back({time, scale});
    animation.rotationKeys.push_back({time, QuaternionRotationMatrix(rotation)});
    animation.translationKeys.push_back({time, Row(m, 3)});
}

// Needs as many values in v as ValuesOf gives for the type; AnimationKeys checks that first. A
// stored rotation of (0.8, 0, 0, 0.6) becomes x 0, y 0, z -0.6, w 0.8.
void AddKey(uint32_t type, double time, const std::vector<float>& v, FrameAnimation& animation) {
    switch (type) {
        case kRotation:
            // Stored w first, and turning the other way from the sense the controller gives a
            // quaternion: the controller takes the conjugate.
            animation.rotationKeys.push_back({time, {-v[1], -v[2], -v[3], v[0]}});
            break;
        case kScale:
            animation.scaleKeys.push_back({time, {v[0], v[1], v[2]}});
            break;
        case kTranslation:
            animation.translationKeys.push_back({time, {v[0], v[1], v[2]}});
            break;
        // Unknown types were refused earlier, so what arrives here is one of the two matrix types,
        // its 16 values row by row.
        default: {
            Matrix m;
            std::copy(v.begin(), v.begin() + 16, &m.m[0][0]);
            AddMatrixKey(time, m, animation);
        }
    }
}

template <typename Key>
void Append(std::vector<Key>& to, std::vector<Key>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Several animations of one frame in a set make one.
void AddAnimation(FrameAnimation animation, XFileAnimationSet& set) {
    // Without a frame name there is nothing for the keys to move, so the animation is dropped.
    if (animation.frameName.empty()) return;
    const auto same = std::find_if(set.animations.begin(), set.animations.end(),
                                   [&](const FrameAnimation& a) { return a.frameName == animation.frameName; });
    if (same == set.animations.end()) {
        set.animations.push_back(std::move(animation));
        return;
    }
    // Keys are only added at the end here, so the joined lists may be out of time order until
    // MakeSet sorts them.
    Append(same->scaleKeys, animation.scaleKeys);
    Append(same->rotationKeys, animation.rotationKeys);
    Append(same->translationKeys, animation.translationKeys);
}

}  // namespace

XFileAnimationSet XTemplateReader::AnimationSet(XFileTokens& tokens, const Head& head) {
    XFileAnimationSet set;
    set.name = head.name;
    Children(tokens, [&](XFileTokens& inner, const Head& child) {
        if (child.kind != "Animation") return false;
        Animation(inner, set);
        return true;
    });
    return set;
}

void XTemplateReader::Animation(XFileTokens& tokens, XFileAnimationSet& set) {
    // The frame reference may stand before or after the keys, so the animation is gathered whole
    // and added to the set only after Children returns. If there are several references, the last
    // one read names the frame.
    FrameAnimation animation;
    Children(
        tokens,
        [&](XFileTokens& inner, const Head& child) {
            if (child.kind != "AnimationKey") return false;
            AnimationKeys(inner, animation);
            return true;
        },
        [&](const std::string& frame) { animation.frameName = frame; });
    AddAnimation(std::move(animation), set);
}

void XTemplateReader::AnimationKeys(XFileTokens& tokens, FrameAnimation& animation) {
    const uint32_t type = Dword(tokens);
    const uint32_t wanted = ValuesOf(type);
    if (wanted == 0) tokens.Damaged("an unknown animation key type");
    // Each key takes its time, its value count and its values, so a rotation key takes 2 + 4 = 6
    // items.
    const uint32_t keys = Count(tokens, 2 + wanted);
    std::vector<float> values;
    for (uint32_t k = 0; k < keys; ++k) {
        const double time = Dword(tokens);
        const uint32_t count = Count(tokens, 1);
        // Each key repeats its value count. It must match the type, because AddKey indexes the
        // values without looking at how many there are.
        if (count != wanted) tokens.Damaged("an animation key with the wrong number of values");
        values.clear();
        for (uint32_t v = 0; v < count; ++v) values.push_back(Float(tokens));
        AddKey(type, time, values, animation);
    }
    NoMore(tokens);
}

}  // namespace gfx
