/*
 * Plays two kinds of sound behind one handle type. Musics are rendered and summed in the hook that
 * SDL_mixer calls on the audio thread, while streams are decoded once into chunks and left to
 * SDL_mixer's channels. Control calls change flags and positions that the hook picks up at its
 * next run, or act on a channel directly. Open comes before loading and playing, and handles stay
 * good until Close, which frees everything at once.
 */
#include "platform/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/tracker_module.h"
#include "platform/os/paths.h"

namespace audio {
namespace {

// The top bit tells a music from a stream; the rest is a position counted from 1. The first stream
// is 1, the first music 0x80000001.
constexpr Handle kMusicBit = 0x80000000u;
constexpr int kOutputChannels = 2;
// At 44100 Hz one chunk of 1024 frames lasts about 23 ms, which is also how coarsely changes to
// the musics take effect.
constexpr int kChunkFrames = 1024;

// stopped and pending are never both set: Play clears the first before it sets the second, and
// StopChannel does the reverse.
struct Stream {
    Mix_Chunk* chunk = nullptr;
    int channel = 0;
    int volume = 100;
    bool stopped = false;  // halted where it was by StopChannel
    bool pending = false;  // asked to start while the output was paused
};

// The hook clears playing and sets ended when the module runs out. ended then makes the next Play
// rewind, where a music that was merely stopped goes on from its place.
struct Music {
    std::unique_ptr<TrackerModule> module;
    std::uint32_t flags = 0;
    int amplify = 50;
    bool playing = false;
    bool ended = false;
};

bool g_open = false;
int g_error = kOk;
int g_frequency = 44100;
int g_music_volume = 100;
int g_stream_volume = 100;
bool g_paused = false;
// Entry i plays on mixer channel i and has the handle i + 1. Entries are removed only all
// together, so these numbers never shift.
std::vector<Stream> g_streams;

// The music hook runs on the audio thread: the musics, the pause flag and the music volume are shared
// with it under this lock. Nothing calls into SDL_mixer while holding it (SDL_mixer holds its own lock
// around the hook).
std::mutex g_music_lock;
std::vector<std::unique_ptr<Music>> g_musics;
std::vector<float> g_mix;     // audio thread only
std::vector<float> g_render;  // audio thread only

// Returns false so that a caller can record the error and leave in one statement.
bool Fail(int error) {
    g_error = error;
    return false;
}

int Clamp100(int value) {
    return std::clamp(value, 0, 100);
}

// Scales 0..100 to SDL_mixer's 0..128, rounding down: 50 becomes 64 and 33 becomes 42.
int MixerVolume(int volume) {
    return Clamp100(volume) * MIX_MAX_VOLUME / 100;
}

// The major version must match exactly, since another one may break the interface. A newer minor
// version passes whatever its patch: against a build for 2.4.9, 2.5.0 passes and 2.4.8 does not.
bool AtLeast(int major, int minor, int patch, int built_major, int built_minor, int built_patch) {
    if (major != built_major) {
        return false;
    }
    if (minor != built_minor) {
        return minor > built_minor;
    }
    return patch >= built_patch;
}

// Null for 0, for a music handle and for a number past the end. The pointer goes into the vector,
// so it must not be kept across CreateStream, which may move the entries.
Stream* FindStream(Handle handle) {
    if (handle == 0 || (handle & kMusicBit) != 0 || handle > g_streams.size()) {
        return nullptr;
    }
    return &g_streams[handle - 1];
}

// Callers hold g_music_lock.
Music* FindMusic(Handle handle) {
    if ((handle & kMusicBit) == 0) {
        return nullptr;
    }
    // 0x80000002 becomes index 2 and so the second music; the bare bit without a number names
    // none.
    Handle index = handle & ~kMusicBit;
    if (index == 0 || index > g_musics.size()) {
        return nullptr;
    }
    return g_musics[index - 1].get();
}

// The hook may be rendering this module, so the caller holds g_music_lock, unless the music is not
// in g_musics yet, as in LoadMusic.
void ApplyMusicFlags(Music& music) {
    music.module->SetLooping((music.flags & kMusicLoop) != 0);
    music.module->SetRamping((music.flags & kMusicRamp) != 0);
}

// Overwrites the whole buffer. The sum is kept in floats and clamped only at the end, so that
// several musics together cannot wrap around in 16 bits.
void SDLCALL MusicHook(void*, Uint8* stream, int length) {
    auto* out = reinterpret_cast<Sint16*>(stream);
    // The length is in bytes: 4096 bytes are 2048 samples, or 1024 stereo frames.
    std::size_t samples = static_cast<std::size_t>(length) / sizeof(Sint16);
    std::size_t frames = samples / kOutputChannels;
    // Starting from zeros yields silence when the output is paused or no music plays.
    g_mix.assign(samples, 0.0f);
    g_render.resize(samples);
    {
        std::lock_guard<std::mutex> lock(g_music_lock);
        if (!g_paused) {
            for (auto& music : g_musics) {
                if (!music->playing) {
                    continue;
                }
                std::size_t done = music->module->Render(g_frequency, frames, g_render.data());
                // A short render means the module has ended. The frames it still gave are mixed
                // below, so its tail is not cut off.
                if (done < frames) {
                    music->playing = false;
                    music->ended = true;
                }
                // Amplify 50 at volume 100 gives a gain of 1, amplify 100 doubles it, and amplify
                // 50 at volume 50 halves it.
                float gain =
                    static_cast<float>(music->amplify) / 50.0f * static_cast<float>(g_music_volume) / 100.0f;
                for (std::size_t i = 0; i < done * kOutputChannels; ++i) {
                    g_mix[i] += g_render[i] * gain;
                }
            }
        }
    }
    for (std::size_t i = 0; i < samples; ++i) {
        float v = std::clamp(g_mix[i], -1.0f, 1.0f);
        out[i] = static_cast<Sint16>(v * 32767.0f);
    }
}

// Channels are halted before their chunks are freed, and before g_music_lock is taken, because
// halting needs SDL_mixer's own lock.
void FreeAll() {
    for (Stream& s : g_streams) {
        Mix_HaltChannel(s.channel);
        Mix_FreeChunk(s.chunk);
    }
    g_streams.clear();
    std::lock_guard<std::mutex> lock(g_music_lock);
    g_musics.clear();
}

// Defined after the state above, so destroyed before it: a process that exits without closing the mixer
// stops the audio thread before the musics it renders are freed.
struct CloseAtExit {
    ~CloseAtExit() { Close(); }
} g_close_at_exit;

}  // namespace

// Compares the headers' versions with those of the libraries loaded at run time, and prints the
// loaded ones when any falls short.
bool LibrariesUsable() {
    SDL_version built;
    SDL_VERSION(&built);
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    const SDL_version* mixer = Mix_Linked_Version();
    std::uint32_t mpt = openmpt_get_library_version();
    // libopenmpt packs its version into one number, major in the top byte and minor in the next.
    // The patch is left out of the comparison by passing 0 for both sides.
    int mpt_major = static_cast<int>(mpt >> 24), mpt_minor = static_cast<int>((mpt >> 16) & 0xFF);
    bool ok = AtLeast(sdl.major, sdl.minor, sdl.patch, built.major, built.minor, built.patch) &&
              AtLeast(mixer->major, mixer->minor, mixer->patch, SDL_MIXER_MAJOR_VERSION,
                      SDL_MIXER_MINOR_VERSION, SDL_MIXER_PATCHLEVEL) &&
              AtLeast(mpt_major, mpt_minor, 0, OPENMPT_API_VERSION_MAJOR, OPENMPT_API_VERSION_MINOR, 0);
    if (!ok) {
        std::fprintf(stderr, "audio: loaded SDL %d.%d.%d, SDL_mixer %d.%d.%d, libopenmpt %d.%d\n", sdl.major,
                     sdl.minor, sdl.patch, mixer->major, mixer->minor, mixer->patch, mpt_major, mpt_minor);
    }
    return ok;
}

int ErrorCode() {
    return g_error;
}

// A second Open fails and leaves the running device as it is. When the device cannot be opened,
// the audio subsystem is shut down again, so a later attempt starts afresh.
bool Open(int frequency) {
    if (g_open) {
        return Fail(kErrorAlready);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: %s\n", SDL_GetError());
        return Fail(kErrorDriver);
    }
    // No changes allowed: SDL converts, so the hook always sees 16-bit stereo at this frequency.
    if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames, nullptr, 0) != 0) {
        std::fprintf(stderr, "audio: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(kErrorDevice);
    }
    // Set before the hook is installed, because the hook reads the frequency without the lock.
    g_frequency = frequency;
    g_paused = false;
    g_open = true;
    // Drops the channels SDL_mixer makes by default, so that the channel count equals the number
    // of streams and CreateStream can add one at a time.
    Mix_AllocateChannels(0);
    Mix_HookMusic(MusicHook, nullptr);
    g_error = kOk;
    return true;
}

