// A saved file that is there but cannot be read is never taken for a first start's missing file: the game
// goes on without it, says so, and moves it aside before its next save, so its bytes survive any number
// of saves.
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
            for (const auto& entry : std::filesystem::directory_iterator(root)) {
                std::filesystem::remove_all(entry.path());
            }
            kind.make();
            const Bytes old = ReadFile(kind.file);
            ASSERT_FALSE(old.empty());
            failure.apply(Path(kind.file));
            {
                AsOtherUser other;
                testing::internal::CaptureStderr();
                EXPECT_FALSE(kind.load());
                const std::string said = testing::internal::GetCapturedStderr();
                EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
                for (int save = 0; save < 3; ++save) {
                    EXPECT_TRUE(kind.save()) << save;
                }
            }
            ::chmod(Path(std::string(kind.file) + ".damaged").c_str(), 0600);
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
