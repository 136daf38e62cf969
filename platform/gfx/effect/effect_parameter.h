#pragma once
// One parameter of an effect (or one annotation, which is described the same way): its
// description, its value, and its elements (an array) or members (a structure).
//
// Setters and getters accept what the matching effect calls accept: a scalar takes single
// values, a vector (or scalar) takes a 4-vector, a matrix takes a matrix, the array forms
// take any numeric parameter and fill its values in order across elements. Numbers are
// converted between the boolean, integer and float types as they are set or read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/math_vector.h"
#include "platform/os/result_code.h"

namespace gfx {

class CubeTexture;
class Texture;

// A 2D or a cube texture as a texture parameter holds it: not owned, so whoever sets it
// keeps it alive while it is set.
struct EffectTexture {
    EffectTexture() = default;
    EffectTexture(std::nullptr_t) {}
    EffectTexture(Texture* texture) : texture(texture) {}
    EffectTexture(CubeTexture* cube) : cube(cube) {}
    bool IsNull() const { return !texture && !cube; }

    Texture* texture = nullptr;
    CubeTexture* cube = nullptr;
};

enum class ParameterClass { Scalar, Vector, MatrixRows, MatrixColumns, Object, Struct };

enum class ParameterType {
    Void,
    Bool,
    Int,
    Float,
    String,
    Texture,
    Texture1D,
    Texture2D,
    Texture3D,
    TextureCube,
    Sampler,
    Sampler1D,
    Sampler2D,
    Sampler3D,
    SamplerCube,
    PixelShader,
    VertexShader,
};

bool IsTextureType(ParameterType type);
bool IsNumericType(ParameterType type);

struct ParameterDesc {
    std::string name;
    std::string semantic;  // empty when the declaration has none
    ParameterClass parameterClass = ParameterClass::Scalar;
    ParameterType type = ParameterType::Void;
    uint32_t rows = 0;
    uint32_t columns = 0;
    uint32_t elements = 0;  // 0 for a parameter that is not an array
    uint32_t annotations = 0;
    uint32_t structMembers = 0;
};

// One number or text of a declaration's initial value.
struct InitialValue {
    double number = 0.0;
    std::string text;
    bool isText = false;
};

class EffectParameter {
public:
    EffectParameter() = default;
    explicit EffectParameter(ParameterDesc desc);

    const ParameterDesc& Desc() const { return m_desc; }

    size_t GetAnnotationCount() const { return m_annotations.size(); }
    const EffectParameter* GetAnnotation(size_t index) const;
    // Compared case-sensitively, as parameter names are.
    const EffectParameter* GetAnnotationByName(std::string_view name) const;

    // Elements of an array, members of a structure; null out of range.
    const EffectParameter* GetElement(size_t index) const;
    const EffectParameter* GetMember(size_t index) const;
    const EffectParameter* GetMemberByName(std::string_view name) const;

    // D3DERR_INVALIDCALL when the parameter is not of a kind the call accepts.
    os::Result SetBool(bool value);
    os::Result SetInt(int32_t value);
    os::Result SetFloat(float value);
    os::Result SetVector(const Vec4& value);
    os::Result SetMatrix(const Matrix& value);
    // At most as many matrices as the array has elements (none for a single matrix).
    os::Result SetMatrixArray(std::span<const Matrix> values);
    // Values past the parameter's size are ignored.
    os::Result SetBoolArray(std::span<const bool> values);
    os::Result SetIntArray(std::span<const int32_t> values);
    os::Result SetFloatArray(std::span<const float> values);
    os::Result SetString(std::string_view value);
    os::Result SetTexture(EffectTexture texture);

    os::Result GetBool(bool& value) const;
    os::Result GetInt(int32_t& value) const;
    os::Result GetFloat(float& value) const;
    // Components past the parameter's columns read 0.
    os::Result GetVector(Vec4& value) const;
    // Entries past the parameter's rows and columns read 0.
    os::Result GetMatrix(Matrix& value) const;
    // Fills at most values.size() entries; the rest of the span is left alone.
    os::Result GetBoolArray(std::span<bool> values) const;
    os::Result GetIntArray(std::span<int32_t> values) const;
    os::Result GetFloatArray(std::span<float> values) const;
    os::Result GetString(std::string& value) const;
    os::Result GetTexture(EffectTexture& texture) const;

    // Building, for the effect reader.
    void AddAnnotation(EffectParameter annotation);
    void AddChild(EffectParameter child);
    // The initial value from a declaration: one value per number or text of the numeric
    // and string leaves in declaration order, or one number for every value of a parameter
    // that is neither an array nor a structure. False when the values do not fit.
    bool Initialise(std::span<const InitialValue> values);

private:
    bool IsScalar() const;
    bool IsMatrix() const;
    // Numbers, one value or an array of them (not a structure).
    bool IsNumeric() const;
    // This leaf, or the elements of a numeric array.
    std::vector<EffectParameter*> NumericLeaves();
    std::vector<const EffectParameter*> NumericLeaves() const;
    void CollectInitialised(std::vector<EffectParameter*>& leaves);

    void StoreNumber(size_t index, double value);
    double LoadNumber(size_t index) const;
    // Every numeric value in order, across the elements of an array.
    os::Result StoreNumbers(std::span<const double> values);
    os::Result LoadNumbers(std::vector<double>& values, size_t count) const;

    ParameterDesc m_desc;
    std::vector<EffectParameter> m_annotations;
    std::vector<EffectParameter> m_children;
    // Numeric leaves: rows x columns values, row by row, each in the type's own form.
    std::vector<uint32_t> m_values;
    std::string m_text;
    EffectTexture m_texture;
};

const EffectParameter* FindParameterByName(const std::vector<EffectParameter>& parameters, std::string_view name);

}  // namespace gfx