bool IsOpen() {
    return g_open;
}

// Does nothing when the mixer is not open, so the call at exit is harmless after an explicit
// Close.
void Close() {
    if (!g_open) {
        return;
    }
    // The hook is removed first: once this returns, the audio thread no longer touches the musics
    // that are freed next.
    Mix_HookMusic(nullptr, nullptr);
    FreeAll();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
    g_paused = false;
    g_error = kOk;
}

bool Pause() {
    if (!g_open) {
        return Fail(kErrorInit);
    }
    {
        // The lock is released before Mix_Pause. The hook runs under SDL_mixer's lock and waits
        // for this one, so holding this one while waiting for SDL_mixer's could deadlock.
        std::lock_guard<std::mutex> lock(g_music_lock);
        g_paused = true;
    }
    // Halts the progress of the channels only; the music hook keeps being called and goes by
    // g_paused.
    Mix_Pause(-1);
    g_error = kOk;
    return true;
}

bool Start() {
    if (!g_open) {
        return Fail(kErrorInit);
    }
    // Streams asked for during the pause start now from their beginning, and those stopped by
    // StopChannel stay where they are. The others resume.
    for (Stream& s : g_streams) {
        if (s.pending) {
            s.pending = false;
            Mix_PlayChannel(s.channel, s.chunk, 0);
        } else if (!s.stopped) {
            Mix_Resume(s.channel);
        }
    }
    {
        std::lock_guard<std::mutex> lock(g_music_lock);
        g_paused = false;
    }
    g_error = kOk;
    return true;
}

