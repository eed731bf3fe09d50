#include "app/level_flow.h"

#include <cstdio>
#include <cstring>

#include "app/game_app.h"
#include "app/scene_pass.h"
#include "editor/level_editor.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "frontend/config_saves.h"
#include "frontend/menu.h"
#include "frontend/menu_actions.h"
#include "platform/gfx/math.h"
#include "platform/os/clock.h"
#include "platform/os/memory.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "platform/os/random.h"
#include "play/gameplay/bonus_drops.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/floating_messages.h"
#include "play/gameplay/laser_manager.h"
#include "play/gameplay/laser_tower.h"
#include "play/gameplay/mixer.h"
#include "play/world/ball_manager.h"
#include "play/world/level_file.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"
#include "state/game_state.h"

namespace {

using gfx::kPi;
constexpr float kQuarterPi = kPi / 4.0f;
constexpr float kBlowUpInterval = 0.1f;
constexpr float kBuilderInterval = 45.0f;

// A message that flies from (x0, y0) to (x1, y1) and back the way it came, in design units, z 0.
void Announce(MessageType type, int number, const char* text, std::uint32_t colour, float scale, float x0,
              float y0, float x1, float y1, float blink) {
    const gfx::Vec3 from(x0, y0, 0.0f);
    g_messages.Add(type, number, text, colour, scale, from, gfx::Vec3(x1, y1, 0.0f), from, blink);
}

void BuildHudText(char* out, const char* label, int value) {
    // The slots hold 100 bytes: a label too long for one gives way to the number (11 bytes at most).
    std::snprintf(out, 100, "%.88s%i", label, value);
}

void RebuildHudTexts() {
    CurrentGame& game = g_currentGame;
    BuildHudText(game.hud_level_text, game.panel_texts[0], game.level);
    BuildHudText(game.hud_lives_text, game.panel_texts[1], game.lives);
    BuildHudText(game.hud_score_text, game.panel_texts[2], game.score);
}

// Machine, balls and towers as a life starts; shared by a new level and a lost life.
void ResetLifeState() {
    Machine& machine = g_machine;
    machine.net_timer = 0.0f;
    machine.pad_scale = 1.0f;
    machine.half_width = machine.base_half_width;
    machine.pending_width = 0.0f;
    machine.width_steps = 0;
    machine.magnet = 0;
    machine.weapon = WeaponKind::None;
    machine.ammo = 0;
    machine.breaking_apart = 0;
    machine.break_alpha = 255.0f;
    machine.break_direction = 1.0f;
    machine.break_speed = 1.0f;
    machine.MakeFadingMaterialsOpaque();
}

void ServeBall() {
    const Machine& machine = g_machine;
    g_ballManager.AddBall(
        gfx::Vec3(-0.05f, 1.0f, 0.0f),
        gfx::Vec3(machine.position.x, machine.position.y + machine.half_height + g_ballManager.radius_1,
                  machine.position.z),
        true);
}

// Blocks burst one by one after the game is lost. The removal adds no score once the game is over, so
// the score stays what the game ended with.
void UpdateBlowUp(CurrentGame& game, float step) {
    if (game.blow_up_timer > 0.0f) {
        game.blow_up_timer -= step;
        return;
    }
    ListNode<Block>* first = g_playField.blocks.head;
    if (first == nullptr) {
        game.blow_up_timer = 0.0f;
        return;
    }
    Block& block = *first->value;
    g_explosions.Add(g_gameApp.device, block.position, block.colour, kExplosionBurst, 0);
    block.hits = 0;
    block.collidable = 0.0f;
    g_playField.RemoveDestroyedBlock();
    game.blow_up_timer = kBlowUpInterval;
}

void UpdateEndCountdown(CurrentGame& game, float step) {
    if (game.end_countdown <= 0.0f) {
        return;
    }
    game.end_countdown -= step;
    if (game.end_countdown <= 0.0f) {
        game.end_message_shown = false;
        StartLevel();
        return;
    }
    if (!game.end_message_shown && game.end_countdown > 2.0f && game.end_countdown < 2.5f) {
        game.end_message_shown = true;
        const float x = g_gameApp.english ? 325.0f : 385.0f;
        Announce(MessageType::Game2, 3, "default", 0xFFFFFFFFu, 0.75f * g_gameApp.ui_scale_x, x, -70.0f, x,
                 200.0f, 0.0f);
    }
}

// Moves `value` toward `target` by `rate` while it has not reached it, then holds it there.
void Approach(float& value, float target, float rate, bool rising) {
    if (rising ? value < target : value > target) {
        value += rising ? rate : -rate;
    } else {
        value = target;
    }
}

void UpdateCameraIntro(CurrentGame& game, float step, int kind) {
    const float target_distance = -game.camera_base_distance;
    if (kind == 2) {
        Approach(g_cameraDistance, target_distance, 100.0f * step, true);
        Approach(g_cameraYaw, 0.0f, 0.9675f * step, true);
        Approach(g_cameraPitch, kQuarterPi, 0.3075f * step, false);
    } else if (kind == 3) {
        Approach(g_cameraDistance, target_distance, 30.0f * step, true);
        Approach(g_cameraYaw, 0.0f, 0.9675f * step, false);
        Approach(g_cameraPitch, kQuarterPi, 0.725f * step, false);
    } else {
        return;
    }
    if (g_cameraYaw == 0.0f && g_cameraPitch == kQuarterPi) {
        g_cameraTargetDistance = g_cameraDistance;
        ServeBall();
        game.camera_intro = 0;
    }
}

// The end-of-pack page offers the next pack while a present one is not completed, else only the finish.
void ShowEndOfPackPage(const PlayerRecord* player) {
    MenuHandles& h = g_menu->handles;
    g_menu->current_page = h.end_of_pack_opener;
    const bool all_completed = player != nullptr && FirstPackToGoOn(*player) < 0;
    for (int i = 0; i < 3; ++i) {
        if (h.end_of_pack_buttons[i] != nullptr) {
            h.end_of_pack_buttons[i]->visible = (i == 2) == all_completed;
        }
    }
}

// A level whose file is there but does not load. Nothing counts the pack as finished: the player is
// told, goes back to the level page, and the level after it is open to them. A new game that never
// began leaves the player's record as it was before (saved game, completed packs); a game going on
// keeps its saved game at this level, to resume once the file is mended.
void ReturnFromRefusedLevel(PlayerRecord* player, const PlayerRecord& before, bool new_game, int pack) {
    const int level = g_currentGame.level;
    char text[128];
    std::snprintf(text, sizeof text, "Level %i can't be loaded: its file is damaged or can't be read.",
                  level);
    os::ShowMessageBox(text, "Korvalinth 2");
    g_menu->ShowContinue(false);  // whatever was paused has been cleared
    if (player == nullptr) {
        return;
    }
    if (new_game) {
        *player = before;
    }
    if (player->highest_level[pack] <= level) {
        player->highest_level[pack] = level + 1;
    }
    if (!new_game) {
        RefreshLevelSelectPage();  // play left the menu elsewhere; the next level is marked
    }
}

// A pack whose folder holds no level file at all: levels.ini is missing or damaged, or names a folder
// that is not there or cannot be read. That is no end of the pack, only a pack that cannot be played:
// the player is told, the record stays as it was, and the menu goes back to the packs.
void ReturnFromMissingPack(PlayerRecord* player, const PlayerRecord& before, int pack) {
    char text[400];
    std::snprintf(text, sizeof text, "Level pack %i can't be played: its folder \"%s\" holds no level files.",
                  pack + 1, g_gameApp.pack_folders[pack]);
    os::ShowMessageBox(text, "Korvalinth 2");
    g_menu->ShowContinue(false);  // whatever was paused has been cleared
    if (player != nullptr) {
        *player = before;
    }
    OnStartFresh();
}

// Progress, the saved game and the completed packs are on disk once they change.
void SaveRecordWhenChanged(const PlayerRecord* player, const PlayerRecord& before) {
    if (player != nullptr && std::memcmp(player, &before, sizeof before) != 0) {
        SaveConfigAfterChange();
    }
}

}  // namespace

