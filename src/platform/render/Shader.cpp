/*
 * Compiles a vertex and a fragment body, links them into a program and sets its uniforms by name.
 * build puts the version line and precision qualifiers in front of each body, and replaces the
 * held program only once linking has succeeded. The setters go through location, which remembers
 * lookups until the next successful build. They write to the program in use, so use() has to come
 * first.
 */
#include "platform/render/Shader.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace render {
namespace {

// Returns 0 on failure with the reason in log, which must not be null. The body must not carry its
// own version line, since that has to come first in the source.
GLuint compile(GLenum stage, const char* body, std::string* log) {
    // Precision qualifiers are required by GLES and ignored by desktop GLSL.
    const std::string source = std::string(glslVersionLine()) + "\nprecision highp float;\nprecision mediump sampler2D;\n" + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte is kept, so an empty log still reads as a valid empty string.
    std::vector<char> buffer(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, buffer.data());
    *log = buffer.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// Asks the current GL context, so one must be current before the first shader is built.
const char* glslVersionLine() { return epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es"; }

Shader::~Shader() {
    // Needs the context that made the program to be current still.
    if (program_) glDeleteProgram(program_);
}

bool Shader::build(const char* name, const char* vertexBody, const char* fragmentBody, std::string* error) {
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, &log);
    if (!vs) {
        if (error) *error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, &log);
    if (!fs) {
        // The vertex shader has already compiled by now and would leak without this.
        glDeleteShader(vs);
        if (error) *error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buffer(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, buffer.data());
        if (error) *error = std::string(name) + " link: " + buffer.data();
        glDeleteProgram(program);
        return false;
    }
    // The old program goes only now, so a failed rebuild leaves the previous one usable. Cached
    // locations belong to the old link and are dropped with it.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    locations_.clear();
    return true;
}

GLint Shader::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    // A name the program does not use gives -1, which is cached too. GL ignores writes to location
    // -1, so setting a uniform the compiler removed does nothing.
    const GLint loc = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

// The int form also serves samplers, whose value is the number of a texture unit.
void Shader::set(const char* u, int v) { glUniform1i(location(u), v); }
void Shader::set(const char* u, float v) { glUniform1f(location(u), v); }
void Shader::set(const char* u, const glm::vec2& v) { glUniform2fv(location(u), 1, glm::value_ptr(v)); }
void Shader::set(const char* u, const glm::vec3& v) { glUniform3fv(location(u), 1, glm::value_ptr(v)); }
void Shader::set(const char* u, const glm::vec4& v) { glUniform4fv(location(u), 1, glm::value_ptr(v)); }
// No transpose: glm stores matrices by column, as GLSL expects.
void Shader::set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(location(u), 1, GL_FALSE, glm::value_ptr(m)); }
void Shader::set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace render
