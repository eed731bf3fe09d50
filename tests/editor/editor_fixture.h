#pragma once
// The editor on a fresh empty level of a temporary pack folder, worked with scripted keys on a manual
// clock and no device.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "editor/level_editor.h"
#include "engine/input_fixture.h"
#include "platform/input/key_codes.h"
#include "platform/os/message_box.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/laser_tower.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/current_game.h"
#include "state/level_size.h"

class EditorTest : public InputTest {
public:
    void SetUp() override {
        InputTest::SetUp();
        char pattern[] = "/tmp/korvalinth-editor-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = std::string(pattern) + "/";
        os::SetMessageBoxesVisible(false);
        GameApp& app = g_gameApp;
        app.device = nullptr;
        app.state = GameState::Editor;
        app.current_pack = 0;
        std::snprintf(app.pack_folders[0], sizeof app.pack_folders[0], "%s", folder.c_str());
        g_currentGame = CurrentGame{};
        std::snprintf(g_currentGame.high_score_texts[0], kTextSlotSize, "xxx");
        g_playfieldFrame.background = 0;
        g_playfieldFrame.block_texture_set = 0;
        g_editorField.break_sound_hold = 0.0f;
        editor().level_index = 0;
        editor().current_name = NoFileMarker();
        editor().name_failed_to_load = false;
        editor().water = 0;
        editor().texture_file = 0;
        editor().NewLevel(1);
    }
    void TearDown() override {
        g_editorField.Clear();
        g_playField.Clear();
        g_gameApp.state = GameState::Starting;
        std::filesystem::remove_all(folder);
        InputTest::TearDown();
    }

    static LevelEditor& editor() { return g_levelEditor; }

    // Each key down for one editor frame, then up; the clock moves on a second so nothing repeats.
    void Tap(std::initializer_list<int> keys) {
        for (int key : keys) {
            keyboard->Press(key);
        }
        time += 1.0;
        PassAt(time);
        editor().Frame(0.02f);
        for (int key : keys) {
            keyboard->Release(key);
        }
    }
    void Tap(int key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Tap({key});
        }
    }
    // The cursor to (column, row, layer) from cell (0, 0, 0) with the arrow, Home and End keys.
    void MoveTo(int column, int row, int layer = 0) {
        Tap(DIK_RIGHT, column);
        Tap(DIK_DOWN, row);
        Tap(DIK_HOME, layer);
    }
    void StepTypeTo(int type) { Tap(DIK_W, type - editor().type); }

    static std::vector<Block*> Blocks() {
        std::vector<Block*> out;
        for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
            out.push_back(node->value);
        }
        return out;
    }
    static int GridTotal() {
        int total = 0;
        for (int c = 0; c < OccupancyGrid::kSize; ++c) {
            for (int r = 0; r < OccupancyGrid::kSize; ++r) {
                for (int l = 0; l < OccupancyGrid::kSize; ++l) {
                    total += SharedGrid().Get(c, r, l);
                }
            }
        }
        return total;
    }
    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(folder + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> ReadFile(const std::string& name) const {
        std::ifstream in(folder + name, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    }

    std::string folder;
    double time = 10.0;
};
