// The compressed .x forms: after the header, the size of the whole inflated file, then blocks of two
// 16-bit sizes, the signature "CK" and one deflate stream of at most 32 KiB of output, each block using
// the output before it as its dictionary.
#include <zlib.h>

#include <cstring>

#include "platform/gfx/x_file.h"

namespace gfx::xfile {

namespace {

constexpr std::size_t kBlockOutput = 32768;

class RawInflater {
public:
    RawInflater() { ok_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }
    ~RawInflater() {
        if (ok_) {
            inflateEnd(&stream_);
        }
    }
    RawInflater(const RawInflater&) = delete;
    RawInflater& operator=(const RawInflater&) = delete;

    // Inflates one block from `in` (at most `size` bytes) onto `out`; gives the bytes it read, 0 on a fault.
    std::size_t Block(const unsigned char* in, std::size_t size, std::vector<unsigned char>& out) {
        if (!ok_ || inflateReset(&stream_) != Z_OK) {
            return 0;
        }
        const std::size_t history = out.size() < kBlockOutput ? out.size() : kBlockOutput;
        if (history > 0 && inflateSetDictionary(&stream_, out.data() + out.size() - history,
                                                static_cast<uInt>(history)) != Z_OK) {
            return 0;
        }
        unsigned char block[kBlockOutput];
        stream_.next_in = const_cast<unsigned char*>(in);
        stream_.avail_in = static_cast<uInt>(size);
        stream_.next_out = block;
        stream_.avail_out = sizeof block;
        const int result = inflate(&stream_, Z_FINISH);
        if (result != Z_STREAM_END) {
            return 0;  // broken, cut short, or more than a block's output
        }
        out.insert(out.end(), block, block + (sizeof block - stream_.avail_out));
        return size - stream_.avail_in;
    }

private:
    z_stream stream_{};
    bool ok_ = false;
};

}  // namespace

bool InflateMsZip(const unsigned char* data, std::size_t size, std::size_t limit,
                  std::vector<unsigned char>& out) {
    out.clear();
    if (size < 4) {
        return false;
    }
    std::size_t at = 4;  // the inflated size is not trusted: the blocks say how much there is
    RawInflater inflater;
    while (at < size) {
        if (size - at < 6 || data[at + 4] != 'C' || data[at + 5] != 'K') {
            return false;
        }
        at += 6;
        const std::size_t read = inflater.Block(data + at, size - at, out);
        if (read == 0 || out.size() > limit) {
            return false;
        }
        at += read;
    }
    // Some writers keep the file's own header inside the compressed data.
    if (out.size() >= 16 && std::memcmp(out.data(), "xof ", 4) == 0) {
        out.erase(out.begin(), out.begin() + 16);
    }
    return !out.empty();
}

}  // namespace gfx::xfile
