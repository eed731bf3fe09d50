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
// a first start. Only regular files within the limit are read, and a named pipe does not hold the read.
TEST_F(PathsTest, ReadingTellsAMissingFileFromOneThatFails) {
    Write("present.dat", "abc");
    Write("plain", "x");
    Write("four.dat", "abcd");
    std::filesystem::create_directories(root + "/folder");
    ASSERT_EQ(::mkfifo((root + "/pipe.dat").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", root + "/zero.dat");
    std::filesystem::create_symlink("present.dat", root + "/link.dat");
    struct Case {
        const char* path;
        std::size_t limit;
        os::ReadStatus status;
        int error;
        std::size_t size;
    };
    const Case cases[] = {
        {"present.dat", os::kNoReadLimit, os::ReadStatus::Read, 0, 3},
        {"PRESENT.DAT", os::kNoReadLimit, os::ReadStatus::Read, 0, 3},
        {"link.dat", os::kNoReadLimit, os::ReadStatus::Read, 0, 3},
        {"four.dat", 4, os::ReadStatus::Read, 0, 4},
        {"four.dat", 3, os::ReadStatus::TooLarge, 0, 0},
        // Its size reads as 0: only the bytes themselves show it is over the limit.
        {"/proc/self/status", 16, os::ReadStatus::TooLarge, 0, 0},
        {"absent.dat", os::kNoReadLimit, os::ReadStatus::Missing, ENOENT, 0},
        {"nowhere\\absent.dat", os::kNoReadLimit, os::ReadStatus::Missing, ENOENT, 0},
        {"plain\\inside.dat", os::kNoReadLimit, os::ReadStatus::Failed, ENOTDIR, 0},
        {"folder", os::kNoReadLimit, os::ReadStatus::NotRegular, 0, 0},
        {"pipe.dat", os::kNoReadLimit, os::ReadStatus::NotRegular, 0, 0},
        {"zero.dat", os::kNoReadLimit, os::ReadStatus::NotRegular, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<unsigned char> bytes = {9};
        int error = -1;
        EXPECT_EQ(os::ReadWholeFileStatus(c.path, bytes, error, c.limit), c.status);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(bytes.size(), c.size);
    }
}

// A file reached through links is written where the links lead, and the links stay; a link that leads to
// no file that can be written is replaced, and what it names is left alone.
TEST_F(PathsTest, AnAtomicWriteGoesThroughLinks) {
    Write("elsewhere/real.cf4", "old");
    std::filesystem::create_directories(root + "/folder");
    ASSERT_EQ(::mkfifo((root + "/pipe").c_str(), 0600), 0);
    struct Case {
        const char* what;
        const char* link;    // in save/, a chain of links separated by '>'
        const char* target;  // where the bytes go, from the base folder; empty: the link is replaced
    };
    const Case cases[] = {
        {"a relative link", "../elsewhere/real.cf4", "elsewhere/real.cf4"},
        {"an absolute link", "@/elsewhere/real.cf4", "elsewhere/real.cf4"},
        {"a chain of links", "hop>../elsewhere/real.cf4", "elsewhere/real.cf4"},
        {"a link to a file not there yet", "../elsewhere/new.cf4", "elsewhere/new.cf4"},
        {"a link into a missing folder", "../nowhere/new.cf4", ""},
        {"a link to a named pipe", "../pipe", ""},
        {"a link to a folder", "../folder", ""},
        {"a loop", "hop>config.cf4", ""},
    };
    const std::string text = "new contents";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string save = root + "/save/";
        std::filesystem::remove_all(save);
        std::filesystem::create_directories(save);
        std::filesystem::remove(root + "/elsewhere/new.cf4");
        std::string chain = c.link;
        std::string from = save + "config.cf4";
        for (std::size_t gt; (gt = chain.find('>')) != std::string::npos; chain.erase(0, gt + 1)) {
            std::filesystem::create_symlink(chain.substr(0, gt), from);
            from = save + chain.substr(0, gt);
        }
        std::filesystem::create_symlink(chain.front() == '@' ? root + chain.substr(1) : chain, from);
        ASSERT_TRUE(os::WriteFileAtomic("save\\config.cf4", text.data(), text.size()));
        std::vector<unsigned char> back;
        ASSERT_TRUE(os::ReadWholeFile("save\\config.cf4", back));
        EXPECT_EQ(std::string(back.begin(), back.end()), text);
        const auto kept = std::filesystem::symlink_status(save + "config.cf4").type();
        if (c.target[0] != '\0') {
            EXPECT_EQ(kept, std::filesystem::file_type::symlink);
            ASSERT_TRUE(os::ReadWholeFile(c.target, back));
            EXPECT_EQ(std::string(back.begin(), back.end()), text);
        } else {
            EXPECT_EQ(kept, std::filesystem::file_type::regular);
        }
        for (const char* folder : {"save", "elsewhere"}) {
            for (const auto& entry : std::filesystem::directory_iterator(root + "/" + folder)) {
                EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
            }
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(root + "/folder"));
    EXPECT_TRUE(std::filesystem::is_fifo(root + "/pipe"));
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
