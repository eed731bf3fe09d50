// Compares two folders of PNG screenshots taken before and after a change: for every picture in both, the
// pixels that differ and the largest difference of a colour channel. Exits 1 when any differ, and 2 when
// the folders cannot be read or the first holds no pictures.
// Usage: picture_diff BEFORE_FOLDER AFTER_FOLDER
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/image.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_diff BEFORE_FOLDER AFTER_FOLDER\n");
        return 2;
    }
    namespace fs = std::filesystem;
    for (int i = 1; i <= 2; ++i) {
        std::error_code error;
        if (!fs::is_directory(argv[i], error)) {
            std::fprintf(stderr, "picture_diff: %s is not a folder\n", argv[i]);
            return 2;
        }
    }
    std::vector<fs::path> names;
    std::error_code error;
    for (fs::recursive_directory_iterator it(argv[1], error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".png")
            names.push_back(fs::relative(it->path(), argv[1]));
    }
    if (error) {
        std::fprintf(stderr, "picture_diff: %s: %s\n", argv[1], error.message().c_str());
        return 2;
    }
    // Nothing to compare is no evidence that nothing changed: a capture that wrote no pictures fails.
    if (names.empty()) {
        std::fprintf(stderr, "picture_diff: no PNG pictures in %s\n", argv[1]);
        return 2;
    }
    std::sort(names.begin(), names.end());
    int differing = 0;
    for (const fs::path& name : names) {
        gfx::Image a, b;
        std::string error;
        fs::path after = fs::path(argv[2]) / name;
        if (!gfx::LoadImageFile((fs::path(argv[1]) / name).c_str(), &a, &error) ||
            !gfx::LoadImageFile(after.c_str(), &b, &error)) {
            std::printf("%-48s missing or unreadable: %s\n", name.c_str(), error.c_str());
            ++differing;
            continue;
        }
        if (a.width != b.width || a.height != b.height) {
            std::printf("%-48s sizes differ\n", name.c_str());
            ++differing;
            continue;
        }
        size_t count = 0;
        int largest = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) {
            if (a.pixels[i] == b.pixels[i])
                continue;
            ++count;
            for (int shift : {0, 8, 16})
                largest = std::max(largest, std::abs(int((a.pixels[i] >> shift) & 0xFF) -
                                                     int((b.pixels[i] >> shift) & 0xFF)));
        }
        std::printf("%-48s %s", name.c_str(), count ? "" : "same\n");
        if (count) {
            std::printf("%zu pixels differ (%.3f%%), by up to %d\n", count, 100.0 * count / a.pixels.size(),
                        largest);
            ++differing;
        }
    }
    std::printf("%zu pictures, %d differ\n", names.size(), differing);
    return differing ? 1 : 0;
}
