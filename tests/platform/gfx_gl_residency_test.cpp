// Pictures that keep their file: decoded at their first draw or lock, released after going unused, and
// always showing the same pixels as a picture decoded at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gl_device_fixture.h"
#include "platform/gfx/image.h"
#include "platform/gfx/null_device.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/texture.h"
#include "platform/os/paths.h"

namespace gfx {
namespace {

namespace fs = std::filesystem;

const std::string kKeyPng = std::string(KORVALINTH_FIXTURES) + "/gfx/key.png";  // 4 x 2, with alpha

// Loaded as a photographic background, which keeps its file.
Texture* Load(Device* device, const std::string& path) {
    Texture* t = nullptr;
    EXPECT_EQ(
        CreateTextureFromFileEx(device, path.c_str(), 0xFF000000, nullptr, &t, PictureLoad::kPhotoBackground),
        S_OK);
    return t;
}

// The picture decoded at once and written into a texture of its own, with the same key.
Texture* Eager(Device* device, const std::string& path) {
    Image image;
    EXPECT_TRUE(LoadImageFile(path.c_str(), &image, nullptr));
    Texture* t = nullptr;
    EXPECT_EQ(device->CreateTexture(image.width, image.height, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t), S_OK);
    LockedRect lr;
    t->LockRect(0, &lr, nullptr, 0);
    auto* px = static_cast<uint32_t*>(lr.bits);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        px[i] = image.pixels[i] == 0xFF000000 ? 0u : image.pixels[i];
    t->UnlockRect(0);
    return t;
}

// A picture large enough to be released when unused, in a file of its own that the caller removes.
std::string LargePicture() {
    Image image{256, 256, false, std::vector<uint32_t>(256 * 256)};
    for (uint32_t y = 0; y < 256; ++y) {
        for (uint32_t x = 0; x < 256; ++x)
            image.pixels[y * 256 + x] = 0xFF000000u | (x << 16) | (y << 8) | ((x ^ y) & 0xFF);
    }
    const fs::path path =
        fs::temp_directory_path() / ("korvalinth_large_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(SavePng(path.c_str(), image));
    return path.string();
}

class ResidencyTest : public GlDeviceTest {
protected:
    // The texture over 40 x 20 pixels at (10, 10), one 10 x 10 square per texel, then presented.
    Picture Draw(Texture* t, const char* name) {
        device_->SetTexture(0, t);
        device_->SetRenderState(RS_LIGHTING, 0);
        device_->SetRenderState(RS_CULLMODE, CULL_NONE);
        device_->SetFVF(FVF_SCREEN);
        const Color c = 0xFFFFFFFF;
        ScreenVertex v[6] = {{10, 10, 0.5f, 1, c, 0, 0}, {50, 10, 0.5f, 1, c, 1, 0},
                             {50, 30, 0.5f, 1, c, 1, 1}, {10, 10, 0.5f, 1, c, 0, 0},
                             {50, 30, 0.5f, 1, c, 1, 1}, {10, 30, 0.5f, 1, c, 0, 1}};
        device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF202020, 1.0f, 0);
        EXPECT_EQ(device_->DrawPrimitiveUP(PT_TRIANGLELIST, 2, v, sizeof(ScreenVertex)), S_OK);
        Picture p = Read(name);
        device_->Present();
        return p;
    }
    void Presents(uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            device_->Present();
    }
};

// Decoded at the first draw, not before; drawn and read back as the picture decoded at once is; a lock
// before any draw decodes it too.
TEST_F(ResidencyTest, KeptFileDecodesAtFirstUseAndShowsTheSamePixels) {
    Texture* eager = Eager(device_, kKeyPng);
    Texture* kept = Load(device_, kKeyPng);
    ASSERT_TRUE(eager && kept);
    EXPECT_TRUE(kept->HasSource());
    EXPECT_EQ(kept->SourceDecodes(), 0u);
    SurfaceDesc desc;
    ASSERT_EQ(kept->GetLevelDesc(0, &desc), S_OK);
    EXPECT_EQ(desc.width, 4u);
    EXPECT_EQ(desc.height, 2u);

    const Picture want = Draw(eager, "gfx_residency_eager");
    const Picture got = Draw(kept, "gfx_residency_kept");
    EXPECT_EQ(kept->SourceDecodes(), 1u);
    EXPECT_EQ(got.pixels, want.pixels);
    Draw(kept, "gfx_residency_kept_again");
    EXPECT_EQ(kept->SourceDecodes(), 1u);

    Texture* locked_first = Load(device_, kKeyPng);
    EXPECT_EQ(LockedPixels(locked_first), LockedPixels(eager));
    EXPECT_EQ(locked_first->SourceDecodes(), 1u);
    EXPECT_FALSE(locked_first->HasSource());  // what a lock may have written is the texture's own now
    EXPECT_EQ(Draw(locked_first, "gfx_residency_locked").pixels, want.pixels);
    for (Texture* t : {eager, kept, locked_first})
        t->Release();
}

// Unused for the idle count of presents, the pixels of a large picture go and come back from the file at
// the next draw, also across a device reset; the texture bound at stage 0 stays however long no draw
// uses it; a small picture stays once decoded.
TEST_F(ResidencyTest, UnusedPicturesAreReleasedAndTheBoundOneStays) {
    Texture* other = Checker(0xFF00FF00);
    const std::string large = LargePicture();
    Texture* kept = Load(device_, large);
    Texture* small = Load(device_, kKeyPng);
    Draw(small, "gfx_residency_small");
    const Picture want = Draw(kept, "gfx_residency_before_release");

    // Bound all along: not released.
    Presents(kIdlePresentsBeforeRelease + 20);
    EXPECT_EQ(Draw(kept, "gfx_residency_bound").pixels, want.pixels);
    EXPECT_EQ(kept->SourceDecodes(), 1u);

    // Just inside the idle count: still there.
    Draw(other, "gfx_residency_other");
    Presents(kIdlePresentsBeforeRelease - 2);
    Draw(kept, "gfx_residency_inside");
    EXPECT_EQ(kept->SourceDecodes(), 1u);

    Draw(other, "gfx_residency_other");
    Presents(kIdlePresentsBeforeRelease + 1);
    EXPECT_EQ(kept->SourceDecodes(), 1u);  // released, not decoded again until drawn
    PresentParameters pp = Parameters();
    ASSERT_EQ(device_->Reset(&pp), S_OK);
    EXPECT_EQ(Draw(kept, "gfx_residency_after_release").pixels, want.pixels);
    EXPECT_EQ(kept->SourceDecodes(), 2u);
    // A lock of a released texture reads the file's pixels.
    Draw(other, "gfx_residency_other");
    Presents(kIdlePresentsBeforeRelease + 1);
    Texture* eager = Eager(device_, large);
    EXPECT_EQ(LockedPixels(kept), LockedPixels(eager));
    EXPECT_EQ(small->SourceDecodes(), 1u);
    fs::remove(large);
    for (Texture* t : {other, kept, eager, small})
        t->Release();
}

// A preload decodes ahead of the first draw without touching what stage 0 draws with, and counts as a
// use: a large picture preloaded within the idle count stays.
TEST_F(ResidencyTest, PreloadDecodesAheadAndCountsAsAUse) {
    Texture* other = Checker(0xFF00FF00);
    Texture* eager = Eager(device_, kKeyPng);
    Texture* kept = Load(device_, kKeyPng);
    const Picture want_other = Draw(other, "gfx_residency_other");
    kept->Preload();
    EXPECT_EQ(kept->SourceDecodes(), 1u);
    EXPECT_EQ(Draw(other, "gfx_residency_other_after_preload").pixels, want_other.pixels);
    EXPECT_EQ(Draw(kept, "gfx_residency_preloaded").pixels, Draw(eager, "gfx_residency_eager").pixels);
    EXPECT_EQ(kept->SourceDecodes(), 1u);

    const std::string large = LargePicture();
    Texture* big = Load(device_, large);
    big->Preload();
    Draw(other, "gfx_residency_other");
    Presents(kIdlePresentsBeforeRelease - 2);
    big->Preload();
    Presents(kIdlePresentsBeforeRelease - 2);
    Draw(big, "gfx_residency_big");
    EXPECT_EQ(big->SourceDecodes(), 1u);
    fs::remove(large);
    for (Texture* t : {other, eager, kept, big})
        t->Release();
}

// A picture marked idle goes at the next present, however recently drawn, unless it is the one bound or
// a draw uses it before that present; drawn again, it is decoded anew with the same pixels.
TEST_F(ResidencyTest, AnIdlePictureGoesAtTheNextPresentUnlessDrawnFirst) {
    Texture* other = Checker(0xFF00FF00);
    const std::string large = LargePicture();
    Texture* kept = Load(device_, large);
    const Picture want = Draw(kept, "gfx_residency_idle_first");
    kept->MarkIdle();
    device_->Present();  // still bound: stays
    kept->MarkIdle();
    EXPECT_EQ(Draw(kept, "gfx_residency_idle_drawn").pixels, want.pixels);  // drawn before the present
    Draw(other, "gfx_residency_other");
    EXPECT_EQ(kept->SourceDecodes(), 1u);

    kept->MarkIdle();
    device_->Present();
    EXPECT_EQ(kept->SourceDecodes(), 1u);
    EXPECT_EQ(Draw(kept, "gfx_residency_idle_again").pixels, want.pixels);
    EXPECT_EQ(kept->SourceDecodes(), 2u);
    fs::remove(large);
    for (Texture* t : {other, kept})
        t->Release();
}

// The kept file is the bytes read at load: the file going away later changes nothing. Bytes that stop
// decoding past a sound header give a blank texture and a message, once, and no crash.
TEST_F(ResidencyTest, VanishedFileStillDrawsAndBrokenBytesGiveABlankTexture) {
    const fs::path copy =
        fs::temp_directory_path() / ("korvalinth_residency_" + std::to_string(::getpid()) + ".png");
    fs::copy_file(kKeyPng, copy, fs::copy_options::overwrite_existing);
    Texture* kept = Load(device_, copy.string());
    fs::remove(copy);
    Texture* eager = Eager(device_, kKeyPng);
    ASSERT_TRUE(kept && eager);
    EXPECT_EQ(Draw(kept, "gfx_residency_vanished").pixels, Draw(eager, "gfx_residency_eager").pixels);

    std::vector<unsigned char> png;
    ASSERT_TRUE(os::ReadWholeFile(kKeyPng.c_str(), png));
    // Cut inside the first data chunk: the header reads, the pixels don't.
    const std::string bytes(png.begin(), png.end());
    const size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    png.resize(data + 6);
    Texture* broken = nullptr;
    ASSERT_EQ(CreateTextureFromFileInMemoryEx(device_, png.data(), uint32_t(png.size()), 0, nullptr, &broken,
                                              PictureLoad::kAtFirstUse),
              S_OK);
    ::testing::internal::CaptureStderr();
    const Picture blank = Draw(broken, "gfx_residency_broken");
    Draw(broken, "gfx_residency_broken_again");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no longer decodes"), std::string::npos) << log;
    EXPECT_EQ(log.find("no longer decodes"), log.rfind("no longer decodes"));
    EXPECT_EQ(broken->SourceDecodes(), 1u);
    EXPECT_EQ(blank.At(15, 15) & 0xFFFFFF, 0u);  // transparent black, drawn unblended
    EXPECT_EQ(LockedPixels(broken), std::vector<uint32_t>(8, 0u));
    for (Texture* t : {kept, eager, broken})
        t->Release();
}

// A picture file's bytes, written through a file of its own.
std::vector<unsigned char> PngBytes(const Image& image) {
    const fs::path path =
        fs::temp_directory_path() / ("korvalinth_png_" + std::to_string(::getpid()) + ".png");
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(SavePng(path.c_str(), image));
    EXPECT_TRUE(os::ReadWholeFile(path.c_str(), bytes));
    fs::remove(path);
    return bytes;
}

// A sprite draws a picture as its pixels are now. A damaged file, which leaves the picture blank, draws
// nothing from its first draw on, not even a quad; a file kept over pixels drawn before shows whole, not
// as the old pixels were, nor cut to where they showed.
TEST_F(ResidencyTest, ASpriteDrawsWhatThePixelsAreNow) {
    Sprite* sprite = nullptr;
    ASSERT_EQ(CreateSprite(device_, &sprite), S_OK);
    uint64_t draws = 0;
    auto draw = [&](Texture* t, const char* name) {
        device_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF202020, 1.0f, 0);
        const uint64_t before = device_->DrawCount();
        const Vec2 scale{10.0f, 10.0f}, at{10.0f, 10.0f};
        EXPECT_EQ(sprite->Begin(), S_OK);
        EXPECT_EQ(sprite->Draw(t, nullptr, &scale, nullptr, 0.0f, &at, 0xFFFFFFFF), S_OK);
        EXPECT_EQ(sprite->End(), S_OK);
        draws = device_->DrawCount() - before;
        Picture p = Read(name);
        device_->Present();
        return p;
    };
    device_->Clear(0, nullptr, CLEAR_TARGET, 0xFF202020, 1.0f, 0);
    const Picture background = Read("gfx_residency_background");

