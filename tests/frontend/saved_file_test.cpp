// A saved file that is there but cannot be read is never taken for a first start's missing file: the game
// goes on without it, says so, and moves it aside before its next save, so its bytes survive any number
// of saves. A saved file that is a link is written where the link leads.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "frontend/high_score_table.h"
#include "frontend/saved_file.h"
#include "frontend/settings_file.h"
#include "saved_folder_fixture.h"

namespace {

// Root reads any file: for the while, root takes the id of a user who has no right to read.
class AsOtherUser {
public:
    AsOtherUser() : dropped_(::geteuid() == 0) {
        if (dropped_) {
            EXPECT_EQ(::setegid(65534), 0);
            EXPECT_EQ(::seteuid(65534), 0);
        }
    }
    AsOtherUser(const AsOtherUser&) = delete;
    AsOtherUser& operator=(const AsOtherUser&) = delete;
    ~AsOtherUser() {
        if (dropped_) {
            EXPECT_EQ(::seteuid(0), 0);
            EXPECT_EQ(::setegid(0), 0);
        }
    }

private:
    bool dropped_;
};

struct SavedKind {
    const char* file;
    std::function<void()> make;  // writes a sound file through the game
    std::function<bool()> load;  // true when the load brought the file's contents
    std::function<bool()> save;
};

struct Unreadable {
    const char* what;
    std::function<void(const std::string& path)> apply;
    const char* kept;  // where the old bytes are found afterwards, below name.damaged
};

class UnreadableSavedFileTest : public SavedFolderTest {
public:
    void SetUp() override {
        SavedFolderTest::SetUp();
        ::chmod(root.c_str(), 0777);  // the other user saves here too
    }

    static const SavedKind* Kinds() {
        static const SavedKind kinds[] = {
            {"config.cf4",
             [] {
                 PlayerRecord& p = g_gameApp.players[0];
                 std::strcpy(p.name, "Mira");
                 for (int pack = 0; pack < 4; ++pack) {
                     p.last_level[pack] = p.highest_level[pack] = 3;
                 }
                 g_gameApp.current_player = g_gameApp.last_player_index = 0;
                 ASSERT_TRUE(SaveConfig("config.cf4"));
                 g_gameApp.players[0] = PlayerRecord{};
                 g_gameApp.current_player = g_gameApp.last_player_index = -1;
             },
             [] {
                 LoadSavedSettings();
                 return std::string(g_gameApp.players[0].name) == "Mira";
             },
             [] { return SaveConfig("config.cf4"); }},
            {"HighScores.dat",
             [] {
                 g_highScores.Load("HighScores.dat", 700);
                 std::strcpy(g_highScores.names[0], "Mira");
                 ASSERT_TRUE(g_highScores.Save("HighScores.dat"));
                 g_highScores = HighScoreTable{};
             },
             [] {
                 g_highScores.Load("HighScores.dat", 0);
                 return std::string(g_highScores.names[0]) == "Mira";
             },
             [] { return g_highScores.Save("HighScores.dat"); }},
        };
        return kinds;
    }

    void EmptyFolder() const {
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            std::filesystem::remove_all(entry.path());
        }
    }

    // As the other user: the load finds the file unreadable and says so, then every save succeeds.
    static void LoadUnreadableThenSave(const SavedKind& kind, int saves) {
        AsOtherUser other;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(kind.load());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
        for (int save = 0; save < saves; ++save) {
            EXPECT_TRUE(kind.save()) << save;
        }
    }
};

