#pragma once
// Picture files in memory: decoding PNG and JPEG to 0xAARRGGBB pixels and writing PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/device.h"

namespace gfx {

struct Image {
    uint32_t width = 0, height = 0;
    bool has_alpha = false;        // the file stored an alpha channel (or a transparent palette entry)
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top first
    bool lossy = false;            // the file was already lossily compressed (JPEG)
};

// Decodes PNG or JPEG (told apart by their signatures); false with a reason in `error` otherwise.
bool DecodeImage(const uint8_t* data, size_t size, Image* out, std::string* error);
// Only the header: size, alpha and lossiness, with `pixels` left empty; the same refusals as DecodeImage
// makes of a header.
bool ReadImageHeader(const uint8_t* data, size_t size, Image* out, std::string* error);
bool LoadImageFile(const char* path, Image* out, std::string* error);
// A damaged picture that still decodes is reported on stderr, once per decode. A program that decodes
// damaged pictures by the thousand (a fuzzer) turns the reports off.
void SetImageWarningsShown(bool shown);
// Writes an RGBA PNG through an atomic file write.
bool SavePng(const char* path, const Image& image);
// Reads the device's back buffer and writes it as PNG; false on the null device or a write failure.
bool SaveBackBufferPng(Device* device, const char* path);

}  // namespace gfx
