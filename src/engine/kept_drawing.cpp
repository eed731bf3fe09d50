#include "engine/kept_drawing.h"

void KeptDrawing::Release() {
    device_ = 0;
    kept_ = last_ = 0;
    restored_last_ = false;
}

void KeptDrawing::Draw(gfx::Device* device, const std::function<void()>& draw) {
    // Another device (which may sit where the old one did) keeps no copy of ours.
    if (device->Serial() != device_) {
        Release();
        device_ = device->Serial();
    }
    // A device that records nothing just draws.
    if (!keep || device->BeginRecord() < 0) {
        draw();
        return;
    }
    draw();
    std::uint64_t drawn = 0;
    device->EndRecord(&drawn);
    if (drawn != 0 && drawn == kept_ && device->RestoreBackBuffer() >= 0) {
        ++restored;
        last_ = drawn;
        restored_last_ = true;
        return;
    }
    device->PlayRecord();
    // Kept when it comes out the same twice running, or when it changes after frames put back (a block
    // was hit, say): not while the camera moves, when no two frames agree and a copy would only cost.
    if (drawn != 0 && (drawn == last_ || restored_last_) && device->KeepBackBuffer() >= 0) {
        kept_ = drawn;
    }
    last_ = drawn;
    restored_last_ = false;
}
