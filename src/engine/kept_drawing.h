#pragma once
// Drawing that mostly comes out the same from one frame to the next (in play: the sky, the frame and the
// blocks that stand still, while the camera holds still) is kept as the back buffer's colour and depth
// and put back instead of drawn. The device records each frame's drawing and its fingerprint, which tells
// whether the kept copy is what the drawing gives, and then puts the copy back or makes the record.
#include <cstdint>
#include <functional>

#include "platform/gfx/device.h"

class KeptDrawing {
public:
    // Draws with `draw`, which begins on the frame's clear, or puts back what it drew in an earlier frame
    // where it would draw the same again. `draw` runs once either way, and the device's states end as it
    // leaves them.
    void Draw(gfx::Device* device, const std::function<void()>& draw);
    // Lets go of what it holds of the device (before the device is reset or released).
    void Release();

    // Frames put back, for tests and benches.
    std::uint64_t restored = 0;
    // False draws every frame and keeps nothing, for benches that compare the pictures.
    bool keep = true;

private:
    std::uint64_t device_ = 0;  // the serial of the device `kept_` is of
    std::uint64_t kept_ = 0;    // the fingerprint of what the device keeps
    std::uint64_t last_ = 0;    // of the frame before
    bool restored_last_ = false;
};
