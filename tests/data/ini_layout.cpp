// Where the title scene, the help pages and the floating messages put the texts, in 1024 x 768 design
// units: each text must end before the next thing on its line (a capsule model, a logo, another text) or
// the screen edge, in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ini_support.h"

using initest::ReadText;
using initest::TextWidth;

namespace {

struct Language {
    const char* text;
    const char* menu;
    const char* messages;
    bool english;
};
const Language kLanguages[] = {{"text.ini", "menu.ini", "messages.ini", true},
                               {"text_rus.ini", "menu_rus.ini", "messages_rus.ini", false}};

std::string Item(int n) {
    return "item_" + std::to_string(n);
}

// A left-aligned text from x at scale s, which must end before `limit`.
struct Line {
    const char* section;
    int first;
    int last;
    float x;
    float scale;
    float limit;
};

// Screen x of a capsule of the bonus pages (z 0, camera 201 units away, vertical field of view pi/4).
float CapsuleX(float world_x) {
    return 512 + world_x * 4.612f;
}

}  // namespace

TEST(IniLayout, HelpPageLinesEndBeforeWhatFollowsThem) {
    const Line lines[] = {
        {"info", 4, 7, 270, 0.6f, 480},        // key names, before the actions at x 490
        {"info", 8, 11, 490, 0.6f, 1014},      //
        {"features", 1, 11, 110, 0.6f, 1014},  // (the three groups stand on lines of their own)
        {"features", 4, 7, 335, 0.6f, 1014},   //
        {"features", 8, 11, 580, 0.6f, 1014},  //
        {"blocks", 1, 9, 197, 0.6f, 560},      // before the right column's models
        {"blocks", 10, 15, 630, 0.6f, 1014},   //
        {"credits", 3, 3, 257, 0.6f, 570},     // before the two logos at x 580
        {"credits", 5, 5, 280, 0.6f, 570},     //
        {"credits", 6, 6, 350, 0.6f, 570},     //
        {"credits", 7, 7, 305, 0.6f, 570},     //
        {"credits", 8, 8, 330, 0.6f, 570},     //
        {"credits", 13, 13, 160, 0.6f, 395},   // item_4 stands at x 400 on the same line
        {"credits", 14, 14, 280, 0.6f, 440},   // item_9 at x 445
        {"credits", 4, 4, 400, 0.6f, 1014},    //
        {"credits", 9, 9, 445, 0.6f, 1014},    //
    };
    for (const Language& lang : kLanguages) {
        for (const Line& l : lines) {
            for (int n = l.first; n <= l.last; ++n) {
                const std::string text = ReadText(lang.text, l.section, Item(n));
                EXPECT_LE(l.x + TextWidth(text) * l.scale, l.limit)
                    << lang.text << " [" << l.section << "] " << Item(n) << ": " << text;
            }
        }
        // Animated centred lines grow to 1.2 and stand 0.55 of their width left of x: the credits' titles at
        // x 380 must stay clear of the logos, the controls' headings on screen.
        for (int n : {1, 2, 10, 11, 12}) {
            const std::string text = ReadText(lang.text, "credits", Item(n));
            EXPECT_LE(380 + TextWidth(text) * 1.2f * 0.45f, 575) << lang.text << " [credits] " << Item(n);
        }
        for (int n : {1, 12}) {
            EXPECT_LE(TextWidth(ReadText(lang.text, "info", Item(n))) * 1.2f, 1000) << lang.text;
        }
        for (int n : {2, 3, 13, 14}) {
            EXPECT_LE(TextWidth(ReadText(lang.text, "info", Item(n))) * 0.6f, 1000) << lang.text;
        }
        // The page label "Page 7/7" from x 860 (830 in Russian).
        EXPECT_LE(
            (lang.english ? 860 : 830) + TextWidth(ReadText(lang.text, "version", "item_9") + "7/7") * 0.6f,
            1014)
            << lang.text;
    }
}

// Each bonus name stands beside its capsule; where a capsule of the same row stands to the right of the
// name, the name ends before it. The Russian page moves some capsules 5 units to the right (o).
TEST(IniLayout, BonusNamesEndBeforeTheNextCapsule) {
    struct Row {
        int item;
        float x;
        float next_capsule;   // world x of the capsule that follows the text on its row, 1000 for none
        float russian_shift;  // how far that capsule moves right in Russian, in units of o = 5
    };
    const Row rows[] = {
        // help_bonuses_1
        {2, 257, 12.5f, 0},
        {3, 167, -19, 0},
        {4, 257, 12.5f, 0},
        {5, 167, -22, 0},
        {6, 257, 12.5f, 0},
        {14, 625, 1000, 0},
        {13, 550, 54.5f, 0},
        {15, 625, 1000, 0},
        {12, 550, 38.5f, 0},
        {16, 625, 1000, 0},
        // help_bonuses_2
        {7, 257, 12.5f, 0},
        {8, 182, -38, 1},
        {9, 257, 12.5f, 0},
        {10, 182, -41, 1},
        {22, 257, 12.5f, 0},
        {17, 625, 1000, 0},
        {18, 550, 39.5f, 0},
        {19, 625, 1000, 0},
        {20, 550, 47.5f, 3},
        {21, 625, 1000, 0},
        // help_bonuses_3
        {24, 267, 12.5f, 0},
        {23, 182, -39, 0},
        {29, 267, 12.5f, 0},
        {25, 182, -38, 1},
        {11, 267, 1000, 0},
        {28, 625, 1000, 0},
        {26, 540, 39.5f, 1},
        {30, 625, 1000, 0},
        {27, 540, 38.5f, 1},
    };
    const char* const longest_points = "3000";
    for (const Language& lang : kLanguages) {
        const float o = lang.english ? 0 : 5;
        const std::string points = ReadText(lang.text, "bonuses", "item_1") + longest_points;
        for (const Row& r : rows) {
            // The capsule model is about 10 units wide at the pages' scale: keep 30 pixels from its centre.
            const float limit =
                r.next_capsule >= 1000 ? 1014 : CapsuleX(r.next_capsule + r.russian_shift * o) - 30;
            const std::string name = ReadText(lang.text, "bonuses", Item(r.item));
            EXPECT_LE(r.x + TextWidth(name) * 0.6f, limit)
                << lang.text << " [bonuses] " << Item(r.item) << ": " << name;
            EXPECT_LE(r.x + TextWidth(points) * 0.6f, limit)
                << lang.text << " value line of " << Item(r.item);
        }
    }
}