void PreloadLevelPictures() {
    const LevelPictures p = g_playfieldFrame.Pictures(GameFrameArt());
    for (gfx::Texture* picture : {p.base, p.plane, p.sky, p.sky_top}) {
        if (picture != nullptr) {
            picture->Preload();
        }
    }
}

void StartLevel() {
    CurrentGame& game = g_currentGame;
    PlayerRecord* player = g_gameApp.CurrentPlayer();
    const int pack = g_gameApp.PackIndex();
    if (g_gameApp.state == GameState::Menu || g_gameApp.state == GameState::Paused) {
        game.new_game = true;
    }
    const bool new_game = game.new_game;
    const PlayerRecord before = player != nullptr ? *player : PlayerRecord{};
    if (new_game) {
        if (game.level == 0 || game.level > 100) {
            game.level = 1;
        }
        if (player != nullptr) {
            player->last_level[pack] = game.level;
            player->saved_charge_pieces = 0;
            for (int& completed : player->pack_completed) {
                completed = 0;
            }
        }
        game.lives = 3;
        game.score = 0;
        game.level_start_score = 0;
        game.shown_score = 0.0f;
        game.new_game = false;
        g_machine.ResetChargedShot(0);
    } else {
        ++game.level;
        game.level_start_score = game.score;
        if (player != nullptr) {
            player->last_level[pack] = game.level;
            if (player->highest_level[pack] < game.level) {
                player->highest_level[pack] = game.level;
            }
        }
    }
    RebuildHudTexts();
    if (player != nullptr) {
        player->saved_level = game.level;
        player->saved_pack = pack;
        player->saved_score = game.level_start_score;
        player->saved_lives = game.lives;
        player->saved_charge_pieces = g_machine.charge_pieces;
    }
    g_gameApp.state = GameState::Playing;
    g_input.SetMouseMode(true);

    // Everything of the previous level goes, in this order.
    g_ballManager.RemoveAllBalls();
    g_debris.Clear();
    g_mixers.Clear();
    g_ballManager.ResetForLife();
    g_playField.break_sound_hold = 0.0f;
    g_playField.Clear();
    g_explosions.Clear();
    g_bonusManager.Clear();
    ResetLifeState();
    {
        Machine& machine = g_machine;
        machine.dip_offset = 0.0f;
        machine.dip_direction = 0;
        machine.recoil_offset = 0.0f;
        machine.recoil_direction = 0;
        machine.charge_pulse_direction = -1.0f;
        machine.charge_pulse = 1.0f;
        for (gfx::Vec3& part : machine.break_positions) {
            part = gfx::Vec3(0.0f, 0.0f, 0.0f);
        }
        machine.emitter.Clear();
        machine.ClearShots();
    }
    g_playField.breakable_count = 0;
    g_mixers.kill_count = 0;
    // The next-level drop starts 3.5 s after few blocks are left. The manager keeps no clock of its own
    // to reset: its capsules run on the steps they are given.
    g_bonusManager.next_level_countdown = 3.5f;
    game.builder_countdown = kBuilderInterval;
    game.last_random_bonus = -1;
    game.random_batteries = 0;
    game.bonus_countdown = GetBonusDropInterval(true);
    g_laserTowers.Reset(true);
    g_messages.Clear();
    g_lasers.Clear();

    if (LoadLevel(g_gameApp.pack_folders[pack], game.level - 1)) {
        PreloadLevelPictures();
        // What loading and decoding freed goes back to the system, or a long session would keep the
        // highest mark of every level it went through.
        os::ReturnFreeMemory();
        os::Srand(os::Milliseconds());
        StartCameraIntro(game, 2 + os::Rand() % 2);
        game.end_countdown = 0.0f;
        game.game_over = false;
        const float scale = 0.5f * g_gameApp.ui_scale_x;
        Announce(MessageType::Game, 0, "", 0xFFFFFFFFu, scale, 250.0f, 350.0f, 350.0f, 350.0f, 0.0f);
        char number[16];
        std::snprintf(number, sizeof(number), "%i", game.level);
        Announce(MessageType::FreeText, 0, number, 0xFFFFFFFFu, scale, 800.0f, 350.0f, 250.0f, 350.0f, 0.0f);
        SaveRecordWhenChanged(player, before);
        return;
    }
    g_gameApp.state = GameState::Menu;
    g_input.SetMouseMode(false);
    const char* folder = g_gameApp.pack_folders[pack];
    if (HasLevelFile(folder, game.level - 1)) {
        ReturnFromRefusedLevel(player, before, new_game, pack);
    } else if (os::FindFiles(folder, ".bbl").empty()) {
        ReturnFromMissingPack(player, before, pack);
    } else {
        // No file for this level in a pack that has levels: the pack is finished.
        if (player != nullptr) {
            player->pack_completed[pack] = 1;
            player->last_level[pack] = 1;
        }
        ShowEndOfPackPage(player);
    }
    SaveRecordWhenChanged(player, before);
}

