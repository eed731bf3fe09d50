/*
 * Builds GL programs from a shader key and caches them by the key's packed number. Get compiles
 * and links on the first request for a key, then looks up the uniform locations once, so later
 * requests cost one map lookup. A failed build is cached as program 0.
 */
#include "platform/gfx/gl_programs.h"

#include <cstdio>
#include <string>

#include "platform/gfx/gl_shaders.h"

namespace gfx {

namespace {

GLuint Compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "gfx: shader compile failed: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint BuildProgram(const ShaderKey& key) {
    // GLSL wants the version line first, and the defines must precede the shared and per-stage
    // source that tests them.
    std::string head = "#version 330 core\n" + key.Defines() + gl_shaders::kCommon;
    GLuint vs = Compile(GL_VERTEX_SHADER, head + gl_shaders::kVertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + gl_shaders::kFragment);
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "gfx: shader link failed: %s\n", log);
        glDeleteProgram(program);
        return 0;
    }
    glUniformBlockBinding(program, glGetUniformBlockIndex(program, "Fixed"), 1);
    // glUniform1i writes to the program in use, so it must be made current first; it is still
    // current on return.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    return program;
}

}  // namespace

GlPrograms::~GlPrograms() {
    for (auto& [key, p] : programs_) {
        if (p.program)
            glDeleteProgram(p.program);
    }
}

ProgramSlots* GlPrograms::Get(const ShaderKey& key) {
    // The entry is added before the build, so a failure leaves program 0 behind and later calls
    // give null without compiling. Pointers into an unordered_map survive later insertions, so
    // slots handed out earlier stay valid.
    auto [it, added] = programs_.try_emplace(key.Packed());
    ProgramSlots& p = it->second;
    if (added) {
        p.program = BuildProgram(key);
        if (p.program) {
            ++count_;
            p.object = glGetUniformLocation(p.program, "u_object");
            p.tex = glGetUniformLocation(p.program, "u_tex");
            p.screen = glGetUniformLocation(p.program, "u_screen");
            p.material = glGetUniformLocation(p.program, "u_material");
        }
    }
    return p.program ? &p : nullptr;
}

}  // namespace gfx
