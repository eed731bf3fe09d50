// The menu files against the way the menu is built from them: the items each page needs are read before
// the first "xxx", every text the menu looks up finds its own element first, and labels fit their places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/ini_support.h"

using initest::ReadText;
using initest::TextWidth;

namespace {

const char* const kMenuFiles[] = {"menu.ini", "menu_rus.ini"};

std::string Item(int n) {
    return "item_" + std::to_string(n);
}

// The levels of a pack: its files numbered from 1, as the game loads them.
int LevelCount(int pack) {
    int count = 0;
    while (std::filesystem::exists(std::string(KORVALINTH_GAME_DIR) + "/LevelPack_" + std::to_string(pack) +
                                   "/levels/level_" + std::to_string(count + 1) + ".bbl")) {
        ++count;
    }
    return count;
}

// Items of a section as the menu reads them: in order, stopping after the first "xxx".
std::vector<std::string> ReadItems(const char* file, const char* section, int last) {
    std::vector<std::string> items;
    for (int n = 1; n <= last; ++n) {
        items.push_back(ReadText(file, section, Item(n)));
        if (items.back() == "xxx") {
            break;
        }
    }
    return items;
}

enum class Kind { Header, Button, Back, Choice, Slider, Name, Tile, Image };

struct Element {
    std::string text;
    std::string role;  // "[section] key", what the tests name it by
    Kind kind;
};

// Every element in the order the menu creates it, with every pack present, the editor button and the
// picture link; pages of absent packs only leave elements out, which cannot make a lookup find another one.
std::vector<Element> BuildOrder(const char* file) {
    std::vector<Element> order;
    const auto header = [&](const char* section) {
        order.push_back(
            {ReadText(file, section, "header"), std::string("[") + section + "] header", Kind::Header});
    };
    const auto item = [&](const char* section, int n, Kind kind) {
        order.push_back(
            {ReadText(file, section, Item(n)), std::string("[") + section + "] " + Item(n), kind});
    };
    const auto page = [&](const char* section, std::vector<Kind> kinds) {
        header(section);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            item(section, static_cast<int>(i) + 1, kinds[i]);
        }
    };
    const Kind B = Kind::Button;
    const Kind K = Kind::Back;
    page("main", {B, B, B, B, B, B, B, Kind::Name});
    order.push_back({"12sdsdw1", "image link", Kind::Image});
    page("levels_pack", {B, B, B, B, K});
    page("last_game", {B, B});
    page("continue_game", {B, B, B});
    for (int pack = 1; pack <= 4; ++pack) {
        for (int k = 1; k <= 5; ++k) {
            const std::string section = "levels_" + std::to_string(k);
            std::vector<Kind> kinds(20, Kind::Tile);
            kinds.push_back(B);
            if (k > 1) {
                kinds.push_back(K);
            }
            if (k < 5) {
                kinds.push_back(B);
            }
            kinds.push_back(B);
            page(section.c_str(), kinds);
        }
    }
    page("options", {B, B, B, K});
    page("help_controls", {K, B});
    for (const char* help :
         {"help_bonuses_1", "help_bonuses_2", "help_bonuses_3", "help_features", "help_blocks"}) {
        page(help, {B, K, B});
    }
    page("help_credits", {B, K});
    page("players", {B, B, B, B});
    page("create", {B, K});
    page("delete", {B, K});
    page("create_info", {K});
    page("high_scores", {K});
    page("graphics", {Kind::Choice, Kind::Choice, Kind::Choice, B, K});
    page("apply", {B, K});
    page("audio", {Kind::Slider, Kind::Slider, K});
    page("controls", {Kind::Slider, Kind::Slider, K});
    page("exit", {B, K});
    return order;
}

}  // namespace

