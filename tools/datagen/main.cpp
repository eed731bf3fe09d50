// Writes the game's complete working folder: every INI file, model, picture, sound, the music and the
// level packs. Deterministic: the same build writes the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "audio_files.h"
#include "datagen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    try {
        std::filesystem::create_directories(root);
        datagen::WriteIniFiles(root);
        datagen::WriteAudioIni(root);
        datagen::WriteAudio(root);
        datagen::WriteFontTexture(root);
        datagen::WritePictures(root);
        datagen::WriteLevelPacks(root);
        datagen::WriteModels(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
