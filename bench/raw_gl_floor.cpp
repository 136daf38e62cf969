/*
 * Draws a batch of textured, tinted and turned quads into an offscreen texture with plain OpenGL.
 * Create makes the context and has Build set up the program, the vertex layout and the target
 * once; DrawFrame relies on the bindings Build leaves behind and binds nothing but the context
 * itself. SetTexture has to come before the first DrawFrame, because until then the bound texture
 * is the target's own. The destructor also serves an object whose Build stopped part way.
 */
#include "bench/raw_gl_floor.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>

namespace bench {

namespace {

// Maps pixels to clip space: on an 800 by 600 target (0, 0) becomes (-1, -1) and (400, 300)
// becomes (0, 0). Locations 0, 1 and 2 must match the pointers set in Build.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColour;
uniform vec2 uSize;
out vec2 vTexCoord;
out vec4 vColour;
void main() {
    vTexCoord = aTexCoord;
    vColour = aColour;
    gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vTexCoord;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = texture(uTexture, vTexCoord) * vColour; }
)";

// x, y, u, v and the colour's four bytes as one float's bits.
constexpr size_t kFloatsPerVertex = 5;

// The compile status isn't read here: a shader that failed to compile makes the link fail, and
// Build checks that.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

float ColourBits(uint32_t argb) {
    // Swaps red and blue: 0x80FF4020 becomes 0x802040FF, which a little-endian machine stores as
    // FF 40 20 80, the red, green, blue, alpha order that attribute 2 reads.
    const uint32_t rgba = ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16) | (argb & 0xFF000000);
    float bits;
    std::memcpy(&bits, &rgba, sizeof(bits));
    return bits;
}

}  // namespace

std::unique_ptr<RawGlFloor> RawGlFloor::Create(SDL_Window* window, uint32_t width, uint32_t height) {
    std::unique_ptr<gfx::GlContext> context = gfx::GlContext::Create(window, nullptr);
    if (context == nullptr) return nullptr;
    std::unique_ptr<RawGlFloor> floor(new RawGlFloor(std::move(context), width, height));
    return floor->Build() ? std::move(floor) : nullptr;
}

RawGlFloor::RawGlFloor(std::unique_ptr<gfx::GlContext> context, uint32_t width, uint32_t height)
    : m_context(std::move(context)), m_width(width), m_height(height) {}

RawGlFloor::~RawGlFloor() {
    // GL names belong to a context, so this one must be current for the deletes. GL ignores the
    // name 0, which covers whatever was not made. m_context itself goes after this body.
    m_context->MakeCurrent();
    glDeleteTextures(1, &m_texture);
    glDeleteTextures(1, &m_target);
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteBuffers(1, &m_buffer);
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteProgram(m_program);
}

bool RawGlFloor::Build() {
    m_program = glCreateProgram();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertex);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    glUseProgram(m_program);
    glUniform2f(glGetUniformLocation(m_program, "uSize"), static_cast<float>(m_width), static_cast<float>(m_height));
    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_buffer);
    // The attribute pointers below record the buffer bound at that moment, so the vertex array and
    // the buffer are bound first.
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    const auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    // Four bytes at offset 16, scaled from 0..255 to 0..1, complete the 20-byte stride.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glGenTextures(1, &m_target);
    glBindTexture(GL_TEXTURE_2D, m_target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_target, 0);
    glViewport(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void RawGlFloor::SetTexture(uint32_t width, uint32_t height, const std::vector<uint32_t>& texels) {
    m_context->MakeCurrent();
    if (m_texture == 0) glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // The default minifying filter wants mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, texels.data());
}

// Each quad's two triangles are built on the CPU every frame, as a game's would be.
void RawGlFloor::DrawFrame(const std::vector<Quad>& quads) {
    m_context->MakeCurrent();
    m_vertices.resize(quads.size() * 6 * kFloatsPerVertex);
    float* out = m_vertices.data();
    for (const Quad& q : quads) {
        const float c = std::cos(q.angle), s = std::sin(q.angle);
        const float hw = q.width * 0.5f, hh = q.height * 0.5f;
        const float corners[4][4] = {
            {-hw, -hh, q.u0, q.v0}, {hw, -hh, q.u1, q.v0}, {-hw, hh, q.u0, q.v1}, {hw, hh, q.u1, q.v1}};
        const float colour = ColourBits(q.colour);
        for (int index : {0, 1, 2, 2, 1, 3}) {
            // Turns the corner about the centre: (4, 2) at a quarter turn lands at (-2, 4).
            // Corners 1 and 2 are the edge both triangles share.
            const float* k = corners[index];
            *out++ = q.x + k[0] * c - k[1] * s;
            *out++ = q.y + k[0] * s + k[1] * c;
            *out++ = k[2];
            *out++ = k[3];
            *out++ = colour;
        }
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Replaces the whole store, so the number of quads may differ from frame to frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(float)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() * 6));
    glFinish();
}

}  // namespace bench
