// The audio player against SDL's dummy audio driver: the file lists of audio.ini, restarts, the two
// music parts, volumes, pausing, and running silent when nothing can be opened.
#include "engine/audio_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/wave_file.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit tone.
std::string ToneWav(double seconds, double freq) {
    // The phase advances by freq * 2π / rate per sample, so 0.2 seconds at 22050 Hz makes 4410
    // samples. The peak of 8000 stays well inside the 16-bit range, so the cast cannot overflow.
    const int rate = 22050;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * freq * 6.2831853 / rate));
    }
    std::vector<std::uint8_t> bytes = audio::EncodeWav(rate, 1, samples);
    return std::string(bytes.begin(), bytes.end());
}

// The unnamed stream is closed at the end of its statement, so the whole file is on disk before a
// caller goes on to read it. Binary mode keeps the bytes as they are.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds a small game folder for each test and points the process at it. A test first writes
// audio.ini with WriteIni, then calls Init, which reads it; SetUp leaves the player unopened so
// that each test chooses its own lists.
class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // as ctest runs it; a machine's own device would do too
        // The process id keeps test processes running side by side out of each other's folder.
        // Removing the folder first clears whatever an earlier process with the same id left
        // behind.
        root_ = fs::temp_directory_path() / ("korvalinth_audio_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Music");
        fs::copy_file(fs::path(KORVALINTH_GAME_DIR) / "music" / "korvalinth.xm", root_ / "Music" / "song.xm");
        WriteFile(root_ / "Sounds" / "tone.wav", ToneWav(0.2, 440.0));
        // Sounds 3 and 4 are long enough that nothing ends while a test looks at them.
        WriteFile(root_ / "Sounds" / "long.wav", ToneWav(30.0, 330.0));
        WriteFile(root_ / "Sounds" / "broken.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
        // The base folder belongs to the whole process, so the old one is kept for TearDown to put
        // back.
        saved_base_ = os::BaseFolder();
        os::SetBaseFolder(root_.string());
        os::SetMessageBoxesVisible(false);
    }

    void TearDown() override {
        // Runs before the folder is removed, so the player is done with its files. Some tests have
        // already shut this player down or never opened it, so Shutdown has to accept both.
        player_.Shutdown();
        os::SetBaseFolder(saved_base_);
        fs::remove_all(root_);
    }

    // audio.ini naming `music` and `sounds` files; the folder names are written in another case than on
    // disk, as the game's Windows data does.
    void WriteIni(const std::string& music, int listed, int broken_at = -1) {
        std::string text =
            "[general]\nmusics_directory=music\\\nsounds_directory=sounds\\\n[musics]\nmusic_1=" + music +
            "\n[sounds]\n";
        // Keys count from 1 and the player's array from 0: sound_1 fills sounds[0]. With `listed`
        // at 7, sound_1 to sound_7 get names and sound_8 onwards get "xxx", so index 7 is the
        // first one left unopened.
        for (int i = 0; i < AudioPlayer::kSoundCount; ++i) {
            std::string name = i == 3 || i == 4 ? "long.wav" : "tone.wav";
            if (i == broken_at) {
                name = "broken.wav";
            }
            // Checked last, so "xxx" wins over a broken file at the same index.
            if (i >= listed) {
                name = "xxx";
            }
            text += "sound_" + std::to_string(i + 1) + "=" + name + "\n";
        }
        WriteFile(root_ / "data" / "audio.ini", text);
    }

    fs::path root_;
    std::string saved_base_;
    AudioPlayer player_;
};

TEST_F(AudioPlayerTest, InitLoadsTheMusicAndEverySound) {
    WriteIni("song.xm", 40);
    int boxes = os::MessageBoxCount();
    ASSERT_TRUE(player_.Init());
    EXPECT_EQ(os::MessageBoxCount(), boxes);
    EXPECT_NE(player_.music[0], 0u);
    for (int i = 0; i < AudioPlayer::kSoundCount; ++i) {
        EXPECT_NE(player_.sounds[i], 0u) << i;
    }
    // These are the streams' own volumes, in place after Init and before anything is played. Index
    // 2 is the quieter one among those checked here.
    EXPECT_EQ(audio::StreamVolume(player_.sounds[2]), 75);
    EXPECT_EQ(audio::StreamVolume(player_.sounds[24]), 100);
    EXPECT_EQ(audio::StreamVolume(player_.sounds[25]), 100);
    EXPECT_EQ(audio::StreamVolume(player_.sounds[0]), 100);

    // The second argument picks the table: true plays from the music, false from the sounds.
    EXPECT_TRUE(player_.Play(0, true, true));
    EXPECT_TRUE(audio::IsPlaying(player_.music[0]));
    EXPECT_TRUE(player_.Play(4, false, true));
    EXPECT_TRUE(audio::IsPlaying(player_.sounds[4]));
}