TEST_F(UnreadableSavedFileTest, TheFileIsMovedAsideAtItsNextSaveAndNeverOverwritten) {
    const Unreadable failures[] = {
        {"no read permission", [](const std::string& path) { ::chmod(path.c_str(), 0); }, ""},
        {"a folder in its place",
         [](const std::string& path) {
             std::filesystem::rename(path, path + ".inside");
             std::filesystem::create_directory(path);
             std::filesystem::rename(path + ".inside", path + "/kept");
         },
         "/kept"},
    };
    for (int k = 0; k < 2; ++k) {
        const SavedKind& kind = Kinds()[k];
        for (const Unreadable& failure : failures) {
            SCOPED_TRACE(std::string(kind.file) + ", " + failure.what);
            EmptyFolder();
            kind.make();
            const Bytes old = ReadFile(kind.file);
            ASSERT_FALSE(old.empty());
            failure.apply(Path(kind.file));
            LoadUnreadableThenSave(kind, 3);
            // Readable again, and searchable when it is the folder.
            ::chmod(Path(std::string(kind.file) + ".damaged").c_str(), 0700);
            EXPECT_EQ(ReadFile(std::string(kind.file) + ".damaged" + failure.kept), old);
            EXPECT_FALSE(Exists(std::string(kind.file) + ".damaged.1"));
            EXPECT_EQ(NewBoxes(), 0);
            // What the game saved in its place reads again.
            Bytes saved;
            EXPECT_TRUE(ReadSavedFile(Path(kind.file), saved));
            EXPECT_FALSE(saved.empty());
        }
    }
}

// Only a regular file of a few kilobytes is read: a named pipe neither holds the start nor is waited on,
// a link to an endless device is not read until memory runs out, and neither is ever opened to be kept:
// each is moved aside as it stands.
TEST_F(UnreadableSavedFileTest, AnythingButASmallFileIsMovedAsideUnread) {
    struct NotAFile {
        const char* what;
        std::function<void(const std::string& path)> make;
        std::function<void(const std::filesystem::path& kept)> check;
    };
    const Bytes huge(70000, 0xFF);
    const NotAFile cases[] = {
        {"a named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); },
         [](const std::filesystem::path& kept) { EXPECT_TRUE(std::filesystem::is_fifo(kept)); }},
        {"a link to an endless device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         [](const std::filesystem::path& kept) {
             EXPECT_EQ(std::filesystem::read_symlink(kept), "/dev/zero");
         }},
        {"a file far larger than any the game writes",
         [&](const std::string& path) {
             std::ofstream(path, std::ios::binary)
                 .write(reinterpret_cast<const char*>(huge.data()),
                        static_cast<std::streamsize>(huge.size()));
         },
         [&](const std::filesystem::path& kept) { EXPECT_EQ(ReadFile(kept.filename()), huge); }},
    };
    for (int k = 0; k < 2; ++k) {
        const SavedKind& kind = Kinds()[k];
        for (const NotAFile& c : cases) {
            SCOPED_TRACE(std::string(kind.file) + ", " + c.what);
            EmptyFolder();
            c.make(Path(kind.file));
            LoadUnreadableThenSave(kind, 2);
            c.check(Path(std::string(kind.file) + ".damaged"));
            EXPECT_FALSE(Exists(std::string(kind.file) + ".damaged.1"));
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Path(kind.file))));
            Bytes saved;
            EXPECT_TRUE(ReadSavedFile(Path(kind.file), saved));
        }
    }
    EXPECT_EQ(NewBoxes(), 0);
}

// A saved file that is a link stays one: the game reads and writes the file it leads to (a relative link
// from the link's own folder), keeps a damaged one aside beside it, and makes it when it is not there yet.
TEST_F(UnreadableSavedFileTest, ASavedFileThatIsALinkIsWrittenWhereItLeads) {
    struct Target {
        const char* what;
        Bytes bytes;  // empty: not there
        bool loads;
    };
    Bytes cut(300, 0);
    PutInt32(cut, 8 + 32, 1);
    const Target cases[] = {
        {"a sound file", {}, true}, {"a damaged file", cut, false}, {"no file yet", {}, false}};
    const SavedKind& kind = Kinds()[0];
    for (const Target& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyFolder();
        std::filesystem::create_directory(Path("elsewhere"));
        ::chmod(Path("elsewhere").c_str(), 0777);
        if (c.loads) {
            kind.make();
            std::filesystem::rename(Path(kind.file), Path("elsewhere/real.cf4"));
        } else if (!c.bytes.empty()) {
            WriteFile("elsewhere/real.cf4", c.bytes);
        }
        std::filesystem::create_symlink("elsewhere/real.cf4", Path(kind.file));
        g_gameApp.players[0] = PlayerRecord{};
        AsOtherUser other;
        LoadSavedSettings();
        EXPECT_EQ(std::string(g_gameApp.players[0].name) == "Mira", c.loads);
        std::strcpy(g_gameApp.players[0].name, "Mira");
        g_gameApp.current_player = g_gameApp.last_player_index = 0;
        g_gameApp.players[0].last_level[0] = 1;
        EXPECT_TRUE(kind.save());
        EXPECT_EQ(std::filesystem::read_symlink(Path(kind.file)), "elsewhere/real.cf4");
        EXPECT_EQ(ReadFile("elsewhere/real.cf4").size(), 624u);
        EXPECT_EQ(ReadFile("elsewhere/real.cf4.damaged"), c.bytes.empty() || c.loads ? Bytes{} : c.bytes);
        g_gameApp.players[0] = PlayerRecord{};
        EXPECT_TRUE(kind.load());
        for (const char* folder : {"", "elsewhere"}) {
            for (const auto& entry : std::filesystem::directory_iterator(Path(folder))) {
                EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
            }
        }
    }
    EXPECT_EQ(NewBoxes(), 0);
}

