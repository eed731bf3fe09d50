// Renders the game's music offline as the mixer does: each part from its first order, for a given
// number of seconds, at the mixer's rate and the game's amplification. Prints the render speed against
// real time, the peak and RMS level and the share of clipped samples per part; with a folder argument
// it also writes part_1.wav and part_2.wav there (16-bit stereo) for listening.
//   audio_render [SECONDS] [WAV_FOLDER]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/tracker_module.h"
#include "platform/audio/wave_file.h"
#include "platform/os/paths.h"

namespace {

constexpr int kRate = 44100;
constexpr float kGain = 90.0f / 50.0f;  // the game's amplification of 90, 50 being the module's own level

bool WriteWav(const std::string& path, const std::vector<float>& stereo) {
    std::vector<std::int16_t> pcm(stereo.size());
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        pcm[i] = static_cast<std::int16_t>(std::clamp(stereo[i], -1.0f, 1.0f) * 32767.0f);
    }
    std::vector<std::uint8_t> bytes = audio::EncodeWav(kRate, 2, pcm);
    return os::WriteFileAtomic(path.c_str(), bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    std::string folder = argc > 2 ? argv[2] : "";
    std::string path = std::string(KORVALINTH_GAME_DIR) + "/music/korvalinth.xm";
    std::vector<unsigned char> bytes;
    if (!os::ReadWholeFile(path.c_str(), bytes)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    for (int part = 0; part < 2; ++part) {
        auto module = audio::TrackerModule::Load(bytes);
        if (module == nullptr) {
            std::fprintf(stderr, "not a module: %s\n", path.c_str());
            return 1;
        }
        module->SetLooping(true);
        module->SetRamping(true);
        module->SetPosition(part * 20, 0);
        auto frames = static_cast<std::size_t>(seconds * kRate);
        std::vector<float> stereo(frames * 2);
        auto start = std::chrono::steady_clock::now();
        std::size_t done = module->Render(kRate, frames, stereo.data());
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double sum = 0.0, peak = 0.0;
        std::size_t clipped = 0;
        for (float& s : stereo) {
            s *= kGain;
            sum += static_cast<double>(s) * s;
            peak = std::max(peak, static_cast<double>(std::fabs(s)));
            clipped += std::fabs(s) > 1.0f ? 1 : 0;
        }
        double rms = std::sqrt(sum / static_cast<double>(stereo.size()));
        std::printf(
            "part %d: %.1f s rendered in %.3f s (%.0fx real time), peak %.3f, rms %.3f (%.1f dBFS), "
            "clipped %.4f%%, now at order %d row %d\n",
            part + 1, static_cast<double>(done) / kRate, took, static_cast<double>(done) / kRate / took, peak,
            rms, 20.0 * std::log10(rms), 100.0 * static_cast<double>(clipped) / stereo.size(),
            module->Order(), module->Row());
        if (!folder.empty() && !WriteWav(folder + "/part_" + std::to_string(part + 1) + ".wav", stereo)) {
            std::fprintf(stderr, "cannot write the WAV files into %s\n", folder.c_str());
            return 1;
        }
    }
    return 0;
}
