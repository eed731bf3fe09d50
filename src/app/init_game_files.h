#pragma once
// What start-up reads from the data folder: levels.ini (pack folders, delay after a level, language)
// and the interface texts of the chosen language.

class GameApp;

// levels.ini [general]: the four pack folders and delay_after_level; then which of packs 2 to 4 exist.
void ReadLevelPacks(GameApp& app);
// levels.ini [language]: english is not 0.
bool ReadEnglishSwitch();
// text.ini (English) or text_rus.ini into the text slots of g_currentGame.
void ReadInterfaceTexts(bool english);