// A link the game cannot write through loses nothing: one into a folder that is not there is kept aside
// for a file in its place; where the file it leads to may not be replaced, the save fails and says so.
TEST_F(UnreadableSavedFileTest, ALinkThatCannotBeWrittenThroughLosesNothing) {
    const SavedKind& kind = Kinds()[0];
    std::filesystem::create_symlink("nowhere/real.cf4", Path(kind.file));
    {
        AsOtherUser other;
        EXPECT_FALSE(kind.load());
        EXPECT_TRUE(kind.save());
    }
    EXPECT_EQ(std::filesystem::read_symlink(Path(std::string(kind.file) + ".damaged")), "nowhere/real.cf4");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Path(kind.file))));
    EXPECT_EQ(NewBoxes(), 0);

    std::filesystem::remove_all(Path(std::string(kind.file) + ".damaged"));
    kind.make();
    std::filesystem::create_directory(Path("elsewhere"));
    std::filesystem::rename(Path(kind.file), Path("elsewhere/real.cf4"));
    std::filesystem::create_symlink("elsewhere/real.cf4", Path(kind.file));
    const Bytes old = ReadFile("elsewhere/real.cf4");
    ::chmod(Path("elsewhere").c_str(), 0555);
    {
        AsOtherUser other;
        EXPECT_TRUE(kind.load());
        EXPECT_FALSE(kind.save());
    }
    ::chmod(Path("elsewhere").c_str(), 0755);
    EXPECT_EQ(NewBoxes(), 1);
    EXPECT_EQ(std::filesystem::read_symlink(Path(kind.file)), "elsewhere/real.cf4");
    EXPECT_EQ(ReadFile("elsewhere/real.cf4"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 2);
}

// A file that loaded as damaged but can no longer be read when the game saves is moved, not overwritten.
TEST_F(UnreadableSavedFileTest, ADamagedFileThatBecameUnreadableIsMovedAside) {
    Bytes cut(300, 0);
    PutInt32(cut, 8 + 32, 1);
    WriteFile("config.cf4", cut);
    ASSERT_TRUE(LoadSavedSettings());
    ::chmod(Path("config.cf4").c_str(), 0);
    {
        AsOtherUser other;
        EXPECT_TRUE(SaveConfig("config.cf4"));
    }
    ::chmod(Path("config.cf4.damaged").c_str(), 0600);
    EXPECT_EQ(ReadFile("config.cf4.damaged"), cut);
    EXPECT_EQ(ReadFile("config.cf4").size(), 624u);
}

// When the file cannot be moved aside either, nothing is written over it and the save says it failed.
TEST_F(UnreadableSavedFileTest, AFileThatCannotBeKeptAsideIsNotReplaced) {
    const SavedKind& kind = Kinds()[1];
    kind.make();
    const Bytes old = ReadFile(kind.file);
    ::chmod(Path(kind.file).c_str(), 0);
    {
        AsOtherUser other;
        EXPECT_FALSE(kind.load());
    }
    ::chmod(root.c_str(), 0555);
    {
        AsOtherUser other;
        EXPECT_FALSE(kind.save());
    }
    ::chmod(root.c_str(), 0777);
    EXPECT_EQ(NewBoxes(), 1);
    ::chmod(Path(kind.file).c_str(), 0600);
    EXPECT_EQ(ReadFile(kind.file), old);
}

}  // namespace