// The lines of the end-of-pack, saved-game and other notice pages, centred at x 512, joined as the title
// scene joins them with the longest pack name.
TEST(IniLayout, NoticeLinesFitTheScreen) {
    for (const Language& lang : kLanguages) {
        std::string pack;
        for (int p = 1; p <= 4; ++p) {
            const std::string name = ReadText(lang.menu, "levels_pack", Item(p));
            pack = TextWidth(name) > TextWidth(pack) ? name : pack;
        }
        const auto players = [&](int n) { return ReadText(lang.text, "players", Item(n)); };
        std::vector<std::string> lines = {
            players(13), players(16), players(19), players(20), players(21), players(22),
            players(2),  players(3),  players(4),  players(5),  players(6),  players(1) + "WWWWWWWWWWWW!"};
        if (lang.english) {
            lines.push_back(players(14) + " " + pack + "!");
            lines.push_back(players(17) + " " + pack + "?");
        } else {
            lines.push_back(players(14) + " " + pack + " " + players(18) + "!");
            lines.push_back(players(17) + " (" + pack + " " + players(18) + ")?");
        }
        for (const std::string& line : lines) {
            EXPECT_LE(TextWidth(line) * 0.9f, 1000) << lang.text << ": " << line;
        }
        EXPECT_LE(TextWidth(players(7)) * 0.8f, 1000) << lang.text;
        EXPECT_LE(TextWidth(players(8)) * 0.65f, 1000) << lang.text;
    }
}

namespace {

// Where a message flying along x comes to rest: it flies until it is opaque (after 255 design units, since
// it gains alpha as fast as it moves) or until it enters the middle band, whose edges depend on the
// language and, in Russian, on whether it is a game-over message.
float RestX(bool english, bool game_over, float start, float heading) {
    const float left = (english ? 0.45f : 0.43f) * 1024;
    const float right = (english ? 0.55f : (game_over ? 0.48f : 0.57f)) * 1024;
    if (heading > 0) {
        return start <= left ? std::min(start + 255, left) : left;
    }
    return start >= right ? std::max(start - 255, right) : right;
}

}  // namespace

// Pairs of messages that fly in from both sides and read as one line ("Level 5", "Game over"): the left one
// ends before the right one begins, and both stay on screen. Messages are drawn 1.9 times their scale.
TEST(IniLayout, MessagePairsMeetWithoutOverlapping) {
    struct Pair {
        const char* left;  // message key, or "100" for the level number
        const char* right;
        bool game_over;
        float left_start_en, right_start_en, left_start_ru, right_start_ru;
        float scale;
    };
    const Pair pairs[] = {
        {"message_0", "100", false, 250, 800, 250, 800, 0.5f},        // level start
        {"message_0", "message_4", false, 140, 770, 140, 770, 0.5f},  // level complete
        {"message_5", "message_4", false, 110, 780, 110, 780, 0.5f},  // pack complete
        {"message_1", "message_2", true, 80, 800, 60, 700, 1.0f},     // game over
    };
    for (const Language& lang : kLanguages) {
        const auto text = [&](const char* key) {
            return std::string(key) == "100" ? std::string("100")
                                             : ReadText(lang.messages, "game_messages", key);
        };
        for (const Pair& p : pairs) {
            const float scale = p.scale * 1.9f;
            const float left =
                RestX(lang.english, p.game_over, lang.english ? p.left_start_en : p.left_start_ru, 1);
            const float right =
                RestX(lang.english, p.game_over, lang.english ? p.right_start_en : p.right_start_ru, -1);
            EXPECT_LE(left + TextWidth(text(p.left)) * scale + 10, right)
                << lang.messages << ": " << text(p.left) << " runs into " << text(p.right);
            EXPECT_LE(right + TextWidth(text(p.right)) * scale, 1014)
                << lang.messages << ": " << text(p.right);
        }
        // Get ready drops in at x 325 (385 in Russian), press any key blinks at x 340 (360).
        EXPECT_LE((lang.english ? 325 : 385) + TextWidth(text("message_3")) * 0.75f * 1.9f, 1014)
            << lang.messages;
        EXPECT_LE((lang.english ? 340 : 360) + TextWidth(text("message_6")) * 0.5f * 1.9f, 1014)
            << lang.messages;
    }
}

// The head-up labels with the widest numbers they show stay on their panels along the bottom edge: level
// and lives on 200-unit panels from x 5 and 210, the score on the wide panel from x 755.
TEST(IniLayout, HeadUpLabelsStayOnTheirPanels) {
    for (const Language& lang : kLanguages) {
        const float scale = 0.97f;
        const auto label = [&](int n, const char* number) {
            return TextWidth(ReadText(lang.text, "panel", Item(n)) + number) * scale;
        };
        EXPECT_LE((lang.english ? 48 : 36) + label(1, "100"), 205) << lang.text;
        EXPECT_LE((lang.english ? 260 : 255) + label(2, "99"), 410) << lang.text;
        EXPECT_LE(800 + label(3, "99999999"), 1015) << lang.text;
    }
}
