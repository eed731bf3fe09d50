#include "platform/gfx/device.h"

#include <algorithm>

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
        Wrote(bytes_.data(), lock_offset_, lock_size_, (lock_flags_ & LOCK_DISCARD) != 0);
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

void PositionBox::AddVertices(const uint8_t* bytes, uint32_t count, uint32_t stride) {
    for (uint32_t i = 0; i < count; ++i) {
        float p[3];
        std::memcpy(p, bytes + size_t(i) * stride, sizeof p);
        for (int a = 0; a < 3; ++a) {
            // Comparisons with a value that is not a number fail, and leave it out.
            if (p[a] < low[a])
                low[a] = p[a];
            if (p[a] > high[a])
                high[a] = p[a];
        }
    }
}

void VertexBuffer::Wrote(const uint8_t* bytes, uint32_t offset, uint32_t size, bool discard) {
    const uint32_t stride = VertexSize(fvf_);
    if (stride == 0)
        return;
    const uint32_t vertices = Length() / stride;
    chunks_.resize((vertices + kChunk - 1) / kChunk);
    // The backend's copy takes all the bytes at a discard, and the written ones otherwise: the boxes of
    // every vertex they touch are found again.
    const uint64_t first = discard ? 0 : offset / stride;
    const uint64_t end =
        discard ? vertices : std::min<uint64_t>((uint64_t(offset) + size + stride - 1) / stride, vertices);
    for (uint64_t c = first / kChunk; c * kChunk < end; ++c) {
        const uint64_t from = c * kChunk, to = std::min<uint64_t>(from + kChunk, vertices);
        chunks_[c] = PositionBox{};
        chunks_[c].AddVertices(bytes + from * stride, uint32_t(to - from), stride);
    }
}

}  // namespace gfx
