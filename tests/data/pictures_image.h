#pragma once
// Decodes the generated PNG and JPEG pictures for the data tests.
#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace picture_test {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top; JPEGs come back opaque
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

inline std::string GamePath(const std::string& relative) {
    return std::string(KORVALINTH_GAME_DIR) + "/" + relative;
}

inline bool LoadPng(const std::string& path, Image* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr) != 0;
}

inline bool LoadJpeg(const std::string& path, Image* out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out->width = static_cast<int>(cinfo.output_width);
    out->height = static_cast<int>(cinfo.output_height);
    out->rgba.assign(static_cast<std::size_t>(out->width) * out->height * 4, 255);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(out->width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW line = row.data();
        jpeg_read_scanlines(&cinfo, &line, 1);
        for (int x = 0; x < out->width; ++x) {
            for (int k = 0; k < 3; ++k) {
                out->rgba[(static_cast<std::size_t>(y) * out->width + x) * 4 + k] = row[x * 3 + k];
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return true;
}

// By extension, from the game's working folder.
inline bool LoadPicture(const std::string& relative, Image* out) {
    std::string path = GamePath(relative);
    bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    return png ? LoadPng(path, out) : LoadJpeg(path, out);
}

}  // namespace picture_test
