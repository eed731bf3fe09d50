#include <sys/stat.h>

#include <cerrno>

#include "os_folder_fixture.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"

namespace {

class PathsTest : public TempFolderTest {
public:
    void SetUp() override {
        TempFolderTest::SetUp();
        os::SetBaseFolder(root);
    }
    void TearDown() override {
        os::SetBaseFolder("");
        TempFolderTest::TearDown();
    }
};

TEST_F(PathsTest, WindowsStylePathsResolveOnDisk) {
    Write("data/Levels.ini", "x");
    Write("graphics/textures/ball.jpg", "x");
    struct Case {
        const char* path;
        const char* resolved;  // relative to the base folder
    };
    const Case cases[] = {
        {"data\\Levels.ini", "data/Levels.ini"},
        {"DATA\\levels.INI", "data/Levels.ini"},  // case-insensitive fallback per component
        {"graphics//textures//ball.jpg", "graphics/textures/ball.jpg"},
        {"graphics\\\\Textures\\Ball.JPG", "graphics/textures/ball.jpg"},
        {"data\\missing.ini", "data/missing.ini"},  // nothing matches: the normalised path
        {"data\\", "data/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(os::ResolvePath(c.path), root + "/" + c.resolved) << c.path;
    }
    EXPECT_TRUE(os::FileExists("DATA\\LEVELS.INI"));
    EXPECT_FALSE(os::FileExists("data"));
    EXPECT_TRUE(os::FolderExists("Data\\"));
    EXPECT_EQ(os::NormalizePath("a\\\\b//c/"), "a/b/c/");
    EXPECT_EQ(os::ResolvePath("/abs\\path"), "/abs/path");
}

TEST_F(PathsTest, FindFilesSortsCaseInsensitivelyAndFilters) {
    for (const char* name : {"level_2.bbl", "Level_10.BBL", "level_1.bbl", "notes.txt"}) {
        Write(std::string("pack/") + name, "x");
    }
    std::filesystem::create_directories(root + "/pack/sub.bbl");
    EXPECT_EQ(os::FindFiles("pack\\", ".bbl"),
              (std::vector<std::string>{"level_1.bbl", "Level_10.BBL", "level_2.bbl"}));
    EXPECT_EQ(os::FindFiles("pack", "").size(), 4u);
    EXPECT_TRUE(os::FindFiles("nowhere", ".bbl").empty());
}

TEST_F(PathsTest, AtomicWriteReplacesWholeFilesOnly) {
    const std::string text = "new contents";
    EXPECT_FALSE(os::WriteFileAtomic("save\\config.cf4", text.data(), text.size()));
    std::filesystem::create_directories(root + "/save");
    ASSERT_TRUE(os::WriteFileAtomic("save\\config.cf4", text.data(), text.size()));
    std::vector<unsigned char> back;
    ASSERT_TRUE(os::ReadWholeFile("SAVE\\config.cf4", back));
    EXPECT_EQ(std::string(back.begin(), back.end()), text);
    EXPECT_FALSE(std::filesystem::exists(root + "/save/config.cf4.tmp"));
}

// A temporary file left by a run killed mid-save is replaced, never written through: the target and the
// file a stale link names keep their own bytes.
TEST_F(PathsTest, AStaleTemporaryFileIsRemovedNotReused) {
    struct Case {
        const char* what;
        bool link;
    };
    const Case cases[] = {{"a half-written file", false}, {"a link to another file", true}};
    const std::string text = "saved at last";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string temp = root + "/config.cf4.tmp";
        Write("other.dat", "not ours");
        std::filesystem::remove(temp);
        if (c.link) {
            std::filesystem::create_symlink(root + "/other.dat", temp);
        } else {
            Write("config.cf4.tmp", "half wri");
        }
        ASSERT_TRUE(os::WriteFileAtomic("config.cf4", text.data(), text.size()));
        std::vector<unsigned char> back;
        ASSERT_TRUE(os::ReadWholeFile("config.cf4", back));
        EXPECT_EQ(std::string(back.begin(), back.end()), text);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(root + "/config.cf4")));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
        ASSERT_TRUE(os::ReadWholeFile("other.dat", back));
        EXPECT_EQ(std::string(back.begin(), back.end()), "not ours");
    }
}

// Only a file that is not there counts as missing; any other failure is one the caller must not take for
// a first start.
TEST_F(PathsTest, ReadingTellsAMissingFileFromOneThatFails) {
    Write("present.dat", "abc");
    Write("plain", "x");
    std::filesystem::create_directories(root + "/folder");
    struct Case {
        const char* path;
        os::ReadStatus status;
        int error;
    };
    const Case cases[] = {
        {"present.dat", os::ReadStatus::Read, 0},
        {"PRESENT.DAT", os::ReadStatus::Read, 0},
        {"absent.dat", os::ReadStatus::Missing, ENOENT},
        {"nowhere\\absent.dat", os::ReadStatus::Missing, ENOENT},
        {"folder", os::ReadStatus::Failed, EISDIR},
        {"plain\\inside.dat", os::ReadStatus::Failed, ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<unsigned char> bytes = {9};
        int error = -1;
        EXPECT_EQ(os::ReadWholeFileStatus(c.path, bytes, error), c.status);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(bytes.size(), c.status == os::ReadStatus::Read ? 3u : 0u);
    }
}

TEST_F(PathsTest, SaveFolderIsCreatedBelowTheDataHome) {
    std::string data_home = root + "/share/deeper";
    ::setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    std::string folder = os::CreateSaveFolder("Bramik", "Korvalinth2 Lumira");
    EXPECT_EQ(folder, data_home + "/Bramik/Korvalinth2 Lumira/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Existing folders are the normal case.
    EXPECT_EQ(os::CreateSaveFolder("Bramik", "Korvalinth2 Lumira"), folder);
    ::unsetenv("XDG_DATA_HOME");
}

// A relative base folder is taken from the current folder once: a path resolved against it resolves to
// itself again (the model loader checks a path that its caller resolved).
TEST_F(PathsTest, ARelativeBaseFolderIsMadeAbsolute) {
    Write("graphics/models/a.x", "x");
    const std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(root);
    os::SetBaseFolder("graphics/");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(os::BaseFolder(), root + "/graphics");
    const std::string resolved = os::ResolvePath("models\\a.x");
    EXPECT_EQ(resolved, root + "/graphics/models/a.x");
    EXPECT_TRUE(os::FileExists(resolved.c_str()));
}

}  // namespace
