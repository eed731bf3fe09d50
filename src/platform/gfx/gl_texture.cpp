#include "platform/gfx/gl_texture.h"

#include "platform/gfx/block_compression.h"

namespace gfx {

void GlTexture::Bind() {
    if (!name_)
        glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    if (uploaded_ != Revision())
        Upload();
}

GlTexture::~GlTexture() {
    if (name_) {
        context_->MakeCurrent();
        glDeleteTextures(1, &name_);
    }
}

void GlTexture::OnUnlock() {
    context_->MakeCurrent();
    glActiveTexture(GL_TEXTURE1);
    Bind();
    glActiveTexture(GL_TEXTURE0);
    TakePixels();
}

void GlTexture::RestorePixels(std::vector<uint8_t>& pixels) {
    context_->MakeCurrent();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_PACK_ALIGNMENT, 2);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, PixelType(), pixels.data());
    glActiveTexture(GL_TEXTURE0);
}

void GlTexture::Upload() {
    if (can_compress_ && BlockCompressionAllowed() && GetFormat() == FMT_A8R8G8B8) {
        std::vector<uint8_t> blocks;
        CompressBlocks(reinterpret_cast<const uint32_t*>(Pixels().data()), Width(), Height(), blocks);
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GLsizei(Width()),
                               GLsizei(Height()), 0, GLsizei(blocks.size()), blocks.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        uploaded_ = Revision();
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    if (uploaded_ == 0) {
        GLenum internal = GetFormat() == FMT_A4R4G4B4 ? GL_RGBA4 : GL_RGBA8;
        glTexImage2D(GL_TEXTURE_2D, 0, internal, GLsizei(Width()), GLsizei(Height()), 0, GL_BGRA, PixelType(),
                     Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(Width()), GLsizei(Height()), GL_BGRA, PixelType(),
                        Pixels().data());
    }
    uploaded_ = Revision();
}

}  // namespace gfx
