/*
 * Gives each test its own empty directory and points the game's save folder at it, so loading and
 * saving touch no real files. SetUp also resets the profiles, the current game and the player
 * indices, then notes how many message boxes have been counted so far. A test builds a file as raw
 * bytes, writes it by name, runs the game's code and reads the result back. TearDown clears the
 * save folder and deletes the directory with its contents.
 */
#pragma once
// A fresh save folder per test with the game's profiles and settings cleared, and byte helpers for
// writing the saved files by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/audio_player.h"
#include "platform/os/message_box.h"
#include "play/world/machine.h"
#include "state/current_game.h"

using Bytes = std::vector<unsigned char>;

class SavedFolderTest : public ::testing::Test {
public:
    void SetUp() override {
        char pattern[] = "/tmp/korvalinth-saves-XXXXXX";
        // mkdtemp fills in the X's in place, so the pattern has to be a writable array.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        // The save folder ends in a slash, while root does not; Path adds its own.
        std::snprintf(g_gameApp.save_folder, sizeof g_gameApp.save_folder, "%s/", root.c_str());
        os::SetMessageBoxesVisible(false);
        boxes = os::MessageBoxCount();
        GameApp& app = g_gameApp;
        for (PlayerRecord& p : app.players) {
            p = PlayerRecord{};
        }
        app.current_player = -1;
        app.last_player_index = -1;
        app.previous_player = 0;
        // A value other than 0, so a test can tell a mode cleared by loading from one never
        // touched.
        app.mode_index = 7;
        g_currentGame = CurrentGame{};
        std::strcpy(g_currentGame.high_score_texts[0], "xxx");
    }
    void TearDown() override {
        g_gameApp.save_folder[0] = '\0';
        std::filesystem::remove_all(root);
    }

    std::string Path(const std::string& name) const { return root + "/" + name; }
    void WriteFile(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes ReadFile(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
    // A folder in the way of the temporary file makes the next write of `name` fail, even for root.
    void BlockWrites(const std::string& name) const {
        std::filesystem::create_directory(Path(name + ".tmp"));
    }
    int NewBoxes() const { return os::MessageBoxCount() - boxes; }

    // Writes the low byte first: 900 (0x384) becomes 84 03 00 00. The four bytes from `at` must
    // already exist, as nothing here grows the vector.
    static void PutInt32(Bytes& b, std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[at + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i));
        }
    }
    static void AppendInt32(Bytes& b, std::int32_t v) {
        b.resize(b.size() + 4);
        PutInt32(b, b.size() - 4, v);
    }

    std::string root;
    int boxes = 0;
};
