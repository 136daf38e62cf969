// Reading an OBJ file's lines into the loader's vertices, faces and materials.
#include <cctype>
#include <charconv>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/models/obj_mesh_file.h"
#include "platform/os/file.h"
#include "platform/os/text.h"

namespace {

// '\r' counts as space because lines are cut at '\n' alone, and a CR LF ending would otherwise
// stick to the last word.
constexpr std::string_view kSpace = " \t\r\v\f";
constexpr int kFaceCorners = 3;

// The whitespace-separated words of one line.
class Words {
public:
    explicit Words(std::string_view line) : m_rest(line) {}

    // The words are views into the line, so they last only as long as the file's bytes.
    std::optional<std::string_view> Next() {
        const size_t start = m_rest.find_first_not_of(kSpace);
        if (start == std::string_view::npos) return std::nullopt;
        m_rest.remove_prefix(start);
        // The last word has no space after it; the search then gives npos, and the minimum turns
        // that into the remaining length.
        const size_t end = std::min(m_rest.find_first_of(kSpace), m_rest.size());
        const std::string_view word = m_rest.substr(0, end);
        m_rest.remove_prefix(end);
        return word;
    }

private:
    std::string_view m_rest;
};

// Keeps out words such as "inf" and "nan", which from_chars would accept. "-.5" passes, since the
// sign is skipped and a point may lead; "-" alone does not, as nothing follows the sign.
bool StartsNumber(std::string_view text) {
    const size_t digit = !text.empty() && (text.front() == '+' || text.front() == '-') ? 1 : 0;
    return digit < text.size() && (std::isdigit(static_cast<unsigned char>(text[digit])) || text[digit] == '.');
}

// As a stream reads a number: the longest number that starts the word ("3.1+e2" is 3.1).
std::optional<float> ReadFloat(std::optional<std::string_view> word) {
    if (!word || !StartsNumber(*word)) return std::nullopt;
    std::string_view text = *word;
    // from_chars accepts a leading minus but not a plus.
    if (text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    // Only the error is tested, not where the number ended, so "1.5abc" gives 1.5. A lone "." and
    // a value too large for a float, such as "1e99", are refused.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
    return value;
}

// A 1-based index that names one of the count items read so far, as 0-based.
std::optional<uint32_t> ReadIndex(std::string_view text, size_t count) {
    // A signed 64-bit value lets negative and very large indices be read as they are and fail the
    // range test, not wrap into a valid one.
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Unlike a float, an index must fill its whole field: "7x" is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // With 8 items read, 1 to 8 become 0 to 7, while 0, 9 and -1 are refused.
    if (value < 1 || static_cast<uint64_t>(value) > count) return std::nullopt;
    return static_cast<uint32_t>(value - 1);
}

}  // namespace

// Keeps positions, texture coordinates and normals in separate lists, since a face corner indexes
// each on its own, and hands joined vertices, faces and materials to the loader. State carries
// over from line to line: a face can name only items read before it, and a material holds until
// the next "usemtl".
class CObjMeshLoader::Parser {
public:
    explicit Parser(CObjMeshLoader& loader) : m_loader(loader) {}

    os::Result ReadLine(std::string_view line) {
        Words words(line);
        const std::optional<std::string_view> keyword = words.Next();
        if (!keyword) return os::S_OK;
        if (*keyword == "v") return ReadVec3(words, m_positions, "a position does not read as three numbers");
        if (*keyword == "vt") return ReadTexCoord(words);
        if (*keyword == "vn") return ReadVec3(words, m_normals, "a normal does not read as three numbers");
        if (*keyword == "f") return ReadFace(words);
        if (*keyword == "usemtl") return UseMaterial(words);
        // "#" comments, "mtllib" and everything else are passed over.
        return os::S_OK;
    }

    // What the line that stopped the reading had wrong; empty when memory ran out.
    std::string_view Problem() const { return m_problem; }

private:
    os::Result Refuse(std::string_view problem) {
        // A view is enough, because each text that reaches this point is a string literal.
        m_problem = problem;
        return os::E_FAIL;
    }

    os::Result ReadVec3(Words& words, std::vector<gfx::Vec3>& into, std::string_view problem) {
        const std::optional<float> x = ReadFloat(words.Next());
        const std::optional<float> y = ReadFloat(words.Next());
        const std::optional<float> z = ReadFloat(words.Next());
        if (!x || !y || !z) return Refuse(problem);
        into.push_back({*x, *y, *z});
        return os::S_OK;
    }

    os::Result ReadTexCoord(Words& words) {
        const std::optional<float> u = ReadFloat(words.Next());
        const std::optional<float> v = ReadFloat(words.Next());
        if (!u || !v) return Refuse("a texture coordinate does not read as two numbers");
        m_texCoords.push_back({*u, *v});
        return os::S_OK;
    }

