// Damaged X files: each is refused with D3DXERR_INVALIDDATA and a line on the debugger
// output, without reading past its end, allocating what its counts claim or leaking what
// was built before the damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/debugger_output.h"
#include "tests/platform/gfx/mesh/x_file_fixture.h"
#include "tests/support/x_file_writer.h"

namespace {

using testsupport::XBinaryTokens;
using testsupport::XFrame;
using testsupport::XMesh;
using testsupport::XScene;
using Bytes = std::vector<uint8_t>;

Bytes FromText(const std::string& text) { return {text.begin(), text.end()}; }

// The frame's name matters: the skins and animations added by the tests refer to "F".
XScene SceneOf(const XMesh& mesh) { return {{XFrame{"F", testsupport::kXIdentity, {mesh}, {}}}, {}, 0}; }

// The square of XSquare with one part spoilt, in text and in binary.
template <typename Spoil>
std::pair<Bytes, Bytes> SpoiltSquare(Spoil spoil) {
    // The damage is done to the scene before either writer runs, so both files carry the same
    // fault and the text and binary readers are held to the same rule.
    XScene scene = SceneOf(testsupport::XSquare("Square"));
    spoil(scene);
    return {FromText(testsupport::XText(scene)), testsupport::XBinary(scene)};
}

struct Case {
    std::string name;
    Bytes file;
};

// The first cases are written by hand because the scene writers cannot produce them: counts,
// lengths and tokens that contradict the bytes that follow. The integer list claims 0x40000000
// values with a single one behind it. At 4 bytes each that is 2^32 bytes, which becomes 0 in
// 32-bit arithmetic, so a size check made that way would let it pass.
std::vector<Case> DamagedFiles() {
    std::vector<Case> cases = {
        {"a mesh counting four billion positions in a few bytes",
         XBinaryTokens().Open("Mesh").Ints({0xFFFFFFFF}).Bytes()},
        {"an integer list counting more values than the bytes hold",
         XBinaryTokens().Open("Mesh").Word(XBinaryTokens::IntegerList).Dword(0x40000000).Dword(3).Bytes()},
        {"a float list likewise", XBinaryTokens().Open("Mesh").Ints({2}).Word(XBinaryTokens::FloatList)
                                      .Dword(0x10000000).Bytes()},
        {"a name longer than the file", XBinaryTokens().Word(XBinaryTokens::Name).Dword(0xFFFFFFF0).Bytes()},
        {"an unknown binary token", XBinaryTokens().Open("Frame", "F").Word(99).Close().Bytes()},
        {"a text count larger than the text", FromText("xof 0303txt 0032\nMesh M { 4000000000; 0;0;0;; }\n")},
        {"a string without its closing quote",
         FromText("xof 0303txt 0032\nFrame F { Mesh M { 3; 0;0;0;,0;0;0;,0;0;0;; 1; 3;0,1,2;; "
                  "MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; "
                  "TextureFilename { \"a.png; } } } } }\n")},
        {"an object without its closing brace", FromText("xof 0303txt 0032\nFrame F { Frame G { }\n")},
        {"a reference to no object before it",
         FromText("xof 0303txt 0032\nFrame F { Mesh M { 3; 0;0;0;,0;0;0;,0;0;0;; 1; 3;0,1,2;; "
                  "MeshMaterialList { 1; 1; 0;; { Later } } } }\n")},
        {"a value where an object belongs", FromText("xof 0303txt 0032\nFrame F { 12; }\n")},
        {"a whole number below zero", FromText("xof 0303txt 0032\nAnimTicksPerSecond { -5; }\n")},
    };
    // Keeps the format in the case name, so a failure tells which of the two readers let the file
    // through.
    const auto add = [&](const std::string& name, const std::pair<Bytes, Bytes>& files) {
        cases.push_back({name + " (text)", files.first});
        cases.push_back({name + " (binary)", files.second});
    };
    // Vertex 1 is inside the square and 4 is the first past its corners, so a check of the first
    // entry alone would miss it.
    add("a skin weight on a vertex past the mesh", SpoiltSquare([](XScene& s) {
            s.frames[0].meshes[0].skin = {{"F", {1, 4}, {0.5f, 0.5f}, testsupport::kXIdentity}};
        }));
    add("a face corner past the vertices", SpoiltSquare([](XScene& s) { s.frames[0].meshes[0].faces[1][2] = 9; }));
    // One material makes 0 the only valid number, and the second face asks for 1.
    add("a face's material past the materials", SpoiltSquare([](XScene& s) {
            s.frames[0].meshes[0].materials = {testsupport::XMaterial{}};
            s.frames[0].meshes[0].faceMaterials = {0, 1};
        }));
    add("texture coordinates not one per vertex",
        SpoiltSquare([](XScene& s) { s.frames[0].meshes[0].texCoords.pop_back(); }));
    add("an unknown kind of animation key", SpoiltSquare([](XScene& s) {
            s.sets = {{"S", {{"F", static_cast<testsupport::XKeyType>(7), {{0, {1, 2, 3}}}}}}};
        }));
    // A rotation is a quaternion of four values, and this key has three.
    add("an animation key of too few values", SpoiltSquare([](XScene& s) {
            s.sets = {{"S", {{"F", testsupport::XKeyType::Rotation, {{0, {1, 2, 3}}}}}}};
        }));
    return cases;
}

std::vector<Case> DamagedHeadersAndCompression() {
    // The changes below count on this layout: 16 bytes of header, the inflated size in bytes 16 to
    // 19 with the lowest byte first, 4 bytes ahead of the first block's signature at 24, and its
    // deflated data from 26 on. Each case spoils a fresh copy, so one fault is tested at a time.
    const Bytes compressed = testsupport::XCompressed(testsupport::XText(SceneOf(testsupport::XSquare("S"))), 128);
    std::vector<Case> cases = {
        {"a float size of 16 bits", FromText("xof 0303txt 0016\nFrame F { }\n")},
        {"an unknown format", FromText("xof 0303xml 0032\nFrame F { }\n")},
        {"version 2", FromText("xof 0203txt 0032\nFrame F { }\n")},
        {"a compressed file without its inflated size", FromText("xof 0303tzip0032\x01")},
    };
    Bytes noSignature = compressed;
    noSignature[16 + 4 + 4] = 'X';
    cases.push_back({"a block without its CK signature", noSignature});
    Bytes cut = compressed;
    cut.resize(cut.size() - 3);
    cases.push_back({"a last block cut short", cut});
    Bytes larger = compressed;
    // Adding 1 to the second-lowest byte of the size claims 256 bytes more than the blocks
    // deliver.
    larger[16 + 1] = static_cast<uint8_t>(larger[16 + 1] + 1);
    cases.push_back({"an inflated size larger than the blocks give", larger});
    Bytes tiny = compressed;
    // Claims exactly 8 bytes in all, fewer than the 16 the header takes.
    tiny[16] = 8;
    tiny[17] = tiny[18] = tiny[19] = 0;
    cases.push_back({"an inflated size smaller than the header", tiny});
    Bytes smaller = compressed;
    // One byte too few is the smallest excess there can be, so a loose comparison would miss it.
    smaller[16] = static_cast<uint8_t>(smaller[16] - 1);
    cases.push_back({"blocks that inflate past the size given", smaller});
    Bytes garbage = compressed;
    // Leaves the signature intact, so the failure has to come from inflating. The first three bits
    // of 0xFF announce a block of type 3, which deflate reserves as an error.
    for (size_t i = 16 + 4 + 6; i < 16 + 4 + 20; ++i) garbage[i] = 0xFF;
    cases.push_back({"deflated data that does not inflate", garbage});
    return cases;
}

TEST_F(XFileLoaderTest, DamagedFilesAreRefusedWithTheirReason) {
    std::vector<std::string> lines;
    // Collects what the loader reports, so that the test can require exactly one line for each
    // refused file.
    os::SetDebuggerOutputSink([&](std::string_view text) { lines.emplace_back(text); });
    std::vector<Case> cases = DamagedFiles();
    for (Case& more : DamagedHeadersAndCompression()) cases.push_back(std::move(more));
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        lines.clear();
        EXPECT_EQ(Load(damaged.file), os::D3DXERR_INVALIDDATA);
        // Nothing half built may reach the caller: both outputs stay null even where the damage
        // comes after a complete frame or mesh.
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(controller, nullptr);
        ASSERT_EQ(lines.size(), 1u);
        // Only the opening words are compared, as the byte position differs from case to case.
        EXPECT_TRUE(lines[0].starts_with("X file: damaged at byte ")) << lines[0];
    }
    os::SetDebuggerOutputSink({});
}