void LoseLife() {
    CurrentGame& game = g_currentGame;
    ResetLifeState();
    g_messages.FadeOutBonusMessages();
    g_ballManager.ResetForLife();
    g_playField.break_sound_hold = 0.0f;
    g_laserTowers.Reset(false);
    game.builder_countdown = kBuilderInterval;
    game.bonus_countdown = GetBonusDropInterval(true);
    // The mixers fly on: clearing them here without also zeroing the field's count of mixers out
    // would keep the generators shut for the rest of the level.
    if (game.lives > 0) {
        --game.lives;
        BuildHudText(game.hud_lives_text, game.panel_texts[1], game.lives);
        ServeBall();
        return;
    }
    g_messages.FadeOutBonusMessages();
    const float u = g_gameApp.ui_scale_x;
    if (g_gameApp.english) {
        Announce(MessageType::Game3, 1, "", 0xFFFF0000u, u, 80.0f, 150.0f, 220.0f, 150.0f, 0.0f);
        Announce(MessageType::Game3, 2, "", 0xFFFF0000u, u, 800.0f, 150.0f, 220.0f, 150.0f, 0.0f);
        Announce(MessageType::Game3, 6, "", 0xFFFFFFFFu, 0.5f * u, 340.0f, 10.0f, 340.0f, 10.0f, 200.0f);
    } else {
        Announce(MessageType::Game3, 1, "", 0xFFFF0000u, u, 60.0f, 150.0f, 200.0f, 150.0f, 0.0f);
        Announce(MessageType::Game3, 2, "", 0xFFFF0000u, u, 700.0f, 150.0f, 100.0f, 150.0f, 0.0f);
        // It rises from (360, 45) and leaves from where it holds, not back to its start.
        g_messages.Add(MessageType::Game3, 6, "", 0xFFFFFFFFu, 0.5f * u, gfx::Vec3(360.0f, 45.0f, 0.0f),
                       gfx::Vec3(360.0f, 10.0f, 0.0f), gfx::Vec3(360.0f, 10.0f, 0.0f), 200.0f);
    }
    game.game_over = true;
    game.blow_up_timer = kBlowUpInterval;
    if (PlayerRecord* player = g_gameApp.CurrentPlayer()) {
        player->saved_level = 0;  // a lost game cannot be resumed
        SaveConfigAfterChange();
    }
}