    // "p", "p/t", "p//n" or "p/t/n".
    bool ReadCorner(std::string_view text, ObjVertex& vertex, uint32_t& position) const {
        std::string_view fields[3];
        size_t count = 0;
        for (size_t start = 0;; ++count) {
            // count ends as the number of slashes: 0 for "5", 1 for "5/2", 2 for "5//7". A third
            // slash is refused here, before it could write past fields.
            if (count == 3) return false;
            const size_t slash = text.find('/', start);
            fields[count] =
                text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        const std::optional<uint32_t> p = ReadIndex(fields[0], m_positions.size());
        if (!p) return false;
        position = *p;
        vertex.position = m_positions[*p];
        // The texture field may be empty only in the "p//n" form. "5/" has one slash and an empty
        // second field, which ReadIndex refuses.
        if (count >= 1 && !(count == 2 && fields[1].empty())) {
            const std::optional<uint32_t> t = ReadIndex(fields[1], m_texCoords.size());
            if (!t) return false;
            vertex.texCoord = m_texCoords[*t];
        }
        if (count == 2) {
            const std::optional<uint32_t> n = ReadIndex(fields[2], m_normals.size());
            if (!n) return false;
            vertex.normal = m_normals[*n];
        }
        return true;
    }

    // Corners after the third are passed over.
    os::Result ReadFace(Words& words) {
        uint32_t corners[kFaceCorners];
        for (uint32_t& corner : corners) {
            const std::optional<std::string_view> word = words.Next();
            // Zeroed so that the parts a corner leaves out have equal bytes; AddVertex could not
            // merge such corners otherwise.
            ObjVertex vertex{};
            uint32_t position = 0;
            if (!word) return Refuse("a face has fewer than three corners");
            if (!ReadCorner(*word, vertex, position)) {
                return Refuse("a face corner does not name a position, texture coordinate and normal read before");
            }
            const int32_t index = m_loader.AddVertex(position, vertex);
            if (index < 0) return os::E_OUTOFMEMORY;
            corner = static_cast<uint32_t>(index);
        }
        // Appended only when all three corners are good, so each face adds three indices and one
        // attribute, the ratio BuildMesh counts on.
        m_loader.m_indices.insert(m_loader.m_indices.end(), std::begin(corners), std::end(corners));
        m_loader.m_attributes.push_back(m_material);
        return os::S_OK;
    }

    // Exporters write "usemtl" with no name: that is the material of the empty name.
    os::Result UseMaterial(Words& words) {
        m_material = m_loader.FindOrAddMaterial(os::Utf8ToUtf16(words.Next().value_or("")));
        return os::S_OK;
    }

    CObjMeshLoader& m_loader;
    std::vector<gfx::Vec3> m_positions;
    std::vector<gfx::Vec2> m_texCoords;
    std::vector<gfx::Vec3> m_normals;
    uint32_t m_material = 0;
    std::string_view m_problem;
};

os::Result CObjMeshLoader::LoadGeometry(const char16_t* path) {
    try {
        // Has to come first: it gives "default" index 0, the material the parser starts with for
        // faces ahead of any "usemtl".
        FindOrAddMaterial(u"default");
        const std::optional<std::vector<uint8_t>> file = os::ReadWholeFile(path != nullptr ? path : u"");
        // No damage is noted here, since no line was at fault; this tells an unreadable file from
        // a refused line, which also gives E_FAIL.
        if (!file) return os::E_FAIL;
        const std::string_view text(reinterpret_cast<const char*>(file->data()), file->size());
        Parser parser(*this);
        os::Result result = os::S_OK;
        size_t line = 0;
        size_t start = 0;
        // A text of 10 bytes without a newline is one line: end is 10, start becomes 11 and the
        // loop stops. An empty file still passes through once, as a blank line.
        for (; start <= text.size() && os::Succeeded(result); ++line) {
            const size_t end = std::min(text.find('\n', start), text.size());
            result = parser.ReadLine(text.substr(start, end - start));
            // Running out of memory has a different code and leaves no damage. The line number is
            // 1-based; start is the line's byte offset.
            if (result == os::E_FAIL) m_damage = ModelDamage{line + 1, start, std::string(parser.Problem())};
            start = end + 1;
        }
        if (os::Succeeded(result) && m_indices.empty()) m_damage = ModelDamage{0, text.size(), "the file holds no face"};
        // The chains serve only to find equal vertices while faces are read, so they go before the
        // mesh is built.
        std::vector<std::vector<uint32_t>>().swap(m_vertexCache);
        return result;
    } catch (const std::bad_alloc&) {
        std::vector<std::vector<uint32_t>>().swap(m_vertexCache);
        return os::E_OUTOFMEMORY;
    }
}
