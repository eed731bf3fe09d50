#pragma once
// A small synthesiser for the game's sounds and the music's instruments: oscillators with pitch glides,
// vibrato and tremolo, filtered noise, envelopes and 16-bit PCM output. Deterministic: noise comes
// from a seeded generator.
#include <cstdint>
#include <vector>

namespace datagen {

enum class Wave { Sine, Square, Saw, Triangle };

// One oscillator voice added into a signal. Times in seconds, frequencies in Hz.
struct Tone {
    double start = 0.0;
    double length = 0.1;
    double f0 = 440.0;  // glides exponentially from f0 to f1 over the length
    double f1 = 440.0;
    Wave wave = Wave::Sine;
    double amp = 1.0;
    double attack = 0.002;
    double decay = 0.0;  // exponential decay time constant; 0 holds the level
    double vibrato_hz = 0.0;
    double vibrato_depth = 0.0;  // fraction of the frequency
    double tremolo_hz = 0.0;
    double tremolo_depth = 0.0;  // 0..1
    double duty = 0.5;           // of the square
};

// White noise through a one-pole low-pass (its cutoff glides from lowpass0 to lowpass1) and a one-pole
// high-pass.
struct Noise {
    double start = 0.0;
    double length = 0.1;
    double amp = 1.0;
    double attack = 0.001;
    double decay = 0.0;
    double lowpass0 = 8000.0;
    double lowpass1 = 8000.0;
    double highpass = 0.0;
    double tremolo_hz = 0.0;
    double tremolo_depth = 0.0;
};

class Synth {
public:
    Synth(int rate, double seconds, std::uint32_t seed);
    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Scales the whole signal so that its peak is `peak` (0..1), or less where its RMS level would
    // pass `rms`: sustained tones sound louder than clicks at the same peak.
    void Normalize(double peak, double rms = 1.0);
    int rate() const { return rate_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::uint32_t NextRandom();
    int rate_;
    std::uint32_t state_;
    std::vector<float> samples_;
};

// `phase` in cycles; `step`, the phase advance of one sample, band-limits the square and the saw.
double Oscillator(Wave wave, double phase, double duty, double step);
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace datagen
