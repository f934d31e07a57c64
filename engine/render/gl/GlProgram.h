#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {

/// A linked vertex and fragment shader pair; uniforms are set by name.
class GlProgram {
  public:
    /// Compiles and links; throws std::runtime_error with the driver's log on failure.
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    void Set(const char* name, const glm::mat4& value) const;
    void Set(const char* name, const glm::mat3& value) const;
    void Set(const char* name, const Vector3& value) const;
    void Set(const char* name, const Color& value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, int value) const;

  private:
    int Location(const char* name) const;
    unsigned id_ = 0;
};

}  // namespace engine
