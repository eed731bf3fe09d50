// The generator writes the same working folder every time: a fresh run gives the files of the working
// folder the build wrote, byte for byte, so a build never changes the game's data behind its back. (One
// run against the build's own: under the sanitizers a run takes minutes.)
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The build writes the working folder with the generator beside it.
fs::path Generator() {
    return fs::path(KORVALINTH_GAME_DIR).parent_path() / "korvalinth-datagen";
}

pid_t StartGenerator(const fs::path& output) {
    const std::string program = Generator().string();
    const std::string folder = output.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

int ExitCode(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Relative path -> bytes of every file below `root`.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

class Determinism : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("korvalinth-determinism-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(Determinism, AFreshRunWritesTheWorkingFolderByteForByte) {
    ASSERT_TRUE(fs::exists(Generator())) << Generator();
    ASSERT_EQ(ExitCode(StartGenerator(root_)), 0);

    const std::map<std::string, std::string> fresh = ReadTree(root_);
    const std::map<std::string, std::string> built = ReadTree(KORVALINTH_GAME_DIR);
    ASSERT_FALSE(fresh.empty());
    // Only what the generator writes: a folder kept from older builds may hold files it no longer does.
    for (const auto& [path, bytes] : fresh) {
        const auto other = built.find(path);
        if (other == built.end()) {
            ADD_FAILURE() << path << " is not in the working folder of the build";
        } else if (other->second != bytes) {
            ADD_FAILURE() << path << " differs from the working folder of the build";
        }
    }
}

}  // namespace
