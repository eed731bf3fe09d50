#pragma once
// Textures: a single-level image the device samples at stage 0, in the texture's format (A8R8G8B8 or
// A4R4G4B4). A texture survives a device reset, like a managed one: either its pixels stay here, or a
// backend that keeps its own copy takes them at each unlock and hands them back for the next lock.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/device.h"

namespace gfx {

struct LockedRect {
    int32_t pitch = 0;  // bytes per row
    void* bits = nullptr;
};

// Made by Device::CreateTexture; a backend may derive to keep its GPU copy.
class Texture : public Resource {
public:
    Texture(uint32_t width, uint32_t height, Format format, Pool pool, uint32_t usage);

    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    Format GetFormat() const { return format_; }
    uint32_t GetLevelCount() const { return 1; }
    int GetLevelDesc(uint32_t level, SurfaceDesc* desc) const;
    // Only level 0; rect null locks the whole image. Changes reach the GPU at UnlockRect.
    int LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags);
    int UnlockRect(uint32_t level);

    // Rows top first, in the texture's format, pitch width x bytes per texel; empty while a backend
    // holds them (lock the texture to read them then). Content() moves on whenever they change.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    uint32_t BytesPerTexel() const { return format_ == FMT_A4R4G4B4 ? 2 : 4; }
    // The smallest rectangle holding every texel with any alpha, found when the pixels last came in (an
    // unlock, or the kept file decoded); false while they have not. Empty for a wholly transparent
    // texture.
    bool VisibleBounds(Rect* bounds) const;
    // A large photographic background (see CreateTextureFromFileEx): a backend may keep it
    // block-compressed, a lock then reads the pixels back as the compression left them.
    void AllowBlockCompression() { compressible_ = true; }
    bool BlockCompressionAllowed() const { return compressible_; }

    // A picture kept as its file's bytes: its pixels are decoded where they are first needed (a lock,
    // or a backend's first upload), and a backend may free them again while the texture goes unused,
    // as they can always be decoded anew. A lock makes the pixels the texture's own for good.
    void KeepSource(std::vector<uint8_t> file, Color color_key);
    bool HasSource() const { return source_ != nullptr; }
    // Times the kept file was decoded.
    uint32_t SourceDecodes() const { return decodes_; }
    // Decodes a kept file into the backend's copy now, as a draw would, so that the next draw does
    // not wait for it; counts as a draw for the release of unused pictures. Nothing for a texture
    // without a kept file, or without a backend copy (a lock decodes it then).
    virtual void Preload() {}
    // The picture will not be drawn for a while: a backend may free a kept file's pixels at the next
    // present, as after a long time unused (they are decoded anew if it is drawn again).
    virtual void MarkIdle() {}

protected:
    ~Texture() override;
    // At every unlock, after the content number moved on.
    virtual void OnUnlock() {}
    // Before a lock finds the pixels taken: fills `pixels` (sized for the whole image) from the
    // backend's copy, or by default from the kept file.
    virtual void RestorePixels(std::vector<uint8_t>& pixels);
    // The kept file's pixels into `pixels` (sized for the whole image). A file that no longer decodes
    // leaves them transparent black, with a message, and is let go.
    void DecodeSource(std::vector<uint8_t>& pixels);
    // For a backend that has its own copy: frees the pixels here until the next lock.
    void TakePixels();

private:
    uint32_t width_, height_;
    Format format_;
    Pool pool_;
    uint32_t usage_;
    std::vector<uint8_t> pixels_;
    bool locked_ = false;
    bool taken_ = false;
    bool compressible_ = false;
    Rect visible_{};
    bool visible_known_ = false;
    // The one way the pixels change: the content number moves on, and the visible bounds are found in
    // `pixels` (the whole image) or, without them, forgotten until the pixels come in.
    void PixelsChanged(const std::vector<uint8_t>* pixels);
    // The bounds of `pixels`; forgotten when they are not the whole image.
    void FindVisibleBounds(const std::vector<uint8_t>& pixels);
    struct Source;
    std::unique_ptr<Source> source_;
    uint32_t decodes_ = 0;
};

// Presents after which a backend frees the pixels of a texture with a kept file that no draw has
// used since (never while it is bound). Small pictures stay once decoded: they free little, and a
// decode in the middle of play would cost more than they take.
constexpr uint32_t kIdlePresentsBeforeRelease = 300;
constexpr uint32_t kReleasableTexels = 256 * 256;

// What a picture file holds.
struct ImageInfo {
    uint32_t width = 0, height = 0, depth = 1, mip_levels = 1;
    Format format = FMT_UNKNOWN;  // as stored: A8R8G8B8 (PNG with alpha), X8R8G8B8 (PNG without, JPEG)
};

// When a picture file's pixels are decoded.
enum class PictureLoad {
    // Now, so that the first frame that draws it does not wait (E_FAIL for a broken file comes here).
    kNow,
    // Only its header now: the texture keeps the file (see Texture::KeepSource) and is decoded at its
    // first draw or lock. For pictures only some screens show: on a software renderer their pixels are
    // process memory.
    kAtFirstUse,
    // As kAtFirstUse, for a large photographic background that is never seen near 1:1: a lossy (JPEG) one
    // may be block-compressed where that is cheaper to draw. Every other picture keeps 32-bit colour, as
    // block compression shows in detailed pictures, atlases and anything seen near 1:1.
    kPhotoBackground,
};

// Loads a PNG or JPEG picture (path written Windows-style; case-insensitive fallback) at its own size into
// an A8R8G8B8 texture. Pixels of exactly `color_key` (0xAARRGGBB, alpha included) become transparent
// black; 0 keys nothing. `info` may be null. ERR_FILE_NOT_FOUND / E_FAIL on a missing or broken file.
int CreateTextureFromFileEx(Device* device, const char* path, Color color_key, ImageInfo* info, Texture** out,
                            PictureLoad load = PictureLoad::kNow);
// The same from bytes in memory.
int CreateTextureFromFileInMemoryEx(Device* device, const void* data, uint32_t size, Color color_key,
                                    ImageInfo* info, Texture** out, PictureLoad load = PictureLoad::kNow);

}  // namespace gfx
