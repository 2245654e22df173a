/*
 * Builds shader programs from GLSL source and looks up their uniforms. Program::build compiles
 * both stages, links them and stores the program id only on success, so use and uniform need a
 * successful build first. The log of the step that failed goes to the caller's string.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

namespace rf::gl {
namespace {

GLuint compile(GLenum kind, const char* source, const std::string& defines, std::string* error) {
    std::string text = source;
    // GLSL wants #version ahead of the defines, so they go in after the first newline: with
    // "#version 330 core" that newline is at index 17 and the defines start at 18. Without a
    // newline they are appended.
    size_t eol = text.find('\n');
    text.insert(eol == std::string::npos ? text.size() : eol + 1, defines);
    const char* full = text.c_str();
    GLuint shader = CreateShader(kind);
    ShaderSource(shader, 1, &full, nullptr);
    CompileShader(shader);
    GLint ok = 0;
    GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        GetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so log.data() is a valid empty string even when the driver
        // reports length 0.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error)
            *error =
                std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program::~Program() {
    if (id_ && loaded()) DeleteProgram(id_);
}

bool Program::build(const char* vertexSource, const char* fragmentSource, std::string* error,
                    const std::string& defines) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
    if (!fs) {
        DeleteShader(vs);
        return false;
    }
    GLuint program = CreateProgram();
    AttachShader(program, vs);
    AttachShader(program, fs);
    LinkProgram(program);
    // An attached shader is only marked here; GL frees it together with the program.
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = 0;
    GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        GetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) *error = std::string("link: ") + log.data();
        DeleteProgram(program);
        return false;
    }
    id_ = program;
    // Locations belong to one linked program, so those cached before a rebuild no longer apply.
    uniforms_.clear();
    return true;
}

GLint Program::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = GetUniformLocation(id_, name);
    // A location of -1 is cached too; GL ignores uniform calls on it.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace rf::gl
