/*
 * Turns an effect's parameter values into the raw bytes of a stage's uniform block.
 * FillUniformBlock starts from zeros and looks up each block value's parameter by name. Fill then
 * gets that parameter's numbers as flat 32-bit words from Numbers and passes each to Write at the
 * offset the block's layout gives it.
 */
#include "platform/gfx/gl/gl_uniform_block.h"

#include <cstring>

#include "platform/gfx/effect/effect.h"

namespace gfx {

namespace {

// The parameter's numbers row by row, as floats or as 32-bit integers (booleans 0 and 1).
std::vector<uint32_t> Numbers(const EffectParameter& parameter, GlValueKind kind) {
    const ParameterDesc& desc = parameter.Desc();
    const size_t count = static_cast<size_t>(desc.rows) * desc.columns;
    std::vector<uint32_t> words(count, 0);
    if (kind == GlValueKind::Float) {
        std::vector<float> values(count, 0.0f);
        parameter.GetFloatArray(values);
        std::memcpy(words.data(), values.data(), count * sizeof(float));
    } else {
        std::vector<int32_t> values(count, 0);
        parameter.GetIntArray(values);
        for (size_t i = 0; i < count; ++i) words[i] = kind == GlValueKind::Bool ? (values[i] != 0 ? 1u : 0u) : static_cast<uint32_t>(values[i]);
    }
    return words;
}

void Write(std::vector<uint8_t>& bytes, size_t offset, uint32_t word) {
    // A word that would run past the block's end is dropped whole.
    if (offset + sizeof(word) <= bytes.size()) std::memcpy(bytes.data() + offset, &word, sizeof(word));
}

void Fill(std::vector<uint8_t>& bytes, const GlBlockValue& value, const EffectParameter& parameter) {
    const std::vector<uint32_t> words = Numbers(parameter, value.kind);
    const uint32_t hlslColumns = parameter.Desc().columns;
    for (uint32_t column = 0; column < value.columns; ++column) {
        for (uint32_t row = 0; row < value.rows; ++row) {
            // Words lie row by row in HLSL order. For a float4x3 (4 columns, 3 rows here), element
            // [2][1] is word 2 * 3 + 1 = 7; with a stride of 16 it lands 36 bytes into the value,
            // or 24 when rowMajor.
            const size_t index = value.columns > 1 ? static_cast<size_t>(column) * hlslColumns + row : row;
            // A parameter smaller than the block's value leaves the rest zero; without the row
            // test, a narrow matrix would read on into its next row.
            if (index >= words.size() || (value.columns > 1 && row >= hlslColumns)) continue;
            const uint32_t at = value.columns == 1  ? value.offset + 4 * row
                                : value.rowMajor   ? value.offset + row * value.matrixStride + 4 * column
                                                   : value.offset + column * value.matrixStride + 4 * row;
            Write(bytes, at, words[index]);
        }
    }
}

}  // namespace

std::vector<uint8_t> FillUniformBlock(const GlUniformBlock& block, const Effect& effect) {
    std::vector<uint8_t> bytes(block.size, 0);
    for (const GlBlockValue& value : block.values) {
        if (const EffectParameter* parameter = effect.GetParameterByName(value.parameter)) Fill(bytes, value, *parameter);
    }
    return bytes;
}

}  // namespace gfx
