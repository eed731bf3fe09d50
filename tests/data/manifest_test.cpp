// Every file the game names is in the generated working folder and is not empty, found the way the game
// finds it (Windows-style path from the working folder, case-insensitive fallback). Where the game has
// its loader and its table, the loader itself runs on the working folder, so that renaming a file on
// either side fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/audio_player.h"
#include "platform/gfx/null_device.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "world/block_tables.h"
#include "world/play_field.h"

namespace {

class Manifest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_base_ = os::BaseFolder();
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        device_ = gfx::NullDevice::Create();
        saved_device_ = g_gameApp.device;
        g_gameApp.device = device_;
        boxes_ = os::MessageBoxCount();
    }
    void TearDown() override {
        g_gameApp.device = saved_device_;
        gfx::SafeRelease(device_);
        os::SetBaseFolder(saved_base_);
    }

    // One failure per missing or empty file, naming who asks for it.
    static void ExpectFiles(const char* owner, const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            std::vector<unsigned char> bytes;
            if (!os::FileExists(path.c_str())) {
                ADD_FAILURE() << owner << " names " << path << ", which is not in the working folder";
            } else if (!os::ReadWholeFile(path.c_str(), bytes) || bytes.empty()) {
                ADD_FAILURE() << owner << " names " << path << ", which is empty";
            }
        }
    }

    // Every model of a collection was read from its file (the device copies stop at the first that was not).
    static void ExpectAllLoaded(const char* owner, MeshCollection& meshes, int count,
                                const char* const* names = nullptr) {
        EXPECT_EQ(meshes.next_id, count) << owner;
        for (int id = 0; id < count; ++id) {
            const MeshObject* mesh = meshes.Find(id);
            EXPECT_TRUE(mesh != nullptr && mesh->system_mesh != nullptr)
                << owner << ": model " << id << " (" << (names ? names[id] : "") << ") did not load";
        }
    }

    std::string saved_base_;
    gfx::NullDevice* device_ = nullptr;
    gfx::Device* saved_device_ = nullptr;
    int boxes_ = 0;
};

std::vector<std::string> Numbered(const std::string& prefix, int first, int last, const std::string& suffix) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) {
        out.push_back(prefix + std::to_string(i) + suffix);
    }
    return out;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

TEST_F(Manifest, DataFolderHoldsEveryIniFileTheGameReads) {
    // Written out here until the managers that read them land: levels.ini (start-up), balls.ini (ball
    // manager), rockets.ini (machine), bonuses.ini (capsules), explosions.ini, laser.ini, the texts and
    // the menu in both languages. audio.ini is the audio player's own.
    std::vector<std::string> files;
    for (const char* name : {"levels", "audio", "balls", "bonuses", "rockets", "explosions", "laser", "text",
                             "text_rus", "menu", "menu_rus", "messages", "messages_rus"}) {
        files.push_back(std::string("data\\") + name + ".ini");
    }
    ExpectFiles("the game", files);
}

TEST_F(Manifest, TheAudioPlayerOpensTheMusicAndEverySoundOfAudioIni) {
    AudioPlayer player;
    ASSERT_TRUE(player.Init());
    EXPECT_EQ(os::MessageBoxCount(), boxes_);
    player.Shutdown();
}

TEST_F(Manifest, ThePlayFieldLoadsEveryBlockShapeOfItsModelTable) {
    PlayField field;
    EXPECT_TRUE(field.LoadBlockMeshes());
    ExpectAllLoaded("the block model table", field.block_meshes, kBlockShapeCount, BlockModelTable);
    EXPECT_EQ(os::MessageBoxCount(), boxes_);
}

