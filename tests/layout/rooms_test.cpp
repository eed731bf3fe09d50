// The rooms of src/ and the one rule between them: a file includes its own room and the rooms below it,
// never one above, and of the two rooms under the application the menu and the editor include not each
// other. Every include between two rooms then goes down, so no include circle can cross two rooms; the
// play's two parts, world/ and gameplay/, are one room and include each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Room {
    const char* folder;
    int level;  // bottom 0
};

// Bottom to top; the entry, src/main.cpp, stands above them all.
constexpr Room kRooms[] = {
    {"platform", 0}, {"state", 1}, {"engine", 2}, {"play", 3}, {"frontend", 4}, {"editor", 4}, {"app", 5},
};
constexpr Room kEntry = {"main.cpp", 6};

// The room of a path under src/ ("engine/text.cpp"), null for a file in none.
const Room* RoomOf(const std::string& path) {
    if (path == kEntry.folder) {
        return &kEntry;
    }
    const std::string top = path.substr(0, path.find('/'));
    for (const Room& room : kRooms) {
        if (top == room.folder) {
            return &room;
        }
    }
    return nullptr;
}

// Why `from` may not include `to`; empty when it may.
std::string Refusal(const std::string& from, const std::string& to) {
    const Room* a = RoomOf(from);
    const Room* b = RoomOf(to);
    if (a == nullptr || b == nullptr) {
        return "outside the rooms";
    }
    if (b->level > a->level) {
        return "a room above";
    }
    if (b->level == a->level && b != a) {
        return "a room beside";
    }
    return "";
}

struct Include {
    std::string file;  // under src/
    int line;
    std::string target;  // as written
};

std::vector<Include> QuotedIncludes(const fs::path& source) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> includes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) {
            continue;
        }
        const std::string file = fs::relative(path, source).generic_string();
        std::ifstream in(path);
        std::string text;
        std::smatch match;
        for (int line = 1; std::getline(in, text); ++line) {
            if (std::regex_search(text, match, kInclude)) {
                includes.push_back({file, line, match[1]});
            }
        }
    }
    return includes;
}

TEST(RoomsTest, TheRuleBetweenTwoFiles) {
    const struct {
        const char* from;
        const char* to;
        const char* refusal;
    } cases[] = {
        {"engine/text.cpp", "state/app_state.h", ""},
        {"play/world/ball.cpp", "play/gameplay/shot.h", ""},
        {"play/gameplay/shot_update.cpp", "play/world/machine.h", ""},
        {"app/hud.cpp", "editor/level_editor.h", ""},
        {"main.cpp", "app/game_app.h", ""},
        {"state/camera.h", "engine/graphics2d.h", "a room above"},
        {"play/world/ball.cpp", "app/game_app.h", "a room above"},
        {"frontend/menu_actions.cpp", "editor/level_editor.h", "a room beside"},
        {"editor/level_editor.cpp", "frontend/menu.h", "a room beside"},
        {"tools/datagen.cpp", "state/camera.h", "outside the rooms"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Refusal(c.from, c.to), c.refusal) << c.from << " -> " << c.to;
    }
}

TEST(RoomsTest, NoFileOfTheGameIncludesARoomAboveOrBesideItsOwn) {
    const fs::path source = KORVALINTH_SOURCE_DIR;
    const std::vector<Include> includes = QuotedIncludes(source);
    ASSERT_GT(includes.size(), 500u) << "no sources under " << source;
    for (const Include& include : includes) {
        const std::string where =
            include.file + ":" + std::to_string(include.line) + " includes \"" + include.target + "\"";
        // Every include names its file by its path under src/, so that its room is the path's first folder.
        EXPECT_TRUE(fs::is_regular_file(source / include.target)) << where << ", which is not a file of src/";
        EXPECT_EQ(Refusal(include.file, include.target), "") << where;
    }
}

}  // namespace
