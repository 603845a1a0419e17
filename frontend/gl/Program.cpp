/*
 * Compiles a vertex and a fragment shader, links them into one program and sends uniform values to
 * it. build() comes first, then use(), then the set() overloads: these write to whichever program
 * is in use, while the location they write to is looked up in this object's own program. Locations
 * are remembered by name until the next build(). All of it needs the OpenGL functions loaded and a
 * context current.
 */
#include "frontend/gl/Program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace frontend::gl {
namespace {

// Returns the shader, which the caller must delete, or 0 with the driver's log in `error`.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = CreateShader(kind);
    ShaderSource(shader, 1, &source, nullptr);
    CompileShader(shader);
    GLint ok = 0;
    GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; at least one
    // zeroed byte keeps log.data() a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    DeleteShader(shader);
    return 0;
}

} // namespace

Program::~Program() {
    // The pointer is tested as well, as it is null until the functions are loaded.
    if (m_id && DeleteProgram) DeleteProgram(m_id);
}

bool Program::build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    if (m_id) DeleteProgram(m_id);
    m_id = 0;
    // Locations belong to one linked program; the next may number its uniforms differently.
    m_locations.clear();
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    // compile() has already filled `error`, so the name goes in front, giving "NAME: vertex
    // shader: LOG".
    if (!vs) return error = name + ": " + error, false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        DeleteShader(vs);
        return error = name + ": " + error, false;
    }
    m_id = CreateProgram();
    AttachShader(m_id, vs);
    AttachShader(m_id, fs);
    LinkProgram(m_id);
    // A shader still attached outlives its deletion, keeping the driver's copy of its compiled code (half a
    // megabyte a program under a software renderer) for a relink that never comes.
    DetachShader(m_id, vs);
    DetachShader(m_id, fs);
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = 0;
    GetProgramiv(m_id, GL_LINK_STATUS, &ok);
    // After a failed link m_id keeps the unusable program, which the next build() or the
    // destructor deletes.
    if (ok) return true;
    char log[2048] = {};
    GetProgramInfoLog(m_id, sizeof log, nullptr, log);
    error = name + ": link: " + log;
    return false;
}

// A uniform the program lacks, or that the linker dropped as unused, gives -1. That is remembered
// too, and OpenGL silently ignores writes to location -1.
GLint Program::location(const char* uniform) {
    auto it = m_locations.find(uniform);
    if (it != m_locations.end()) return it->second;
    GLint loc = GetUniformLocation(m_id, uniform);
    m_locations.emplace(uniform, loc);
    return loc;
}

void Program::set(const char* uniform, int v) { Uniform1i(location(uniform), v); }
void Program::set(const char* uniform, float v) { Uniform1f(location(uniform), v); }
void Program::set(const char* uniform, const engine::Vec3& v) { Uniform3fv(location(uniform), 1, glm::value_ptr(v)); }
void Program::set(const char* uniform, const glm::vec4& v) { Uniform4fv(location(uniform), 1, glm::value_ptr(v)); }
// GL_FALSE means no transposing: glm stores matrices column by column, as OpenGL expects.
void Program::set(const char* uniform, const engine::Mat4& m) {
    UniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}
void Program::set(const char* uniform, const glm::vec2& v) { Uniform2fv(location(uniform), 1, glm::value_ptr(v)); }
void Program::set(const char* uniform, const float* values, int count) { Uniform1fv(location(uniform), count, values); }
// Passes the address of the first element and lets OpenGL read 3 × `count` floats onwards, so the
// vectors must lie in memory without padding. `values` must point to at least one element.
void Program::set(const char* uniform, const engine::Vec3* values, int count) {
    Uniform3fv(location(uniform), count, glm::value_ptr(values[0]));
}
void Program::set(const char* uniform, const engine::Mat4* values, int count) {
    UniformMatrix4fv(location(uniform), count, GL_FALSE, glm::value_ptr(values[0]));
}

} // namespace frontend::gl
