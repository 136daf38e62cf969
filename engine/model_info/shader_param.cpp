/*
 * Reads effect parameters from a model record and gives access to their text. Load and Skip share
 * ReadFields, so both take the same path through the file; only Load goes on to LoadTexture. One
 * block of value bytes serves numbers, plain text and the texture's name, and m_kind tells which
 * it holds.
 */
#include "engine/model_info/shader_param.h"

#include <algorithm>
#include <cstring>

#include "basics/text_conversion.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/texture_manager.h"
#include "engine/model_info/stored_text.h"

namespace {

// Stored texture names run to 127 UTF-16 units.
constexpr size_t kStoredNameUnits = 128;
// 16 one-byte booleans fill 16 value bytes, 16 four-byte numbers fill 64.
constexpr int32_t kStoredNumbers = 16;

}  // namespace

bool ShaderParam::Load(CBinaryReader& file) {
    char16_t textureName[kStoredNameUnits] = {};
    ReadFields(file, textureName, kStoredNameUnits);
    // Waits until every field is read, since the element count and flags follow the name in the
    // file.
    if (textureName[0] != u'\0') LoadTexture(textureName, kStoredNameUnits);
    return !file.IsShort();
}

void ShaderParam::Skip(CBinaryReader& file) {
    ShaderParam scratch;
    char16_t textureName[kStoredNameUnits] = {};
    scratch.ReadFields(file, textureName, kStoredNameUnits);
}

void ShaderParam::ReadFields(CBinaryReader& file, char16_t* textureName, size_t capacity) {
    int32_t length = 0;
    file.ReadInt32(length);
    if (length >= 1) ReadStoredChars(file, length, m_name, kNameCapacity);
    file.ReadInt32(m_kind);
    switch (m_kind) {
    case kParamBool:
        file.ReadBytes(m_values, kStoredNumbers);
        break;
    case kParamInt:
    case kParamOldFloat:
    case kParamFloat:
        for (int32_t i = 0; i < kStoredNumbers; ++i) {
            uint32_t word = 0;
            // A failed read leaves these four bytes as they were.
            if (file.ReadUInt32(word)) std::memcpy(m_values + 4 * i, &word, 4);
        }
        break;
    case kParamEightByte:
        file.ReadBytes(m_values, kValueBytes);
        break;
    case kParamString:
        file.ReadInt32(length);
        if (length >= 1) ReadStoredChars(file, length, reinterpret_cast<char*>(m_values), kTextCapacity);
        break;
    case kParamTexture:
    case kParamCubeTexture:
        file.ReadCountedString(textureName, capacity, StringCountRule::Refuse);
        break;
    default:
        break;
    }
    // Stored after every kind, including those that have no values.
    file.ReadInt32(m_elementCount);
    // The renderer uploads this many values from the 128 value bytes.
    m_elementCount = std::clamp(m_elementCount, 0, kMaxElements);
    file.ReadFlag(m_automatic);
    file.ReadFlag(m_applied);
}

void ShaderParam::LoadTexture(char16_t* textureName, size_t capacity) {
    if (g_pTextureManager) {
        g_pTextureManager->UpdateLegacyName(textureName, capacity);
        m_texture = m_kind == kParamCubeTexture ? g_pTextureManager->CreateCubeFromFile(textureName)
                                                : g_pTextureManager->CreateFromFile(textureName, true, false);
    }
    // Done even without a texture manager, so the name survives when no texture could be loaded.
    WideToNarrow(textureName, reinterpret_cast<char*>(m_values), kTextCapacity);
}

std::string_view ShaderParam::GetText() const {
    const char* text = reinterpret_cast<const char*>(m_values);
    // Numbers may fill the block without a zero byte, so the search is bounded.
    return std::string_view(text, strnlen(text, kValueBytes));
}

void ShaderParam::SetText(const char* text) {
    char* field = reinterpret_cast<char*>(m_values);
    // Null text is stored as an empty string.
    const size_t length = text ? strnlen(text, kTextCapacity - 1) : 0;
    std::copy_n(text ? text : "", length, field);
    field[length] = '\0';
}
