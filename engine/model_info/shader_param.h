#pragma once
// One editable or stored value of an effect parameter, held in a model's parameter store.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "basics/data/binary_reader.h"

class CTexture;

// Value kinds, as stored.
constexpr int32_t kParamFree = 0;
constexpr int32_t kParamBool = 1;
constexpr int32_t kParamInt = 2;
constexpr int32_t kParamOldFloat = 3;  // written by older editors, used as kParamFloat
constexpr int32_t kParamFloat = 4;
constexpr int32_t kParamEightByte = 5;
constexpr int32_t kParamTexture = 6;
constexpr int32_t kParamString = 7;
constexpr int32_t kParamCubeTexture = 8;

struct ShaderParam {
    static constexpr size_t kNameCapacity = 64;
    static constexpr size_t kValueBytes = 128;
    // Values a parameter holds at most: 16 booleans, integers, floats or eight-byte values.
    static constexpr int32_t kMaxElements = 16;
    static constexpr size_t kTextCapacity = 64;

    // The stored parameter. A texture or cube texture is loaded (through the legacy-name
    // update first) and its name kept as 8-bit text in the values. Lengths outside their
    // ranges read no characters and keep what the slot held. The element count is kept
    // within 0 to 16. False when the file ended within it.
    bool Load(CBinaryReader& file);
    // Reads a stored parameter that has no place, to stay in step with the file.
    static void Skip(CBinaryReader& file);

    // Back to a free slot; the texture reference is not released.
    void Clear() { *this = ShaderParam(); }
    bool HoldsTextureKind() const { return m_kind == kParamTexture || m_kind == kParamCubeTexture; }
    // The values as 8-bit text (kinds 6, 7 and 8), up to the first zero byte.
    std::string_view GetText() const;
    // At most 63 bytes of the text.
    void SetText(const char* text);

    char m_name[kNameCapacity] = {};
    int32_t m_kind = kParamFree;
    alignas(8) uint8_t m_values[kValueBytes] = {};
    CTexture* m_texture = nullptr;
    int32_t m_elementCount = 0;
    bool m_automatic = false;
    bool m_applied = false;

private:
    // Every field; a texture kind's name (empty when none was read) goes to textureName.
    void ReadFields(CBinaryReader& file, char16_t* textureName, size_t capacity);
    void LoadTexture(char16_t* textureName, size_t capacity);
};
