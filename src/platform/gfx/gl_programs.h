#pragma once
// The GL device's programs: one per shader variant, compiled on first use and kept for the life of the
// device. Needs the device's GL context current.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/gfx/gl_shader_key.h"

namespace gfx {

// Uniform locations of one program and the versions of the values it last received.
struct ProgramSlots {
    GLuint program = 0;
    GLint object = -1, tex = -1, screen = -1, material = -1;
    uint64_t object_version = 0, tex_version = 0, screen_version = 0, material_version = 0;
};

class GlPrograms {
public:
    GlPrograms() = default;
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;
    ~GlPrograms();

    // The variant's program, compiled now if it is new; null when it fails to build (the driver's log
    // goes to stderr), and then it is not tried again.
    ProgramSlots* Get(const ShaderKey& key);
    // Programs built so far.
    uint32_t Count() const { return count_; }

private:
    std::unordered_map<uint64_t, ProgramSlots> programs_;
    uint32_t count_ = 0;
};

}  // namespace gfx
