// The music and the forty sounds that the build writes into the working folder: every file audio.ini
// names exists, each sound is a valid short WAV that is neither silent nor clipped, and the module plays
// its two parts, each looping back to its own start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/tracker_module.h"
#include "platform/os/paths.h"
#include "platform/os/profile.h"

namespace {

constexpr const char* kIni = "data\\audio.ini";

class AudioFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_base_ = os::BaseFolder();
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
    }
    void TearDown() override { os::SetBaseFolder(saved_base_); }

    // The path the game builds: the folder text followed directly by the file name.
    static std::string Listed(const char* folder_key, const char* section, const char* key) {
        char folder[512];
        char name[100];
        os::GetProfileString("general", folder_key, "", folder, sizeof folder, kIni);
        os::GetProfileString(section, key, "xxx", name, sizeof name, kIni);
        return std::string(folder) + name;
    }

    static std::string SoundPath(int number) {
        return Listed("sounds_directory", "sounds", ("sound_" + std::to_string(number + 1)).c_str());
    }

    static std::vector<unsigned char> Read(const std::string& path) {
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(os::ReadWholeFile(path.c_str(), bytes)) << path;
        return bytes;
    }

    std::string saved_base_;
};

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

struct Wave {
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// Walks the RIFF chunks; fails the test on anything but mono 16-bit PCM at 22050 or 44100 Hz.
Wave ParseWav(const std::vector<unsigned char>& b, const std::string& name) {
    Wave w;
    EXPECT_GE(b.size(), 44u) << name;
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        ADD_FAILURE() << name << " is not a RIFF WAVE file";
        return w;
    }
    EXPECT_EQ(U32(b, 4), b.size() - 8) << name;
    bool have_format = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = U32(b, at + 4);
        if (at + 8 + size > b.size()) {
            ADD_FAILURE() << name << ": chunk past the end of the file";
            return w;
        }
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            EXPECT_EQ(U16(b, at + 8), 1) << name << ": PCM";
            EXPECT_EQ(U16(b, at + 10), 1) << name << ": mono";
            w.rate = static_cast<int>(U32(b, at + 12));
            EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << name;
            EXPECT_EQ(U16(b, at + 22), 16) << name << ": 16-bit";
            have_format = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            EXPECT_TRUE(have_format) << name << ": data before fmt";
            for (std::uint32_t i = 0; i + 1 < size; i += 2) {
                w.samples.push_back(static_cast<std::int16_t>(U16(b, at + 8 + i)));
            }
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

TEST_F(AudioFilesTest, EverySoundIsAShortValidWavThatIsNeitherSilentNorClipped) {
    std::set<std::vector<std::int16_t>> seen;
    for (int i = 0; i < 40; ++i) {
        std::string path = SoundPath(i);
        SCOPED_TRACE(path);
        ASSERT_NE(path.find("xxx"), 0u);
        Wave w = ParseWav(Read(path), path);
        ASSERT_GT(w.rate, 0);
        double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, 0.03);
        EXPECT_LE(seconds, 1.5);
        double sum = 0.0;
        int peak = 0;
        for (std::int16_t s : w.samples) {
            sum += static_cast<double>(s) * s;
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        double rms = std::sqrt(sum / static_cast<double>(w.samples.size())) / 32768.0;
        EXPECT_GT(rms, 0.03) << "too quiet";
        EXPECT_GT(peak, 4000);
        EXPECT_LT(peak, 32000) << "clipped";
        // Ends at rest: no click when a sound is cut off at its end.
        EXPECT_LT(std::abs(static_cast<int>(w.samples.back())), 400);
        EXPECT_TRUE(seen.insert(w.samples).second) << "same as another sound";
    }
}

// Seconds of music from `order`, row 0, with the game's amplification of 90 (1.8 times the module's own
// level); returns the RMS and sets the peak.
double RenderPart(audio::TrackerModule& m, int order, double seconds, double& peak) {
    const int rate = 44100;
    std::vector<float> out(static_cast<std::size_t>(seconds * rate) * 2);
    EXPECT_TRUE(m.SetPosition(order, 0));
    EXPECT_EQ(m.Render(rate, out.size() / 2, out.data()), out.size() / 2);
    double sum = 0.0;
    peak = 0.0;
    for (float s : out) {
        double v = 1.8 * s;
        sum += v * v;
        peak = std::max(peak, std::fabs(v));
    }
    return std::sqrt(sum / static_cast<double>(out.size()));
}

// Plays from `order` until the order changes; returns the order it went to.
int NextOrder(audio::TrackerModule& m, int order) {
    EXPECT_TRUE(m.SetPosition(order, 0));
    std::vector<float> out(4410 * 2);
    for (int step = 0; step < 400; ++step) {
        m.Render(44100, 4410, out.data());
        if (m.Order() != order) {
            return m.Order();
        }
    }
    return -1;
}

TEST_F(AudioFilesTest, TheMusicPlaysTwoPartsThatEachLoopToTheirOwnStart) {
    std::string path = Listed("musics_directory", "musics", "music_1");
    auto module = audio::TrackerModule::Load(Read(path));
    ASSERT_NE(module, nullptr) << path;
    module->SetLooping(true);
    EXPECT_GE(module->OrderCount(), 40);
    EXPECT_GT(module->RowCount(20), 0);

    for (int start : {0, 20}) {
        SCOPED_TRACE(start);
        double peak = 0.0;
        double rms = RenderPart(*module, start + 2, 6.0, peak);  // past the intro: the full band
        EXPECT_GT(rms, 0.05);
        EXPECT_LE(peak, 1.0) << "clips at the game's amplification";
        EXPECT_EQ(NextOrder(*module, start), start + 1);
        EXPECT_EQ(NextOrder(*module, start + 18), start + 19);
        EXPECT_EQ(NextOrder(*module, start + 19), start);
    }
}

}  // namespace