// Reading a list stops at the first "xxx"; the first number left unopened fails with its number.
TEST_F(AudioPlayerTest, FileListsStopAtXxxAndTheFirstUnopenedFileFails) {
    struct Case {
        const char* music;
        int listed;
        int broken_at;
        const char* message;
        int loaded;  // sounds opened before the failure
    } cases[] = {
        {"xxx", 40, -1, "Can't load music 0. (2)", 0},
        {"missing.xm", 40, -1, "Can't load music 0. (2)", 0},
        {"..\\Sounds\\tone.wav", 40, -1, "Can't load music 0. (6)", 0},
        {"song.xm", 0, -1, "Can't load stream 0. (2)", 0},
        {"song.xm", 7, -1, "Can't load stream 7. (2)", 7},
        {"song.xm", 39, -1, "Can't load stream 39. (2)", 39},
        {"song.xm", 40, 12, "Can't load stream 12. (6)", 12},
    };
    // Code 2 stands for a name that was never listed or a file that is not there. Code 6 comes
    // from a file that exists but cannot be used: a wave given as music, or broken.wav among the
    // sounds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WriteIni(c.music, c.listed, c.broken_at);
        // A fresh player for each case, so that handles opened in one case cannot be counted in
        // the next.
        AudioPlayer player;
        EXPECT_FALSE(player.Init());
        EXPECT_STREQ(os::LastMessageBoxText(), c.message);
        // A failed Init keeps what it had opened. When stream 7 fails, indexes 0 to 6 hold handles
        // and the rest stay 0.
        for (int i = 0; i < AudioPlayer::kSoundCount; ++i) {
            EXPECT_EQ(player.sounds[i] != 0, i < c.loaded) << i;
        }
        // TearDown only closes the fixture's player, so this local one must be closed here before
        // the next case opens the audio again.
        player.Shutdown();
    }
}

TEST_F(AudioPlayerTest, PlayingASoundAgainRestartsItsOneCopy) {
    WriteIni("song.xm", 40);
    ASSERT_TRUE(player_.Init());
    EXPECT_TRUE(player_.Play(3, false, true));
    EXPECT_TRUE(player_.Play(3, false, true));
    // The second Play reuses the same stream, so the count stays at 1. Sound 3 lasts 30 seconds
    // and cannot have ended in between.
    EXPECT_EQ(audio::PlayingStreamCount(), 1);
    EXPECT_TRUE(audio::IsPlaying(player_.sounds[3]));
    EXPECT_TRUE(player_.Play(4, false, true));
    EXPECT_EQ(audio::PlayingStreamCount(), 2);
}

TEST_F(AudioPlayerTest, ToggleMusicPartJumpsBetweenOrderZeroAndTwenty) {
    WriteIni("song.xm", 40);
    ASSERT_TRUE(player_.Init());
    ASSERT_TRUE(player_.Play(0, true, true));
    player_.Pause();  // the music holds still while the test reads its position
    int order = -1, row = -1;
    ASSERT_TRUE(audio::GetMusicPosition(player_.music[0], &order, &row));
    EXPECT_EQ(order, 0);

    player_.ToggleMusicPart();
    // music_order remembers which part was chosen last, and the next toggle goes to the other one:
    // 0, 20, 0.
    EXPECT_EQ(player_.music_order, 20);
    ASSERT_TRUE(audio::GetMusicPosition(player_.music[0], &order, &row));
    EXPECT_EQ(order, 20);
    EXPECT_EQ(row, 0);

    player_.ToggleMusicPart();
    EXPECT_EQ(player_.music_order, 0);
    ASSERT_TRUE(audio::GetMusicPosition(player_.music[0], &order, &row));
    EXPECT_EQ(order, 0);
    EXPECT_EQ(row, 0);

    // Restarting the music goes back to its start whichever part played.
    player_.ToggleMusicPart();
    // The toggle above left the music at order 20, so an order of 0 here can only come from Play.
    ASSERT_TRUE(player_.Play(0, true, true));
    ASSERT_TRUE(audio::GetMusicPosition(player_.music[0], &order, &row));
    EXPECT_EQ(order, 0);
    player_.Resume();
    EXPECT_TRUE(audio::IsPlaying(player_.music[0]));
}

TEST_F(AudioPlayerTest, VolumesAreGlobalAndKeptWithinZeroToHundred) {
    WriteIni("song.xm", 40);
    ASSERT_TRUE(player_.Init());
    struct Case {
        int volume;
        int expected;
    } cases[] = {{93, 93}, {0, 0}, {100, 100}, {150, 100}, {-5, 0}};
    // Values out of range are clamped and still count as success: 150 becomes 100 and -5 becomes
    // 0. The second argument chooses music or sounds, and each has its own global volume.
    for (const Case& c : cases) {
        EXPECT_TRUE(player_.SetVolume(c.volume, true));
        EXPECT_EQ(audio::GlobalMusicVolume(), c.expected);
        EXPECT_TRUE(player_.SetVolume(c.volume, false));
        EXPECT_EQ(audio::GlobalStreamVolume(), c.expected);
    }
    // The player does not keep what it was given: its callers do.
    EXPECT_EQ(player_.music_volume, 0);
    EXPECT_EQ(player_.sound_volume, 0);
    // A stream's own volume stays under the global one.
    EXPECT_EQ(audio::StreamVolume(player_.sounds[2]), 75);
}

