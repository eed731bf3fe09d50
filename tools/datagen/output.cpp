#include "output.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace datagen {

std::string OutputPath(const std::string& root, const std::string& relative) {
    std::filesystem::path path = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

void WriteBytes(const std::string& root, const std::string& relative,
                const std::vector<std::uint8_t>& bytes) {
    std::string path = OutputPath(root, relative);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        throw std::runtime_error("cannot write " + path);
    }
    std::fclose(f);
}

void WriteText(const std::string& root, const std::string& relative, const std::string& text) {
    WriteBytes(root, relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void WritePng(const std::string& root, const std::string& relative, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::runtime_error("bad pixel count for " + relative);
    }
    std::string path = OutputPath(root, relative);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot write " + path + ": " + image.message);
    }
}

void WriteJpeg(const std::string& root, const std::string& relative, int width, int height,
               const std::vector<std::uint8_t>& rgb, int quality) {
    if (rgb.size() != static_cast<std::size_t>(width) * height * 3) {
        throw std::runtime_error("bad pixel count for " + relative);
    }
    std::string path = OutputPath(root, relative);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        throw std::runtime_error("cannot write " + path);
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<std::size_t>(cinfo.next_scanline) * width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

}  // namespace datagen