Handle LoadMusic(const char* path, std::uint32_t flags) {
    if (!g_open) {
        Fail(kErrorInit);
        return 0;
    }
    std::vector<unsigned char> bytes;
    if (path == nullptr || !os::ReadWholeFile(path, bytes)) {
        Fail(kErrorFileOpen);
        return 0;
    }
    // The module is parsed and set up before the lock is taken, so a long load does not hold up
    // the audio thread.
    auto music = std::make_unique<Music>();
    music->module = TrackerModule::Load(bytes);
    if (music->module == nullptr) {
        Fail(kErrorFormat);
        return 0;
    }
    music->flags = flags;
    ApplyMusicFlags(*music);
    std::lock_guard<std::mutex> lock(g_music_lock);
    g_musics.push_back(std::move(music));
    g_error = kOk;
    // Taken after the push, so the size is the new music's number counted from 1.
    return kMusicBit | static_cast<Handle>(g_musics.size());
}

Handle CreateStream(const char* path) {
    if (!g_open) {
        Fail(kErrorInit);
        return 0;
    }
    std::vector<unsigned char> bytes;
    if (path == nullptr || !os::ReadWholeFile(path, bytes) || bytes.empty()) {
        Fail(kErrorFileOpen);
        return 0;
    }
    // The final 1 makes the loader close the memory reader. The bytes need to live only until it
    // returns, as the chunk has its own buffer.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        std::fprintf(stderr, "audio: %s: %s\n", path, SDL_GetError());
        Fail(kErrorFormat);
        return 0;
    }
    // The loader leaves the sound in its conversion buffer, up to four times the converted size.
    if (chunk->allocated != 0) {
        // When shrinking fails, the old buffer is still valid and stays in use.
        if (void* exact = SDL_realloc(chunk->abuf, chunk->alen))
            chunk->abuf = static_cast<Uint8*>(exact);
    }
    // The next free channel is the new entry's index: the first stream gets channel 0 and handle
    // 1.
    int channel = static_cast<int>(g_streams.size());
    if (Mix_AllocateChannels(channel + 1) != channel + 1) {
        Mix_FreeChunk(chunk);
        Fail(kErrorMemory);
        return 0;
    }
    // A new channel knows nothing of the global volume. That volume sits on the channel and the
    // stream's own on the chunk, and SDL_mixer multiplies them: 50 under 50 sounds at a quarter.
    Mix_Volume(channel, MixerVolume(g_stream_volume));
    Stream stream;
    stream.chunk = chunk;
    stream.channel = channel;
    g_streams.push_back(stream);
    g_error = kOk;
    return static_cast<Handle>(g_streams.size());
}

// Flags are only added, never cleared, and take effect at once, even while the music plays.
bool AddMusicFlags(Handle handle, std::uint32_t flags) {
    std::lock_guard<std::mutex> lock(g_music_lock);
    Music* music = FindMusic(handle);
    if (music == nullptr) {
        return Fail(kErrorHandle);
    }
    music->flags |= flags;
    ApplyMusicFlags(*music);
    g_error = kOk;
    return true;
}

bool SetMusicAmplify(Handle handle, int amplify) {
    std::lock_guard<std::mutex> lock(g_music_lock);
    Music* music = FindMusic(handle);
    if (music == nullptr) {
        return Fail(kErrorHandle);
    }
    music->amplify = Clamp100(amplify);
    g_error = kOk;
    return true;
}

bool SetMusicPosition(Handle handle, int order, int row) {
    std::lock_guard<std::mutex> lock(g_music_lock);
    Music* music = FindMusic(handle);
    if (music == nullptr) {
        return Fail(kErrorHandle);
    }
    if (!music->module->SetPosition(order, row)) {
        return Fail(kErrorPosition);
    }
    // With ended cleared, the next Play continues from this position instead of rewinding to the
    // start. A music that is not playing stays silent until then.
    music->ended = false;
    g_error = kOk;
    return true;
}

