// Mesh collections: ids in the order of Add whether or not a file loads, restoring stops at the first
// mesh without a memory copy, and the model-file search.
#include <gtest/gtest.h>

#include <string>

#include "app/game_app.h"
#include "engine/mesh_collection.h"
#include "platform/gfx/null_device.h"
#include "platform/os/paths.h"

namespace {

const std::string kFixtures = std::string(KORVALINTH_FIXTURES) + "/gfx/";

class MeshCollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        device_ = gfx::NullDevice::Create();
        saved_ = g_gameApp.device;
        g_gameApp.device = device_;
    }
    void TearDown() override {
        g_gameApp.device = saved_;
        os::SetBaseFolder("");
        gfx::SafeRelease(device_);
    }
    gfx::NullDevice* device_ = nullptr;
    gfx::Device* saved_ = nullptr;
};

TEST_F(MeshCollectionTest, MissingFileUsesUpItsIdAndStopsTheRestore) {
    MeshCollection c;
    ASSERT_TRUE(c.Add((kFixtures + "three_materials.x").c_str()));
    ASSERT_TRUE(c.Add((kFixtures + "missing.x").c_str()));
    ASSERT_TRUE(c.Add((kFixtures + "three_materials.x").c_str()));
    EXPECT_EQ(c.next_id, 3);
    ASSERT_NE(c.Find(1), nullptr);
    EXPECT_EQ(c.Find(1)->system_mesh, nullptr);
    EXPECT_EQ(c.Find(3), nullptr);
    EXPECT_EQ(c.Find(2)->material_count, 3u);
    EXPECT_FLOAT_EQ(c.Find(2)->materials[2].diffuse.a, 0.5f);

    EXPECT_FALSE(c.RestoreAll());
    EXPECT_NE(c.Find(0)->device_mesh, nullptr);  // restored before the failure
    EXPECT_EQ(c.Find(2)->device_mesh, nullptr);  // never reached
    c.DrawSubset(2, 0);
    c.DrawSubset(1, 0);
    c.DrawSubset(9, 0);
    EXPECT_TRUE(device_->draws.empty());
    c.DrawSubset(0, 2);
    EXPECT_EQ(device_->draws.size(), 1u);

    EXPECT_TRUE(c.InvalidateAll());
    c.DrawSubset(0, 2);
    EXPECT_EQ(device_->draws.size(), 1u);  // no device copy: nothing drawn
    c.DestroyAll();
    EXPECT_EQ(c.next_id, 0);
    ASSERT_TRUE(c.Add((kFixtures + "three_materials.x").c_str()));
    EXPECT_EQ(c.Find(0)->id, 0);
    EXPECT_TRUE(c.RestoreAll());
    c.DestroyAll();
}

TEST_F(MeshCollectionTest, EmptyCollectionRestores) {
    MeshCollection c;
    EXPECT_TRUE(c.RestoreAll());
    c.DestroyAll();
}

TEST_F(MeshCollectionTest, FindMediaFileFallsBackToTheBareName) {
    os::SetBaseFolder(kFixtures);
    char out[260];
    // The folder given does not exist, the bare name does in the base folder.
    EXPECT_EQ(FindMediaFile(out, sizeof out, "models\\nowhere\\three_materials.x"), gfx::S_OK);
    EXPECT_NE(std::string(out).find("three_materials.x"), std::string::npos);
    MeshObject mesh;
    EXPECT_EQ(mesh.Create(device_, "models\\nowhere\\three_materials.x"), gfx::S_OK);
    EXPECT_EQ(mesh.material_count, 3u);
    // No sample-kit folder here: a file that is nowhere fails and leaves no mesh.
    EXPECT_LT(FindMediaFile(out, sizeof out, "models\\absent.x"), 0);
    MeshObject absent;
    EXPECT_LT(absent.Create(device_, "models\\absent.x"), 0);
    EXPECT_EQ(absent.system_mesh, nullptr);
    EXPECT_EQ(FindMediaFile(nullptr, 10, "x"), gfx::E_INVALIDARG);
    EXPECT_EQ(FindMediaFile(out, 0, "x"), gfx::E_INVALIDARG);
    char tiny[4];
    EXPECT_EQ(FindMediaFile(tiny, sizeof tiny, "three_materials.x"), gfx::E_FAIL);  // does not fit
}

}  // namespace
