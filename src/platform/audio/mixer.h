#pragma once
// The game's audio library: one output device, tracker musics rendered by libopenmpt into SDL_mixer's
// music hook, and sound streams, each on a mixer channel of its own so that playing one again restarts it.
// Every call leaves an error code that ErrorCode() reports, as the game's messages show it.
#include <cstdint>

namespace audio {

using Handle = std::uint32_t;  // 0 is no channel

enum Error : int {
    kOk = 0,
    kErrorMemory = 1,
    kErrorFileOpen = 2,
    kErrorDriver = 3,
    kErrorHandle = 5,
    kErrorFormat = 6,
    kErrorPosition = 7,
    kErrorInit = 8,
    kErrorStart = 9,
    kErrorAlready = 14,
    kErrorDevice = 23,
};

// Flags of LoadMusic and AddMusicFlags; flags the mixer does not know are kept and change nothing.
constexpr std::uint32_t kMusicLoop = 0x4;    // follow the module's own jumps for ever
constexpr std::uint32_t kMusicRamp = 0x200;  // ramp volume changes so that they do not click

// True when SDL, SDL_mixer and libopenmpt, as loaded, are of the major version this was built against
// and at least as new.
bool LibrariesUsable();
// The error of the last call (kOk when it succeeded).
int ErrorCode();

// Opens the default output device, 16-bit stereo at `frequency`.
bool Open(int frequency);
bool IsOpen();
// Frees every music and stream and closes the device.
void Close();
// Pauses all output; every channel keeps its place. Start resumes it.
bool Pause();
bool Start();

// The whole file is read at once. A stream has its own mixer channel.
Handle LoadMusic(const char* path, std::uint32_t flags);
Handle CreateStream(const char* path);

bool AddMusicFlags(Handle music, std::uint32_t flags);
// Amplification 0..100; 50 plays the module at its own level.
bool SetMusicAmplify(Handle music, int amplify);
bool SetMusicPosition(Handle music, int order, int row);
bool GetMusicPosition(Handle music, int* order, int* row);

// A stream's own volume 0..100 (100 until set), under the global stream volume.
bool SetStreamVolume(Handle stream, int volume);
// -1 when `stream` is no stream.
int StreamVolume(Handle stream);

// Plays a music or a stream, from the start when `restart` is set, else from where it was stopped.
bool Play(Handle channel, bool restart);
// Stops a channel where it is.
bool StopChannel(Handle channel);
bool IsPlaying(Handle channel);
// Streams that are sounding (started and not yet finished or stopped).
int PlayingStreamCount();

// Global volumes 0..100 over every music and every stream; kept across Open and Close.
void SetGlobalMusicVolume(int volume);
void SetGlobalStreamVolume(int volume);
int GlobalMusicVolume();
int GlobalStreamVolume();

}  // namespace audio
