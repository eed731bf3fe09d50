// Writes the game's complete working folder: every INI file, model, picture, sound, the music and the
// level packs. Deterministic: the same build writes the same bytes. Files changed since it wrote them
// are kept (output.h).
#include <cstdio>
#include <exception>

#include "audio_files.h"
#include "datagen.h"
#include "output.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    int status = 0;
    try {
        datagen::OpenOutput(root);
        datagen::WriteIniFiles(root);
        datagen::WriteAudioIni(root);
        datagen::WriteAudio(root);
        datagen::WriteFontTexture(root);
        datagen::WritePictures(root);
        datagen::WriteLevelPacks(root);
        datagen::WriteModels(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen: %s\n", e.what());
        status = 1;
    }
    try {
        datagen::CloseOutput();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen: %s\n", e.what());
        status = 1;
    }
    return status;
}
