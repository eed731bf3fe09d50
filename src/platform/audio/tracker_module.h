#pragma once
// A tracker module (MOD, XM, S3M, IT...) decoded by libopenmpt: positions by order and row, looping,
// volume ramping, rendering to stereo float samples. Used by the mixer's music channels and by tools and
// tests that render a module offline.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct openmpt_module;

namespace audio {

class TrackerModule {
public:
    // Null when the bytes are not a module libopenmpt can play.
    static std::unique_ptr<TrackerModule> Load(const std::vector<std::uint8_t>& bytes);
    ~TrackerModule();
    TrackerModule(const TrackerModule&) = delete;
    TrackerModule& operator=(const TrackerModule&) = delete;

    int OrderCount() const;
    // Rows of the pattern at `order`; 0 when the order does not exist.
    int RowCount(int order) const;
    // False, and the position unchanged, when the order or the row does not exist.
    bool SetPosition(int order, int row);
    int Order() const;
    int Row() const;

    // Looping follows the module's own jumps for ever; without it the module ends where it ends.
    void SetLooping(bool looping);
    // Ramping smooths volume changes against clicks.
    void SetRamping(bool ramping);

    // Renders up to `frames` interleaved stereo frames at `frequency` into `out`; returns the frames
    // rendered (fewer once a module that does not loop has ended).
    std::size_t Render(int frequency, std::size_t frames, float* out);

private:
    explicit TrackerModule(openmpt_module* module) : module_(module) {}
    openmpt_module* module_;
};

}  // namespace audio
