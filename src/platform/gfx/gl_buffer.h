#pragma once
// The GL device's copy of a vertex or index buffer: a GL buffer object, written at each unlock, and for a
// vertex buffer the vertex arrays that read it.
#include <epoxy/gl.h>

#include <map>
#include <tuple>

#include "platform/gfx/device.h"
#include "platform/gfx/gl_context.h"

namespace gfx {

class GlBuffer : public BufferCopy {
public:
    // `dynamic`: written every frame, so the buffer keeps its bytes in memory too; the others live in GL
    // alone.
    GlBuffer(const ContextRef& context, uint32_t length, bool dynamic);
    ~GlBuffer() override;
    bool Written(const uint8_t* bytes, uint32_t length, uint32_t offset, uint32_t size,
                 bool discard) override;
    void Read(uint8_t* bytes, uint32_t length) override;

    GLuint name() const { return name_; }
    const GlContext* context() const { return context_.get(); }
    // The GL copy of a buffer of this device's context; null for a buffer of another device.
    static GlBuffer* Of(const Buffer* buffer, const GlContext* context) {
        auto* copy = buffer ? static_cast<GlBuffer*>(buffer->Copy()) : nullptr;
        return copy && copy->context() == context ? copy : nullptr;
    }

    struct Array {
        GLuint vao = 0;
        GLuint element = 0;  // its element buffer binding
    };
    // One vertex array per layout this buffer is drawn with (usually one); the last one is found first.
    Array& VertexArray(uint32_t fvf, uint32_t offset, uint32_t stride);

private:
    ContextRef context_;
    GLuint name_ = 0;
    GLenum usage_;
    using Key = std::tuple<uint32_t, uint32_t, uint32_t>;
    std::map<Key, Array> arrays_;
    Key last_key_{};
    Array* last_ = nullptr;
};

// Points the attributes of the bound vertex array at a buffer of the given layout; absent ones take
// constant defaults.
void SpecifyAttributes(uint32_t fvf, uintptr_t offset, uint32_t stride);

}  // namespace gfx
