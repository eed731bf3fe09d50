// text.ini and text_rus.ini: the interface texts of the title scene, the help pages and the head-up
// display. Every list is complete (item_1 .. item_N without gaps). The font has one case and no
// apostrophe; a value that a number or a name follows directly keeps its closing space (it is quoted).
#include <string>
#include <vector>

#include "ini_file.h"
#include "ini_parts.h"

namespace datagen {
namespace {

// One language's worth of interface texts, one list per section of the file. A text has no name of
// its own: its place in the list becomes its key, so inserting or removing an entry in the middle
// renumbers all that follow. The number at the start of each field's comment is the length both
// languages must keep, and nothing here checks it. New texts belong at the end of a list, in both
// tables.
struct TextSections {
    std::vector<std::string> high_scores;  // 1: default high-score name, also the editor's "no file" mark
    std::vector<std::string> credits;      // 14: the credits page
    std::vector<std::string> info;         // 14: the controls page
    // The order here is that of the help pages, not of the bonus kinds in messages.ini. Magnet,
    // for instance, is item_18 here but bonus_3 there, so the two lists can't be copied over each
    // other.
    std::vector<std::string> bonuses;      // 30: points label, then the bonus names of the three pages
    // The numbers in the comment count from 1 like the keys: item_5 is version[4], "Version", and
    // item_9 is version[8], "Page " with its closing space.
    std::vector<std::string> version;      // 9: 5 the version word, 6 the pause text, 9 the page label
    std::vector<std::string> panel;        // 3: level, lives and score labels of the head-up display
    std::vector<std::string> features;     // 11: the page of planes and mills
    std::vector<std::string> blocks;       // 15: the page of blocks and enemies
    // Several entries are pieces of a longer line, such as "Hello, " and "Go on with the" before
    // "levels". Each piece needs its own slot even where another language would word the sentence
    // differently.
    std::vector<std::string> players;      // 22: greeting, notices, charged shot, end of pack, saved game
};

// The braces fill the fields by position. All nine have the same type, so two lists swapped by
// mistake still compile and end up under each other's section title. This table is written as
// Ascii, so keep accented letters, long dashes and curly quotes out of it.
const TextSections kEnglish = {
    {"-----"},
    {"Korvalinth 2", "Credits", "Programming", "Pictures and models", "Level design", "and the extra packs",
     "The engine crew", "The level crew", "Drawn and built by our own tools", "Music and sound",
     "Tracker music", "and synthesised sounds", "Thanks", "to all players"},
    {"Controls", "Move the machine with the mouse or the arrow keys.",
     "The left mouse button or Space launches the ball and fires the weapon.", "Mouse, arrow keys",
     "Left button, Space", "Right button + mouse", "Mouse wheel, - and =", "move the machine",
     "launch the ball, fire", "look around the field", "zoom in and out", "Tips",
     "Esc, P or Pause stops the game and opens the menu.",
     "Catch the falling capsules: most of them help you."},
    {"Points: ",     "Wider machine", "Narrower machine", "Faster ball",  "Slower ball", "Triple ball",
     "Bomber",       "Big ball",      "Small ball",       "Fire ball",    "1000 points", "Wave",
     "Laser towers", "Gun",           "Missiles",         "Machine gun",  "Extra life",  "Magnet",
     "Mills",        "Next level",    "Surprise",         "Cold ball",    "Curve ball",  "Safety net",
     "2000 points",  "3000 points",   "Zigzag ball",      "Double balls", "Ion cannon",  "Battery"},
    {"Korvalinth 2", "3-D brick breaker", "Full version", "Edition", "Version", "Pause", "Loading",
     "Please wait", "Page "},
    {"Level: ", "Lives: ", "Score: "},
    {"Bomber", "flies across the field", "and bombs the blocks below", "Mills", "two mills fly up",
     "through the field and grind", "every block in their way", "Builder plane", "every 45 seconds of play",
     "it drops new blocks", "on parachutes into the field"},
    {"Explosive blocks", "blow up the blocks around them", "Switches", "a hit lights them, and lit ones",
     "slide along the row, breaking blocks", "Droppers",
     "fall toward the machine:", "do not let them land on it!", "Indestructible block", "Sliders",
     "a hit pushes them along", "until they reach the wall", "Enemy generators", "release mixers that fly",
     "through the field: hit them!"},
    {"Hello, ",
     "You need a player to play.",
     "Type a name and press Create.",
     "Type your name:",
     "The display mode will change.",
     "The game in progress will be lost.",
     "Charge ready!",
     "Press fire to release the charged shot",
     "Up to seven players can play on this computer.",
     "Each player has their own levels and saved game.",
     "Choose a player and press OK.",
     "Delete this player?",
     "Congratulations!",
     "You have completed the",
     "Well done!",
     "You have completed every level pack!",
     "Go on with the",
     "levels",
     "Your score goes into the high score table.",
     "You have a saved game.",
     "You can resume it from the start of its level",
     "or start a new game."},
};

// Entry for entry the same layout as kEnglish, since both files use the same keys. A sentence may
// break at another word, as in the last two entries of features, but it must fill the same number
// of entries: a missing one would move the later texts up by one key. The letters must exist in
// Windows-1251, the encoding this table is written in.
const TextSections kRussian = {
    {"-----"},
    {"Korvalinth 2", "Авторы", "Программирование", "Графика и модели", "Уровни", "и новые наборы",
     "Команда движка", "Команда уровней", "Нарисовано нашими программами", "Музыка и звук",
     "Трекерная музыка", "и синтезированные звуки", "Спасибо", "всем игрокам"},
    {"Управление", "Двигайте машину мышью или клавишами стрелок.",
     "Левая кнопка мыши или пробел запускают мяч и стреляют.", "Мышь, стрелки", "Левая кнопка, пробел",
     "Правая кнопка + мышь", "Колесо мыши, - и =", "двигать машину", "запустить мяч, выстрелить",
     "осмотреть поле", "приблизить и отдалить", "Советы", "Esc, P или Pause: пауза и меню игры.",
     "Ловите падающие капсулы: почти все помогают."},
    {"Очки: ",         "Машина длиннее", "Машина короче",  "Мяч быстрее",
     "Мяч медленнее",  "Три мяча",       "Бомбардировщик", "Большой мяч",
     "Маленький мяч",  "Огненный мяч",   "1000 очков",     "Волна",
     "Лазерные башни", "Пушка",          "Ракеты",         "Пулемёт",
     "Лишняя жизнь",   "Магнит",         "Мельницы",       "Следующий уровень",
     "Сюрприз",        "Холодный мяч",   "Кривой мяч",     "Страховочная сетка",
     "2000 очков",     "3000 очков",     "Мяч-зигзаг",     "Двойные мячи",
     "Ионная пушка",   "Батарейка"},
    {"Korvalinth 2", "Разбей все блоки", "Полная версия", "Издание", "Версия", "Пауза", "Загрузка",
     "Подождите", "Страница "},
    {"Уровень: ", "Жизни: ", "Счёт: "},
    {"Бомбардировщик", "пролетает над полем", "и бомбит блоки под собой", "Мельницы",
     "две мельницы летят вверх", "через поле и перемалывают", "все блоки на своём пути", "Самолёт-строитель",
     "каждые 45 секунд игры", "он сбрасывает", "новые блоки на парашютах"},
    {"Взрывные блоки", "взрывают блоки вокруг себя", "Переключатели", "удар зажигает их, а горящие",
     "едут по ряду и крушат блоки", "Падающие блоки", "летят вниз на машину:", "не дайте им упасть на неё!",
     "Неразрушимый блок", "Сдвигающиеся блоки", "удар толкает их в сторону", "до самой стены",
     "Генераторы врагов", "выпускают летающих врагов:", "сбивайте их мячом!"},
    {"Привет, ",
     "Чтобы играть, нужен игрок.",
     "Введите имя и нажмите Создать.",
     "Введите ваше имя:",
     "Режим экрана будет изменён.",
     "Текущая игра будет потеряна.",
     "Заряд готов!",
     "Стреляйте, чтобы выпустить заряд",
     "На этом компьютере могут играть семь игроков.",
     "У каждого игрока свои уровни и сохранённая игра.",
     "Выберите игрока и нажмите Выбрать.",
     "Удалить этого игрока?",
     "Поздравляем!",
     "Пройдены",
     "Отлично!",
     "Вы прошли все наборы уровней!",
     "Продолжить игру",
     "уровни",
     "Ваш счёт попадёт в таблицу рекордов.",
     "У вас есть сохранённая игра.",
     "Её можно продолжить с начала уровня",
     "или начать новую игру."},
};

// Builds one whole file in memory and writes it at the end. Both languages pass through here, so
// their section titles and key numbering can't drift apart; only the texts, the file name and the
// encoding differ.
void Write(const std::string& root, const std::string& name, const TextSections& t, IniEncoding encoding) {
    IniFile f;
    // Holds f by reference so that all nine calls below add to the same file. The 1 makes the keys
    // start at item_1: the first entry, index 0, becomes item_1, and the 22 entries of players end
    // at item_22. Starting from 0 would shift every text by one.
    const auto section = [&f](const char* title, const std::vector<std::string>& items) {
        f.Section(title);
        f.SetList("item_", 1, items);
    };
    // Titles are paired with fields by hand here. A list added to TextSections reaches the file
    // only if it also gets a line in this block.
    section("high_scores", t.high_scores);
    section("credits", t.credits);
    section("info", t.info);
    section("bonuses", t.bonuses);
    section("version", t.version);
    section("panel", t.panel);
    section("features", t.features);
    section("blocks", t.blocks);
    section("players", t.players);
    // Has to come last, because what is written is what f holds at this moment.
    WriteIniFile(root, name, f, encoding);
}

}  // namespace

// Table and encoding belong together: the Cyrillic texts can't be expressed in Ascii.
void WriteTextIni(const std::string& root) {
    Write(root, "text.ini", kEnglish, IniEncoding::Ascii);
    Write(root, "text_rus.ini", kRussian, IniEncoding::Windows1251);
}

}  // namespace datagen
