#pragma once
// Running the data generator beside the build on a folder of the test's own, and reading folders back.
#include <filesystem>
#include <map>
#include <string>

namespace generator_test {

// The generator's exit code for OUTPUT_FOLDER `folder` (-1 when it did not run or end); `output` gets what
// it printed on stdout and stderr.
int RunGenerator(const std::filesystem::path& folder, std::string* output);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// '/'-separated relative path -> bytes of every file below `root`.
std::map<std::string, std::string> ReadTree(const std::filesystem::path& root);

// A folder below the system's temporary folder, empty at the start and removed at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace generator_test
