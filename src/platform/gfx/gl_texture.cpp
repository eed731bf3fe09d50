#include "platform/gfx/gl_texture.h"

#include <algorithm>

#include "platform/gfx/block_compression.h"
#include "platform/os/memory.h"

namespace gfx {

void GlResidency::Used(GlTexture* texture) {
    texture->last_used_ = presents_;
    texture->idle_ = false;
    if (!texture->listed_) {
        texture->listed_ = true;
        resident_.push_back(texture);
    }
}

void GlResidency::Forget(GlTexture* texture) {
    if (texture->listed_) {
        texture->listed_ = false;
        resident_.erase(std::find(resident_.begin(), resident_.end(), texture));
    }
}

void GlResidency::Presented(const Texture* bound) {
    ++presents_;
    bool released_now = false;
    for (size_t i = resident_.size(); i-- > 0;) {
        GlTexture* t = resident_[i];
        if (t == bound)
            t->last_used_ = presents_;  // draws may use it without binding it again
        else if (t->idle_ || presents_ - t->last_used_ > kIdlePresentsBeforeRelease) {
            t->Release();
            released_now = true;
        }
    }
    // Once the driver has let go of what a run of releases freed, and only once per run: trimming walks
    // the whole heap.
    if (released_ && !released_now)
        os::ReturnFreeMemory();
    released_ = released_now;
}

void GlTexture::BindName() {
    if (!name_)
        glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
}

void GlTexture::MarkUsed() {
    if (HasSource() && Width() * Height() >= kReleasableTexels)
        residency_->Used(this);
}

void GlTexture::Bind() {
    BindName();
    if (NeedsUpload())
        Upload();
    MarkUsed();
}

void GlTexture::Preload() {
    if (!HasSource())
        return;
    if (NeedsUpload())
        UploadAside();
    MarkUsed();
}

GLuint GlTexture::NameForCopy() {
    if (!name_ || NeedsUpload())
        UploadAside();
    MarkUsed();
    return name_;
}

GlTexture::~GlTexture() {
    residency_->Forget(this);
    if (name_) {
        context_->MakeCurrent();
        glDeleteTextures(1, &name_);
    }
}

void GlTexture::OnUnlock() {
    residency_->Forget(this);  // a lock let the kept file go
    UploadAside();
    TakePixels();
}

void GlTexture::UploadAside() {
    context_->MakeCurrent();
    glActiveTexture(GL_TEXTURE1);
    BindName();
    Upload();
    glActiveTexture(GL_TEXTURE0);
}

void GlTexture::RestorePixels(std::vector<uint8_t>& pixels) {
    if (uploaded_ == 0) {
        Texture::RestorePixels(pixels);  // not in GL (yet, or any more): from the kept file
        return;
    }
    context_->MakeCurrent();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_PACK_ALIGNMENT, 2);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, PixelType(), pixels.data());
    glActiveTexture(GL_TEXTURE0);
}

void GlTexture::Release() {
    residency_->Forget(this);
    context_->MakeCurrent();
    glDeleteTextures(1, &name_);
    name_ = 0;
    uploaded_ = 0;
}

void GlTexture::Upload() {
    std::vector<uint8_t> decoded;
    const uint8_t* pixels = Pixels().data();
    if (Pixels().empty() && HasSource()) {
        decoded.resize(size_t(Width()) * Height() * BytesPerTexel());
        DecodeSource(decoded);
        pixels = decoded.data();
    }
    if (can_compress_ && BlockCompressionAllowed() && GetFormat() == FMT_A8R8G8B8) {
        std::vector<uint8_t> blocks;
        CompressBlocks(reinterpret_cast<const uint32_t*>(pixels), Width(), Height(), blocks);
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GLsizei(Width()),
                               GLsizei(Height()), 0, GLsizei(blocks.size()), blocks.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        uploaded_ = Content();
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    if (uploaded_ == 0) {
        // Four bytes a texel stay unsized, so that the driver may keep them in the order given (B, G, R, A),
        // the back buffer's: a copy between the two is then a copy of rows.
        GLenum internal = GetFormat() == FMT_A4R4G4B4 ? GL_RGBA4 : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, internal, GLsizei(Width()), GLsizei(Height()), 0, GL_BGRA, PixelType(),
                     pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(Width()), GLsizei(Height()), GL_BGRA, PixelType(),
                        pixels);
    }
    uploaded_ = Content();
}

}  // namespace gfx
