#include "engine/audio_player.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/os/message_box.h"
#include "platform/os/profile.h"

AudioPlayer g_audio;

namespace {

constexpr const char* kIniFile = "data\\audio.ini";
constexpr const char* kCaption = "Korvalinth 2";
constexpr int kFrequency = 44100;
constexpr std::uint32_t kMusicFlags = audio::kMusicLoop | audio::kMusicRamp;
// Given to the music after loading as the game always has; the mixer keeps it without acting on it.
constexpr std::uint32_t kMusicExtraFlags = 0x20000;
constexpr int kMusicAmplify = 90;
constexpr int kPartOrders[2] = {0, 20};

// Reads a numbered file list of `count` entries (key1, key2, ...) into `names`; reading stops at the
// first "xxx", leaving the rest empty. Returns how many were listed.
int ReadList(const char* section, const char* key, int count, std::string* names) {
    int listed = 0;
    for (int i = 0; i < count; ++i) {
        char item[32];
        std::snprintf(item, sizeof item, "%s%d", key, i + 1);
        char value[100];
        os::GetProfileString(section, item, "xxx", value, sizeof value, kIniFile);
        if (std::strcmp(value, "xxx") == 0) {
            break;
        }
        names[i] = value;
        ++listed;
    }
    return listed;
}

std::string ReadFolder(const char* key) {
    char folder[512];
    os::GetProfileString("general", key, "", folder, sizeof folder, kIniFile);
    return folder;
}

void Message(const char* format, int a, int b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    os::ShowMessageBox(text, kCaption);
}

// Shows the box the first time, then only logs it.
void MessageOnce(bool& shown, const char* format, int a, int b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    if (shown) {
        std::fprintf(stderr, "[%s] %s\n", kCaption, text);
        return;
    }
    shown = true;
    os::ShowMessageBox(text, kCaption);
}

// Logs the first time only.
void LogOnce(bool& logged, const char* format, int a, int b = 0) {
    if (logged) {
        return;
    }
    logged = true;
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    std::fprintf(stderr, "[%s] %s (further sound requests fail silently)\n", kCaption, text);
}

}  // namespace

bool AudioPlayer::Init() {
    if (!audio::LibrariesUsable()) {
        os::ShowMessageBox("BASS version 2.1 was not loaded", "Incorrect BASS.DLL");
        return false;
    }
    if (!audio::Open(kFrequency)) {
        Message("Can't initialize musics. (%d)", audio::ErrorCode());
        return false;
    }

    std::string music_folder = ReadFolder("musics_directory");
    std::string music_names[1];
    int musics_listed = ReadList("musics", "music_", 1, music_names);
    if (musics_listed > 0) {
        music[0] = audio::LoadMusic((music_folder + music_names[0]).c_str(), kMusicFlags);
    }
    if (music[0] == 0) {
        // An unlisted music names no file at all.
        Message("Can't load music %i. (%d)", 0,
                musics_listed > 0 ? audio::ErrorCode() : audio::kErrorFileOpen);
        return false;
    }
    audio::AddMusicFlags(music[0], kMusicExtraFlags);
    audio::SetMusicAmplify(music[0], kMusicAmplify);

    std::string sound_folder = ReadFolder("sounds_directory");
    std::string sound_names[kSoundCount];
    int sounds_listed = ReadList("sounds", "sound_", kSoundCount, sound_names);
    for (int i = 0; i < kSoundCount; ++i) {
        if (i < sounds_listed) {
            sounds[i] = audio::CreateStream((sound_folder + sound_names[i]).c_str());
        }
        if (sounds[i] == 0) {
            Message("Can't load stream %i. (%d)", i,
                    i < sounds_listed ? audio::ErrorCode() : audio::kErrorFileOpen);
            return false;
        }
    }
    // The wall tick is quieter than the rest; the menu sounds play at full volume.
    audio::SetStreamVolume(sounds[2], 75);
    audio::SetStreamVolume(sounds[24], 100);
    audio::SetStreamVolume(sounds[25], 100);
    return true;
}

bool AudioPlayer::Play(int number, bool is_music, bool restart) {
    int count = is_music ? 1 : kSoundCount;
    audio::Handle channel = 0;
    if (number >= 0 && number < count) {
        channel = is_music ? music[number] : sounds[number];
    }
    audio::StopChannel(channel);
    if (audio::Play(channel, restart)) {
        return true;
    }
    int error = channel == 0 ? audio::kErrorHandle : audio::ErrorCode();
    if (!audio::IsOpen()) {
        // The failure to open has been shown already; a silent game asks for sounds all the time.
        LogOnce(no_device_logged_, "Can't play stream %i. (%d)", number, error);
        return false;
    }
    MessageOnce(play_box_shown_, "Can't play stream %i. (%d)", number, error);
    return false;
}

bool AudioPlayer::SetVolume(int volume, bool is_music) {
    if (is_music) {
        audio::SetGlobalMusicVolume(volume);
    } else {
        audio::SetGlobalStreamVolume(volume);
    }
    return true;
}

void AudioPlayer::Pause() {
    audio::Pause();
}

void AudioPlayer::Resume() {
    audio::Start();
}

void AudioPlayer::ToggleMusicPart() {
    music_order = music_order == kPartOrders[0] ? kPartOrders[1] : kPartOrders[0];
    // There is one music; any other number has no channel.
    audio::Handle channel = music_number == 0 ? music[0] : 0;
    if (audio::SetMusicPosition(channel, music_order, 0)) {
        return;
    }
    int error = channel == 0 ? audio::kErrorHandle : audio::ErrorCode();
    if (!audio::IsOpen()) {
        LogOnce(no_device_logged_, "Error. (%d)", error);
        return;
    }
    MessageOnce(position_box_shown_, "Error. (%d)", error);
}

void AudioPlayer::Shutdown() {
    audio::Pause();
    audio::Close();
    music[0] = 0;
    for (audio::Handle& s : sounds) {
        s = 0;
    }
}
