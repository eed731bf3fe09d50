// The per-frame driver: window and device checks, the keys of every state, the fixed-step update while
// a level is played, the drawing of the current state and the present.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/frame_cache.h"
#include "app/game_app.h"
#include "app/level_flow.h"
#include "app/scene_pass.h"
#include "editor/level_editor.h"
#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "engine/texture_font.h"
#include "frontend/game_end.h"
#include "frontend/menu.h"
#include "frontend/player_profiles.h"
#include "platform/gfx/math.h"
#include "platform/input/devices.h"
#include "platform/input/key_codes.h"
#include "platform/os/profile.h"
#include "platform/window/window.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/floating_messages.h"
#include "play/gameplay/laser_manager.h"
#include "play/gameplay/laser_tower.h"
#include "play/gameplay/mixer.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"

namespace {

using gfx::kPi;

// While the create page shows, P is a letter of the name, not a pause key.
bool PauseKeyPressed(bool typing) {
    return g_input.KeyPressed(DIK_ESCAPE) || g_input.KeyPressed(DIK_PAUSE) ||
           (!typing && g_input.KeyPressed(DIK_P));
}

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

bool CameraIntroRuns() {
    return g_currentGame.camera_intro != 0;
}

// The head-up score counts up to the score at 1500 points a second.
void UpdateShownScore(float frame_time) {
    CurrentGame& game = g_currentGame;
    const double score = static_cast<std::uint32_t>(game.score);
    if (game.shown_score < score) {
        game.shown_score += frame_time * 1500.0f;
        if (std::trunc(static_cast<double>(game.shown_score)) > score) {
            game.shown_score = static_cast<float>(score);
        }
    }
    std::snprintf(game.hud_score_text, sizeof game.hud_score_text, "%.88s%i", game.panel_texts[2],
                  static_cast<int>(static_cast<std::int64_t>(game.shown_score)));
}

}  // namespace

void GameApp::UpdateMouseLook() {
    if (!g_input.IsMouseButtonDown(1) || CameraIntroRuns()) {
        return;
    }
    if (g_input.mouse_state.x != 0) {
        g_cameraYaw -= static_cast<float>(g_input.mouse_state.x) * 0.01f;
    }
    if (g_input.mouse_state.y != 0) {
        g_cameraPitch -= static_cast<float>(g_input.mouse_state.y) * 0.01f;
    }
    if (state == GameState::Playing) {
        g_cameraYaw = Clamp(g_cameraYaw, -1.2566371f, 1.2566371f);
        g_cameraPitch = Clamp(g_cameraPitch, -0.5235988f, 1.3089969f);
    } else if (state == GameState::Editor) {
        g_cameraYaw = Clamp(g_cameraYaw, -kPi / 2, kPi / 2);
        g_cameraPitch = Clamp(g_cameraPitch, -kPi / 2, kPi / 2);
    }
}

void GameApp::TypeNameCharacter(unsigned char c) {
    if (c == 0 || c == 1 || current_player < 0 || current_player >= kPlayerCount) {
        return;
    }
    char* name = players[current_player].name;
    std::size_t length = strnlen(name, sizeof players[0].name);
    if (length >= sizeof players[0].name) {
        // A damaged record without a terminator: keep what fits.
        length = sizeof players[0].name - 1;
        name[length] = '\0';
    }
    if (c == 14) {
        if (length > 0) {
            name[length - 1] = '\0';
        }
        return;
    }
    if (c == ' ' && length == 0) {
        return;
    }
    if (length < static_cast<std::size_t>(kPlayerNameLength)) {
        name[length] = static_cast<char>(c);
        name[length + 1] = '\0';
    }
}

