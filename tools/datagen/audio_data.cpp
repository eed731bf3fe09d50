/*
 * Writes the music, then the sounds, under one root folder.
 */
#include "audio_files.h"
#include "datagen.h"

namespace datagen {

void WriteAudio(const std::string& root) {
    WriteMusic(root);
    WriteSounds(root);
}

}  // namespace datagen
