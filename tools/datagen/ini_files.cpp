// Every INI file of data\ but audio.ini, which the audio part of this tool writes with its sounds.
#include "datagen.h"
#include "ini_parts.h"

namespace datagen {

void WriteIniFiles(const std::string& root) {
    WriteTuningIni(root);
    WriteTextIni(root);
    WriteMenuIni(root);
    WriteMessagesIni(root);
}

}  // namespace datagen
