#pragma once
// A linked GLSL program. Sources are written once in the common subset of
// GLSL 3.30 core and GLSL ES 3.00; the version line is chosen for the context
// at run time, so the same shaders run on desktops, llvmpipe and phones.
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace render {

// "#version 330 core" on desktop GL, "#version 300 es" on GLES.
const char* glslVersionLine();

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; on failure returns false and fills `error`.
    bool build(const char* name, const char* vertexBody, const char* fragmentBody, std::string* error);
    void use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }

    void set(const char* uniform, int v);
    void set(const char* uniform, float v);
    void set(const char* uniform, const glm::vec2& v);
    void set(const char* uniform, const glm::vec3& v);
    void set(const char* uniform, const glm::vec4& v);
    void set(const char* uniform, const glm::mat3& m);
    void set(const char* uniform, const glm::mat4& m);

private:
    GLint location(const char* uniform);
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace render
