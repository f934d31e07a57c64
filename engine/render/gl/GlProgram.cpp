/*
 * Compiles two shaders, links them into a program and sets its uniforms by name. Each failing step
 * goes through Check, which throws the driver's log. Use must come before Set, because glUniform
 * calls write to the program in use.
 */
#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/render/gl/Gl.h"

namespace engine {

namespace {
// Throws with the driver's log when a shader or program step failed, deleting the object.
template <class GetStatus, class GetLog, class Delete>
void Check(GLuint id, GLenum status, GetStatus getStatus, GetLog getLog, Delete del, const char* what) {
    // The status, log and delete functions are passed in, so shaders and programs share this code.
    GLint ok = 0;
    getStatus(id, status, &ok);
    if (ok) return;
    char log[2048] = {};
    getLog(id, GLsizei(sizeof log), nullptr, log);
    // The log is read first, as it goes with the object. For the program this delete is needed
    // here: a constructor that throws never runs the destructor.
    del(id);
    throw std::runtime_error(std::string(what) + log);
}

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    Check(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
          "GL shader does not compile: ");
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
    // While attached, the shaders are only marked for deletion and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    Check(id_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
          "GL program does not link: ");
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

void GlProgram::Use() const {
    glUseProgram(id_);
}
int GlProgram::Location(const char* name) const {
    // An unknown or unused name gives -1, which glUniform ignores silently, so a misspelt name
    // shows no error.
    return glGetUniformLocation(id_, name);
}
void GlProgram::Set(const char* n, const glm::mat4& v) const {
    // No transpose: glm stores matrices by column, as GL expects.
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
    // The overload must match the shader's type: GL rejects a float sent to an int uniform.
    glUniform1i(Location(n), v);
}

}  // namespace engine
