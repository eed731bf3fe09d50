#pragma once
// Drawing that mostly comes out the same from one frame to the next (in play: the sky, the frame and the
// blocks that stand still, while the camera holds still) is kept as the back buffer's colour and depth
// and put back instead of drawn. Each frame first goes through it without drawing, which costs little:
// the device's fingerprint of it tells whether the kept copy is what it would draw.
#include <cstdint>
#include <functional>

#include "platform/gfx/device.h"

class KeptDrawing {
public:
    // Draws with `draw`, which begins on the frame's clear, or puts back what it drew in an earlier frame
    // where it would draw the same again. Either way the device's states end as `draw` leaves them.
    // `draw` runs once or twice, so it must draw the same each time and change nothing else.
    void Draw(gfx::Device* device, const std::function<void()>& draw);
    // Lets go of what it holds of the device (before the device is reset or released).
    void Release();

    // Frames put back, for tests and benches.
    std::uint64_t restored = 0;
    // False draws every frame and keeps nothing, for benches that compare the pictures.
    bool keep = true;

private:
    bool CaptureStates(gfx::Device* device);

    std::uint64_t device_ = 0;          // the serial of the device `start_` and `kept_` are of
    gfx::StateBlock* start_ = nullptr;  // the states the drawing begins with
    std::uint64_t kept_ = 0;            // the fingerprint of what the device keeps
    std::uint64_t last_ = 0;            // of the frame before
    bool restored_last_ = false;
};
