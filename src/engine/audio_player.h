#pragma once
// The game's one tracker music and its forty numbered sounds, with separate music and sound volumes.
// The files are named in data\audio.ini; sound numbers are the game's fixed table (0 block break ... 39
// double balls).
#include <cstdint>

#include "platform/audio/mixer.h"

class AudioPlayer {
public:
    static constexpr int kSoundCount = 40;

    AudioPlayer() = default;

    // Opens the audio library and loads the music and the sounds; false, after one message, when the
    // libraries, the device or a file fail (the game then runs without what did not load).
    bool Init();
    // Plays music `number` (music flag) or sound `number`, first stopping it, from the start when
    // `restart` is set. False, after the "Can't play stream" message, when it cannot play.
    bool Play(int number, bool music, bool restart);
    // Global music or sound volume, 0..100; the callers keep music_volume and sound_volume.
    bool SetVolume(int volume, bool music);
    void Pause();
    void Resume();
    // Jumps the music between its two parts: order 0 and order 20, row 0.
    void ToggleMusicPart();
    void Shutdown();

    std::int32_t music_order = 0;
    audio::Handle music[1] = {};
    audio::Handle sounds[kSoundCount] = {};
    std::int32_t music_volume = 0;
    std::int32_t sound_volume = 0;
    std::int32_t music_number = 0;

private:
    // A failure that can recur every frame or every sound request shows its box once and is then
    // only logged, so that the player is never locked out by boxes.
    bool play_box_shown_ = false;
    bool position_box_shown_ = false;
    // Without an audio device every request fails: the first is logged, the rest are not.
    bool no_device_logged_ = false;
};

extern AudioPlayer g_audio;
