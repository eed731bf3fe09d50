/*
 * Holds a texture's pixels in memory and loads textures from picture files. A deferred load reads
 * only the header and keeps the compressed file in the texture; the pixels are decoded when
 * RestorePixels asks for them, which LockRect does when they have been taken. An immediate load
 * decodes at once and writes through LockRect and UnlockRect. Locking ends the link to the file,
 * because the caller may then change the pixels. Each change of content also updates or
 * invalidates the cached rectangle of visible texels.
 */
#include "platform/gfx/texture.h"

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gfx/image.h"
#include "platform/os/paths.h"

namespace gfx {

namespace {

// The picture's pixels as a texture holds them. The key is compared with alpha included: opaque black
// is keyed out, half-transparent black is not.
void CopyKeyed(const Image& image, Color color_key, uint32_t* dst) {
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        uint32_t p = image.pixels[i];
        // A key of 0 turns keying off. Matching pixels become 0 in all channels, so no key colour
        // is left in the transparent texels.
        dst[i] = (color_key != 0 && p == color_key) ? 0u : p;
    }
}

}  // namespace

// The picture file as it was loaded, with the key to apply again on each decode.
struct Texture::Source {
    std::vector<uint8_t> file;
    Color color_key;
};

Texture::Texture(uint32_t width, uint32_t height, Format format, Pool pool, uint32_t usage)
    : width_(width), height_(height), format_(format), pool_(pool), usage_(usage) {
    // Texels start as zero. The cast makes the product a size_t, so it is not computed in 32 bits.
    // BytesPerTexel can be called here because format_ is already initialised.
    pixels_.assign(size_t(width) * height * BytesPerTexel(), 0);
}

// Defined here and not in the header, because destroying the unique_ptr to Source needs the
// complete type.
Texture::~Texture() = default;

// Switches the texture to decoding on demand: the file stays, the pixel buffer goes. The visible
// bounds become unknown until the first decode.
void Texture::KeepSource(std::vector<uint8_t> file, Color color_key) {
    source_ = std::make_unique<Source>(Source{std::move(file), color_key});
    TakePixels();
    PixelsChanged(nullptr);
}

// Expects a buffer already sized for the whole texture. Without a kept file it leaves the buffer
// as it is.
void Texture::RestorePixels(std::vector<uint8_t>& pixels) {
    if (source_)
        DecodeSource(pixels);
}

void Texture::DecodeSource(std::vector<uint8_t>& pixels) {
    Image image;
    std::string error;
    ++decodes_;
    // The picture must still match the texture's size, and the buffer must hold four bytes per
    // pixel, before CopyKeyed may write into it as 32-bit texels.
    if (DecodeImage(source_->file.data(), source_->file.size(), &image, &error) && image.width == width_ &&
        image.height == height_ && pixels.size() == image.pixels.size() * 4) {
        CopyKeyed(image, source_->color_key, reinterpret_cast<uint32_t*>(pixels.data()));
        FindVisibleBounds(pixels);
        return;
    }
    std::fprintf(stderr, "gfx: a %ux%u picture no longer decodes (%s); it stays blank\n", width_, height_,
                 error.empty() ? "its size changed" : error.c_str());
    // The failure is made final: the texels are cleared and the source is dropped, so later
    // restores do not repeat the decode and the message.
    std::memset(pixels.data(), 0, pixels.size());
    source_.reset();
    PixelsChanged(&pixels);
}

// Returns false while the bounds are unknown and leaves *bounds alone. A known but fully
// transparent texture returns true with an empty rectangle.
bool Texture::VisibleBounds(Rect* bounds) const {
    if (!visible_known_)
        return false;
    *bounds = visible_;
    return true;
}

void Texture::PixelsChanged(const std::vector<uint8_t>* pixels) {
    ContentChanged();
    if (pixels)
        FindVisibleBounds(*pixels);
    else
        visible_known_ = false;
}

// Narrows a rectangle to the texels whose alpha is not zero, row by row. If a four-texel row has
// alpha 0, 255, 255, 0, then x0 is 1 and x1 is 3, as right and bottom are exclusive.
void Texture::FindVisibleBounds(const std::vector<uint8_t>& pixels) {
    const uint32_t bytes = BytesPerTexel();
    if (pixels.size() < size_t(width_) * height_ * bytes) {
        visible_known_ = false;
        return;
    }
    // Alpha is the top byte of a four-byte texel, the top four bits of a two-byte one.
    const uint32_t at = bytes - 1, mask = bytes == 4 ? 0xFF : 0xF0;
    // Starts inside out, so the first visible row sets all edges. If none is found, left stays at
    // the width and right at 0, which marks the empty case below.
    int32_t left = int32_t(width_), top = int32_t(height_), right = 0, bottom = 0;
    for (uint32_t y = 0; y < height_; ++y) {
        const uint8_t* row = pixels.data() + size_t(y) * width_ * bytes + at;
        uint32_t x0 = 0;
        while (x0 < width_ && !(row[x0 * bytes] & mask))
            ++x0;
        if (x0 == width_)
            continue;
        uint32_t x1 = width_;
        // Needs no lower limit: the row is known to hold a visible texel at x0, where the loop
        // stops at the latest.
        while (!(row[(x1 - 1) * bytes] & mask))
            --x1;
        left = std::min(left, int32_t(x0));
        right = std::max(right, int32_t(x1));
        top = std::min(top, int32_t(y));
        bottom = int32_t(y) + 1;
    }
    visible_ = left < right ? Rect{left, top, right, bottom} : Rect{};
    visible_known_ = true;
}

