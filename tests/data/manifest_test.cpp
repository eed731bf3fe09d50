// Every file the game names is in the generated working folder and is not empty, found the way the game
// finds it (Windows-style path from the working folder, case-insensitive fallback). Where the game has
// its loader and its table, the loader itself runs on the working folder, so that renaming a file on
// either side fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "platform/gfx/null_device.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "play/world/block_tables.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"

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
                << owner << ": model " << id << " " << (names ? names[id] : "") << " did not load";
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

TEST_F(Manifest, DataFolderHoldsEveryIniFileTheGameReads) {
    // Every key has a built-in default, so a missing file goes unnoticed while the game plays on its
    // defaults. The files of the readers: levels and the texts at start-up, the ball manager, the machine,
    // the capsules, the explosions, the lasers, the messages and the menu, in both languages.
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

TEST_F(Manifest, TheMachineLoadsEveryModelOfItsList) {
    Machine machine;
    EXPECT_TRUE(machine.LoadModels());
    ExpectAllLoaded("the machine", *machine.models, Machine::kModelCount);
    EXPECT_EQ(os::MessageBoxCount(), boxes_);
    machine.Release();
}

// The model lists of the capsules and the mixers, in their load order (the place is the model id). Written
// out here until the owners' tables land; then they are to be read from the owners.
TEST_F(Manifest, ModelsOfTheCapsulesAndMixers) {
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

// The texture table by day and by night: every texture loads without a message, the picture link's two
// (which fail silently) included.
TEST_F(Manifest, TheTwoDimensionalGraphicsLoadEveryTextureOfTheirTable) {
    os::ManualClock clock;
    os::SetClock(&clock);
    for (int hour : {12, 0}) {
        clock.hour = hour;
        gfx::SafeRelease(g_graphics2D.sprite_object);
        EXPECT_TRUE(g_graphics2D.LoadTextures(false)) << "hour " << hour;
        EXPECT_EQ(os::MessageBoxCount(), boxes_) << "hour " << hour << ": " << os::LastMessageBoxText();
        EXPECT_NE(g_graphics2D.link_active, nullptr);
        EXPECT_NE(g_graphics2D.link_inactive, nullptr);
        g_graphics2D.ReleaseTextures();
    }
    os::SetClock(nullptr);
    // Read only on the first load, without a message.
    ExpectFiles("the splash sequence", {"fsdata\\splash1.jpg", "fsdata\\splash2.jpg"});
}

}  // namespace
