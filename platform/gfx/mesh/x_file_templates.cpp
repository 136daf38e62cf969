/*
 * Reads an X file's body by recursive descent: ReadAll takes the top-level objects and Children
 * those inside an object. A reader either consumes an object through its closing brace or returns
 * false, and SkipBody passes over it. Named objects are then remembered by byte range, and a later
 * reference reads that range again through a second token stream. The depth and reread totals are
 * shared by all nested reads, which bounds the work a file can cause.
 */
#include "platform/gfx/mesh/x_file_templates.h"

#include <cmath>
#include <limits>

#include "platform/gfx/mesh/x_file_template_reader.h"

namespace gfx {

namespace {

// Deep enough for any skeleton; a file nesting deeper is taken as damaged rather than
// allowed to exhaust the stack.
constexpr size_t kMaxDepth = 200;
// References may read objects again, but all of them together no more than this many
// times the body, so that references to references cannot multiply without end.
constexpr size_t kRereadFactor = 4;
// Gives small files some room: a body of 1000 bytes may have 4 * 1000 + 4096 = 8096 bytes read
// again.
constexpr size_t kRereadAllowance = 4096;

// Where a name stands, digits alone make one too.
bool IsName(const XToken& token) {
    return token.kind == XTokenKind::Name || (token.kind == XTokenKind::Number && !token.text.empty());
}

}  // namespace

XFileContents ReadXFileTemplates(std::span<const uint8_t> body, XFileFormat format, bool doubles) {
    return XTemplateReader(body, format, doubles).ReadAll();
}

XTemplateReader::XTemplateReader(std::span<const uint8_t> body, XFileFormat format, bool doubles)
    : m_body(body), m_format(format), m_doubles(doubles) {}

XFileContents XTemplateReader::ReadAll() {
    XFileTokens tokens(m_body, m_format, m_doubles);
    XFileContents contents;
    while (tokens.Peek().kind != XTokenKind::End) {
        if (tokens.Peek().kind == XTokenKind::OpenBrace) {
            tokens.Next();
            ReferenceName(tokens);  // a reference outside any object refers for nothing
            continue;
        }
        const Head head = ReadHead(tokens);
        // Objects passed over are remembered as well, so that a later reference can still read
        // them where their kind is wanted.
        if (!TopObject(tokens, head, contents)) SkipBody(tokens);
        Remember(head, tokens);
    }
    return contents;
}

bool XTemplateReader::TopObject(XFileTokens& tokens, const Head& head, XFileContents& contents) {
    if (head.kind == "Frame") {
        contents.frames.push_back(Frame(tokens, head));
    } else if (head.kind == "Mesh") {
        contents.looseMeshes.push_back(Mesh(tokens, head));
    } else if (head.kind == "AnimationSet") {
        contents.sets.push_back(AnimationSet(tokens, head));
    } else if (head.kind == "AnimTicksPerSecond") {
        contents.ticksPerSecond = Dword(tokens);
        NoMore(tokens);
    } else {
        return false;
    }
    return true;
}

// Nested frames come back here through Children and FrameChild, adding one to m_depth per level,
// so kMaxDepth also limits this recursion.
XFileFrame XTemplateReader::Frame(XFileTokens& tokens, const Head& head) {
    XFileFrame frame;
    frame.name = head.name;
    Children(tokens, [&](XFileTokens& inner, const Head& child) { return FrameChild(inner, child, frame); });
    return frame;
}

bool XTemplateReader::FrameChild(XFileTokens& tokens, const Head& head, XFileFrame& frame) {
    if (head.kind == "FrameTransformMatrix") {
        frame.transform = MatrixValue(tokens);
        NoMore(tokens);
    } else if (head.kind == "Mesh") {
        // A mesh reached by reference is read afresh, so each frame that refers to it holds its
        // own copy.
        frame.meshes.push_back(Mesh(tokens, head));
    } else if (head.kind == "Frame") {
        frame.children.push_back(Frame(tokens, head));
    } else {
        return false;
    }
    return true;
}

// Leaves the tokens just inside the object. "Frame Root {" gives kind Frame and name Root, while
// "Frame {" gives an empty name; a GUID after the brace is dropped.
XTemplateReader::Head XTemplateReader::ReadHead(XFileTokens& tokens) {
    Head head;
    // Taken before the kind, because Follow starts here and reads the head again.
    head.start = tokens.Offset();
    XToken kind = tokens.Next();
    if (kind.kind != XTokenKind::Name) tokens.Damaged("a value where an object was expected");
    head.kind = std::move(kind.text);
    if (IsName(tokens.Peek())) head.name = tokens.Next().text;
    if (tokens.Next().kind != XTokenKind::OpenBrace) tokens.Damaged("an object without its opening brace");
    if (tokens.Peek().kind == XTokenKind::Guid) tokens.Next();
    return head;
}

void XTemplateReader::SkipBody(XFileTokens& tokens) {
    // Starts at 1 for the brace ReadHead took. Braces of inner objects and references both count,
    // so the loop ends at this object's own closing brace.
    for (size_t depth = 1; depth > 0;) {
        const XTokenKind kind = tokens.Next().kind;
        if (kind == XTokenKind::OpenBrace) ++depth;
        if (kind == XTokenKind::CloseBrace) --depth;
        if (kind == XTokenKind::End) tokens.Damaged("an object without its closing brace");
    }
}

void XTemplateReader::Children(XFileTokens& tokens, const ObjectReader& readObject,
                               const ReferenceReader& readReference) {
    if (++m_depth > kMaxDepth) tokens.Damaged("objects nested too deep");
    while (true) {
        const XTokenKind next = tokens.Peek().kind;
        if (next == XTokenKind::CloseBrace) break;
        if (next == XTokenKind::OpenBrace) {
            tokens.Next();
            readReference(ReferenceName(tokens));
            continue;
        }
        if (next == XTokenKind::End) tokens.Damaged("an object without its closing brace");
        const Head head = ReadHead(tokens);
        if (!readObject(tokens, head)) SkipBody(tokens);
        // Comes after the body is read, so the remembered range includes the closing brace. On a
        // first reading, a reference can therefore find only objects that are already closed.
        Remember(head, tokens);
    }
    tokens.Next();
    --m_depth;
}

void XTemplateReader::Children(XFileTokens& tokens, const ObjectReader& readObject) {
    // Follow passes its own token stream to readObject. Readers must use the stream they are
    // given, since one that captured the outer stream would read from the wrong place.
    Children(tokens, readObject, [&](const std::string& name) { Follow(tokens, name, readObject); });
}

// Also consumes the closing brace. References are ignored, and a leftover number is damage because
// ReadHead accepts only a name.
void XTemplateReader::NoMore(XFileTokens& tokens) {
    Children(tokens, [](XFileTokens&, const Head&) { return false; }, [](const std::string&) {});
}

// Expects the opening brace to be taken already. A reference by GUID alone gives an empty name,
// which Remember never stores, so Follow reports it as damage.
std::string XTemplateReader::ReferenceName(XFileTokens& tokens) {
    std::string name;
    if (IsName(tokens.Peek())) name = tokens.Next().text;
    if (tokens.Peek().kind == XTokenKind::Guid) tokens.Next();
    if (tokens.Next().kind != XTokenKind::CloseBrace) tokens.Damaged("a reference without its closing brace");
    return name;
}

// When a name is used twice, an object that refers to the earlier one can end up referring to
// itself. The reread total and the depth limit put an end to that.
void XTemplateReader::Follow(const XFileTokens& from, const std::string& name, const ObjectReader& readObject) {
    const auto found = m_named.find(name);
    if (found == m_named.end()) from.Damaged("a reference to no object before it");
    // Charged before reading, so nested references add to the same total.
    m_reread += found->second.size;
    if (m_reread > kRereadFactor * m_body.size() + kRereadAllowance) from.Damaged("references read too much again");
    XFileTokens again(m_body, m_format, m_doubles, found->second.start);
    const Head head = ReadHead(again);
    if (!readObject(again, head)) SkipBody(again);
}

// A later object with the same name replaces the earlier one.
void XTemplateReader::Remember(const Head& head, const XFileTokens& tokens) {
    if (head.name.empty() || head.kind == "template") return;
    m_named[head.name] = {head.start, tokens.Offset() - head.start};
}

double XTemplateReader::Number(XFileTokens& tokens) {
    const XToken token = tokens.Next();
    if (token.kind != XTokenKind::Number) tokens.Damaged("a number is missing");
    return token.number;
}

uint32_t XTemplateReader::Dword(XFileTokens& tokens) {
    const double value = Number(tokens);
    // Written as a negated range so that NaN fails too. Fractions pass and are cut: 2.7 becomes 2.
    if (!(value >= 0.0 && value <= std::numeric_limits<uint32_t>::max())) tokens.Damaged("a whole number out of range");
    return static_cast<uint32_t>(value);
}

float XTemplateReader::Float(XFileTokens& tokens) {
    const double value = Number(tokens);
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    // Converting a double beyond float's range is undefined, so it becomes an infinity of the same
    // sign: -1e39 gives minus infinity.
    if (std::fabs(value) > kLargest) return static_cast<float>(std::copysign(HUGE_VAL, value));
    return static_cast<float>(value);
}

std::string XTemplateReader::String(XFileTokens& tokens) {
    XToken token = tokens.Next();
    if (token.kind != XTokenKind::String) tokens.Damaged("a string is missing");
    return std::move(token.text);
}

Vec3 XTemplateReader::Vector(XFileTokens& tokens) {
    Vec3 v;
    v.x = Float(tokens);
    v.y = Float(tokens);
    v.z = Float(tokens);
    return v;
}

Matrix XTemplateReader::MatrixValue(XFileTokens& tokens) {
    Matrix matrix;
    for (auto& row : matrix.m) {
        for (float& value : row) value = Float(tokens);
    }
    return matrix;
}

uint32_t XTemplateReader::Count(XFileTokens& tokens, uint64_t numbersEach) {
    const uint32_t count = Dword(tokens);
    // The product is 64-bit and cannot wrap for the small factors used here. Checking before
    // callers reserve keeps a short file from asking for huge amounts of memory.
    if (!tokens.CanHold(count * numbersEach)) tokens.Damaged("a count larger than the bytes left can hold");
    return count;
}

// Stores corner counts and one flat list of indices. A triangle 0 1 2 and a quad 0 2 3 4 give
// sizes {3, 4} and corners {0, 1, 2, 0, 2, 3, 4}. Mesh passes the number of positions as limit,
// Normals the number of normals.
XFileFaces XTemplateReader::Faces(XFileTokens& tokens, size_t limit) {
    XFileFaces faces;
    const uint32_t count = Count(tokens, 1);
    faces.sizes.reserve(count);
    for (uint32_t f = 0; f < count; ++f) {
        const uint32_t corners = Count(tokens, 1);
        faces.sizes.push_back(corners);
        for (uint32_t c = 0; c < corners; ++c) {
            const uint32_t index = Dword(tokens);
            if (index >= limit) tokens.Damaged("a face corner past the vertices");
            faces.corners.push_back(index);
        }
    }
    return faces;
}

}  // namespace gfx
