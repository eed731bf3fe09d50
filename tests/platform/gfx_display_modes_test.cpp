// The display-mode list, device creation, mode changes and the rebuild after a lost device, on the null
// adapter.
#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "app/game_app.h"
#include "frontend/menu.h"
#include "platform/gfx/null_device.h"
#include "platform/os/message_box.h"

namespace {

using gfx::DisplayMode;
using gfx::FMT_R5G6B5;
using gfx::FMT_X8R8G8B8;

// Each test gets a fresh Application whose direct3d is a null adapter. The test shapes that
// adapter first through d3d_, then builds the mode list, and only then creates a device, because
// the list is read from the adapter as it stands at that moment.
class DisplayModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Hidden boxes are still counted and their text kept, which the requirements test relies
        // on.
        os::SetMessageBoxesVisible(false);
        // Read before the Application is constructed, so TearDown puts back the pointer that stood
        // before the test.
        saved_application_ = g_application;
        app_ = std::make_unique<Application>();
        d3d_ = new gfx::NullDirect3D;
        // From here app_->direct3d is the pointer that gets released; d3d_ is a plain alias, valid
        // until TearDown.
        app_->direct3d = d3d_;
    }
    void TearDown() override {
        // The device goes before the adapter that made it, and both before the Application that
        // holds their pointers.
        gfx::SafeRelease(app_->device);
        gfx::SafeRelease(app_->direct3d);
        app_.reset();
        g_application = saved_application_;
    }
    // Gives the first exact match at or after `from`, or -1. A resolution can be listed once per
    // depth, so `from` lets a test skip the 16-bit entries.
    int IndexOf(const char* name, int from = 0) {
        for (int i = from; i < app_->mode_count; ++i) {
            if (std::string(app_->mode_names[i]) == name)
                return i;
        }
        return -1;
    }
    Application* saved_application_ = nullptr;
    std::unique_ptr<Application> app_;
    gfx::NullDirect3D* d3d_ = nullptr;
};

TEST_F(DisplayModeTest, ListsEachResolutionOncePerDepthWithSixteenBitFirst) {
    // A second refresh rate and a mode below the minimum size are not listed.
    d3d_->modes_16.insert(d3d_->modes_16.begin() + 3, DisplayMode{1024, 768, 85, FMT_R5G6B5});
    // This goes in front of the earlier insertion, so every adapter ordinal moves up by one while
    // the listed entries keep their places.
    d3d_->modes_16.insert(d3d_->modes_16.begin(), DisplayMode{320, 240, 60, FMT_R5G6B5});
    ASSERT_EQ(app_->BuildDisplayModeList(), 0);
    EXPECT_EQ(app_->mode_count_16, 12);
    EXPECT_EQ(app_->mode_count_32, 12);
    EXPECT_EQ(app_->mode_count, 24);
    EXPECT_STREQ(app_->mode_names[0], "640x480");
    EXPECT_STREQ(app_->mode_names[12], "640x480");
    EXPECT_STREQ(app_->mode_names[23], "1920x1080");
    // The default choice is 1024 x 768 in 16-bit colour; its ordinal is its place in the adapter's list.
    EXPECT_EQ(app_->mode_index, 2);
    // 320x240 is left out of the list but still counts in the adapter: 1024x768 is entry 2 and
    // ordinal 3.
    EXPECT_EQ(app_->mode_ordinals[2], 3);
    // Starting at 3 skips the 16-bit entry 2; the 32-bit one is 12 + 2 = 14.
    EXPECT_EQ(IndexOf("1024x768", 3), 14);
    EXPECT_TRUE(app_->has_32bit_modes);
}

