// menu.ini and menu_rus.ini: the page titles and labels of the front end. The menu finds pages by these
// texts and takes the first element with a matching text, so every text that opens a page differs from
// every element built before it (the player page's cancel is "Cancel", the create page's is "Go back").
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ini_file.h"
#include "ini_parts.h"
#include "levels_packs.h"

namespace datagen {
namespace {

struct MenuSection {
    const char* name;
    const char* header;  // nullptr: the section has none
    std::vector<std::string> items;
};

struct MenuTexts {
    std::vector<MenuSection> sections;  // everything but the five level pages
    const char* level_header;           // "%i" twice: the first and the last level of the page
    const char* main_menu;              // the buttons of the level pages
    const char* back;
    const char* next;
    const char* play;
};

const MenuTexts kEnglish = {
    {
        {"main",
         "Main menu",
         {"Play", "Options", "Help", "High scores", "Exit", "Continue", "Level editor", "Players"}},
        {"last_game", "Saved game", {"Resume", "New game"}},
        {"continue_game", "Pack complete", {"Next pack", "Finish", "Finish"}},
        {"players", "Players", {"New player", "Delete player", "OK", "Cancel"}},
        {"create", "New player", {"Create", "Go back"}},
        {"delete", "Delete player?", {"Delete", "Back"}},
        {"create_info", "No name yet", {"Back"}},
        {"options", "Options", {"Graphics", "Controls", "Audio", "Back"}},
        {"high_scores", "High scores", {"Back"}},
        {"graphics", "Graphics", {"Screen", "Resolution", "Colour depth", "Apply", "Back"}},
        {"apply", "Change the display mode?", {"Apply", "Back"}},
        {"fullscreen", nullptr, {"Full screen", "Window"}},
        {"audio", "Audio", {"Music volume", "Sound volume", "Back"}},
        {"controls", "Controls", {"Keyboard speed", "Mouse speed", "Back"}},
        {"exit", "Exit the game?", {"Yes", "No"}},
        {"levels_pack",
         "Level packs",
         {"Classic levels", "Advanced levels", "Hard levels", "Crazy levels", "Back"}},
        {"help_controls", "How to play", {"Back", "Next"}},
        {"help_bonuses_1", "Bonuses", {"Main menu", "Back", "Next"}},
        {"help_bonuses_2", "Bonuses", {"Main menu", "Back", "Next"}},
        {"help_bonuses_3", "Bonuses", {"Main menu", "Back", "Next"}},
        {"help_features", "Planes and mills", {"Main menu", "Back", "Next"}},
        {"help_blocks", "Blocks and enemies", {"Main menu", "Back", "Next"}},
        {"help_credits", "Credits", {"Main menu", "Back"}},
    },
    "Levels %i - %i",
    "Main menu",
    "Back",
    "Next",
    "Play",
};

const MenuTexts kRussian = {
    {
        {"main",
         "Главное меню",
         {"Играть", "Настройки", "Помощь", "Рекорды", "Выход", "Продолжить", "Редактор", "Игроки"}},
        {"last_game", "Сохранённая игра", {"Загрузить", "Новая игра"}},
        {"continue_game", "Набор пройден", {"Дальше", "Закончить", "Закончить"}},
        {"players", "Игроки", {"Новый игрок", "Удалить игрока", "Выбрать", "Отмена"}},
        {"create", "Новый игрок", {"Создать", "Вернуться"}},
        {"delete", "Удалить игрока?", {"Удалить", "Назад"}},
        {"create_info", "Нет имени", {"Назад"}},
        {"options", "Настройки", {"Графика", "Управление", "Звук", "Назад"}},
        {"high_scores", "Рекорды", {"Назад"}},
        {"graphics", "Графика", {"Экран", "Разрешение", "Глубина цвета", "Применить", "Назад"}},
        {"apply", "Сменить режим экрана?", {"Применить", "Назад"}},
        {"fullscreen", nullptr, {"Весь экран", "Окно"}},
        {"audio", "Звук", {"Громкость музыки", "Громкость звуков", "Назад"}},
        {"controls", "Управление", {"Скорость клавиатуры", "Скорость мыши", "Назад"}},
        {"exit", "Выйти из игры?", {"Да", "Нет"}},
        {"levels_pack", "Наборы уровней", {"Классические", "Продвинутые", "Сложные", "Безумные", "Назад"}},
        {"help_controls", "Как играть", {"Назад", "Дальше"}},
        {"help_bonuses_1", "Бонусы", {"Главное меню", "Назад", "Дальше"}},
        {"help_bonuses_2", "Бонусы", {"Главное меню", "Назад", "Дальше"}},
        {"help_bonuses_3", "Бонусы", {"Главное меню", "Назад", "Дальше"}},
        {"help_features", "Самолёты и мельницы", {"Главное меню", "Назад", "Дальше"}},
        {"help_blocks", "Блоки и враги", {"Главное меню", "Назад", "Дальше"}},
        {"help_credits", "Авторы", {"Главное меню", "Назад"}},
    },
    "Уровни %i - %i",
    "Главное меню",
    "Назад",
    "Дальше",
    "Играть",
};

// Page k of the level pages (1..5): twenty tiles, each the number of its level, then the buttons (main
// menu, back on pages 2 to 5, next on pages 1 to 4, play). A tile past the last level of the packs is left
// empty, and the menu does not show it, nor a next button to a page without levels.
std::vector<std::string> LevelPageItems(const MenuTexts& t, int page, int levels) {
    std::vector<std::string> items;
    for (int i = 1; i <= 20; ++i) {
        const int level = (page - 1) * 20 + i;
        items.push_back(level <= levels ? std::to_string(level) : "");
    }
    items.emplace_back(t.main_menu);
    if (page > 1) {
        items.emplace_back(t.back);
    }
    if (page < 5) {
        items.emplace_back(t.next);
    }
    items.emplace_back(t.play);
    return items;
}

// The first and the last level the page shows; a page without levels names the twenty it would hold.
std::string LevelPageHeader(const MenuTexts& t, int page, int levels) {
    const int first = (page - 1) * 20 + 1;
    const int last = first > levels ? page * 20 : std::min(page * 20, levels);
    char header[64];
    std::snprintf(header, sizeof header, t.level_header, first, last);
    return header;
}

void Write(const std::string& root, const std::string& name, const MenuTexts& t, IniEncoding encoding,
           int levels) {
    IniFile f;
    for (const MenuSection& s : t.sections) {
        f.Section(s.name);
        if (s.header != nullptr) {
            f.Set("header", s.header);
        }
        if (std::string(s.name) == "main") {
            f.Comment("Not 0: the main page has the level editor button (item_7).");
            f.Set("editor", 1);
        }
        f.SetList("item_", 1, s.items);
    }
    for (int page = 1; page <= 5; ++page) {
        f.Section("levels_" + std::to_string(page));
        f.Set("header", LevelPageHeader(t, page, levels));
        f.SetList("item_", 1, LevelPageItems(t, page, levels));
    }
    WriteIniFile(root, name, f, encoding);
}

}  // namespace

void WriteMenuIni(const std::string& root) {
    const int levels = LevelsPerPack();
    Write(root, "menu.ini", kEnglish, IniEncoding::Ascii, levels);
    Write(root, "menu_rus.ini", kRussian, IniEncoding::Windows1251, levels);
}

}  // namespace datagen