int Texture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
    if (level != 0 || !desc)
        return ERR_INVALIDCALL;
    desc->format = format_;
    desc->pool = pool_;
    desc->usage = usage_;
    desc->width = width_;
    desc->height = height_;
    return S_OK;
}

// Gives out a pointer into pixels_. Only one lock can be open at a time, and a rectangle merely
// moves the start: the pitch stays that of a full row.
int Texture::LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) {
    if (level != 0 || !locked || locked_)
        return ERR_INVALIDCALL;
    uint32_t x = 0, y = 0;
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
            uint32_t(rect->right) > width_ || uint32_t(rect->bottom) > height_) {
            return ERR_INVALIDCALL;
        }
        x = uint32_t(rect->left), y = uint32_t(rect->top);
    }
    if (taken_) {
        // The resize comes first, since a decode needs the full buffer. It has to happen before
        // source_ is reset below, or there would be nothing left to decode from.
        pixels_.resize(size_t(width_) * height_ * BytesPerTexel());
        RestorePixels(pixels_);
        taken_ = false;
    }
    // What the caller writes now is nowhere else.
    source_.reset();
    locked_ = true;
    locked->pitch = int32_t(width_ * BytesPerTexel());
    // With 64 texels of four bytes per row, a rectangle at x = 3, y = 2 starts at byte (2 * 64 +
    // 3) * 4 = 524, with a pitch of 256.
    locked->bits = pixels_.data() + (size_t(y) * width_ + x) * BytesPerTexel();
    return S_OK;
}

int Texture::UnlockRect(uint32_t level) {
    if (level != 0 || !locked_)
        return ERR_INVALIDCALL;
    locked_ = false;
    // The bounds are computed from pixels_ before OnUnlock runs.
    PixelsChanged(&pixels_);
    OnUnlock();
    return S_OK;
}

void Texture::TakePixels() {
    // Swapping with an empty vector frees the memory; clear() would keep the capacity allocated.
    std::vector<uint8_t>().swap(pixels_);
    taken_ = true;
}

int CreateTextureFromFileInMemoryEx(Device* device, const void* data, uint32_t size, Color color_key,
                                    ImageInfo* info, Texture** out, PictureLoad load) {
    if (!device || !data || !out)
        return ERR_INVALIDCALL;
    *out = nullptr;
    Image image;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const bool deferred = load != PictureLoad::kNow;
    // A deferred load needs just the size and the flags, so the header is enough. Damage further
    // into the file shows up only at the first decode.
    const bool ok =
        deferred ? ReadImageHeader(bytes, size, &image, nullptr) : DecodeImage(bytes, size, &image, nullptr);
    if (!ok || image.width == 0 || image.height == 0)
        return E_FAIL;
    Texture* texture = nullptr;
    if (int r = device->CreateTexture(image.width, image.height, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &texture);
        r < 0) {
        return r;
    }
    if (image.lossy && load == PictureLoad::kPhotoBackground)
        texture->AllowBlockCompression();
    if (deferred) {
        // The bytes are copied, so the caller may free its buffer on return.
        texture->KeepSource(std::vector<uint8_t>(bytes, bytes + size), color_key);
    } else {
        LockedRect locked;
        texture->LockRect(0, &locked, nullptr, 0);
        // Writes the picture as one run, which works because rows have no padding: the pitch is
        // exactly width times four.
        CopyKeyed(image, color_key, static_cast<uint32_t*>(locked.bits));
        texture->UnlockRect(0);
    }
    if (info) {
        *info = ImageInfo{};
        info->width = image.width;
        info->height = image.height;
        info->format = image.has_alpha ? FMT_A8R8G8B8 : FMT_X8R8G8B8;
    }
    *out = texture;
    return S_OK;
}

// Reads the whole file and passes it on. A missing file gets its own error code, apart from one
// that exists but cannot be read.
int CreateTextureFromFileEx(Device* device, const char* path, Color color_key, ImageInfo* info, Texture** out,
                            PictureLoad load) {
    if (!device || !path || !out)
        return ERR_INVALIDCALL;
    *out = nullptr;
    std::vector<unsigned char> bytes;
    if (!os::FileExists(path))
        return ERR_FILE_NOT_FOUND;
    if (!os::ReadWholeFile(path, bytes))
        return E_FAIL;
    return CreateTextureFromFileInMemoryEx(device, bytes.data(), uint32_t(bytes.size()), color_key, info, out,
                                           load);
}

}  // namespace gfx
