#pragma once
// Block compression of opaque or colour-keyed pictures into the 4-bit-per-texel format with one-bit alpha
// (BC1), which the GL device keeps instead of 32-bit texels for large photographic backgrounds from lossy
// files: an eighth of the memory, at a cost that goes unseen in photographs and painted skies.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

// Bytes of the compressed picture: 8 for every block of 4 x 4 texels, the blocks at the right and bottom
// edges padded.
size_t CompressedSize(uint32_t width, uint32_t height);

// Compresses 0xAARRGGBB pixels (rows top first) into `out`, blocks in rows, left to right. A texel with
// alpha below 128 decodes as transparent black; every other texel as opaque.
void CompressBlocks(const uint32_t* pixels, uint32_t width, uint32_t height, std::vector<uint8_t>& out);

// Whether a GL renderer, by its renderer string, rasterises in software: it then decodes compressed texels
// on every fetch, and 32-bit texels draw faster.
bool RasterisesInSoftware(const char* renderer);

}  // namespace gfx
