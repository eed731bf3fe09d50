#include "platform/gfx/gl_buffer.h"

namespace gfx {

namespace {

enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kPointSize = 2,
    kDiffuse = 3,
    kTexCoord = 4,
    kSpecular = 5
};

}  // namespace

GlBuffer::GlBuffer(const ContextRef& context, uint32_t length, bool dynamic)
    : context_(context), usage_(dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW) {
    glGenBuffers(1, &name_);
    // Bound as an array buffer, here and for every upload, so that no vertex array's element binding
    // changes.
    glBindBuffer(GL_ARRAY_BUFFER, name_);
    glBufferData(GL_ARRAY_BUFFER, length, nullptr, usage_);
}

GlBuffer::~GlBuffer() {
    context_->MakeCurrent();
    for (auto& [key, array] : arrays_)
        glDeleteVertexArrays(1, &array.vao);
    glDeleteBuffers(1, &name_);
}

bool GlBuffer::Written(const uint8_t* bytes, uint32_t length, uint32_t offset, uint32_t size, bool discard) {
    // The name is this context's: another device's context may be current (each device has its own).
    context_->MakeCurrent();
    glBindBuffer(GL_ARRAY_BUFFER, name_);
    if (discard) {
        // Orphan the old storage so the driver need not wait for draws still reading it.
        glBufferData(GL_ARRAY_BUFFER, length, nullptr, usage_);
        glBufferSubData(GL_ARRAY_BUFFER, 0, length, bytes);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, offset, size, bytes + offset);
    }
    return usage_ == GL_STATIC_DRAW;
}

void GlBuffer::Read(uint8_t* bytes, uint32_t length) {
    context_->MakeCurrent();
    glBindBuffer(GL_ARRAY_BUFFER, name_);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(length), bytes);
}

void SpecifyAttributes(uint32_t fvf, uintptr_t offset, uint32_t stride) {
    uintptr_t at = offset;
    auto enable = [&](GLuint index, GLint size, GLenum type, GLboolean normalised, uint32_t bytes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalised, GLsizei(stride), reinterpret_cast<void*>(at));
        at += bytes;
    };
    for (GLuint i = 0; i <= kSpecular; ++i)
        glDisableVertexAttribArray(i);
    if (fvf & FVF_XYZRHW) {
        enable(kPosition, 4, GL_FLOAT, GL_FALSE, 16);
    } else {
        enable(kPosition, 3, GL_FLOAT, GL_FALSE, 12);
    }
    if (fvf & FVF_NORMAL)
        enable(kNormal, 3, GL_FLOAT, GL_FALSE, 12);
    if (fvf & FVF_PSIZE)
        enable(kPointSize, 1, GL_FLOAT, GL_FALSE, 4);
    // 0xAARRGGBB words are B, G, R, A bytes: the BGRA size swizzles them to r, g, b, a.
    if (fvf & FVF_DIFFUSE)
        enable(kDiffuse, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4);
    if (fvf & FVF_SPECULAR)
        enable(kSpecular, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4);
    if (fvf & FVF_TEX1)
        enable(kTexCoord, 2, GL_FLOAT, GL_FALSE, 8);
}

GlBuffer::Array& GlBuffer::VertexArray(uint32_t fvf, uint32_t offset, uint32_t stride) {
    auto key = std::make_tuple(fvf, offset, stride);
    if (last_ && key == last_key_)
        return *last_;
    Array& array = arrays_[key];
    if (!array.vao) {
        glGenVertexArrays(1, &array.vao);
        glBindVertexArray(array.vao);
        glBindBuffer(GL_ARRAY_BUFFER, name_);
        SpecifyAttributes(fvf, offset, stride);
    }
    last_key_ = key;
    last_ = &array;
    return array;
}

}  // namespace gfx
