#pragma once
// RIFF WAVE files of 16-bit PCM, as the generator writes the sounds and tools write renders.
#include <cstdint>
#include <vector>

namespace audio {

// `samples` are interleaved when `channels` > 1.
std::vector<std::uint8_t> EncodeWav(int rate, int channels, const std::vector<std::int16_t>& samples);

}  // namespace audio