void UpdateLevelFlow(CurrentGame& game, float step, int kind) {
    if (game.game_over) {
        UpdateBlowUp(game, step);
    }
    UpdateEndCountdown(game, step);
    UpdateCameraIntro(game, step, kind);
}

void StartCameraIntro(CurrentGame& game, int kind) {
    const float target_distance = -game.camera_base_distance;
    g_cameraRoll = 0.0f;
    game.camera_intro = kind;
    if (kind == 2) {
        g_cameraYaw = -kPi;
        g_cameraPitch = 1.7951958f;  // 4 pi / 7
        g_cameraDistance = target_distance - 325.0f;
    } else if (kind == 3) {
        g_cameraYaw = kPi;
        g_cameraPitch = kPi;
        g_cameraDistance = target_distance - 50.0f;
    }
}

void OpenEditor() {
    g_currentGame.camera_intro = 0;
    g_gameApp.current_pack = 0;
    g_cameraDistance = -300.0f;
    g_cameraTargetDistance = -300.0f;
    g_gameApp.state = GameState::Editor;
    g_input.SetMouseMode(true);
    g_playfieldFrame.block_texture_set = 0;
    g_ballManager.RemoveAllBalls();
    g_playField.Clear();
    g_mixers.Clear();
    g_levelEditor.NewLevel(0);
    g_cameraYaw = 0.0f;
    g_cameraPitch = kQuarterPi;
    g_cameraRoll = 0.0f;
}
