// The text files of the data set: encoding, glyphs, complete numbered lists and values that keep their
// closing space.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/ini_support.h"
#include "engine/glyph_table.h"

using initest::ReadRaw;
using initest::ReadText;

namespace {

struct TextFile {
    const char* english;
    const char* russian;
};
const TextFile kTextFiles[] = {
    {"text.ini", "text_rus.ini"}, {"menu.ini", "menu_rus.ini"}, {"messages.ini", "messages_rus.ini"}};

// Keys whose values are numbers, not texts.
bool IsNumberKey(const std::string& section, const std::string& key) {
    return key == "editor" || section.find("_config") != std::string::npos;
}

// A level page's tile past the packs' last level is left empty: the menu does not show it.
bool MayBeEmpty(const std::string& section, const std::string& key) {
    const bool level_page = section.size() == 8 && section.rfind("levels_", 0) == 0 &&
                            std::isdigit(static_cast<unsigned char>(section[7])) != 0;
    if (!level_page || key.rfind("item_", 0) != 0) {
        return false;
    }
    const int item = std::atoi(key.c_str() + 5);
    return item >= 1 && item <= 20;
}

bool HasCyrillic(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xC0 || b == 0xA8 || b == 0xB8;
    });
}

bool HasLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return std::isalpha(b) != 0 || b >= 0xC0 || b == 0xA8 || b == 0xB8;
    });
}

}  // namespace

TEST(IniTexts, EnglishIsAsciiAndRussianIsWindows1251) {
    for (const TextFile& f : kTextFiles) {
        for (unsigned char b : initest::ReadBytes(f.english)) {
            ASSERT_TRUE(b == '\r' || b == '\n' || (b >= 0x20 && b < 0x7F)) << f.english << " byte " << int(b);
        }
        bool cyrillic = false;
        for (unsigned char b : initest::ReadBytes(f.russian)) {
            // 0x80..0xBF other than yo would be UTF-8 continuation bytes or signs the font lacks.
            const bool letter = b >= 0xC0 || b == 0xA8 || b == 0xB8;
            ASSERT_TRUE(b == '\r' || b == '\n' || (b >= 0x20 && b < 0x7F) || letter)
                << f.russian << " byte " << int(b);
            cyrillic = cyrillic || letter;
        }
        EXPECT_TRUE(cyrillic) << f.russian;
    }
}

TEST(IniTexts, EveryCharacterIsInTheBitmapFont) {
    for (const TextFile& f : kTextFiles) {
        for (const char* file : {f.english, f.russian}) {
            for (const initest::RawSection& s : ReadRaw(file)) {
                for (const auto& [key, value] : s.keys) {
                    if (IsNumberKey(s.name, key)) {
                        continue;
                    }
                    EXPECT_FALSE((value.empty() && !MayBeEmpty(s.name, key)) || value == "xxx")
                        << file << " [" << s.name << "] " << key;
                    for (char c : value) {
                        EXPECT_NE(engine::FindBitmapGlyph(c), nullptr)
                            << file << " [" << s.name << "] " << key << ": no glyph for byte "
                            << int(static_cast<unsigned char>(c)) << " in " << value;
                    }
                }
            }
        }
    }
}

// The Russian files hold the same sections and keys as the English ones, translated: a text with words
// in it is in Russian unless it is the game's name or a key name the player presses.
TEST(IniTexts, RussianFilesTranslateEveryEnglishText) {
    const std::set<std::string> kept = {"Korvalinth 2"};
    for (const TextFile& f : kTextFiles) {
        std::map<std::string, std::string> english;
        for (const initest::RawSection& s : ReadRaw(f.english)) {
            for (const auto& [key, value] : s.keys) {
                english[s.name + "/" + key] = value;
            }
        }
        std::size_t keys = 0;
        for (const initest::RawSection& s : ReadRaw(f.russian)) {
            for (const auto& [key, value] : s.keys) {
                ++keys;
                const std::string id = s.name + "/" + key;
                ASSERT_TRUE(english.count(id))
                    << f.russian << " has " << id << " that " << f.english << " lacks";
                if (IsNumberKey(s.name, key) || !HasLetter(value) || kept.count(value)) {
                    continue;
                }
                EXPECT_TRUE(HasCyrillic(value)) << f.russian << " " << id << " is not translated: " << value;
            }
        }
        EXPECT_EQ(keys, english.size()) << f.russian << " and " << f.english << " differ in their keys";
    }
}

