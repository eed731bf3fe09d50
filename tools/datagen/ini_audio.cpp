// data\audio.ini: the music and sound folders (with their closing backslash) and the file names, sound_N
// being the game's sound number N - 1.
#include <string>

#include "audio_files.h"
#include "output.h"

namespace datagen {

void WriteAudioIni(const std::string& root) {
    std::string text;
    text += "[general]\r\n";
    text += "musics_directory=" + std::string(kMusicFolder) + "\\\r\n";
    text += "sounds_directory=" + std::string(kSoundFolder) + "\\\r\n";
    text += "\r\n[musics]\r\n";
    text += "music_1=" + std::string(kMusicFile) + "\r\n";
    text += "\r\n[sounds]\r\n";
    for (int i = 0; i < kSoundCount; ++i) {
        text += "sound_" + std::to_string(i + 1) + "=" + SoundFileName(i) + "\r\n";
    }
    WriteText(root, "data/audio.ini", text);
}

}  // namespace datagen