TEST_F(AudioPlayerTest, SoundsAskedForWhilePausedStartWithTheOutput) {
    WriteIni("song.xm", 40);
    ASSERT_TRUE(player_.Init());
    player_.Pause();
    EXPECT_TRUE(player_.Play(4, false, true));
    // A stream counts as playing from the moment it is asked for, even while the output is paused,
    // so IsPlaying does not mean that it can be heard.
    EXPECT_TRUE(audio::IsPlaying(player_.sounds[4]));
    player_.Resume();
    EXPECT_TRUE(audio::IsPlaying(player_.sounds[4]));
    // Resume lets the waiting stream run and does not start it a second time.
    EXPECT_EQ(audio::PlayingStreamCount(), 1);
}

// A failure that a running game would hit on every request shows its box once and is then only logged.
TEST_F(AudioPlayerTest, RepeatedPlayAndPositionFailuresShowOneBoxEach) {
    // Indexes 0 to 9 load and 10 does not, so Init fails while the player stays open with the
    // music and ten sounds.
    WriteIni("song.xm", 10);
    EXPECT_FALSE(player_.Init());
    // Read after Init, whose own failure already showed a box.
    int boxes = os::MessageBoxCount();
    EXPECT_FALSE(player_.Play(10, false, true));
    EXPECT_STREQ(os::LastMessageBoxText(), "Can't play stream 10. (5)");
    EXPECT_EQ(os::MessageBoxCount(), boxes + 1);
    EXPECT_FALSE(player_.Play(10, false, true));
    // Indexes outside the table, and a music number that was not loaded, fail like an unopened
    // stream and share its single box.
    EXPECT_FALSE(player_.Play(40, false, true));
    EXPECT_FALSE(player_.Play(-1, false, true));
    EXPECT_FALSE(player_.Play(1, true, true));
    EXPECT_EQ(os::MessageBoxCount(), boxes + 1);
    // What did load still plays.
    EXPECT_TRUE(player_.Play(3, false, true));
    // The audio output is shared by the process, so the first player closes it before the second
    // one opens it.
    player_.Shutdown();

    WriteIni("xxx", 40);
    AudioPlayer no_music;
    EXPECT_FALSE(no_music.Init());
    boxes = os::MessageBoxCount();
    no_music.ToggleMusicPart();
    EXPECT_STREQ(os::LastMessageBoxText(), "Error. (5)");
    no_music.ToggleMusicPart();
    EXPECT_EQ(os::MessageBoxCount(), boxes + 1);
    // A failed jump must not change the remembered part, or the next toggle would aim at the wrong
    // one.
    EXPECT_EQ(no_music.music_order, 0);
    no_music.Shutdown();
}

TEST_F(AudioPlayerTest, WithoutAnAudioDeviceTheGameRunsSilentAfterOneMessage) {
    WriteIni("song.xm", 40);
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    std::string saved_driver = saved != nullptr ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    int boxes = os::MessageBoxCount();
    EXPECT_FALSE(player_.Init());
    // Put back right after Init and before the checks, so that later tests in this process do not
    // inherit the missing driver.
    if (saved != nullptr) {
        ::setenv("SDL_AUDIODRIVER", saved_driver.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(os::MessageBoxCount(), boxes + 1);
    EXPECT_STREQ(os::LastMessageBoxText(), "Can't initialize musics. (3)");

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(player_.Play(0, true, true));
    EXPECT_FALSE(player_.Play(3, false, true));
    EXPECT_FALSE(player_.Play(3, false, true));
    player_.ToggleMusicPart();
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Four requests were made while stderr was captured, and together they may write one line
    // only.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line for the run, not one per request:\n"
                                                           << log;
    // With no device these calls must still be harmless: no further box appears, and SetVolume
    // even reports success.
    player_.Pause();
    player_.Resume();
    EXPECT_TRUE(player_.SetVolume(50, true));
    player_.Shutdown();
    EXPECT_EQ(os::MessageBoxCount(), boxes + 1);
}

TEST_F(AudioPlayerTest, ShutdownClosesEverythingAndAllowsAnotherInit) {
    WriteIni("song.xm", 40);
    ASSERT_TRUE(player_.Init());
    player_.Shutdown();
    EXPECT_FALSE(audio::IsOpen());
    // The handles go back to 0, the value of an entry that was never opened.
    EXPECT_EQ(player_.music[0], 0u);
    EXPECT_EQ(player_.sounds[39], 0u);
    int boxes = os::MessageBoxCount();
    // After Shutdown a request fails quietly, unlike an unopened stream in a running player, which
    // shows a box.
    EXPECT_FALSE(player_.Play(3, false, true));
    EXPECT_EQ(os::MessageBoxCount(), boxes);
    ASSERT_TRUE(player_.Init());
    EXPECT_TRUE(player_.Play(3, false, true));
}

}  // namespace
