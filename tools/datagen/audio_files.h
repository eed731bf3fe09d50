#pragma once
// Where the music and the sounds live in the working folder, shared by their writers and audio.ini.
#include <string>

namespace datagen {

constexpr int kSoundCount = 40;
constexpr const char* kMusicFolder = "music";
constexpr const char* kSoundFolder = "sounds";
constexpr const char* kMusicFile = "korvalinth.xm";

// The file of sound `number` (0..39), as audio.ini names it.
const char* SoundFileName(int number);

void WriteSounds(const std::string& root);    // the forty sounds
void WriteMusic(const std::string& root);     // the tracker module
void WriteAudioIni(const std::string& root);  // data\audio.ini

}  // namespace datagen
