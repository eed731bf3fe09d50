#include "output.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "output_record.h"

namespace datagen {

namespace {

namespace fs = std::filesystem;

// The build touches this after every run of the generator (see CMakeLists.txt).
constexpr const char* kBuildStamp = ".stamp";
// Each file is written here first and then renamed into place, so a run that is stopped midway never
// leaves half a file behind.
constexpr const char* kPartFile = ".datagen_part";

struct Output {
    std::string root;
    bool open = false;
    OutputRecord previous;  // what the last run wrote
    OutputRecord record;    // what the folder holds of ours after this run
    // A folder written before the record existed: its files are ours up to the last run's stamp.
    std::optional<fs::file_time_type> earlier_run;
};

Output g_output;

// Nothing when there is no file; a file that is there but cannot be read is an error.
std::optional<std::string> ReadFile(const fs::path& path) {
    if (!fs::exists(path)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return bytes;
}

// Build output goes through a temporary file renamed into place, but is not flushed to disk as the game's
// saves are (os::WriteFileAtomic): a file a power cut loses is written again at the next run, and a few
// hundred flushes would slow every build.
void WriteFile(const fs::path& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        throw std::runtime_error("cannot write " + path.string());
    }
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Whether the file at `path`, holding `current`, may be replaced: it is what this tool wrote last.
bool IsOurs(const std::string& relative, const fs::path& path, const std::string& current) {
    const Output& out = g_output;
    if (auto found = out.previous.find(relative); found != out.previous.end()) {
        return ContentHash(current.data(), current.size()) == found->second;
    }
    if (!out.earlier_run) {
        return false;
    }
    std::error_code error;
    const fs::file_time_type changed = fs::last_write_time(path, error);
    return !error && changed <= *out.earlier_run;
}

void Store(const std::string& root, const std::string& relative, const void* data, std::size_t size,
           const KeptNote& note) {
    Output& out = g_output;
    if (!out.open || root != out.root) {
        throw std::runtime_error("writing " + relative + " outside the open working folder");
    }
    const fs::path path = fs::path(root) / relative;
    const std::uint64_t hash = ContentHash(data, size);
    if (const std::optional<std::string> current = ReadFile(path)) {
        if (current->size() == size && current->compare(0, size, static_cast<const char*>(data), size) == 0) {
            out.record[relative] = hash;
            return;
        }
        if (!IsOurs(relative, path, *current)) {
            std::printf(
                "datagen: kept %s: it differs from what the generator wrote (delete it to have the "
                "generated one written at the next run)%s\n",
                relative.c_str(), note ? note(*current).c_str() : "");
            return;
        }
    }
    fs::create_directories(path.parent_path());
    const fs::path part = fs::path(root) / kPartFile;
    WriteFile(part, data, size);
    fs::rename(part, path);
    out.record[relative] = hash;
}

}  // namespace

void OpenOutput(const std::string& root) {
    Output& out = g_output;
    out = Output{};
    out.root = root;
    out.open = true;
    fs::create_directories(root);
    if (const std::optional<std::string> text = ReadFile(fs::path(root) / kRecordName)) {
        out.previous = ParseRecord(*text);
    } else {
        std::error_code error;
        const fs::file_time_type stamp = fs::last_write_time(fs::path(root) / kBuildStamp, error);
        if (!error) {
            out.earlier_run = stamp;
        }
    }
    // A kept file stays on the record as it was, so that it is still known as changed next time.
    out.record = out.previous;
}

void CloseOutput() {
    Output& out = g_output;
    if (!out.open) {
        return;
    }
    out.open = false;
    const std::string text = FormatRecord(out.record);
    const fs::path part = fs::path(out.root) / kPartFile;
    WriteFile(part, text.data(), text.size());
    fs::rename(part, fs::path(out.root) / kRecordName);
}

void WriteBytes(const std::string& root, const std::string& relative, const std::vector<std::uint8_t>& bytes,
                const KeptNote& note) {
    Store(root, relative, bytes.data(), bytes.size(), note);
}

void WriteText(const std::string& root, const std::string& relative, const std::string& text) {
    Store(root, relative, text.data(), text.size(), nullptr);
}

void WritePng(const std::string& root, const std::string& relative, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::runtime_error("bad pixel count for " + relative);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Room for the largest the encoder can write, so that it runs once.
    std::vector<std::uint8_t> bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = bytes.size();
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot encode " + relative + ": " + image.message);
    }
    bytes.resize(size);
    WriteBytes(root, relative, bytes);
}

void WriteJpeg(const std::string& root, const std::string& relative, int width, int height,
               const std::vector<std::uint8_t>& rgb, int quality) {
    if (rgb.size() != static_cast<std::size_t>(width) * height * 3) {
        throw std::runtime_error("bad pixel count for " + relative);
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<std::size_t>(cinfo.next_scanline) * width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    WriteBytes(root, relative, bytes);
}

}  // namespace datagen
