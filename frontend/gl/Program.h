#pragma once
#include <string>
#include <unordered_map>

#include "engine/math/Math.h"
#include "frontend/gl/Gl.h"

namespace frontend::gl {

/// A linked vertex and fragment shader pair with its uniform locations looked up once.
class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Compiles and links (replacing what it held); false with the driver's log in error.
    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const { UseProgram(m_id); }
    GLuint id() const { return m_id; }

    void set(const char* uniform, int v);
    void set(const char* uniform, float v);
    void set(const char* uniform, const engine::Vec3& v);
    void set(const char* uniform, const glm::vec4& v);
    void set(const char* uniform, const engine::Mat4& m);
    void set(const char* uniform, const glm::vec2& v);
    /// Arrays: `count` values from `values`.
    void set(const char* uniform, const float* values, int count);
    void set(const char* uniform, const engine::Mat4* values, int count);
    void set(const char* uniform, const engine::Vec3* values, int count);

private:
    GLint location(const char* uniform);
    GLuint m_id = 0;
    std::unordered_map<std::string, GLint> m_locations;
};

} // namespace frontend::gl
