#pragma once
// The generated pictures as the game's own decoder reads them, as RGBA bytes for the data tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/image.h"

namespace picture_test {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top; JPEGs come back opaque
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// From the game's working folder.
inline bool LoadPicture(const std::string& relative, Image* out) {
    gfx::Image image;
    std::string error;
    if (!gfx::LoadImageFile((std::string(KORVALINTH_GAME_DIR) + "/" + relative).c_str(), &image, &error)) {
        return false;
    }
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgba.clear();
    out->rgba.reserve(image.pixels.size() * 4);
    for (std::uint32_t argb : image.pixels) {
        out->rgba.push_back(static_cast<std::uint8_t>(argb >> 16));
        out->rgba.push_back(static_cast<std::uint8_t>(argb >> 8));
        out->rgba.push_back(static_cast<std::uint8_t>(argb));
        out->rgba.push_back(static_cast<std::uint8_t>(argb >> 24));
    }
    return true;
}

}  // namespace picture_test
