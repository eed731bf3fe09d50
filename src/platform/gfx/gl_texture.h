#pragma once
// The GL device's textures.
#include <epoxy/gl.h>

#include "platform/gfx/gl_context.h"
#include "platform/gfx/texture.h"

namespace gfx {

// Uploaded at every unlock, after which the GL copy is the only one: the pixels come back from it for
// the next lock. Uploads go through unit 1, which draws never use, so unit 0 keeps what the device
// state says is bound there.
class GlTexture : public Texture {
public:
    // `can_compress`: the driver takes block-compressed pictures.
    GlTexture(const ContextRef& context, uint32_t w, uint32_t h, Format f, Pool p, uint32_t usage,
              bool can_compress)
        : Texture(w, h, f, p, usage), context_(context), can_compress_(can_compress) {}
    bool NeedsUpload() const { return uploaded_ != Revision(); }
    // Binds to the active unit; a texture never locked gets its blank pixels first.
    void Bind();

protected:
    ~GlTexture() override;
    void OnUnlock() override;
    void RestorePixels(std::vector<uint8_t>& pixels) override;

private:
    GLenum PixelType() const {
        return GetFormat() == FMT_A4R4G4B4 ? GL_UNSIGNED_SHORT_4_4_4_4_REV : GL_UNSIGNED_INT_8_8_8_8_REV;
    }
    // The pixels into the bound texture.
    void Upload();

    ContextRef context_;
    bool can_compress_;
    GLuint name_ = 0;
    uint32_t uploaded_ = 0;
};

}  // namespace gfx