TEST_F(DisplayModeTest, SavedChoiceStaysAndNoChoiceTakesTheDefault) {
    app_->mode_index = 6;
    ASSERT_EQ(app_->BuildDisplayModeList(), 0);
    EXPECT_EQ(app_->mode_index, 6);
    // Without 1024 x 768 the default is entry 0.
    auto app2 = std::make_unique<Application>();
    auto* d3d = new gfx::NullDirect3D;
    d3d->modes_16 = {{800, 600, 60, FMT_R5G6B5}, {1280, 1024, 60, FMT_R5G6B5}};
    app2->direct3d = d3d;
    ASSERT_EQ(app2->BuildDisplayModeList(), 0);
    EXPECT_EQ(app2->mode_index, 0);
    // TearDown knows only app_, so this second adapter is released by hand.
    gfx::SafeRelease(app2->direct3d);
}

TEST_F(DisplayModeTest, WithoutThirtyTwoBitOnlySixteenBitIsListedAndUsed) {
    d3d_->supports_32bit = false;
    // The request for 32-bit colour is overruled at device creation when the adapter lacks it.
    app_->use_32bit_colour = true;
    ASSERT_EQ(app_->BuildDisplayModeList(), 0);
    EXPECT_FALSE(app_->has_32bit_modes);
    EXPECT_EQ(app_->mode_count_32, 0);
    EXPECT_EQ(app_->mode_count, 12);
    ASSERT_EQ(app_->CreateDevice(nullptr), 0);
    EXPECT_EQ(app_->adapter_format, FMT_R5G6B5);
    EXPECT_EQ(app_->current_mode.format, FMT_R5G6B5);
}

TEST_F(DisplayModeTest, NoUsableDeviceShowsTheRequirementsMessage) {
    d3d_->supports_32bit = d3d_->supports_16bit = false;
    // The count runs on across tests, so only the difference is compared.
    int boxes = os::MessageBoxCount();
    EXPECT_EQ(app_->BuildDisplayModeList(), gfx::E_FAIL);
    EXPECT_EQ(os::MessageBoxCount(), boxes + 1);
    EXPECT_NE(std::string(os::LastMessageBoxText()).find("minimum system requirements"), std::string::npos);
}

TEST_F(DisplayModeTest, ListStopsAt255Entries) {
    d3d_->modes_16.clear();
    // Widths 640 to 939 are all distinct, so nothing is dropped as a duplicate and only the limit
    // ends the list, leaving no room for 32-bit entries.
    for (uint32_t i = 0; i < 300; ++i)
        d3d_->modes_16.push_back({640 + i, 480, 60, FMT_R5G6B5});
    ASSERT_EQ(app_->BuildDisplayModeList(), 0);
    EXPECT_EQ(app_->mode_count, 255);
    EXPECT_EQ(app_->mode_count_16, 255);
    EXPECT_EQ(app_->mode_count_32, 0);
}

TEST_F(DisplayModeTest, DeviceFallsBackToSoftwareProcessingThenGivesUp) {
    ASSERT_EQ(app_->BuildDisplayModeList(), 0);
    d3d_->create_result_mixed = gfx::ERR_NOTAVAILABLE;
    ASSERT_EQ(app_->CreateDevice(nullptr), 0);
    // One failed attempt with mixed processing, then one that succeeds in software.
    EXPECT_EQ(d3d_->create_attempts, 2u);
    uint32_t cull = 0, z = 0;
    app_->device->GetRenderState(gfx::RS_CULLMODE, &cull);
    app_->device->GetRenderState(gfx::RS_ZENABLE, &z);
    EXPECT_EQ(cull, gfx::CULL_NONE);
    EXPECT_EQ(z, 1u);
    EXPECT_EQ(app_->back_buffer_desc.width, 1024u);
    EXPECT_EQ(app_->back_buffer_desc.height, 768u);
    // Released first, so that the null check below shows the failed creation and not the earlier
    // device.
    gfx::SafeRelease(app_->device);
    d3d_->create_result_software = gfx::ERR_NOTAVAILABLE;
    EXPECT_EQ(app_->CreateDevice(nullptr), gfx::E_FAIL);
    EXPECT_EQ(app_->device, nullptr);
}

