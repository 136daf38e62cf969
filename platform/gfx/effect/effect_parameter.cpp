/*
 * Holds the value of an effect parameter as a tree: arrays and structures keep children, while
 * leaves keep 32-bit slots, a text or a texture. Numbers pass through StoreNumber and LoadNumber
 * with double as the common form, which holds every int32_t and float exactly, so a value set as
 * one type can be read as another. The array calls gather the leaves and run through their slots
 * in order. The tree has to be built with AddChild before Initialise, which matches its values
 * against the leaves it finds.
 */
#include "platform/gfx/effect/effect_parameter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace gfx {

namespace {

// Drops the fraction, so 2.9 gives 2 and -2.9 gives -2. NaN and out-of-range values are dealt with
// first because casting them would be undefined; 3e9 becomes 2147483647.
int32_t ToInt(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(
        std::clamp<double>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Sampler types are not included, so SetTexture and GetTexture refuse a sampler parameter.
bool IsTextureType(ParameterType type) {
    return type == ParameterType::Texture || type == ParameterType::Texture1D || type == ParameterType::Texture2D ||
           type == ParameterType::Texture3D || type == ParameterType::TextureCube;
}

bool IsNumericType(ParameterType type) {
    return type == ParameterType::Bool || type == ParameterType::Int || type == ParameterType::Float;
}

// Returns the first match. The pointer leads into the vector and is good only until the vector
// changes or goes away.
const EffectParameter* FindParameterByName(const std::vector<EffectParameter>& parameters, std::string_view name) {
    for (const EffectParameter& parameter : parameters) {
        if (parameter.Desc().name == name) return &parameter;
    }
    return nullptr;
}

EffectParameter::EffectParameter(ParameterDesc desc) : m_desc(std::move(desc)) {
    // An array gets no slots here, as its numbers live in its elements. The product is widened to
    // size_t before multiplying, and a zero slot reads as false, 0 or 0.0 in the three numeric
    // types.
    if (IsNumeric() && m_desc.elements == 0) m_values.assign(size_t{m_desc.rows} * m_desc.columns, 0);
}

const EffectParameter* EffectParameter::GetAnnotation(size_t index) const {
    return index < m_annotations.size() ? &m_annotations[index] : nullptr;
}

const EffectParameter* EffectParameter::GetAnnotationByName(std::string_view name) const {
    return FindParameterByName(m_annotations, name);
}

// Elements and members share m_children, and the declared element count decides which of the two
// they are. For an array of structures, the element has to be fetched first and then asked for its
// member.
const EffectParameter* EffectParameter::GetElement(size_t index) const {
    return m_desc.elements > 0 && index < m_children.size() ? &m_children[index] : nullptr;
}

const EffectParameter* EffectParameter::GetMember(size_t index) const {
    return m_desc.elements == 0 && index < m_children.size() ? &m_children[index] : nullptr;
}

const EffectParameter* EffectParameter::GetMemberByName(std::string_view name) const {
    return m_desc.elements == 0 ? FindParameterByName(m_children, name) : nullptr;
}

// Also true for an array of numbers, so callers that need a single value test the element count
// themselves.
bool EffectParameter::IsNumeric() const {
    return IsNumericType(m_desc.type) && m_desc.parameterClass != ParameterClass::Struct &&
           m_desc.parameterClass != ParameterClass::Object;
}

bool EffectParameter::IsScalar() const {
    return IsNumeric() && m_desc.elements == 0 && m_desc.parameterClass == ParameterClass::Scalar;
}

bool EffectParameter::IsMatrix() const {
    return IsNumeric() && (m_desc.parameterClass == ParameterClass::MatrixRows ||
                                      m_desc.parameterClass == ParameterClass::MatrixColumns);
}

// Looks one level down, where the elements of a numeric array are. The pointers lead into this
// object and do not survive AddChild, which may move the children.
std::vector<EffectParameter*> EffectParameter::NumericLeaves() {
    std::vector<EffectParameter*> leaves;
    if (!IsNumeric()) return leaves;
    if (m_desc.elements == 0) {
        leaves.push_back(this);
    } else {
        for (EffectParameter& element : m_children) leaves.push_back(&element);
    }
    return leaves;
}

std::vector<const EffectParameter*> EffectParameter::NumericLeaves() const {
    std::vector<const EffectParameter*> leaves;
    // The other overload only collects pointers and writes nothing, so it can be shared; the
    // result is const again.
    for (EffectParameter* leaf : const_cast<EffectParameter*>(this)->NumericLeaves()) leaves.push_back(leaf);
    return leaves;
}

// Writes the value in the form of the declared type: 2.5 is stored as 1 for a boolean, 2 for an
// integer and the bits 0x40200000 for a float. The index must be below m_values.size().
void EffectParameter::StoreNumber(size_t index, double value) {
    switch (m_desc.type) {
    case ParameterType::Bool:
        m_values[index] = value != 0.0 ? 1 : 0;
        break;
    case ParameterType::Int:
        m_values[index] = static_cast<uint32_t>(ToInt(value));
        break;
    default:
        m_values[index] = std::bit_cast<uint32_t>(static_cast<float>(value));
        break;
    }
}

double EffectParameter::LoadNumber(size_t index) const {
    switch (m_desc.type) {
    case ParameterType::Bool:
        return m_values[index] != 0 ? 1.0 : 0.0;
    case ParameterType::Int:
        // The cast back to signed restores negative numbers: 0xFFFFFFFF reads as -1, not
        // 4294967295.
        return static_cast<int32_t>(m_values[index]);
    default:
        return std::bit_cast<float>(m_values[index]);
    }
}

os::Result EffectParameter::SetBool(bool value) { return SetFloat(value ? 1.0f : 0.0f); }

os::Result EffectParameter::SetInt(int32_t value) {
    if (!IsScalar()) return os::D3DERR_INVALIDCALL;
    // Goes straight to double and not through SetFloat, since a float cannot hold every integer:
    // 16777217 would become 16777216.
    StoreNumber(0, value);
    return os::S_OK;
}

os::Result EffectParameter::SetFloat(float value) {
    if (!IsScalar()) return os::D3DERR_INVALIDCALL;
    StoreNumber(0, value);
    return os::S_OK;
}

os::Result EffectParameter::SetVector(const Vec4& value) {
    const bool accepted = IsNumeric() && m_desc.elements == 0 &&
                          (m_desc.parameterClass == ParameterClass::Scalar ||
                           m_desc.parameterClass == ParameterClass::Vector);
    if (!accepted) return os::D3DERR_INVALIDCALL;
    const float components[4] = {value.x, value.y, value.z, value.w};
    // Stores as many components as there are slots: a scalar takes x alone, a three-component
    // vector takes x, y and z.
    for (size_t i = 0; i < std::min<size_t>(m_values.size(), 4); ++i) StoreNumber(i, components[i]);
    return os::S_OK;
}

// Slots run row by row for both matrix classes, with no transposing. With 4 rows and 3 columns,
// m[2][1] goes to slot 2 * 3 + 1 = 7, and the fourth column of the input is dropped.
os::Result EffectParameter::SetMatrix(const Matrix& value) {
    if (!IsMatrix() || m_desc.elements != 0) return os::D3DERR_INVALIDCALL;
    for (uint32_t row = 0; row < std::min<uint32_t>(m_desc.rows, 4); ++row) {
        for (uint32_t column = 0; column < std::min<uint32_t>(m_desc.columns, 4); ++column) {
            StoreNumber(size_t{row} * m_desc.columns + column, value.m[row][column]);
        }
    }
    return os::S_OK;
}

os::Result EffectParameter::SetMatrixArray(std::span<const Matrix> values) {
    // A single matrix has an element count of 0, so only an empty span passes for it. The loop
    // relies on one child having been added for each declared element; elements past the span keep
    // their values.
    if (!IsMatrix() || values.size() > m_desc.elements) return os::D3DERR_INVALIDCALL;
    for (size_t i = 0; i < values.size(); ++i) m_children[i].SetMatrix(values[i]);
    return os::S_OK;
}

// A short input is no error and leaves the remaining slots as they were. For an array of three
// two-component vectors, five values fill the first two elements and the first slot of the third.
os::Result EffectParameter::StoreNumbers(std::span<const double> values) {
    std::vector<EffectParameter*> leaves = NumericLeaves();
    if (leaves.empty()) return os::D3DERR_INVALIDCALL;
    size_t next = 0;
    for (EffectParameter* leaf : leaves) {
        for (size_t i = 0; i < leaf->m_values.size() && next < values.size(); ++i) leaf->StoreNumber(i, values[next++]);
    }
    return os::S_OK;
}

// Appends until the vector holds count values in all, so callers pass an empty one. A refused call
// appends nothing.
os::Result EffectParameter::LoadNumbers(std::vector<double>& values, size_t count) const {
    std::vector<const EffectParameter*> leaves = NumericLeaves();
    if (leaves.empty()) return os::D3DERR_INVALIDCALL;
    for (const EffectParameter* leaf : leaves) {
        for (size_t i = 0; i < leaf->m_values.size() && values.size() < count; ++i) {
            values.push_back(leaf->LoadNumber(i));
        }
    }
    return os::S_OK;
}

os::Result EffectParameter::SetBoolArray(std::span<const bool> values) {
    // The temporary vector lives until the call returns, so the span made from it stays valid
    // throughout.
    return StoreNumbers(std::vector<double>(values.begin(), values.end()));
}

os::Result EffectParameter::SetIntArray(std::span<const int32_t> values) {
    return StoreNumbers(std::vector<double>(values.begin(), values.end()));
}

os::Result EffectParameter::SetFloatArray(std::span<const float> values) {
    return StoreNumbers(std::vector<double>(values.begin(), values.end()));
}

os::Result EffectParameter::SetString(std::string_view value) {
    if (m_desc.type != ParameterType::String || m_desc.elements != 0) return os::D3DERR_INVALIDCALL;
    m_text = value;
    return os::S_OK;
}

os::Result EffectParameter::SetTexture(EffectTexture texture) {
    if (!IsTextureType(m_desc.type) || m_desc.elements != 0) return os::D3DERR_INVALIDCALL;
    m_texture = texture;
    return os::S_OK;
}

os::Result EffectParameter::GetBool(bool& value) const {
    if (!IsScalar()) return os::D3DERR_INVALIDCALL;
    value = LoadNumber(0) != 0.0;
    return os::S_OK;
}

os::Result EffectParameter::GetInt(int32_t& value) const {
    if (!IsScalar()) return os::D3DERR_INVALIDCALL;
    // A float parameter is cut towards zero and limited to the integer range on the way out.
    value = ToInt(LoadNumber(0));
    return os::S_OK;
}

os::Result EffectParameter::GetFloat(float& value) const {
    if (!IsScalar()) return os::D3DERR_INVALIDCALL;
    value = static_cast<float>(LoadNumber(0));
    return os::S_OK;
}

os::Result EffectParameter::GetVector(Vec4& value) const {
    const bool accepted = IsNumeric() && m_desc.elements == 0 &&
                          (m_desc.parameterClass == ParameterClass::Scalar ||
                           m_desc.parameterClass == ParameterClass::Vector);
    if (!accepted) return os::D3DERR_INVALIDCALL;
    // Zeroed first, so components without a slot come out as 0: a two-component vector gives z and
    // w of 0.
    float components[4] = {};
    for (size_t i = 0; i < std::min<size_t>(m_values.size(), 4); ++i) components[i] = static_cast<float>(LoadNumber(i));
    value = Vec4{components[0], components[1], components[2], components[3]};
    return os::S_OK;
}

os::Result EffectParameter::GetMatrix(Matrix& value) const {
    if (!IsMatrix() || m_desc.elements != 0) return os::D3DERR_INVALIDCALL;
    value = Matrix{};
    for (uint32_t row = 0; row < std::min<uint32_t>(m_desc.rows, 4); ++row) {
        for (uint32_t column = 0; column < std::min<uint32_t>(m_desc.columns, 4); ++column) {
            // The same slot formula as in SetMatrix; the two must change together or matrices
            // would read back scrambled.
            value.m[row][column] = static_cast<float>(LoadNumber(size_t{row} * m_desc.columns + column));
        }
    }
    return os::S_OK;
}

os::Result EffectParameter::GetBoolArray(std::span<bool> values) const {
    std::vector<double> numbers;
    const os::Result result = LoadNumbers(numbers, values.size());
    // Cannot run past the span, as LoadNumbers stops at its size. After a refusal the list is
    // empty and the span is untouched.
    for (size_t i = 0; i < numbers.size(); ++i) values[i] = numbers[i] != 0.0;
    return result;
}

os::Result EffectParameter::GetIntArray(std::span<int32_t> values) const {
    std::vector<double> numbers;
    const os::Result result = LoadNumbers(numbers, values.size());
    for (size_t i = 0; i < numbers.size(); ++i) values[i] = ToInt(numbers[i]);
    return result;
}

os::Result EffectParameter::GetFloatArray(std::span<float> values) const {
    std::vector<double> numbers;
    const os::Result result = LoadNumbers(numbers, values.size());
    for (size_t i = 0; i < numbers.size(); ++i) values[i] = static_cast<float>(numbers[i]);
    return result;
}

os::Result EffectParameter::GetString(std::string& value) const {
    if (m_desc.type != ParameterType::String || m_desc.elements != 0) return os::D3DERR_INVALIDCALL;
    value = m_text;
    return os::S_OK;
}

os::Result EffectParameter::GetTexture(EffectTexture& texture) const {
    if (!IsTextureType(m_desc.type) || m_desc.elements != 0) return os::D3DERR_INVALIDCALL;
    texture = m_texture;
    return os::S_OK;
}

// Keeps the count in the description equal to the list, which holds as long as annotations are
// added only here.
void EffectParameter::AddAnnotation(EffectParameter annotation) {
    m_annotations.push_back(std::move(annotation));
    m_desc.annotations = static_cast<uint32_t>(m_annotations.size());
}

void EffectParameter::AddChild(EffectParameter child) {
    m_children.push_back(std::move(child));
    // For an array the declared element count stays as it is, so the caller has to add that many
    // children.
    if (m_desc.elements == 0) m_desc.structMembers = static_cast<uint32_t>(m_children.size());
}

// Walks depth first, which gives the leaves in declaration order. Strings have no slots and are
// recognised by type; other leaves without slots, such as textures, are passed over and take no
// initial value.
void EffectParameter::CollectInitialised(std::vector<EffectParameter*>& leaves) {
    if (!m_children.empty()) {
        for (EffectParameter& child : m_children) child.CollectInitialised(leaves);
    } else if (!m_values.empty() || (m_desc.type == ParameterType::String && m_desc.elements == 0)) {
        leaves.push_back(this);
    }
}

bool EffectParameter::Initialise(std::span<const InitialValue> values) {
    // One number fills every slot of a plain scalar, vector or matrix, so a four-component vector
    // initialised with 1 becomes 1, 1, 1, 1. Arrays and structures need their full list.
    if (values.size() == 1 && !values[0].isText && m_children.empty() && !m_values.empty()) {
        for (size_t i = 0; i < m_values.size(); ++i) StoreNumber(i, values[0].number);
        return true;
    }
    std::vector<EffectParameter*> leaves;
    CollectInitialised(leaves);
    size_t needed = 0;
    // A string takes one value and a numeric leaf one per slot. A structure with a three-component
    // vector, a string and an array of two scalars needs 3 + 1 + 2 = 6.
    for (const EffectParameter* leaf : leaves) needed += leaf->m_values.empty() ? 1 : leaf->m_values.size();
    // An exact count is required before anything is stored, and it also keeps the index next in
    // range in the loop below.
    if (needed != values.size()) return false;
    size_t next = 0;
    for (EffectParameter* leaf : leaves) {
        if (leaf->m_values.empty()) {
            if (!values[next].isText) return false;
            leaf->m_text = values[next++].text;
            continue;
        }
        for (size_t i = 0; i < leaf->m_values.size(); ++i) {
            // Text where a number belongs, or the reverse, shows up only while storing, so leaves
            // before the mismatch have already taken their new values when false is returned.
            if (values[next].isText) return false;
            leaf->StoreNumber(i, values[next++].number);
        }
    }
    return true;
}

}  // namespace gfx