    std::vector<unsigned char> png = PngBytes(Image{8, 8, false, std::vector<uint32_t>(64, 0xFF00FF00)});
    const std::string bytes(png.begin(), png.end());
    std::vector<unsigned char> damaged(png.begin(), png.begin() + std::ptrdiff_t(bytes.find("IDAT") + 6));
    Texture* broken = nullptr;
    ASSERT_EQ(CreateTextureFromFileInMemoryEx(device_, damaged.data(), uint32_t(damaged.size()), 0, nullptr,
                                              &broken, PictureLoad::kAtFirstUse),
              S_OK);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(draw(broken, "gfx_residency_sprite_broken").pixels, background.pixels);
    ::testing::internal::GetCapturedStderr();
    Rect bounds{1, 1, 1, 1};
    ASSERT_TRUE(broken->VisibleBounds(&bounds)) << "known once the decode failed";
    EXPECT_GE(bounds.left, bounds.right);
    EXPECT_EQ(draw(broken, "gfx_residency_sprite_broken_again").pixels, background.pixels);
    EXPECT_EQ(draws, 0u);

    // A file kept over a red corner drawn before: whole; in a 16-bit texture its pixels do not fit, and
    // it is blank.
    const struct {
        Format format;
        uint32_t red, shown;
    } cases[] = {{FMT_A8R8G8B8, 0xFFFF0000, 0xFF00FF00}, {FMT_A4R4G4B4, 0xFF00, 0xFF202020}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.format));
        Texture* picture = nullptr;
        ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, c.format, POOL_MANAGED, &picture), S_OK);
        LockedRect lr;
        ASSERT_EQ(picture->LockRect(0, &lr, nullptr, 0), S_OK);
        std::memset(lr.bits, 0, size_t(lr.pitch) * 8);
        std::memcpy(lr.bits, &c.red, picture->BytesPerTexel());
        picture->UnlockRect(0);
        EXPECT_EQ(draw(picture, "gfx_residency_sprite_corner").At(12, 12), 0xFFFF0000u);
        picture->KeepSource(png, 0);
        ::testing::internal::CaptureStderr();
        const Picture kept = draw(picture, "gfx_residency_sprite_kept");
        ::testing::internal::GetCapturedStderr();
        for (const auto& [x, y] : {std::pair{12, 12}, std::pair{45, 45}, std::pair{87, 87}})
            EXPECT_EQ(kept.At(x, y), c.shown) << x << ", " << y;
        picture->Release();
    }
    sprite->Release();
    broken->Release();
}

