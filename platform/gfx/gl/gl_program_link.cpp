/*
 * Compiles two GLSL stages and links them into a program, giving 0 on failure and cleaning up
 * whatever was created on the way. The error string is written only on failure, with at most 2047
 * characters of the driver's log.
 */
#include "platform/gfx/gl/gl_program_link.h"

namespace gfx {

namespace {

GLuint CompileStage(GLenum stage, const std::string& source, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    if (error) *error = log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLuint GlLinkProgram(const std::string& vertex, const std::string& fragment, std::string* error) {
    const GLuint vertexShader = CompileStage(GL_VERTEX_SHADER, vertex, error);
    // The fragment stage is not compiled after a vertex failure, so error keeps the vertex stage's
    // words.
    const GLuint fragmentShader = vertexShader ? CompileStage(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (fragmentShader == 0) {
        // This may be 0, which glDeleteShader ignores.
        glDeleteShader(vertexShader);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; they go when the program does.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    if (error) *error = log;
    glDeleteProgram(program);
    return 0;
}

}  // namespace gfx
