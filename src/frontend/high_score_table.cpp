#include "frontend/high_score_table.h"

#include <string>
#include <vector>

#include "frontend/high_score_layout.h"
#include "frontend/saved_file.h"
#include "platform/os/message_box.h"
#include "state/current_game.h"

namespace {

// text.ini's [high_scores] item_1 ("xxx" when absent); a damaged text without its terminator is cut.
const char* DefaultName() {
    char* text = g_currentGame.high_score_texts[0];
    text[kTextSlotSize - 1] = '\0';
    return text;
}

}  // namespace

bool HighScoreTable::Load(const char* file_name, std::uint32_t score) {
    const std::string path = SaveFolderPath(file_name);
    std::vector<unsigned char> bytes;
    if (!ReadSavedFile(path, bytes)) {
        DefaultHighScores(*this, score, DefaultName());
        return true;
    }
    const bool damaged = ReadHighScores(*this, bytes.data(), bytes.size(), score, DefaultName());
    NoteSavedFileLoaded(path, damaged);
    return true;
}

bool HighScoreTable::Save(const char* file_name) {
    if (!WriteSavedFile(SaveFolderPath(file_name), WriteHighScores(*this))) {
        os::ShowMessageBox("Could't save HighScores", "Korvalinth 2");
        return false;
    }
    return true;
}
