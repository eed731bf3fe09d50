#include "platform/gfx/device.h"

namespace gfx {

Buffer::Buffer(uint32_t length, std::unique_ptr<BufferCopy> copy)
    : bytes_(length), copy_(std::move(copy)), length_(length) {}

Buffer::~Buffer() = default;

int Buffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
    if (!data || locked_ || offset > length_)
        return ERR_INVALIDCALL;
    if (size == 0)
        size = length_ - offset;
    if (size > length_ - offset)
        return ERR_INVALIDCALL;
    restored_ = taken_;
    if (taken_) {
        bytes_.resize(length_);
        if (!(flags & LOCK_DISCARD))
            copy_->Read(bytes_.data(), length_);
        taken_ = false;
    }
    locked_ = true;
    lock_offset_ = offset, lock_size_ = size, lock_flags_ = flags;
    *data = bytes_.data() + offset;
    return S_OK;
}

int Buffer::Unlock() {
    if (!locked_)
        return ERR_INVALIDCALL;
    locked_ = false;
    // Read, the bytes are as the copy holds them: they go back to it alone as they came.
    const bool written = !(lock_flags_ & LOCK_READONLY);
    bool take = restored_ && !written;
    if (written) {
        ContentChanged();
        if (copy_) {
            take = copy_->Written(bytes_.data(), length_, lock_offset_, lock_size_,
                                  (lock_flags_ & LOCK_DISCARD) != 0);
        }
    }
    if (take) {
        std::vector<uint8_t>().swap(bytes_);
        taken_ = true;
    }
    return S_OK;
}

}  // namespace gfx
