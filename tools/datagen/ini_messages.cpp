// messages.ini and messages_rus.ini: how the floating messages fly, and their texts.
//
// A message flies in at speed_create (design units and alpha per second) until it is opaque or enters the
// middle band of the screen, holds for time_live hundredths of a second and fades out at speed_destroy.
#include <string>
#include <vector>

#include "ini_file.h"
#include "ini_parts.h"

namespace datagen {
namespace {

struct Timing {
    const char* section;
    const char* use;
    int time_live;
    int speed_create;
    int speed_destroy;
};

// Shared by both languages.
const Timing kTimings[] = {
    {"bonus_messages_config", "name of a caught bonus: appears at the capsule at once, reads, drifts off",  //
     120, 600, 350},
    {"game_messages_config", "level number at the start, gone before the camera flight ends (3.3 s)",  //
     130, 250, 400},
    {"game_messages_config_1", "level complete: gone before the get-ready line comes", 50, 300, 500},
    {"game_messages_config_2", "get ready: must be gone within the last 2 s of the pause", 80, 400, 500},
    {"game_messages_config_3", "game over: stays until the player presses a key", 6000, 250, 300},
};

struct Texts {
    // bonus_1 .. bonus_29: the bonus kinds 0 .. 28 in their fixed order.
    std::vector<std::string> bonuses;
    // message_0 .. message_6.
    std::vector<std::string> game;
};

const Texts kEnglish = {
    {"Missiles",   "Triple ball",  "Magnet",        "Fire ball",        "Machine gun", "Gun",
     "Small ball", "Big ball",     "Wider machine", "Narrower machine", "Faster ball", "Slower ball",
     "Bomber",     "Extra life",   "Wave",          "Laser towers",     "Surprise",    "Mills",
     "+1000",      "Next level",   "Cold ball",     "Curve ball",       "Safety net",  "+2000",
     "+3000",      "Double balls", "Zigzag ball",   "Ion cannon",       "Battery"},
    {"Level", "Game", "Over", "Get ready to play!", "Complete", "Level pack", "Press any key"},
};

const Texts kRussian = {
    {"Ракеты",
     "Три мяча",
     "Магнит",
     "Огненный мяч",
     "Пулемёт",
     "Пушка",
     "Маленький мяч",
     "Большой мяч",
     "Машина длиннее",
     "Машина короче",
     "Мяч быстрее",
     "Мяч медленнее",
     "Бомбардировщик",
     "Лишняя жизнь",
     "Волна",
     "Лазерные башни",
     "Сюрприз",
     "Мельницы",
     "+1000",
     "Следующий уровень",
     "Холодный мяч",
     "Кривой мяч",
     "Страховочная сетка",
     "+2000",
     "+3000",
     "Двойные мячи",
     "Мяч-зигзаг",
     "Ионная пушка",
     "Батарейка"},
    {"Уровень", "Игра", "окончена", "Приготовьтесь!", "пройден", "Набор уровней", "Нажмите любую клавишу"},
};

void Write(const std::string& root, const std::string& name, const Texts& texts, IniEncoding encoding) {
    IniFile f;
    for (const Timing& t : kTimings) {
        f.Section(t.section);
        f.Comment(t.use);
        f.Set("time_live", t.time_live);
        f.Set("speed_create", t.speed_create);
        f.Set("speed_destroy", t.speed_destroy);
    }
    f.Section("bonus_messages");
    f.SetList("bonus_", 1, texts.bonuses);
    f.Section("game_messages");
    f.SetList("message_", 0, texts.game);
    WriteIniFile(root, name, f, encoding);
}

}  // namespace

void WriteMessagesIni(const std::string& root) {
    Write(root, "messages.ini", kEnglish, IniEncoding::Ascii);
    Write(root, "messages_rus.ini", kRussian, IniEncoding::Windows1251);
}

}  // namespace datagen
