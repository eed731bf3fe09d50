#pragma once
// The parts of the working folder, each written by its own file of this tool.
#include <string>

namespace datagen {

void WriteIniFiles(const std::string& root);     // data\*.ini
void WriteAudio(const std::string& root);        // the tracker module and the forty sounds
void WriteLevelPacks(const std::string& root);   // the four level packs and their page pictures
void WriteFontTexture(const std::string& root);  // graphics\textures\font.png
void WriteModels(const std::string& root);       // graphics\models\...
void WritePictures(const std::string& root);     // every other picture

}  // namespace datagen
