#pragma once
// A stretch of the GL device's drawing recorded to be made later, or never: each call with all that it
// needs to be made as it was called (its arguments, the values of the state groups that changed before
// it, a copy of the caller's memory it reads) and a reference to each resource it reads, so that none is
// freed before the record is made or dropped.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/draw_fingerprint.h"
#include "platform/gfx/state_device.h"

namespace gfx {

// A clear as the device makes it.
struct ClearCall {
    uint32_t flags = 0;
    Color colour = 0;
    float z = 1.0f;
    bool whole = true;  // of the whole viewport, not of rectangles
    Viewport area;      // the viewport at the call
};

// A copy of a picture to the back buffer.
struct CopyCall {
    GLuint picture = 0;  // the picture's GL texture, its pixels uploaded
    Rect rect;
    // Which picture, and which of its contents: what a copy over the whole back buffer leaves there.
    const Resource* source = nullptr;
    uint64_t content = 0;
};

// A draw's arguments as the call has them.
struct DrawCall {
    PrimitiveType type = PT_TRIANGLELIST;
    uint32_t first = 0;  // the start vertex, or the start index of an indexed draw
    uint32_t count = 0;  // primitives
    int32_t base_vertex = 0;
    uint32_t min_index = 0, vertices = 0;
    uint32_t stride = 0, bytes = 0, at = 0;  // a user-pointer draw's vertices, in the record's bytes
};

struct RecordedCall {
    enum Kind : uint8_t { kClear, kDraw, kIndexedDraw, kUserDraw, kCopy };
    Kind kind = kDraw;
    uint32_t dirty = 0;   // a draw's: the state groups (DirtyBits) changed since the draw before
    uint32_t copied = 0;  // the groups whose values the record holds for it
    uint32_t states = 0;  // where they start in the record's state bytes
    DrawCall draw;
    ClearCall clear;
    CopyCall copy;
};

class GlRecord {
public:
    GlRecord() = default;
    GlRecord(const GlRecord&) = delete;
    GlRecord& operator=(const GlRecord&) = delete;
    ~GlRecord() { Clear(); }

    std::vector<RecordedCall> calls;

    // Keeps the values of the state groups `groups` of `s` for `call` (`texture` is the GL texture of
    // s.textures[0]), and mixes into `fingerprint` what decides the draw's pixels: the groups that
    // changed, and a state that decides them only now. The first draw keeps every group.
    void SaveStates(RecordedCall& call, uint32_t groups, const DeviceState& s, GLuint texture,
                    DrawFingerprint& fingerprint);
    // False until a call's states are kept: the first draw keeps them all.
    bool HasStates() const { return !states_.empty(); }
    // Puts the values kept for `call` into `s` and `texture`.
    void LoadStates(const RecordedCall& call, DeviceState& s, GLuint& texture) const;
    // Keeps a copy of `size` bytes; gives where it starts.
    uint32_t SaveBytes(const void* bytes, uint32_t size);
    const uint8_t* Bytes(uint32_t at) const { return bytes_.data() + at; }
    // Holds a reference to `resource`, watched by `watcher` until the record is cleared; false (and
    // nothing held) when another watcher has it.
    bool Hold(Resource* resource, ContentWatcher* watcher);
    // Every group that the recorded draws changed.
    uint32_t Dirty() const;
    // Lets go of all it holds; the storage stays for the next record.
    void Clear();

private:
    template <typename T>
    void Save(const T& value);
    template <typename T>
    void Load(const uint8_t*& from, T& value) const;

    std::vector<uint8_t> states_, bytes_;
    std::vector<Resource*> held_;
    // Mixed into the fingerprint since they last changed.
    bool matrix_told_ = false, material_told_ = false, light_told_ = false;
};

}  // namespace gfx
