#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/render/gl/Gl.h"

namespace engine {

namespace {
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("GL shader does not compile: ") + log);
    }
    return shader;
}
}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        glDeleteProgram(id_);
        throw std::runtime_error(std::string("GL program does not link: ") + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

void GlProgram::Use() const {
    glUseProgram(id_);
}
int GlProgram::Location(const char* name) const {
    return glGetUniformLocation(id_, name);
}
void GlProgram::Set(const char* n, const glm::mat4& v) const {
    glUniformMatrix4fv(Location(n), 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::Set(const char* n, const glm::mat3& v) const {
    glUniformMatrix3fv(Location(n), 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::Set(const char* n, const Vector3& v) const {
    glUniform3f(Location(n), v.x, v.y, v.z);
}
void GlProgram::Set(const char* n, const Color& c) const {
    glUniform4f(Location(n), c.r, c.g, c.b, c.a);
}
void GlProgram::Set(const char* n, float v) const {
    glUniform1f(Location(n), v);
}
void GlProgram::Set(const char* n, int v) const {
    glUniform1i(Location(n), v);
}

}  // namespace engine
