#pragma once
// The GL device's textures, and the residency of those that keep their picture file.
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/gfx/gl_context.h"
#include "platform/gfx/texture.h"

namespace gfx {

class GlTexture;

// The device's count of presents and the textures with a kept file whose pixels are in GL: at each
// present, those that no draw has used for kIdlePresentsBeforeRelease presents give their pixels up.
// The present after a release hands the freed pages back to the system: the driver frees a released
// picture once its last frame is done, and the allocator would otherwise keep those pages, so that a
// session that goes through many levels' pictures would grow at every level.
class GlResidency {
public:
    void Used(GlTexture* texture);
    void Forget(GlTexture* texture);
    // After a present; `bound` is the texture the device state holds at stage 0, which stays.
    void Presented(const Texture* bound);

private:
    uint64_t presents_ = 0;
    std::vector<GlTexture*> resident_;
    bool released_ = false;
};
using ResidencyRef = std::shared_ptr<GlResidency>;

// Uploaded at every unlock, after which the GL copy is the only one: the pixels come back from it for
// the next lock. Uploads go through unit 1, which draws never use, so unit 0 keeps what the device
// state says is bound there. A texture with a kept file is uploaded at its first draw and may be
// released again (see GlResidency).
class GlTexture : public Texture {
public:
    // `can_compress`: the driver takes block-compressed pictures.
    GlTexture(const ContextRef& context, const ResidencyRef& residency, uint32_t w, uint32_t h, Format f,
              Pool p, uint32_t usage, bool can_compress)
        : Texture(w, h, f, p, usage), context_(context), residency_(residency), can_compress_(can_compress) {}
    bool NeedsUpload() const { return uploaded_ != Content(); }
    const GlContext* context() const { return context_.get(); }
    // Binds to the active unit for a draw; a texture never locked gets its blank pixels first.
    void Bind();
    void Preload() override;
    void MarkIdle() override { idle_ = listed_; }
    // The GL texture holding the current pixels (uploaded through unit 1 if they are not there yet), for
    // a copy that does not bind it.
    GLuint NameForCopy();

protected:
    ~GlTexture() override;
    void OnUnlock() override;
    void RestorePixels(std::vector<uint8_t>& pixels) override;

private:
    friend class GlResidency;
    GLenum PixelType() const {
        return GetFormat() == FMT_A4R4G4B4 ? GL_UNSIGNED_SHORT_4_4_4_4_REV : GL_UNSIGNED_INT_8_8_8_8_REV;
    }
    void BindName();
    // Counts a draw for the residency.
    void MarkUsed();
    // The pixels (from the kept file when they are not here) into the bound texture.
    void Upload();
    // Upload through unit 1, leaving unit 0 as the device state has it.
    void UploadAside();
    // Frees the GL copy of a texture with a kept file.
    void Release();

    ContextRef context_;
    ResidencyRef residency_;
    bool can_compress_;
    GLuint name_ = 0;
    uint64_t uploaded_ = 0;   // the content number of the pixels in GL; 0 for none
    uint64_t last_used_ = 0;  // the residency's present count at the last draw
    bool listed_ = false;
    bool idle_ = false;  // released at the next present unless drawn before it
};

}  // namespace gfx
