#include "engine/kept_drawing.h"

void KeptDrawing::Release() {
    gfx::SafeRelease(start_);
    device_ = 0;
    kept_ = last_ = 0;
    restored_last_ = false;
}

bool KeptDrawing::CaptureStates(gfx::Device* device) {
    // Another device (which may sit where the old one did) keeps no copy, and the old block is not its.
    if (device->Serial() != device_) {
        Release();
        device_ = device->Serial();
    }
    if (start_ != nullptr) {
        return start_->Capture() >= 0;
    }
    return device->CreateStateBlock(gfx::SBT_ALL, &start_) >= 0 && start_ != nullptr;
}

void KeptDrawing::Draw(gfx::Device* device, const std::function<void()>& draw) {
    // A device that takes no fingerprints just draws; the states are saved only where they are rewound.
    if (!keep || device->BeginFingerprint(false) < 0) {
        draw();
        return;
    }
    if (!CaptureStates(device)) {
        std::uint64_t unused = 0;
        device->EndFingerprint(&unused);
        draw();
        return;
    }
    draw();
    std::uint64_t seen = 0;
    device->EndFingerprint(&seen);
    if (seen != 0 && seen == kept_ && device->RestoreBackBuffer() >= 0) {
        ++restored;
        last_ = seen;
        restored_last_ = true;
        return;
    }
    start_->Apply();
    std::uint64_t drawn = 0;
    const bool taken = device->BeginFingerprint(true) >= 0;
    draw();
    if (taken) {
        device->EndFingerprint(&drawn);
    }
    // Kept when it comes out the same twice running, or when it changes after frames put back (a block
    // was hit, say): not while the camera moves, when no two frames agree and a copy would only cost.
    if (drawn != 0 && (drawn == last_ || restored_last_) && device->KeepBackBuffer() >= 0) {
        kept_ = drawn;
    }
    last_ = drawn;
    restored_last_ = false;
}
