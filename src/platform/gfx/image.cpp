/*
 * Decodes PNG and JPEG bytes into 0xAARRGGBB pixels and writes such pixels out as PNG.
 * DecodeImage, ReadImageHeader and, once it has the file's bytes, LoadImageFile meet in Decode,
 * which clears the output, picks the decoder by the leading bytes and not by a file name, and
 * passes on whether the header is enough. After a failure the output may be partly filled, so it
 * counts just when the result is true. Saving a back buffer goes through SavePng.
 */
#include "platform/gfx/image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "platform/os/paths.h"

namespace gfx {

namespace {

// No device makes textures larger than this; a header that claims more is not worth the memory.
constexpr uint32_t kMaxSide = 8192;

// Runs before the pixels are allocated: a side of 8192 passes and 8193 does not, which bounds a
// picture to 256 MiB. `error` may be null.
bool TooLarge(uint32_t width, uint32_t height, std::string* error) {
    if (width <= kMaxSide && height <= kMaxSide)
        return false;
    if (error)
        *error = "picture too large";
    return true;
}

bool DecodePng(const uint8_t* data, size_t size, Image* out, std::string* error, bool header_only) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        if (error)
            *error = image.message;
        return false;
    }
    if (TooLarge(image.width, image.height, error)) {
        png_image_free(&image);
        return false;
    }
    // Has to be read before the next assignment replaces the file's own format with the one asked
    // for.
    out->has_alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // BGRA bytes are 0xAARRGGBB words on a little-endian machine.
    image.format = PNG_FORMAT_BGRA;
    out->width = image.width;
    out->height = image.height;
    if (header_only) {
        png_image_free(&image);
        return true;
    }
    out->pixels.assign(size_t(image.width) * image.height, 0);
    if (!png_image_finish_read(&image, nullptr, out->pixels.data(), 0, nullptr)) {
        if (error)
            *error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool g_warnings_shown = true;

// The manager must stay the first member: libjpeg hands back a pointer to it, which JpegFail casts
// to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return, so it stores the message and jumps back into
// DecodeJpeg.
void JpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// libjpeg reports the first fault of a picture it can still decode (missing rows are filled in); its own
// report is a bare line that names neither the decoder nor the game.
void JpegWarn(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    std::fprintf(stderr, "gfx: a JPEG picture is damaged: %s\n", message);
}

void JpegQuiet(j_common_ptr) {}

bool DecodeJpeg(const uint8_t* data, size_t size, Image* out, std::string* error, bool header_only) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.manager);
    err.manager.error_exit = JpegFail;
    // A header read is followed by the decode that needs the pixels, which reports the same faults.
    err.manager.output_message = g_warnings_shown && !header_only ? JpegWarn : JpegQuiet;
    std::vector<uint8_t> row;
    // A fatal libjpeg error in the calls below lands here with the message already in err.message.
    // The jump needs this frame alive, so those calls must stay in this function.
    if (setjmp(err.jump)) {
        if (error)
            *error = err.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (TooLarge(info.image_width, info.image_height, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after the header is read, since reading it puts the library's default here, and before
    // the output size is worked out and decoding starts.
    info.out_color_space = JCS_RGB;
    if (header_only) {
        jpeg_calc_output_dimensions(&info);
        out->width = info.output_width;
        out->height = info.output_height;
        jpeg_destroy_decompress(&info);
        return true;
    }
    jpeg_start_decompress(&info);
    out->width = info.output_width;
    out->height = info.output_height;
    out->has_alpha = false;
    out->pixels.assign(size_t(out->width) * out->height, 0);
    row.resize(size_t(out->width) * 3);
    while (info.output_scanline < info.output_height) {
        uint8_t* p = row.data();
        // Taken before the read, which moves output_scanline on to the next row.
        uint32_t y = info.output_scanline;
        jpeg_read_scanlines(&info, &p, 1);
        uint32_t* dst = &out->pixels[size_t(y) * out->width];
        for (uint32_t x = 0; x < out->width; ++x) {
            // JPEG has no alpha, so it is set to opaque: the bytes 0x12, 0x34, 0x56 become
            // 0xFF123456.
            dst[x] = 0xFF000000u | (uint32_t(p[3 * x]) << 16) | (uint32_t(p[3 * x + 1]) << 8) | p[3 * x + 2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool Decode(const uint8_t* data, size_t size, Image* out, std::string* error, bool header_only) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!out)
        return false;
    *out = Image{};
    if (data && size >= 8 && std::memcmp(data, kPng, 8) == 0)
        return DecodePng(data, size, out, error, header_only);
    if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        out->lossy = true;
        return DecodeJpeg(data, size, out, error, header_only);
    }
    if (error)
        *error = "not a PNG or JPEG picture";
    return false;
}

}  // namespace

// Takes effect for decodes that start later, since DecodeJpeg picks its warning handler at its
// start.
void SetImageWarningsShown(bool shown) {
    g_warnings_shown = shown;
}

bool DecodeImage(const uint8_t* data, size_t size, Image* out, std::string* error) {
    return Decode(data, size, out, error, false);
}

bool ReadImageHeader(const uint8_t* data, size_t size, Image* out, std::string* error) {
    return Decode(data, size, out, error, true);
}

// If the file cannot be read, `out` keeps what it held; from DecodeImage on it is cleared first.
bool LoadImageFile(const char* path, Image* out, std::string* error) {
    std::vector<unsigned char> bytes;
    if (!path || !out || !os::ReadWholeFile(path, bytes)) {
        if (error)
            *error = "cannot read the file";
        return false;
    }
    return DecodeImage(bytes.data(), bytes.size(), out, error);
}

bool SavePng(const char* path, const Image& image) {
    // The encoder reads width x height pixels from the buffer, so the size must match exactly.
    if (image.pixels.size() != size_t(image.width) * image.height || image.width == 0)
        return false;
    png_image info;
    std::memset(&info, 0, sizeof info);
    info.version = PNG_IMAGE_VERSION;
    info.width = image.width;
    info.height = image.height;
    info.format = PNG_FORMAT_BGRA;
    // Encodes twice: with no buffer the first call just reports the bytes needed, and the second
    // fills a buffer of that size.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&info, nullptr, &size, 0, image.pixels.data(), 0, nullptr))
        return false;
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&info, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr))
        return false;
    return os::WriteFileAtomic(path, bytes.data(), size);
}

bool SaveBackBufferPng(Device* device, const char* path) {
    Image image;
    // Without a pixel pointer the first read serves to get the size, from which the buffer for the
    // second is made.
    if (!device || !device->ReadBackBuffer(&image.width, &image.height, nullptr))
        return false;
    image.pixels.resize(size_t(image.width) * image.height);
    if (!device->ReadBackBuffer(&image.width, &image.height, image.pixels.data()))
        return false;
    return SavePng(path, image);
}

}  // namespace gfx