// The model lists of the machine, the capsules and the mixers, in their load order (the place is the model
// id). Written out here until the owners' tables land; then they are to be read from the owners.
TEST_F(Manifest, ModelsOfTheMachineCapsulesAndMixers) {
    std::vector<std::string> machine;
    for (const char* name : {"rocket", "pad", "upgrade_launcher", "upgrade_gun", "upgrade_machine_gun",
                             "upgrade_ion_cannon", "blade"}) {
        machine.push_back(std::string("graphics\\models\\machine\\") + name + ".x");
    }
    for (const char* name : {"ball_1",     "ball_2",     "skybox_cube", "skybox_sphere", "plane",
                             "ball_3",     "dot",        "tower",       "tower_base",    "single_missile",
                             "shell",      "bullet",     "mill",        "airplane",      "bomb",
                             "line",       "airplane_1", "parachute",   "splinter_1",    "splinter_2",
                             "splinter_3", "splinter_4", "target_line", "beam",          "rings"}) {
        machine.push_back(std::string("graphics\\models\\scene\\") + name + ".x");
    }
    ExpectFiles("the machine", machine);

    std::vector<std::string> capsules;
    for (const char* name : {"magnet",    "rocket_launcher", "triple",     "lamp",      "machine_gun",
                             "bak",       "normal",          "large_ball", "increase",  "decrease",
                             "boots",     "snail",           "bomber",     "life",      "wave",
                             "radar",     "randomize",       "mill",       "score",     "cup",
                             "",          "cold_lamp",       "top",        "shield",    "coin",
                             "coin_euro", "double_ball",     "polyhedron", "satellite", "battery"}) {
        // Model 20 is the blob shadow of the scene folder.
        capsules.push_back(*name == '\0' ? "graphics\\models\\scene\\shadow.x"
                                         : std::string("graphics\\models\\bonuses\\") + name + ".x");
    }
    ExpectFiles("the bonus capsules", capsules);

    ExpectFiles("the mixers", Numbered("graphics\\models\\mixers\\m_", 1, 6, ".x"));
}

// The texture table of the 2-D graphics in its load order. Written out here until that table lands; then
// it is to be read from there.
TEST_F(Manifest, TexturesOfTheTwoDimensionalGraphics) {
    std::vector<std::string> files;
    for (const char* name : {"load.png",     "load_pb.png",  "Marvosine.png",    "Bramik.png",
                             "font.png",     "load_sky.jpg", "panel.png",        "panel_1.png",
                             "LPanel.png",   "LPanel_1.png", "battery_icon.png", "Lumira.png",
                             "energy.png",   "pointer.png",  "scrollbar.png",    "scroll_pointer.png",
                             "airplane.jpg", "cabin.jpg",    "water.jpg",        "pb.jpg",
                             "pad.jpg",      "lock.png",     "cursor.png",       "shadow.png",
                             "base.jpg",     "base_1.jpg",   "radar.jpg"}) {
        files.push_back(std::string("graphics\\textures\\") + name);
    }
    for (const char* name : {"ball.jpg", "ball_1.jpg", "sprite.png", "sprite_1.png", "sprite_2.png",
                             "bt_1.jpg", "bt_2.jpg", "snail.png"}) {
        files.push_back(std::string("graphics//textures//") + name);
    }
    // The title set is chosen by the clock: both must be complete.
    for (const char* set : {"day", "night"}) {
        for (const char* name : {"menu_sky.jpg", "back_field.jpg", "cloud.png", "cloud_1.png",
                                 "Korvalinth2.png", "panel_back.png", "blade.png"}) {
            files.push_back(std::string("graphics\\textures\\") + set + "\\" + name);
        }
    }
    Append(files, Numbered("graphics\\textures\\background\\", 1, 4, ".jpg"));
    Append(files, Numbered("graphics\\textures\\background\\bg_", 1, 9, ".jpg"));
    files.push_back("graphics//textures//plane//plane.jpg");
    Append(files, Numbered("graphics//textures//plane//plane_", 1, 15, ".jpg"));
    for (int pack = 1; pack <= 4; ++pack) {
        Append(files, Numbered("LevelPack_" + std::to_string(pack) + "\\levels\\levels_", 1, 5, ".jpg"));
    }
    for (const char* name : {"splash1.jpg", "splash2.jpg", "logo_a.png", "logo_na.png"}) {
        files.push_back(std::string("fsdata\\") + name);
    }
    ExpectFiles("the 2-D graphics", files);
}

}  // namespace
