// Feeds arbitrary bytes to the picture decoder and to texture creation from memory: a broken or hostile
// picture file must fail cleanly, and a decoded one must have exactly the pixels its size promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gfx/image.h"
#include "platform/gfx/null_device.h"
#include "platform/gfx/texture.h"

// Nearly every input is a damaged picture: a report for each would cost more than the decoding.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gfx::SetImageWarningsShown(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gfx::Image image;
    std::string error;
    const bool decoded = gfx::DecodeImage(data, size, &image, &error);
    if (decoded && image.pixels.size() != std::size_t(image.width) * image.height) {
        std::abort();
    }

    static gfx::NullDevice* device = gfx::NullDevice::Create(64, 64);
    gfx::Texture* texture = nullptr;
    gfx::ImageInfo info;
    const int result =
        gfx::CreateTextureFromFileInMemoryEx(device, data, std::uint32_t(size), 0xFF000000u, &info, &texture);
    if (result >= 0) {
        if (!decoded || texture == nullptr || texture->Width() != image.width ||
            texture->Height() != image.height || info.width != image.width) {
            std::abort();
        }
        texture->Release();
    } else if (texture != nullptr) {
        std::abort();
    }
    return 0;
}