// Lists are read item by item; the menu stops at the first missing one. Every numbered key runs without a
// gap from its first number, no key or section appears twice, and the lists the game reads by number are
// complete.
TEST(IniTexts, NumberedListsAreCompleteAndWithoutGaps) {
    for (const TextFile& f : kTextFiles) {
        for (const char* file : {f.english, f.russian}) {
            std::set<std::string> section_names;
            for (const initest::RawSection& s : ReadRaw(file)) {
                EXPECT_TRUE(section_names.insert(s.name).second) << file << " repeats [" << s.name << "]";
                std::set<std::string> keys;
                std::map<std::string, std::vector<int>> lists;
                for (const auto& [key, value] : s.keys) {
                    EXPECT_TRUE(keys.insert(key).second) << file << " [" << s.name << "] repeats " << key;
                    const std::size_t digits = key.find_last_not_of("0123456789") + 1;
                    if (digits < key.size() && key[digits - 1] == '_') {
                        lists[key.substr(0, digits)].push_back(std::stoi(key.substr(digits)));
                    }
                }
                for (auto& [prefix, numbers] : lists) {
                    std::sort(numbers.begin(), numbers.end());
                    const int first = prefix == "message_" ? 0 : 1;
                    for (std::size_t i = 0; i < numbers.size(); ++i) {
                        ASSERT_EQ(numbers[i], first + static_cast<int>(i))
                            << file << " [" << s.name << "] " << prefix << " list has a gap";
                    }
                }
            }
        }
    }

    struct Expected {
        const char* file;
        const char* section;
        const char* prefix;
        int first;
        int last;
    };
    std::vector<Expected> expected;
    for (const char* file : {"text.ini", "text_rus.ini"}) {
        for (auto [section, count] : std::vector<std::pair<const char*, int>>{{"high_scores", 1},
                                                                              {"credits", 14},
                                                                              {"info", 14},
                                                                              {"bonuses", 30},
                                                                              {"version", 9},
                                                                              {"panel", 3},
                                                                              {"features", 11},
                                                                              {"blocks", 15},
                                                                              {"players", 22}}) {
            expected.push_back({file, section, "item_", 1, count});
        }
    }
    for (const char* file : {"messages.ini", "messages_rus.ini"}) {
        expected.push_back({file, "bonus_messages", "bonus_", 1, 29});
        expected.push_back({file, "game_messages", "message_", 0, 6});
    }
    for (const Expected& e : expected) {
        for (int i = e.first; i <= e.last; ++i) {
            const std::string key = e.prefix + std::to_string(i);
            EXPECT_TRUE(initest::HasKey(e.file, e.section, key))
                << e.file << " [" << e.section << "] " << key;
        }
        EXPECT_FALSE(initest::HasKey(e.file, e.section, e.prefix + std::to_string(e.last + 1)))
            << e.file << " [" << e.section << "] holds more items than the game reads";
    }
}

// The game joins these texts directly with a number or a name ("%s%i", "%s%s!"), so the space before the
// number must survive the reader's trimming.
TEST(IniTexts, LabelsFollowedByANumberOrNameKeepTheirSpace) {
    const std::pair<const char*, const char*> labels[] = {{"panel", "item_1"},   {"panel", "item_2"},
                                                          {"panel", "item_3"},   {"bonuses", "item_1"},
                                                          {"players", "item_1"}, {"version", "item_9"}};
    for (const char* file : {"text.ini", "text_rus.ini"}) {
        for (auto [section, key] : labels) {
            const std::string value = ReadText(file, section, key);
            ASSERT_FALSE(value.empty());
            EXPECT_EQ(value.back(), ' ') << file << " [" << section << "] " << key << ": \"" << value << "\"";
        }
    }
}