void GameApp::TogglePause() {
    switch (state) {
        case GameState::Playing:
        case GameState::Editor:
            SaveCameraForPause();
            paused_from = state;
            if (state == GameState::Playing) {
                g_menu->current_page = nullptr;
            }
            g_menu->ShowContinue(true);
            state = GameState::Paused;
            g_input.SetMouseMode(false);
            break;
        case GameState::Paused:
            RestoreCameraFromPause();
            // Back to where the pause began. Guessing it from whether a game is going on would send a game
            // paused between two balls, or at game over, into the editor.
            state = editor_enabled != 0 && paused_from == GameState::Editor ? GameState::Editor
                                                                            : GameState::Playing;
            if (state == GameState::Playing) {
                PreloadLevelPictures();  // a long pause may have let them go
            }
            g_input.SetMouseMode(true);
            break;
        default:
            break;
    }
}

void GameApp::Minimise() {
    active = false;
    g_audio.Pause();
    g_input.UnacquireMouse();
    if (state == GameState::Playing) {
        SaveCameraForPause();
        paused_from = state;
        state = GameState::Paused;
        g_input.SetMouseMode(false);
        g_menu->current_page = nullptr;
        g_menu->ShowContinue(true);
    }
}

int GameApp::Frame() {
    // The data files don't change under a running frame: each is looked at once per frame.
    os::ProfileBatch ini_batch;
    // 1. A minimised window runs no frame; a game in play pauses.
    if (window != nullptr && window->IsMinimized()) {
        Minimise();
        return 0;
    }

    // 2. Device check.
    if (device != nullptr) {
        int level = device->TestCooperativeLevel();
        if (level == gfx::ERR_DEVICENOTRESET) {
            active = false;
            InvalidateMeshes();
            g_frameCache.Release();
            if (g_graphics2D.sprite_object != nullptr) {
                g_graphics2D.sprite_object->OnLostDevice();
            }
            g_menu->InvalidateFont();
            if (g_textFont != nullptr) {
                g_textFont->InvalidateDeviceObjects();
            }
            level = ResetDevice();
            if (g_textFont != nullptr) {
                g_textFont->RestoreDeviceObjects();
            }
            ShowBlackFrame();
            g_machine.InitMaterials();
            g_bonusManager.InitMaterials();
            g_playField.ResetMultiMaterials();
            g_playField.block_meshes.RestoreAll();
            if (g_machine.models != nullptr) {
                g_machine.models->RestoreAll();
            }
            g_mixers.meshes.RestoreAll();
            g_helpMixers.meshes.RestoreAll();
            g_bonusManager.RestoreModels();
            g_bonusLegend.RestoreModels();
            if (g_graphics2D.sprite_object != nullptr) {
                g_graphics2D.sprite_object->OnResetDevice();
            }
            g_menu->RestoreFont();
            g_input.AcquireMouse();
            active = true;
            input::ShowSystemCursor(false);
        }
        if (level == gfx::ERR_DEVICELOST) {
            RecreateDevice();
            input::ShowSystemCursor(false);
        } else if (level == gfx::S_OK) {
            // The device works again: the loop stops sleeping before its passes.
            device_lost = false;
        }
    }

    // 3. Mouse look.
    UpdateMouseLook();

    // 4. Name typing.
    const bool typing = (state == GameState::Menu || state == GameState::Paused) && CreatePageShown();
    if (typing) {
        TypeNameCharacter(g_input.TypedChar());
    }

    // 5. Pause keys. Over the players pages they first act as the cancel: current_player may stand on a
    // free or another player's record there, which the resumed game would write.
    if (PauseKeyPressed(typing)) {
        if (state == GameState::Paused && PlayersPagesShown()) {
            OnPlayersCancel();
        }
        TogglePause();
    }

    // 6. Zoom keys.
    if (!CameraIntroRuns()) {
        if (g_input.KeyPressed(DIK_MINUS)) {
            g_cameraTargetDistance -= 25.0f;
            ClampCameraTarget();
        }
        if (g_input.KeyPressed(DIK_EQUALS)) {
            g_cameraTargetDistance += 25.0f;
            ClampCameraTarget();
        }
    }

    // 7. Play.
    if (state == GameState::Playing) {
        if (g_input.KeyPressed(DIK_F5)) {
            int& set = g_playfieldFrame.block_texture_set;
            set = set >= 15 ? 0 : set + 1;
        }
        if (g_input.KeyPressed(DIK_F6)) {
            int& background = g_playfieldFrame.background;
            background = background >= 10 ? 0 : background + 1;
        }
        if (g_input.KeyPressed(DIK_F7)) {
            g_audio.ToggleMusicPart();
        }
        RunFixedSteps(frame_time, [this] {
            g_playField.Update(frame_time);
            g_machine.Update(frame_time);
            UpdateLevelFlow(g_currentGame, frame_time, g_currentGame.camera_intro);
            g_ballManager.Update(frame_time);
            g_debris.Update(device, frame_time);
            g_bonusManager.Update(device, frame_time, false);
            g_explosions.Update(frame_time);
            g_laserTowers.Update(frame_time);
            g_lasers.Update(frame_time);
            g_messages.Update(frame_time);
            g_mixers.Update(device, frame_time, true);
            g_machine.UpdateBreakApart(frame_time);
        });
        UpdateShownScore(frame_time);
    }

    // 8. Drawing begins. Without a device (logic tests) the states still advance and nothing is drawn.
    bool scene_began = true;
    if (device != nullptr) {
        // The menu clears the depth buffer where it draws a model (ClearDepthOnce).
        depth_cleared = state != GameState::Menu && state != GameState::Paused;
        device->Clear(0, nullptr, depth_cleared ? gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER : gfx::CLEAR_TARGET,
                      gfx::ColorArgb(255, 0, 0, 0), 1.0f, 0);
        scene_began = gfx::Succeeded(device->BeginScene());
    }
    if (scene_began) {
        SetupLights();
        SetupCamera();

        // 9 to 13 follow one another, so a state changed by one step is drawn by the next in this frame.
        if (state == GameState::Starting) {
            // 9.
            state = GameState::LoadingFade;
            g_input.SetMouseMode(false);
            g_audio.Play(g_audio.music_number, true, true);
        }
        if (state == GameState::LoadingFade) {
            // 10. When the fade has run its time the state is Menu, and the next step draws its first frame.
            RunLoadingFade();
        }
        if (state == GameState::Menu || state == GameState::Paused) {
            // 11. When a menu action started play or rebuilt the device, the scene ends here and the frame is
            // not presented.
            if (!DrawMenuScene()) {
                if (device != nullptr) {
                    device->EndScene();
                }
                return 0;
            }
        }
        if (state == GameState::Playing) {
            // 12.
            DrawPlayingFrame(device, frame_time, english, ui_scale_x, ui_scale_y);
        }
        if (state == GameState::Editor) {
            // 13. The editor draws its own field inside the game's frame; nothing of the game runs. The menu
            // may have opened it in this frame.
            ClearDepthOnce();
            const FrameArt art = GameFrameArt();
            if (device != nullptr) {
                DrawBackground(device, art);
                g_playfieldFrame.Draw(device, art);
            }
            g_laserTowers.Draw(device);
            g_levelEditor.Frame(frame_time);
        }

        // 14. During a camera intro the wheel keeps its movement for later.
        if (state == GameState::Playing) {
            if (g_input.wheel != 0.0f && !CameraIntroRuns()) {
                g_cameraTargetDistance += g_input.wheel * 0.1f;
                g_input.wheel = 0.0f;
                ClampCameraTarget();
            }
        } else if (state == GameState::Menu || state == GameState::Paused) {
            g_graphics2D.DrawCursor(g_input.cursor_x, g_input.cursor_y, ui_scale_x, ui_scale_y, 0xFFFFFFFF);
        }
        if (g_currentGame.game_over &&
            (g_input.TypedChar() != 0 || g_input.IsMouseButtonDown(0) || g_input.IsMouseButtonDown(1))) {
            EndGame();
        }
    }

    // 15.
    if (device != nullptr) {
        if (scene_began) {
            device->EndScene();
        }
        if (device->Present() == gfx::ERR_DEVICELOST) {
            device_lost = true;
        }
    }
    return 0;
}