// The outputs are written only on success; with a bad handle they keep what they held.
bool GetMusicPosition(Handle handle, int* order, int* row) {
    std::lock_guard<std::mutex> lock(g_music_lock);
    Music* music = FindMusic(handle);
    if (music == nullptr) {
        return Fail(kErrorHandle);
    }
    *order = music->module->Order();
    *row = music->module->Row();
    g_error = kOk;
    return true;
}

bool SetStreamVolume(Handle handle, int volume) {
    Stream* stream = FindStream(handle);
    if (stream == nullptr) {
        return Fail(kErrorHandle);
    }
    stream->volume = Clamp100(volume);
    Mix_VolumeChunk(stream->chunk, MixerVolume(stream->volume));
    g_error = kOk;
    return true;
}

int StreamVolume(Handle handle) {
    Stream* stream = FindStream(handle);
    return stream != nullptr ? stream->volume : -1;
}

// A music only needs its flag set, and the hook does the rest. A stream is resumed, started or
// marked to start with the output, depending on whether it has a place to go on from and whether
// the output is paused.
bool Play(Handle handle, bool restart) {
    if (!g_open) {
        return Fail(kErrorInit);
    }
    if ((handle & kMusicBit) != 0) {
        std::lock_guard<std::mutex> lock(g_music_lock);
        Music* music = FindMusic(handle);
        if (music == nullptr) {
            return Fail(kErrorHandle);
        }
        if (restart || music->ended) {
            music->module->SetPosition(0, 0);
            music->ended = false;
        }
        music->playing = true;
        g_error = kOk;
        return true;
    }
    Stream* stream = FindStream(handle);
    if (stream == nullptr) {
        return Fail(kErrorHandle);
    }
    // Mix_Playing counts paused channels too, so this is true for a stream stopped midway. A
    // stream that had finished, or was not stopped, starts from its beginning even without
    // restart.
    bool has_place = stream->stopped && Mix_Playing(stream->channel) != 0;
    stream->stopped = false;
    if (!restart && has_place) {
        // While the output is paused the channel stays paused; with stopped cleared, Start resumes
        // it.
        if (!g_paused) {
            Mix_Resume(stream->channel);
        }
    } else if (g_paused) {
        // Starts with the output; until then nothing of the old copy may sound either.
        Mix_HaltChannel(stream->channel);
        stream->pending = true;
    } else if (Mix_PlayChannel(stream->channel, stream->chunk, 0) < 0) {
        std::fprintf(stderr, "audio: %s\n", SDL_GetError());
        return Fail(kErrorStart);
    }
    g_error = kOk;
    return true;
}

bool StopChannel(Handle handle) {
    if ((handle & kMusicBit) != 0) {
        std::lock_guard<std::mutex> lock(g_music_lock);
        Music* music = FindMusic(handle);
        if (music == nullptr) {
            return Fail(kErrorHandle);
        }
        music->playing = false;
        g_error = kOk;
        return true;
    }
    Stream* stream = FindStream(handle);
    if (stream == nullptr) {
        return Fail(kErrorHandle);
    }
    // Clearing pending keeps a later Start from starting the stream, and stopped keeps it from
    // resuming the channel.
    stream->pending = false;
    stream->stopped = true;
    Mix_Pause(stream->channel);
    g_error = kOk;
    return true;
}

bool IsPlaying(Handle handle) {
    if ((handle & kMusicBit) != 0) {
        std::lock_guard<std::mutex> lock(g_music_lock);
        Music* music = FindMusic(handle);
        return music != nullptr && music->playing;
    }
    Stream* stream = FindStream(handle);
    // A stopped channel still counts as playing to SDL_mixer, hence the test of stopped. A pending
    // stream counts as playing although its channel is halted.
    return stream != nullptr && !stream->stopped && (stream->pending || Mix_Playing(stream->channel) != 0);
}

int PlayingStreamCount() {
    int count = 0;
    for (Handle h = 1; h <= g_streams.size(); ++h) {
        count += IsPlaying(h) ? 1 : 0;
    }
    return count;
}

void SetGlobalMusicVolume(int volume) {
    std::lock_guard<std::mutex> lock(g_music_lock);
    g_music_volume = Clamp100(volume);
}

// Covers the channels that exist; CreateStream applies the stored value to later ones.
void SetGlobalStreamVolume(int volume) {
    g_stream_volume = Clamp100(volume);
    for (const Stream& s : g_streams) {
        Mix_Volume(s.channel, MixerVolume(g_stream_volume));
    }
}

int GlobalMusicVolume() {
    std::lock_guard<std::mutex> lock(g_music_lock);
    return g_music_volume;
}

int GlobalStreamVolume() {
    return g_stream_volume;
}

}  // namespace audio