TEST_F(XFileLoaderTest, NestingAndReferencesCannotGrowWithoutBound) {
    std::string deep = "xof 0303txt 0032\n";
    for (int i = 0; i < 1000; ++i) deep += "Frame {\n";
    // The braces balance, so the depth of 1000 frames is the only thing to refuse.
    deep += std::string(1000, '}');
    EXPECT_EQ(Load(deep), os::D3DXERR_INVALIDDATA);

    // Each frame names the one before it twice: 2^40 frames if nothing stopped it.
    std::string doubling = "xof 0303txt 0032\nFrame F0 { }\n";
    for (int i = 1; i <= 40; ++i) {
        const std::string before = "F" + std::to_string(i - 1);
        // F1 holds two copies of F0, F2 four and F3 eight, so some forty short lines ask for the
        // whole 2^40. A limit on file size or on nesting written in the text would not catch this.
        doubling += "Frame F" + std::to_string(i) + " { {" + before + "} {" + before + "} }\n";
    }
    EXPECT_EQ(Load(doubling), os::D3DXERR_INVALIDDATA);
}

TEST_F(XFileLoaderTest, EveryCutOfAFileIsReadFoundEmptyOrRefusedCleanly) {
    XScene scene = SceneOf(testsupport::XSquare("Square"));
    // The skin and the two-key animation add more kinds of object, so that cuts fall inside those
    // as well.
    scene.frames[0].meshes[0].skin = {{"F", {0, 1}, {0.5f, 0.5f}, testsupport::kXIdentity}};
    scene.sets = {{"S", {{"F", testsupport::XKeyType::Translation, {{0, {0, 0, 0}}, {5, {1, 1, 1}}}}}}};
    // Thousands of refusals are expected here, so their reports are thrown away.
    os::SetDebuggerOutputSink([](std::string_view) {});
    for (const Bytes& whole : {testsupport::XBinary(scene), testsupport::XCompressed(testsupport::XBinary(scene), 64)}) {
        // Stops one byte short of the whole file, so that each length tried is a real cut,
        // starting with the empty file.
        for (size_t size = 0; size < whole.size(); ++size) {
            SCOPED_TRACE(size);
            const os::Result result = Load(std::span(whole).first(size));
            // A cut between two top-level objects leaves a shorter but complete file, so success
            // is a fair answer, as is the result for a file with nothing to load. Any other code
            // means the cut was mistaken for a different failure.
            EXPECT_TRUE(result == os::D3DXERR_INVALIDDATA || result == os::D3DXERR_LOADEDMESHASNODATA ||
                        result == os::S_OK)
                << os::ResultName(result);
        }
        // Tokens in a binary file are two-byte words, so this removes just the last brace from the
        // plain file. In the compressed one it shortens the last block instead, and that must be
        // refused too.
        EXPECT_EQ(Load(std::span(whole).first(whole.size() - 2)), os::D3DXERR_INVALIDDATA)
            << "the last closing brace missing";
    }
    os::SetDebuggerOutputSink({});
}

}  // namespace