// Without a backend copy the kept file is decoded at the first lock. Other pictures are decoded at load.
TEST(NullDeviceResidency, KeptFileDecodesAtTheFirstLock) {
    NullDevice* device = NullDevice::Create();
    Texture* plain = nullptr;
    ASSERT_EQ(CreateTextureFromFileEx(device, kKeyPng.c_str(), 0xFF000000, nullptr, &plain), S_OK);
    EXPECT_FALSE(plain->HasSource());
    EXPECT_FALSE(plain->Pixels().empty());
    plain->Release();
    Texture* eager = Eager(device, kKeyPng);
    Texture* kept = Load(device, kKeyPng);
    EXPECT_TRUE(kept->Pixels().empty());
    EXPECT_EQ(kept->SourceDecodes(), 0u);
    kept->Preload();  // no backend copy to decode into
    EXPECT_EQ(kept->SourceDecodes(), 0u);
    EXPECT_EQ(LockedPixels(kept), LockedPixels(eager));
    EXPECT_EQ(kept->SourceDecodes(), 1u);
    eager->Release();
    kept->Release();
    device->Release();
}

// Only photographic backgrounds may lose colour to block compression; both deferred kinds keep the file.
TEST(NullDeviceResidency, LoadKindsKeepTheFileAndCompressOnlyBackgrounds) {
    NullDevice* device = NullDevice::Create();
    const std::string jpeg = std::string(KORVALINTH_FIXTURES) + "/gfx/key.jpg";
    const struct {
        PictureLoad load;
        bool keeps_file, compressible;
    } cases[] = {
        {PictureLoad::kNow, false, false},
        {PictureLoad::kAtFirstUse, true, false},
        {PictureLoad::kPhotoBackground, true, true},
    };
    for (const auto& c : cases) {
        Texture* t = nullptr;
        ASSERT_EQ(CreateTextureFromFileEx(device, jpeg.c_str(), 0, nullptr, &t, c.load), S_OK);
        EXPECT_EQ(t->HasSource(), c.keeps_file) << int(c.load);
        EXPECT_EQ(t->BlockCompressionAllowed(), c.compressible) << int(c.load);
        t->Release();
    }
    device->Release();
}

}  // namespace
}  // namespace gfx
