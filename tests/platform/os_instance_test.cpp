/*
 * Checks that one lock name has one holder at a time, within a process and between two processes.
 * The fixture points XDG_RUNTIME_DIR at the test's temporary folder, so lock files land there
 * unless a test changes the variable to reach the fallback folders. The last test holds the lock
 * itself, starts the real game against the same folder and reads its exit status and output.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "os_folder_fixture.h"
#include "platform/os/instance_lock.h"

extern char** environ;

namespace {

class InstanceLockTest : public TempFolderTest {
public:
    void SetUp() override {
        TempFolderTest::SetUp();
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Unset and empty are both kept as an empty string, and TearDown unsets the variable for
        // either.
        saved_runtime = old != nullptr ? old : "";
        ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    }
    void TearDown() override {
        if (saved_runtime.empty()) {
            ::unsetenv("XDG_RUNTIME_DIR");
        } else {
            ::setenv("XDG_RUNTIME_DIR", saved_runtime.c_str(), 1);
        }
        TempFolderTest::TearDown();
    }
    std::string saved_runtime;
};

TEST_F(InstanceLockTest, OnlyOneHolderAtATime) {
    os::InstanceLock first;
    os::InstanceLock second;
    ASSERT_TRUE(first.Acquire("Korvalinth 2", ""));
    EXPECT_TRUE(std::filesystem::exists(root + "/Korvalinth 2.lock"));
    EXPECT_FALSE(second.Acquire("Korvalinth 2", ""));
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_TRUE(second.Acquire("Korvalinth 2", ""));
}

TEST_F(InstanceLockTest, FallsBackToTheGivenFolderWithoutARuntimeFolder) {
    ::setenv("XDG_RUNTIME_DIR", (root + "/missing").c_str(), 1);
    os::InstanceLock lock;
    ASSERT_TRUE(lock.Acquire("Korvalinth 2", root + "/"));
    EXPECT_TRUE(std::filesystem::exists(root + "/Korvalinth 2.lock"));
    // The same folder without its trailing slash must lead to the same lock file, so this attempt
    // is refused.
    os::InstanceLock second;
    EXPECT_FALSE(second.Acquire("Korvalinth 2", root));
}

TEST_F(InstanceLockTest, WithNoUsableFolderTheUsersTemporaryLockIsUsed) {
    ::unsetenv("XDG_RUNTIME_DIR");
    // This lock lies in the shared /tmp rather than in root, so the process id keeps test runs
    // going on at once from meeting on one name.
    const std::string name = "korvalinth-lock-test-" + std::to_string(::getpid());
    const std::string path = "/tmp/" + name + "-" + std::to_string(::getuid()) + ".lock";
    {
        os::InstanceLock first;
        ASSERT_TRUE(first.Acquire(name.c_str(), ""));
        EXPECT_TRUE(first.Held());
        EXPECT_TRUE(std::filesystem::exists(path));
        os::InstanceLock second;
        EXPECT_FALSE(second.Acquire(name.c_str(), root + "/missing"));
    }
    // Both locks are gone once the block ends; the file is outside root, so TearDown would not
    // remove it.
    std::filesystem::remove(path);
}

TEST_F(InstanceLockTest, SecondGameInstanceExitsAtOnceAndSilently) {
    const std::string game = std::string(KORVALINTH_GAME_DIR) + "/../korvalinth2";
    if (!std::filesystem::exists(game)) {
        GTEST_SKIP() << "the game is not built: " << game;
    }
    os::InstanceLock held;
    ASSERT_TRUE(held.Acquire("Korvalinth 2", ""));

    const std::string output = root + "/output.txt";
    const std::string data_home = "XDG_DATA_HOME=" + root + "/data";
    // The child must look in the folder where held has its lock, or it would find no other
    // instance and start up.
    const std::string runtime = "XDG_RUNTIME_DIR=" + root;
    std::vector<std::string> env_strings = {data_home, runtime, "SDL_VIDEODRIVER=offscreen",
                                            "SDL_AUDIODRIVER=dummy", "HOME=" + root};
    std::vector<char*> env;
    // These pointers lead into env_strings, which must stay alive and unchanged until the spawn.
    for (std::string& e : env_strings) {
        env.push_back(e.data());
    }
    for (char** e = environ; *e != nullptr; ++e) {
        // Keep the sanitizers' settings of the test run, nothing that could reach a real session.
        if (std::strncmp(*e, "ASAN_", 5) == 0 || std::strncmp(*e, "LSAN_", 5) == 0 ||
            std::strncmp(*e, "UBSAN_", 6) == 0 || std::strncmp(*e, "PATH=", 5) == 0) {
            env.push_back(*e);
        }
    }
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // This comes after the open, so stderr joins stdout in the output file and a message on either
    // one fails the empty-text check.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // `timeout` only guards against a hang should the lock not hold; it never decides the result.
    std::string timeout = "timeout";
    std::string limit = "60";
    std::vector<char*> argv = {timeout.data(), limit.data(), const_cast<char*>(game.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawnp(&pid, "timeout", &actions, nullptr, argv.data(), env.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // timeout passes on the game's own exit status and gives 124 when the limit runs out, so 0
    // means the game ended by itself.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "");
    // It still made its save folder before it looked for another instance.
    EXPECT_TRUE(std::filesystem::is_directory(root + "/data/Bramik/Korvalinth2 Lumira"));
}

}  // namespace