TEST(IniMenu, EveryPageHasTheItemsItsTreeNames) {
    struct Need {
        const char* section;
        int items;
    };
    const Need needs[] = {
        {"main", 8},          {"last_game", 2},      {"continue_game", 3},  {"players", 4},
        {"create", 2},        {"delete", 2},         {"create_info", 1},    {"options", 4},
        {"high_scores", 1},   {"graphics", 5},       {"apply", 2},          {"fullscreen", 2},
        {"audio", 3},         {"controls", 3},       {"exit", 2},           {"levels_pack", 5},
        {"help_controls", 2}, {"help_bonuses_1", 3}, {"help_bonuses_2", 3}, {"help_bonuses_3", 3},
        {"help_features", 3}, {"help_blocks", 3},    {"help_credits", 2},   {"levels_1", 23},
        {"levels_2", 24},     {"levels_3", 24},      {"levels_4", 24},      {"levels_5", 23}};
    // The level pages serve all four packs, which hold as many levels each.
    const int levels = LevelCount(1);
    ASSERT_GE(levels, 1);
    for (int pack = 2; pack <= 4; ++pack) {
        EXPECT_EQ(LevelCount(pack), levels) << "pack " << pack;
    }
    for (const char* file : kMenuFiles) {
        for (const Need& need : needs) {
            const int last = std::string(need.section).rfind("levels_", 0) == 0 ? 25 : 12;
            const std::vector<std::string> items = ReadItems(file, need.section, last);
            ASSERT_GE(items.size(), static_cast<std::size_t>(need.items))
                << file << " [" << need.section << "]";
            for (int n = 0; n < need.items; ++n) {
                EXPECT_NE(items[n], "xxx") << file << " [" << need.section << "] " << Item(n + 1);
            }
            if (std::string(need.section) != "fullscreen") {
                EXPECT_NE(ReadText(file, need.section, "header"), "xxx")
                    << file << " [" << need.section << "]";
            }
        }
        EXPECT_NE(ReadText(file, "main", "header"), "") << "an empty main title opens the root page";
        EXPECT_NE(initest::ReadInt(file, "main", "editor"), 0u);
        // The tiles stand for the levels the packs have, by number; the menu shows no tile left empty.
        for (int k = 1; k <= 5; ++k) {
            const std::string section = "levels_" + std::to_string(k);
            for (int n = 1; n <= 20; ++n) {
                const int level = (k - 1) * 20 + n;
                EXPECT_EQ(ReadText(file, section.c_str(), Item(n)),
                          level <= levels ? std::to_string(level) : "")
                    << file << " [" << section << "]";
            }
        }
    }
}

// The menu finds pages, buttons and sliders by text and takes the first element in creation order whose
// text matches: each of these must be that first element.
TEST(IniMenu, TextsTheMenuLooksUpFindTheirOwnElement) {
    const std::vector<std::string> looked_up = {
        "[main] header",        "[main] item_1",        "[main] item_2",        "[main] item_3",
        "[main] item_4",        "[main] item_5",        "[main] item_6",        "[main] item_8",
        "[last_game] header",   "[levels_pack] item_1", "[levels_pack] item_2", "[levels_pack] item_3",
        "[levels_pack] item_4", "[options] item_1",     "[options] item_2",     "[options] item_3",
        "[players] item_1",     "[players] item_2",     "[create] item_2",      "[graphics] item_1",
        "[graphics] item_2",    "[graphics] item_3",    "[graphics] item_4",    "[audio] item_1",
        "[audio] item_2",       "[controls] item_1",    "[controls] item_2"};
    for (const char* file : kMenuFiles) {
        const std::vector<Element> order = BuildOrder(file);
        for (const std::string& role : looked_up) {
            const Element* target = nullptr;
            for (const Element& e : order) {
                if (e.role == role) {
                    target = &e;
                    break;
                }
            }
            ASSERT_NE(target, nullptr) << role;
            for (const Element& e : order) {
                if (e.text == target->text) {
                    EXPECT_EQ(e.role, role) << file << ": \"" << e.text << "\" of " << role
                                            << " is found as the earlier " << e.role;
                    break;
                }
            }
        }
        // The window choice tells its two values apart by text, next to the colour depths and mode names.
        const std::string full = ReadText(file, "fullscreen", "item_1");
        const std::string window = ReadText(file, "fullscreen", "item_2");
        EXPECT_NE(full, window) << file;
        for (const std::string& value : {full, window}) {
            EXPECT_TRUE(value != "16" && value != "32") << file;
            EXPECT_EQ(value.find_first_of("0123456789"), std::string::npos)
                << file << ": looks like a mode name";
        }
    }
}

// Labels in the menu font: buttons sit on 200-unit panels, slider and choice labels end before their
// track or value, titles fit the screen. Menu text is drawn at 0.9 (English) or 0.86 (Russian).
TEST(IniMenu, LabelsFitTheirPlaces) {
    for (const char* file : kMenuFiles) {
        const bool english = std::string(file) == "menu.ini";
        const float f = english ? 0.9f : 0.86f;
        for (const Element& e : BuildOrder(file)) {
            float room = 0;
            switch (e.kind) {
                case Kind::Button:
                case Kind::Back:
                    room = 200;
                    break;
                case Kind::Slider:
                    room = english ? 370 : 437;  // from x -260 (-327) to the track at +110
                    break;
                case Kind::Choice:
                    room = 300;  // from x -220 to the value at +80
                    break;
                case Kind::Header:
                    room = 1000 * f;  // drawn at scale 1
                    break;
                default:
                    continue;
            }
            EXPECT_LE(TextWidth(e.text) * f, room) << file << " " << e.role << ": \"" << e.text << "\"";
        }
    }
}
