/*
 * Builds the whole file in memory, a 44-byte header and then the samples, writing numbers byte by
 * byte so that the host's byte order does not matter.
 */
#include "platform/audio/wave_file.h"

namespace audio {
namespace {

// Lowest byte first: 0x1234 in two bytes becomes 34 12.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The fifth character is the literal's closing zero, which is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(int rate, int channels, const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    auto frame_bytes = static_cast<std::uint32_t>(channels * 2);
    PutTag(out, "RIFF");
    // Counts everything after this field: 100 samples are 200 bytes, giving 236.
    Put(out, 36 + data_bytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second: 44100 Hz stereo gives 176400.
    Put(out, static_cast<std::uint32_t>(rate) * frame_bytes, 4);
    Put(out, frame_bytes, 2);
    Put(out, 16, 2);
    PutTag(out, "data");
    Put(out, data_bytes, 4);
    for (std::int16_t s : samples) {
        Put(out, static_cast<std::uint16_t>(s), 2);
    }
    return out;
}

}  // namespace audio
