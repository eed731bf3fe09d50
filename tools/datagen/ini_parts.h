#pragma once
// The writers of data\*.ini, one per group of files; WriteIniFiles (datagen.h) runs them all.
#include <string>

namespace datagen {

void WriteTuningIni(const std::string& root);    // levels, balls, bonuses, rockets, explosions, laser
void WriteTextIni(const std::string& root);      // text.ini, text_rus.ini
void WriteMenuIni(const std::string& root);      // menu.ini, menu_rus.ini
void WriteMessagesIni(const std::string& root);  // messages.ini, messages_rus.ini

}  // namespace datagen