TEST_F(DisplayModeTest, SavedIndexOutOfRangeFallsBackToTheDefaultMode) {
    ASSERT_EQ(app_->BuildDisplayModeList(), 0);
    // Valid entries are 0 to 23: one value below, the first past the end, and one far past it.
    for (int bad : {-3, 24, 254}) {
        app_->mode_index = bad;
        ASSERT_EQ(app_->CreateDevice(nullptr), 0);
        EXPECT_EQ(app_->mode_index, 2) << bad;
        EXPECT_EQ(app_->current_mode.width, 1024u);
        gfx::SafeRelease(app_->device);
    }
}

TEST_F(DisplayModeTest, ModeChangeGivesTheNewBackBuffer) {
    app_->use_32bit_colour = true;
    ASSERT_EQ(app_->BuildDisplayModeList(), 0);
    // Entries from 12 on are the 32-bit ones.
    app_->mode_index = IndexOf("1024x768", 12);
    ASSERT_EQ(app_->CreateDevice(nullptr), 0);
    EXPECT_EQ(app_->current_mode.format, FMT_X8R8G8B8);
    app_->mode_index = IndexOf("1280x1024", 12);
    EXPECT_EQ(app_->ApplyDisplayMode(), 0);
    EXPECT_EQ(app_->back_buffer_desc.width, 1280u);
    EXPECT_EQ(app_->back_buffer_desc.height, 1024u);
    // The cast keeps this from being an integer division, which would give 1 instead of 1.25.
    EXPECT_FLOAT_EQ(float(app_->back_buffer_desc.width) / app_->back_buffer_desc.height, 1.25f);
    EXPECT_EQ(app_->present_params.back_buffer_format, FMT_X8R8G8B8);
    EXPECT_EQ(app_->present_params.auto_depth_stencil_format, gfx::FMT_D16);
    EXPECT_EQ(app_->present_params.presentation_interval, gfx::PRESENT_INTERVAL_IMMEDIATE);
}

TEST_F(DisplayModeTest, RebuildAfterALostDeviceTakesTheAppliedCopies) {
    // The game's own object goes through the rebuild; its state is put back afterwards.
    GameApp& game = g_gameApp;
    // These pointers are saved before the null adapter replaces them.
    Application* saved_app = g_application;
    gfx::Device* saved_device = game.device;
    gfx::Direct3D* saved_d3d = game.direct3d;
    game.direct3d = new gfx::NullDirect3D;
    ASSERT_EQ(game.BuildDisplayModeList(), 0);
    ASSERT_EQ(game.CreateDevice(nullptr), 0);
    // The cast holds because the null adapter created this device.
    auto* device = static_cast<gfx::NullDevice*>(game.device);
    device->cooperative_level = gfx::ERR_DEVICELOST;
    device->reset_result = gfx::ERR_DEVICELOST;  // still lost: the rebuild goes on and reports nothing
    // Changed after the device exists, so the applied copies can match only if the rebuild takes
    // them over.
    game.mode_index = 5;
    game.windowed = true;
    delete g_menu;  // the rebuild resets the menu's font too
    g_menu = new Menu;
    game.RecreateDevice();
    EXPECT_TRUE(game.active);
    EXPECT_EQ(game.applied_mode_index, 5);
    EXPECT_TRUE(game.applied_windowed);
    EXPECT_EQ(device->reset_count, 1u);
    EXPECT_EQ(device->last_clear_color, 0xFF000000u);
    // With the reset now succeeding, the second rebuild also ends the lost state set above.
    device->reset_result = gfx::S_OK;
    game.RecreateDevice();
    EXPECT_EQ(device->TestCooperativeLevel(), gfx::S_OK);
    EXPECT_EQ(game.back_buffer_desc.width, game.current_mode.width);
    // The test's own objects are released before the saved pointers overwrite the only references
    // to them.
    gfx::SafeRelease(game.device);
    gfx::SafeRelease(game.direct3d);
    game.device = saved_device;
    game.direct3d = saved_d3d;
    game.active = false;
    g_application = saved_app;
}

}  // namespace
