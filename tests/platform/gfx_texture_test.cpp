// File textures: PNG and JPEG decoding at their own size, the colour key, image information, bad and damaged
// files.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "gl_device_fixture.h"
#include "platform/gfx/image.h"
#include "platform/gfx/null_device.h"
#include "platform/gfx/texture.h"
#include "platform/os/paths.h"

namespace gfx {
namespace {

const std::string kDir = std::string(KORVALINTH_FIXTURES) + "/gfx/";

class TextureFileTest : public ::testing::Test {
protected:
    void SetUp() override { device_ = NullDevice::Create(); }
    void TearDown() override { SafeRelease(device_); }
    NullDevice* device_ = nullptr;
};

TEST_F(TextureFileTest, PngKeyRemovesExactlyTheKeyColour) {
    struct Case {
        Color key;
        std::vector<uint32_t> expected;
    };
    // Opaque black, near black, half-transparent black, red / dark grey, white, clear, green.
    const Case cases[] = {
        {0xFF000000, {0, 0xFF010101, 0x80000000, 0xFFFF0000, 0xFF111111, 0xFFFFFFFF, 0, 0xFF00FF00}},
        {0xFF111111, {0xFF000000, 0xFF010101, 0x80000000, 0xFFFF0000, 0, 0xFFFFFFFF, 0, 0xFF00FF00}},
    };
    for (const Case& c : cases) {
        Texture* t = nullptr;
        ImageInfo info;
        ASSERT_EQ(CreateTextureFromFileEx(device_, (kDir + "key.png").c_str(), c.key, &info, &t), S_OK);
        EXPECT_EQ(info.width, 4u);
        EXPECT_EQ(info.height, 2u);
        EXPECT_EQ(info.format, FMT_A8R8G8B8);
        EXPECT_EQ(LockedPixels(t), c.expected) << std::hex << c.key;
        t->Release();
    }
}

TEST_F(TextureFileTest, JpegLoadsOpaqueAndKeysItsBlack) {
    Texture* t = nullptr;
    ImageInfo info;
    // Windows-style separators and a differently cased name still find the file.
    std::string path = kDir + "KEY.JPG";
    for (char& ch : path) {
        if (ch == '/')
            ch = '\\';
    }
    ASSERT_EQ(CreateTextureFromFileEx(device_, path.c_str(), 0xFF000000, &info, &t), S_OK);
    EXPECT_EQ(info.width, 16u);
    EXPECT_EQ(info.height, 8u);
    EXPECT_EQ(info.format, FMT_X8R8G8B8);
    std::vector<uint32_t> px = LockedPixels(t);
    EXPECT_EQ(px[0], 0u);            // black keyed out
    EXPECT_EQ(px[15], 0xFFFFFFFFu);  // white kept, opaque
    EXPECT_EQ(px[7 * 16 + 2], 0u);
    t->Release();
}

TEST_F(TextureFileTest, MissingAndBrokenFilesFailWithoutATexture) {
    Texture* t = reinterpret_cast<Texture*>(1);
    EXPECT_EQ(CreateTextureFromFileEx(device_, (kDir + "none.png").c_str(), 0, nullptr, &t),
              ERR_FILE_NOT_FOUND);
    EXPECT_EQ(t, nullptr);
    // A truncated PNG and bytes that are no picture at all.
    std::vector<unsigned char> png;
    FILE* f = fopen((kDir + "key.png").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    png.resize(100);
    png.resize(fread(png.data(), 1, png.size(), f));
    fclose(f);
    for (size_t cut : {size_t(8), size_t(40), png.size() / 2}) {
        EXPECT_LT(CreateTextureFromFileInMemoryEx(device_, png.data(), uint32_t(cut), 0, nullptr, &t), 0)
            << cut;
        EXPECT_EQ(t, nullptr);
    }
    const char junk[] = "not a picture";
    EXPECT_LT(CreateTextureFromFileInMemoryEx(device_, junk, sizeof junk, 0, nullptr, &t), 0);
}

// A header may claim any size; a side larger than any texture is refused before memory is taken for it,
// even when the file decodes (a complete PNG, a JPEG whose missing rows the decoder would fill in).
TEST_F(TextureFileTest, PicturesLargerThanAnyTextureAreRefused) {
    std::vector<unsigned char> png, jpeg;
    ASSERT_TRUE(os::ReadWholeFile((kDir + "wide_8193.png").c_str(), png));
    ASSERT_TRUE(os::ReadWholeFile((kDir + "key.jpg").c_str(), jpeg));
    // The baseline frame header holds the height, then the width, as big-endian words.
    size_t sof = 2;
    while (sof + 9 < jpeg.size() && !(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0)) {
        ++sof;
    }
    ASSERT_LT(sof + 9, jpeg.size());
    jpeg[sof + 5] = 8193 >> 8;
    jpeg[sof + 6] = 8193 & 0xFF;
    for (const std::vector<unsigned char>* bytes : {&png, &jpeg}) {
        Image image;
        std::string error;
        EXPECT_FALSE(DecodeImage(bytes->data(), bytes->size(), &image, &error));
        EXPECT_TRUE(image.pixels.empty());
        Texture* t = nullptr;
        EXPECT_LT(
            CreateTextureFromFileInMemoryEx(device_, bytes->data(), uint32_t(bytes->size()), 0, nullptr, &t),
            0);
        EXPECT_EQ(t, nullptr);
    }
}

// A JPEG the decoder can still read is reported once for each decode of its pixels; a header read, which the
// decode of a picture loaded at first use follows, reports nothing.
TEST_F(TextureFileTest, ADamagedJpegIsReportedOncePerDecode) {
    std::vector<unsigned char> whole;
    ASSERT_TRUE(os::ReadWholeFile((kDir + "key.jpg").c_str(), whole));
    std::vector<unsigned char> unended(whole.begin(), whole.end() - 2);
    std::vector<unsigned char> junk = whole;
    const unsigned char frame[] = {0xFF, 0xC0};
    const auto sof = std::search(junk.begin() + 2, junk.end(), std::begin(frame), std::end(frame));
    ASSERT_NE(sof, junk.end());
    junk.insert(sof, {0x12, 0x34});
    const std::string report = "gfx: a JPEG picture is damaged: ";
    for (const std::vector<unsigned char>* bytes : {&unended, &junk}) {
        SCOPED_TRACE(bytes == &junk ? "bytes before a marker" : "no end marker");
        Texture* t = nullptr;
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(CreateTextureFromFileInMemoryEx(device_, bytes->data(), uint32_t(bytes->size()), 0, nullptr,
                                                  &t, PictureLoad::kAtFirstUse),
                  S_OK);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(LockedPixels(t).size(), 16u * 8u);
        const std::string decoded = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(decoded.rfind(report, 0), 0u) << decoded;
        EXPECT_EQ(std::count(decoded.begin(), decoded.end(), '\n'), 1) << decoded;
        t->Release();

        SetImageWarningsShown(false);
        Image image;
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(DecodeImage(bytes->data(), bytes->size(), &image, nullptr));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        SetImageWarningsShown(true);
    }
}

TEST_F(TextureFileTest, LockedRectanglesStayInside) {
    Texture* t = nullptr;
    ASSERT_EQ(device_->CreateTexture(8, 4, 1, 0, FMT_A4R4G4B4, POOL_MANAGED, &t), S_OK);
    LockedRect lr;
    Rect outside{4, 0, 9, 4};
    EXPECT_EQ(t->LockRect(0, &lr, &outside, 0), ERR_INVALIDCALL);
    Rect inside{2, 1, 4, 3};
    ASSERT_EQ(t->LockRect(0, &lr, &inside, 0), S_OK);
    EXPECT_EQ(lr.pitch, 16);
    EXPECT_EQ(static_cast<uint8_t*>(lr.bits) - t->Pixels().data(), 1 * 16 + 2 * 2);
    EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), ERR_INVALIDCALL);  // already locked
    t->UnlockRect(0);
    t->Release();
}

}  // namespace
}  // namespace gfx
