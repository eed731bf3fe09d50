// The generator writes the same working folder every time: two runs into two fresh folders give the same
// files with the same bytes, so a build never changes the game's data behind its back.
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

TEST_F(Determinism, TwoRunsOfTheGeneratorWriteTheSameBytes) {
    ASSERT_TRUE(fs::exists(Generator())) << Generator();
    // The two runs go side by side: under the sanitizers one takes about a minute.
    const pid_t first = StartGenerator(root_ / "first");
    const pid_t second = StartGenerator(root_ / "second");
    ASSERT_EQ(ExitCode(first), 0);
    ASSERT_EQ(ExitCode(second), 0);

    const std::map<std::string, std::string> a = ReadTree(root_ / "first");
    const std::map<std::string, std::string> b = ReadTree(root_ / "second");
    ASSERT_FALSE(a.empty());
    for (const auto& [path, bytes] : a) {
        const auto other = b.find(path);
        if (other == b.end()) {
            ADD_FAILURE() << path << " was written by one run only";
        } else if (other->second != bytes) {
            ADD_FAILURE() << path << " differs between the two runs";
        }
    }
    for (const auto& [path, bytes] : b) {
        if (a.find(path) == a.end()) {
            ADD_FAILURE() << path << " was written by one run only";
        }
    }
}

}  // namespace
