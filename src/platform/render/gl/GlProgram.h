#pragma once
#include <string>
#include <unordered_map>

#include "platform/render/gl/Gl.h"

namespace rf::gl {

// A linked shader program with cached uniform locations.
class Program {
  public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; false with the driver's log in *error. `defines` ("#define LIT\n...")
    // goes in right after each source's #version line.
    bool build(const char* vertexSource, const char* fragmentSource, std::string* error,
               const std::string& defines = "");
    void use() const { UseProgram(id_); }
    GLint uniform(const char* name);
    GLuint id() const { return id_; }

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace rf::gl
