/*
 * Reads the text of an effect file into an EffectContents by recursive descent over a token list,
 * with one index that only moves forward. ReadEffectText tokenises and runs a Reader once, which
 * picks a struct, a technique or a declaration at top level and fills the contents as it goes. A
 * type is read into a TypeShape, measured against a size limit and only then expanded into a
 * parameter tree. Framework syntax is noted as text ranges on the way, and the shader code is made
 * from the original text last, when the ranges are complete. Syntax errors leave as exceptions.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>

#include "platform/gfx/effect/effect_contents.h"
#include "platform/gfx/effect/effect_lexer.h"

namespace gfx {

namespace {

// Larger arrays than any shader model's constant registers can hold.
constexpr double kMaxArrayElements = 4096;
// A parameter's tree, counted as its nodes and their values, may be as large as one array
// of the largest size of 4x4 matrices; nested arrays of structures could otherwise ask for
// billions of nodes in a few bytes.
constexpr uint64_t kMaxParameterCells = 1 + 4096 * (1 + 16);

// Declared ahead because TypeShape points at a StructDef, while a StructDef holds members that
// each contain a TypeShape.
struct StructDef;

// A type as read, before any name or array size. When structure is set it decides alone:
// MakeParameter then ignores parameterClass and type, which may hold defaults. Rows and columns
// stay 0 for structures and for objects such as textures.
struct TypeShape {
    ParameterClass parameterClass = ParameterClass::Scalar;
    ParameterType type = ParameterType::Void;
    uint32_t rows = 0;
    uint32_t columns = 0;
    // Borrowed from the Reader's m_structDefs, so a TypeShape must not outlive the Reader that
    // made it.
    const StructDef* structure = nullptr;
    bool isVoid = false;
};

struct Member {
    TypeShape type;
    std::string name;
    std::string semantic;
    // 0 when the member is not an array; an array of one element has 1, which gives a different
    // tree.
    uint32_t elements = 0;
};

// The members are kept as types rather than as ready parameters, because each variable or array
// element of the structure needs its own fresh subtree.
struct StructDef {
    std::vector<Member> members;
    uint64_t cells = 0;  // of one instance's members, at most kMaxParameterCells + 1
};

// Dividing the cap by a before multiplying detects a product above the cap without computing it,
// so the multiplication cannot wrap. The cap is one more than the limit, which keeps "too large"
// distinguishable from "exactly full".
uint64_t CappedProduct(uint64_t a, uint64_t b) {
    return a != 0 && b > (kMaxParameterCells + 1) / a ? kMaxParameterCells + 1 : std::min(a * b, kMaxParameterCells + 1);
}

// Callers pass operands that are already at or below the cap, so the plain addition cannot wrap
// before min is taken.
uint64_t CappedSum(uint64_t a, uint64_t b) { return std::min(a + b, kMaxParameterCells + 1); }

// The nodes and values MakeParameter makes for the type.
uint64_t ParameterCells(const TypeShape& type, uint32_t elements) {
    // One node plus its values. An object has 0 rows and columns but still counts one value,
    // giving 2. A structure of a float3 and a float has cells (1 + 3) + (1 + 1) = 6, so one
    // instance is 7.
    const uint64_t one = type.structure ? CappedSum(1, type.structure->cells)
                                        : 1 + std::max<uint64_t>(1, uint64_t{type.rows} * type.columns);
    // An array adds a node of its own above its elements: three of those 7-cell structures make 1
    // + 3 * 7 = 22. A float4x4[4096] makes 1 + 4096 * 17 = 69633, exactly the limit.
    return elements == 0 ? one : CappedSum(1, CappedProduct(elements, one));
}

// The parameter of the lambda is unsigned char because std::tolower is undefined for negative
// values, which a plain char above 127 can give.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Several spellings fold into one stored type, so uint and dword become Int and half and double
// become Float. The type is left untouched when the name is not a scalar.
bool ScalarBase(std::string_view name, ParameterType& type) {
    if (name == "bool") {
        type = ParameterType::Bool;
    } else if (name == "int" || name == "uint" || name == "dword") {
        type = ParameterType::Int;
    } else if (name == "float" || name == "half" || name == "double") {
        type = ParameterType::Float;
    } else {
        return false;
    }
    return true;
}

bool IsDimension(char c) { return c >= '1' && c <= '4'; }

// "float", "float3", "float4x4" and the like.
bool NumericTypeName(std::string_view text, TypeShape& shape) {
    // The suffix is found from the end by stripping the digits 1 to 4 and 'x': "float4x4" splits
    // into "float" and "4x4". "float5" loses nothing and then fails as a scalar name, while
    // "float44" splits but matches none of the suffix forms below.
    size_t baseLength = text.size();
    while (baseLength > 0 && (IsDimension(text[baseLength - 1]) || text[baseLength - 1] == 'x')) --baseLength;
    // This may set shape.type even when the suffix is rejected further down, so a caller that goes
    // on after false must set what it needs itself, as TryType does.
    if (!ScalarBase(text.substr(0, baseLength), shape.type)) return false;
    const std::string_view suffix = text.substr(baseLength);
    if (suffix.empty()) {
        shape.parameterClass = ParameterClass::Scalar;
        shape.rows = shape.columns = 1;
    } else if (suffix.size() == 1 && IsDimension(suffix[0])) {
        // A vector is a single row, so float3 has rows 1 and columns 3; float1 is a vector too,
        // not a scalar.
        shape.parameterClass = ParameterClass::Vector;
        shape.rows = 1;
        shape.columns = static_cast<uint32_t>(suffix[0] - '0');
    } else if (suffix.size() == 3 && IsDimension(suffix[0]) && suffix[1] == 'x' && IsDimension(suffix[2])) {
        // Column order is the default; StructDeclaration and Declaration change it to MatrixRows
        // when row_major was given.
        shape.parameterClass = ParameterClass::MatrixColumns;
        shape.rows = static_cast<uint32_t>(suffix[0] - '0');
        shape.columns = static_cast<uint32_t>(suffix[2] - '0');
    } else {
        return false;
    }
    return true;
}

// The string type is spelt in lower case only; the object keywords in any case.
std::optional<ParameterType> ObjectType(std::string_view text) {
    static const std::map<std::string, ParameterType, std::less<>> kObjects = {
        {"texture", ParameterType::Texture},
        {"texture1d", ParameterType::Texture1D},
        {"texture2d", ParameterType::Texture2D},
        {"texture3d", ParameterType::Texture3D},
        {"texturecube", ParameterType::TextureCube},
        {"sampler", ParameterType::Sampler},
        {"sampler1d", ParameterType::Sampler1D},
        {"sampler2d", ParameterType::Sampler2D},
        {"sampler3d", ParameterType::Sampler3D},
        {"samplercube", ParameterType::SamplerCube},
        {"pixelshader", ParameterType::PixelShader},
        {"vertexshader", ParameterType::VertexShader},
    };
    // Tested before the lowered lookup, so "String" is not taken for the string type and can still
    // name a structure.
    if (text == "string") return ParameterType::String;
    const auto found = kObjects.find(Lower(text));
    if (found == kObjects.end()) return std::nullopt;
    return found->second;
}

// Builds the tree depth first. For an array, the node gets one child per element, each made by the
// same function with elements 0, so the second call goes on to the structure's members or stops at
// a leaf. The size must have been checked with ParameterCells before, since nothing here limits
// the number of nodes.
EffectParameter MakeParameter(const TypeShape& type, const std::string& name, const std::string& semantic,
                              uint32_t elements) {
    ParameterDesc desc;
    desc.name = name;
    desc.semantic = semantic;
    desc.parameterClass = type.structure ? ParameterClass::Struct : type.parameterClass;
    desc.type = type.structure ? ParameterType::Void : type.type;
    desc.rows = type.rows;
    desc.columns = type.columns;
    desc.elements = elements;
    EffectParameter parameter(desc);
    if (elements > 0) {
        // Elements repeat the array's name and carry no semantic; the semantic stays on the array
        // node alone.
        for (uint32_t i = 0; i < elements; ++i) parameter.AddChild(MakeParameter(type, name, "", 0));
    } else if (type.structure) {
        for (const Member& member : type.structure->members) {
            parameter.AddChild(MakeParameter(member.type, member.name, member.semantic, member.elements));
        }
    }
    return parameter;
}

bool IsSamplerType(ParameterType type) {
    return type == ParameterType::Sampler || type == ParameterType::Sampler1D || type == ParameterType::Sampler2D ||
           type == ParameterType::Sampler3D || type == ParameterType::SamplerCube;
}

// Textures, strings and shader objects are the effect framework's; the shader code has none.
bool IsFrameworkOnly(const TypeShape& type) {
    return type.parameterClass == ParameterClass::Object && !IsSamplerType(type.type);
}

// One pass over the tokens of one text. Each reading method starts at the current token and leaves
// the index just after what it took, unless its comment says otherwise. The last token has to be
// the End token: Peek clamps to it and Advance stops on it, so loops look for End instead of
// checking bounds.
class Reader {
public:
    Reader(std::vector<EffectToken> tokens, std::string_view text) : m_tokens(std::move(tokens)), m_text(text) {}

    EffectContents Run() {
        while (Peek().kind != EffectTokenKind::End) TopLevel();
        m_contents.shaderCode = ShaderCode();
        // The contents are a member, so without the move they would be copied. It also leaves the
        // Reader spent: Run is for one call.
        return std::move(m_contents);
    }

private:
    const EffectToken& Peek(size_t ahead = 0) const {
        // Looking past the end gives the last token again, so a test such as PeekSymbol("(", 3)
        // near the end of the text needs no length check. The token list is not changed after
        // construction, so the reference stays valid across Advance.
        return m_tokens[std::min(m_at + ahead, m_tokens.size() - 1)];
    }
    const EffectToken& Previous() const { return m_tokens[m_at > 0 ? m_at - 1 : 0]; }
    // The text of the tokens from first to the one before end.
    std::string TextBetween(size_t first, size_t end) const {
        if (first >= end) return {};
        // Cut from the original text rather than joined from tokens, so the spacing between the
        // tokens is kept as written.
        return std::string(m_text.substr(m_tokens[first].begin, m_tokens[end - 1].end - m_tokens[first].begin));
    }
    std::string TextSince(size_t first) const { return TextBetween(first, m_at); }
    // Framework syntax from the token at first to the one before the current token.
    void BlankSince(size_t first) {
        // Stores text offsets, not token indexes, up to the end of the last token taken. The call
        // therefore has to come after the closing symbol or ';' has been read, or that symbol
        // would stay in the shader code.
        if (first < m_at) m_blanks.emplace_back(m_tokens[first].begin, Previous().end);
    }
    std::string ShaderCode() const {
        std::string code(m_text);
        for (const auto& [begin, end] : m_blanks) {
            for (size_t i = begin; i < end && i < code.size(); ++i) {
                // Only newlines survive and the length does not change, so a position in the
                // shader code is the same position in the effect file. Ranges may overlap, as a
                // texture's annotations do with its whole declaration, because blanking twice
                // changes nothing.
                if (code[i] != '\n') code[i] = ' ';
            }
        }
        return code;
    }
    void Advance() {
        if (m_at + 1 < m_tokens.size()) ++m_at;
    }
    bool PeekSymbol(std::string_view symbol, size_t ahead = 0) const {
        return Peek(ahead).kind == EffectTokenKind::Symbol && Peek(ahead).text == symbol;
    }
    bool AcceptSymbol(std::string_view symbol) {
        if (!PeekSymbol(symbol)) return false;
        Advance();
        return true;
    }
    void ExpectSymbol(std::string_view symbol) {
        if (!AcceptSymbol(symbol)) Unexpected();
    }
    bool PeekWord(std::string_view word) const {
        return Peek().kind == EffectTokenKind::Identifier && Peek().text == word;
    }
    bool PeekWordNoCase(std::string_view word) const {
        return Peek().kind == EffectTokenKind::Identifier && Lower(Peek().text) == word;
    }
    std::string ExpectIdentifier() {
        if (Peek().kind != EffectTokenKind::Identifier) Unexpected();
        std::string name = Peek().text;
        Advance();
        return name;
    }

    [[noreturn]] void Fail(const std::string& message) const {
        // The position is that of the current token, so a check has to fail before advancing past
        // the token it complains about.
        throw EffectSyntaxError(Peek().line, Peek().column, message);
    }
    [[noreturn]] void Unexpected() const {
        if (Peek().kind == EffectTokenKind::End) Fail("syntax error: unexpected end of file");
        Fail("syntax error: unexpected '" + Peek().text + "'");
    }

    // Anything that is neither a struct nor a technique is tried as a variable or function, and
    // Declaration reports what does not fit.
    void TopLevel() {
        if (AcceptSymbol(";")) return;
        if (PeekWord("struct")) {
            StructDeclaration();
        } else if (PeekWordNoCase("technique")) {
            Technique();
        } else {
            Declaration();
        }
    }

    // Storage and packing words in front of a type; false when the variable is static
    // (not a parameter of the effect).
    bool Modifiers(bool& rowMajor) {
        static const char* const kWords[] = {"static", "const",     "uniform",      "extern", "shared",
                                             "volatile", "row_major", "column_major", "inline", "precise"};
        bool kept = true;
        rowMajor = false;
        while (Peek().kind == EffectTokenKind::Identifier &&
               std::find(std::begin(kWords), std::end(kWords), Peek().text) != std::end(kWords)) {
            // A static variable is still read in full so that the index gets past it; the result
            // only tells Declaration not to list it as a parameter.
            if (Peek().text == "static") kept = false;
            if (Peek().text == "row_major") rowMajor = true;
            Advance();
        }
        return kept;
    }

    uint32_t Dimension() {
        // The token must be a single digit from 1 to 4 as written, so "4.0" and "04" are refused
        // even though their number is 4.
        if (Peek().kind != EffectTokenKind::Number || !IsDimension(Peek().text[0]) || Peek().text.size() != 1) {
            Unexpected();
        }
        const auto value = static_cast<uint32_t>(Peek().number);
        Advance();
        return value;
    }

    // vector<float, 3> and matrix<float, 4, 4>; without the brackets float4 and float4x4.
    TypeShape TemplateType(bool isMatrix) {
        // The word vector or matrix has already been taken by TryType. matrix<float, 3, 4> gives 3
        // rows and 4 columns, and a bare matrix keeps the 4 by 4 float set here.
        TypeShape shape;
        shape.type = ParameterType::Float;
        shape.parameterClass = isMatrix ? ParameterClass::MatrixColumns : ParameterClass::Vector;
        shape.rows = isMatrix ? 4 : 1;
        shape.columns = 4;
        if (!AcceptSymbol("<")) return shape;
        if (Peek().kind != EffectTokenKind::Identifier || !ScalarBase(Peek().text, shape.type)) Unexpected();
        Advance();
        ExpectSymbol(",");
        if (isMatrix) {
            shape.rows = Dimension();
            ExpectSymbol(",");
        }
        shape.columns = Dimension();
        ExpectSymbol(">");
        return shape;
    }

    // Takes the type's tokens on success and nothing when it gives nullopt, so callers can report
    // or try something else at the same token. A malformed vector<...> or matrix<...> throws
    // instead. Built-in names are tried before structures, so a structure named like one of them
    // is not reached.
    std::optional<TypeShape> TryType(bool allowVoid) {
        if (Peek().kind != EffectTokenKind::Identifier) return std::nullopt;
        const std::string text = Peek().text;
        TypeShape shape;
        if (allowVoid && text == "void") {
            shape.isVoid = true;
        } else if (text == "vector" || text == "matrix") {
            Advance();
            return TemplateType(text == "matrix");
        } else if (NumericTypeName(text, shape)) {
        } else if (const std::optional<ParameterType> object = ObjectType(text)) {
            shape.parameterClass = ParameterClass::Object;
            shape.type = *object;
        } else if (auto found = m_structs.find(text); found != m_structs.end()) {
            shape.structure = found->second;
        } else {
            return std::nullopt;
        }
        Advance();
        return shape;
    }

    TypeShape ExpectType(bool allowVoid) {
        std::optional<TypeShape> type = TryType(allowVoid);
        // TryType has taken nothing at this point, so the error names the word that is not a type.
        if (!type) Unexpected();
        return *type;
    }

    // Gives 0 without brackets, which stands for "not an array" throughout. The size has to be a
    // number as written: "[3]" gives 3, while "[]", "[0]", "[2.5]" and a named constant fail.
    uint32_t ArraySize() {
        if (!AcceptSymbol("[")) return 0;
        const EffectToken& size = Peek();
        if (size.kind != EffectTokenKind::Number || size.number < 1 || size.number != std::floor(size.number)) {
            Fail("array size must be a whole number above 0");
        }
        // Checked while still a double, so the conversion below is always in range for uint32_t.
        if (size.number > kMaxArrayElements) Fail("array too large");
        const auto elements = static_cast<uint32_t>(size.number);
        Advance();
        ExpectSymbol("]");
        return elements;
    }

    // ": SEMANTIC" and register bindings, which are passed over.
    std::string Semantic() {
        std::string semantic;
        while (AcceptSymbol(":")) {
            std::string word = ExpectIdentifier();
            if (word == "register" || word == "packoffset") {
                // SkipBalanced counts from an opening symbol at the current token; without this
                // test it would run on through the following declarations.
                if (!PeekSymbol("(")) Unexpected();
                SkipBalanced("(", ")");
            } else {
                // When several semantics follow each other, the last one stays.
                semantic = std::move(word);
            }
        }
        return semantic;
    }

    // The name is registered only after the closing brace, so a structure cannot contain itself:
    // its own name is not a type yet. This is what keeps the recursion in MakeParameter finite.
    void StructDeclaration() {
        Advance();
        std::string name;
        if (Peek().kind == EffectTokenKind::Identifier) name = ExpectIdentifier();
        ExpectSymbol("{");
        auto structure = std::make_unique<StructDef>();
        while (!AcceptSymbol("}")) {
            bool rowMajor = false;
            Modifiers(rowMajor);
            TypeShape type = ExpectType(false);
            if (rowMajor && type.parameterClass == ParameterClass::MatrixColumns) {
                type.parameterClass = ParameterClass::MatrixRows;
            }
            do {
                Member member;
                member.type = type;
                member.name = ExpectIdentifier();
                member.elements = ArraySize();
                member.semantic = Semantic();
                structure->cells = CappedSum(structure->cells, ParameterCells(member.type, member.elements));
                // The running sum is checked after each member, so a finished structure holds at
                // most kMaxParameterCells and later sums with it stay within the cap.
                if (structure->cells > kMaxParameterCells) Fail("structure too large");
                structure->members.push_back(std::move(member));
            } while (AcceptSymbol(","));
            ExpectSymbol(";");
        }
        TypeShape type;
        // The raw pointer is taken before the unique_ptr moves into m_structDefs. The move hands
        // over ownership without moving the StructDef itself, so the pointer stays good.
        type.structure = structure.get();
        if (!name.empty()) m_structs[name] = structure.get();
        m_structDefs.push_back(std::move(structure));
        if (AcceptSymbol(";")) return;
        // "struct S { ... } a, b;" declares parameters straight away, and an unnamed structure can
        // be used only this way.
        Declarators(type, ExpectIdentifier(), true);
    }

    void Declaration() {
        const size_t first = m_at;
        bool rowMajor = false;
        const bool kept = Modifiers(rowMajor);
        // Marks the type after the modifiers, so a function written "inline float4 F()" gets the
        // return type "float4". The earlier mark includes the modifiers, which have to be blanked
        // along with a texture or string declaration.
        const size_t typeAt = m_at;
        TypeShape type = ExpectType(true);
        if (rowMajor && type.parameterClass == ParameterClass::MatrixColumns) {
            type.parameterClass = ParameterClass::MatrixRows;
        }
        const std::string returnType = TextSince(typeAt);
        std::string name = ExpectIdentifier();
        // Variables and functions look alike up to the name; the parenthesis decides. Void was
        // allowed as a type for the sake of functions and is refused for variables just below.
        if (PeekSymbol("(")) {
            Function(returnType, name);
            return;
        }
        if (type.isVoid) Fail("'" + name + "': a variable cannot be void");
        Declarators(type, std::move(name), kept);
        // Runs after Declarators has taken the ';', so the whole statement goes, from the first
        // modifier to the semicolon.
        if (IsFrameworkOnly(type)) BlankSince(first);
    }

    // Reads "a, b[2] = {...};" with the first name already taken and the type shared by all. Only
    // kept variables enter m_parameterNames, so the name of a static variable does not clash with
    // a parameter's.
    void Declarators(const TypeShape& type, std::string name, bool kept) {
        for (;;) {
            const EffectToken at = Peek();
            EffectParameter parameter = Declarator(type, name);
            if (kept) {
                if (!m_parameterNames.insert(name).second) {
                    throw EffectSyntaxError(at.line, at.column, "redefinition of '" + name + "'");
                }
                m_contents.parameters.push_back(std::move(parameter));
            }
            if (!AcceptSymbol(",")) break;
            name = ExpectIdentifier();
        }
        ExpectSymbol(";");
    }

    // Reads what follows a name in fixed order: array size, semantic, annotations, initial value.
    // The separator after it is left for Declarators.
    EffectParameter Declarator(const TypeShape& type, const std::string& name) {
        const uint32_t elements = ArraySize();
        // Has to come before MakeParameter, which would otherwise build the oversized tree first.
        // An array of 4096 structures of 20 cells each is refused here, as 1 + 4096 * 21 is above
        // 69633.
        if (ParameterCells(type, elements) > kMaxParameterCells) Fail("'" + name + "' is too large");
        EffectParameter parameter = MakeParameter(type, name, Semantic(), elements);
        if (PeekSymbol("<")) {
            const size_t first = m_at;
            std::vector<EffectParameter> annotations;
            Annotations(annotations);
            for (EffectParameter& annotation : annotations) parameter.AddAnnotation(std::move(annotation));
            BlankSince(first);
        }
        // Remembers the '=' so that it is blanked together with the block: "sampler S =
        // sampler_state { ... };" leaves "sampler S", spaces and ";" for the shader compiler.
        const size_t equals = m_at;
        if (!AcceptSymbol("=")) return parameter;
        if (IsSamplerType(type.type) && PeekWordNoCase("sampler_state")) {
            Advance();
            m_contents.samplerStates[name] = StateBlock();
            BlankSince(equals);
        } else {
            Initializer(parameter);
        }
        return parameter;
    }

    void Annotations(std::vector<EffectParameter>& into) {
        ExpectSymbol("<");
        while (!AcceptSymbol(">")) {
            bool rowMajor = false;
            Modifiers(rowMajor);
            const TypeShape type = ExpectType(false);
            // Structures are tested first because their type field says nothing about them. An
            // array is refused too, since '=' must follow the name directly, and an annotation
            // without a value is an error.
            if (type.structure || (!IsNumericType(type.type) && type.type != ParameterType::String)) {
                Fail("an annotation holds numbers or a string");
            }
            const std::string name = ExpectIdentifier();
            EffectParameter annotation = MakeParameter(type, name, "", 0);
            ExpectSymbol("=");
            Initializer(annotation);
            ExpectSymbol(";");
            into.push_back(std::move(annotation));
        }
    }

    void Initializer(EffectParameter& parameter) {
        const ParameterDesc& desc = parameter.Desc();
        // Samplers, textures and shader objects take no numbers or text from here, so their
        // initial values are passed over. A string is an object as well but does have a value to
        // read.
        if (desc.parameterClass == ParameterClass::Object && desc.type != ParameterType::String) {
            SkipInitializer();
            return;
        }
        // Copied before reading, so a mismatch is reported at the start of the initializer and not
        // after it.
        const EffectToken at = Peek();
        std::vector<InitialValue> values;
        Values(values);
        if (!parameter.Initialise(values)) {
            throw EffectSyntaxError(at.line, at.column, "initializer does not match the type of '" + desc.name + "'");
        }
    }

    // Flattens an initializer into one list in reading order, whatever its nesting: "{ {1, 2},
    // float2(3, 4) }" gives 1, 2, 3, 4. Whether the count and kinds fit is left to Initialise. A
    // comma before the closing symbol is accepted, and empty braces add nothing.
    void Values(std::vector<InitialValue>& values) {
        if (AcceptSymbol("{")) {
            while (!AcceptSymbol("}")) {
                Values(values);
                if (!AcceptSymbol(",")) {
                    ExpectSymbol("}");
                    break;
                }
            }
            return;
        }
        double sign = 1.0;
        bool signed_ = false;
        // Signs may repeat, and two minus signs cancel out. A sign is valid only before a number,
        // so "-true" or a signed string fails below.
        while (PeekSymbol("-") || PeekSymbol("+")) {
            if (PeekSymbol("-")) sign = -sign;
            signed_ = true;
            Advance();
        }
        const EffectToken& token = Peek();
        InitialValue value;
        if (token.kind == EffectTokenKind::Number) {
            value.number = sign * token.number;
        } else if (signed_) {
            Unexpected();
        } else if (token.kind == EffectTokenKind::String) {
            value.text = token.text;
            value.isText = true;
        } else if (token.kind == EffectTokenKind::Identifier && (token.text == "true" || token.text == "false")) {
            // TryType is the last condition because it takes the type name when it succeeds; the
            // parenthesis has to be seen first or the name would be lost. The constructor's type
            // only has to exist: it is not compared with the parameter's.
            value.number = token.text == "true" ? 1.0 : 0.0;
        } else if (token.kind == EffectTokenKind::Identifier && PeekSymbol("(", 1) && TryType(false)) {
            ExpectSymbol("(");
            while (!AcceptSymbol(")")) {
                Values(values);
                if (!AcceptSymbol(",")) {
                    ExpectSymbol(")");
                    break;
                }
            }
            // The closing parenthesis is already taken, so this returns before the Advance that
            // the single values need.
            return;
        } else {
            Unexpected();
        }
        Advance();
        values.push_back(std::move(value));
    }

    // Sampler states, compiled shaders and the like: read up to the end of the declarator.
    void SkipInitializer() {
        int depth = 0;
        for (;;) {
            const EffectToken& token = Peek();
            if (token.kind == EffectTokenKind::End) Unexpected();
            if (token.kind == EffectTokenKind::Symbol) {
                const char c = token.text[0];
                // The separator stays in place for Declarators. Commas inside brackets do not
                // count: in "compile vs_2_0 F(1, 2), b" reading stops at the comma before b.
                if (depth == 0 && (c == ';' || c == ',')) return;
                if (c == '(' || c == '{' || c == '[') ++depth;
                if (c == ')' || c == '}' || c == ']') {
                    if (depth == 0) Unexpected();
                    --depth;
                }
            }
            Advance();
        }
    }

    // From the opening symbol at the current token to just after its matching close.
    void SkipBalanced(std::string_view open, std::string_view close) {
        int depth = 0;
        for (;;) {
            if (Peek().kind == EffectTokenKind::End) Unexpected();
            if (PeekSymbol(open)) ++depth;
            // Only the given pair is counted. For "{ a { b } c }" depth goes 1, 2, 1, 0 and the
            // method stops after the last brace.
            if (PeekSymbol(close) && --depth == 0) {
                Advance();
                return;
            }
            Advance();
        }
    }

    // The tokens up to a comma or the closing symbol at depth 0, which is not taken.
    std::vector<size_t> ListItemEnds(std::string_view close) {
        // Gives token indexes, one for each item, the last being that of the closing symbol. For
        // "1, float2(2, 3))" counted from its first token the result is 1 and 8: the comma at 5
        // lies at depth 1. Callers start the next item at end + 1.
        std::vector<size_t> ends;
        int depth = 0;
        for (;;) {
            if (Peek().kind == EffectTokenKind::End) Unexpected();
            // Tested before the depth is lowered, so the closing symbol of the list itself is
            // still seen at depth 0.
            if (depth == 0 && (PeekSymbol(",") || PeekSymbol(close))) {
                ends.push_back(m_at);
                if (PeekSymbol(close)) return ends;
            }
            if (PeekSymbol("(") || PeekSymbol("[") || PeekSymbol("{")) ++depth;
            if (PeekSymbol(")") || PeekSymbol("]") || PeekSymbol("}")) --depth;
            Advance();
        }
    }

    EffectFunctionParameter FunctionParameter(size_t first, size_t end) const {
        EffectFunctionParameter parameter;
        parameter.text = TextBetween(first, end);
        for (size_t i = first; i < end; ++i) {
            const EffectToken& token = m_tokens[i];
            // The name is the last identifier before a semantic or default value, so "uniform
            // float4 tint : COLOR" gives "tint". Without this stop the semantic would overwrite
            // it.
            if (token.kind == EffectTokenKind::Symbol && (token.text == ":" || token.text == "=")) break;
            if (token.kind == EffectTokenKind::Identifier) {
                if (token.text == "uniform") parameter.isUniform = true;
                parameter.name = token.text;
            }
        }
        return parameter;
    }

    void Function(const std::string& returnType, const std::string& name) {
        EffectFunction function;
        function.returnType = returnType;
        ExpectSymbol("(");
        if (!PeekSymbol(")")) {
            size_t first = m_at;
            for (size_t end : ListItemEnds(")")) {
                // An item without tokens is dropped here, while ShaderValue keeps empty arguments
                // as empty strings so that those after them hold their place.
                if (end > first) function.parameters.push_back(FunctionParameter(first, end));
                first = end + 1;
            }
        }
        ExpectSymbol(")");
        // "F(void)" reads as one parameter with the text "void" and means the same as "F()".
        if (function.parameters.size() == 1 && function.parameters[0].text == "void") function.parameters.clear();
        function.returnSemantic = Semantic();
        // try_emplace keeps the first entry for a name, so a definition after its prototype, or a
        // later overload, does not replace what was recorded.
        m_contents.functions.try_emplace(name, std::move(function));
        if (AcceptSymbol(";")) return;
        if (!PeekSymbol("{")) Unexpected();
        SkipBalanced("{", "}");
    }

    // The value of a state up to its ';' (taken) or a closing '}' (not taken).
    EffectStateAssignment StateValue(std::string name) {
        EffectStateAssignment state;
        state.name = std::move(name);
        const size_t first = m_at;
        int depth = 0;
        // A ';' or '}' inside parentheses or braces belongs to the value. The closing brace of the
        // surrounding block is left for StateBlock, so the last state may lack its semicolon.
        while (depth > 0 || !(PeekSymbol(";") || PeekSymbol("}"))) {
            if (Peek().kind == EffectTokenKind::End) Unexpected();
            if (PeekSymbol("(") || PeekSymbol("{")) ++depth;
            if (PeekSymbol(")") || PeekSymbol("}")) --depth;
            Advance();
        }
        const size_t end = m_at;
        AcceptSymbol(";");
        // <name> and (name) stand for the name.
        size_t at = first;
        size_t last = end;
        const auto symbolAt = [this](size_t i, std::string_view s) {
            return m_tokens[i].kind == EffectTokenKind::Symbol && m_tokens[i].text == s;
        };
        // Exactly three tokens are unwrapped: "<diffuse>" gives the word diffuse, while "(-1)" has
        // four tokens and ends up as not known.
        if (last - at == 3 && ((symbolAt(at, "<") && symbolAt(last - 1, ">")) || (symbolAt(at, "(") && symbolAt(last - 1, ")")))) {
            ++at;
            --last;
        }
        double sign = 1.0;
        if (last - at == 2 && symbolAt(at, "-")) {
            sign = -1.0;
            ++at;
        }
        // After unwrapping and the sign, one token must remain. An empty or longer value returns
        // with the name alone, neither a word nor a number.
        if (last - at != 1) return state;
        const EffectToken& token = m_tokens[at];
        if (token.kind == EffectTokenKind::Number) {
            state.number = sign * token.number;
            state.isNumber = true;
        } else if (token.kind == EffectTokenKind::Identifier && sign > 0.0) {
            state.word = token.text;
        }
        return state;
    }

    // "compile profile F(arguments)"; anything else leaves the call unset.
    EffectShaderCall ShaderValue() {
        EffectShaderCall call;
        // The shape is checked by looking ahead, before anything is taken, so that StateValue can
        // pass over any other value, such as NULL, from its start.
        if (!PeekWord("compile") || Peek(1).kind != EffectTokenKind::Identifier ||
            Peek(2).kind != EffectTokenKind::Identifier || !PeekSymbol("(", 3)) {
            StateValue("");
            return call;
        }
        Advance();
        call.profile = ExpectIdentifier();
        call.function = ExpectIdentifier();
        ExpectSymbol("(");
        if (!PeekSymbol(")")) {
            size_t first = m_at;
            for (size_t end : ListItemEnds(")")) {
                call.arguments.push_back(end > first ? TextBetween(first, end) : std::string());
                first = end + 1;
            }
        }
        ExpectSymbol(")");
        // Takes the rest of the assignment with its ';', so StateBlock continues at the next
        // state.
        StateValue("");
        return call;
    }

    // The assignments between braces; what does not read as one is passed over.
    std::vector<EffectStateAssignment> StateBlock(EffectPass* pass = nullptr) {
        // Serves both sampler_state blocks and passes. The pass is null for a sampler, where a
        // state called VertexShader would be listed like any other; in a pass the two shader
        // states go to their own fields and stay out of the list.
        std::vector<EffectStateAssignment> states;
        ExpectSymbol("{");
        while (!AcceptSymbol("}")) {
            if (Peek().kind != EffectTokenKind::Identifier) {
                // Each round takes at least one token, a stray ';' included, so the loop cannot
                // stall on input it does not understand.
                StateValue("");
                continue;
            }
            const std::string name = ExpectIdentifier();
            if (PeekSymbol("[")) SkipBalanced("[", "]");
            if (!AcceptSymbol("=")) {
                StateValue("");
                continue;
            }
            const std::string lower = Lower(name);
            if (pass != nullptr && lower == "vertexshader") {
                pass->vertexShader = ShaderValue();
            } else if (pass != nullptr && lower == "pixelshader") {
                pass->pixelShader = ShaderValue();
            } else {
                states.push_back(StateValue(name));
            }
        }
        return states;
    }

    // Names of techniques and passes are optional and stay empty when missing; a technique body
    // holds nothing but passes. The annotations need no blanking of their own, because the whole
    // technique is blanked at the end.
    void Technique() {
        const size_t first = m_at;
        Advance();
        EffectTechnique technique;
        if (Peek().kind == EffectTokenKind::Identifier) technique.name = ExpectIdentifier();
        if (PeekSymbol("<")) Annotations(technique.annotations);
        ExpectSymbol("{");
        while (!AcceptSymbol("}")) {
            if (!PeekWordNoCase("pass")) Unexpected();
            Advance();
            EffectPass pass;
            if (Peek().kind == EffectTokenKind::Identifier) pass.name = ExpectIdentifier();
            if (PeekSymbol("<")) Annotations(pass.annotations);
            if (!PeekSymbol("{")) Unexpected();
            pass.states = StateBlock(&pass);
            technique.passes.push_back(std::move(pass));
        }
        m_contents.techniques.push_back(std::move(technique));
        BlankSince(first);
    }

    std::vector<EffectToken> m_tokens;
    // A view of the caller's text, which has to live until Run returns, as ShaderCode reads it
    // last.
    std::string_view m_text;
    // Begin and end offsets into m_text, the end not included.
    std::vector<std::pair<size_t, size_t>> m_blanks;
    // Index of the current token; it never passes the last one.
    size_t m_at = 0;
    // Owns the structures, unnamed ones included. Each is allocated separately, so the pointers in
    // m_structs and in TypeShape survive the growth of this vector.
    std::vector<std::unique_ptr<StructDef>> m_structDefs;
    // Holds the latest structure of each name. When a name is defined again, members that used the
    // earlier one keep pointing at it, since m_structDefs still owns it.
    std::map<std::string, const StructDef*, std::less<>> m_structs;
    std::unordered_set<std::string> m_parameterNames;
    EffectContents m_contents;
};

}  // namespace

EffectContents ReadEffectText(std::string_view text) { return Reader(TokeniseEffect(text), text).Run(); }

const EffectStateAssignment* FindEffectState(const std::vector<EffectStateAssignment>& states, std::string_view name) {
    // The wanted name is lowered once and each state's name as it is compared. With duplicates the
    // first match is given. The pointer leads into the caller's vector and is good only until that
    // vector changes or goes away.
    const std::string lower = Lower(name);
    for (const EffectStateAssignment& state : states) {
        if (Lower(state.name) == lower) return &state;
    }
    return nullptr;
}

}  // namespace gfx
