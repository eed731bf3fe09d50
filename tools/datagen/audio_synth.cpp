#include "audio_synth.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEdge = 0.004;  // seconds of fade at each end of a voice, against clicks

double Envelope(double t, double length, double attack, double decay) {
    double level = attack > 0.0 && t < attack ? t / attack : 1.0;
    if (decay > 0.0) {
        level *= std::exp(-std::max(0.0, t - attack) / decay);
    }
    double tail = length - t;
    if (tail < kEdge) {
        level *= std::max(0.0, tail / kEdge);
    }
    return level;
}

double OnePoleCoefficient(double cutoff, int rate) {
    return 1.0 - std::exp(-2.0 * kPi * cutoff / rate);
}

}  // namespace

namespace {

// Smooths a jump of a waveform at phase 0 over one sample (`step` is the phase advance a sample), which
// keeps the harmonics above half the rate from folding back as harsh aliases.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Oscillator(Wave wave, double phase, double duty, double step) {
    phase -= std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * kPi * phase);
        case Wave::Square: {
            double fall = phase - duty;
            fall -= std::floor(fall);
            return (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(fall, step);
        }
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, step);
        case Wave::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    }
    return 0.0;
}

Synth::Synth(int rate, double seconds, std::uint32_t seed)
    : rate_(rate), state_(seed != 0 ? seed : 1), samples_(static_cast<std::size_t>(rate * seconds), 0.0f) {}

std::uint32_t Synth::NextRandom() {
    // xorshift32: fixed seeds give the same noise on every build.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

void Synth::Add(const Tone& tone) {
    auto first = static_cast<std::size_t>(tone.start * rate_);
    auto count = static_cast<std::size_t>(tone.length * rate_);
    double phase = 0.0;
    double ratio = tone.f1 / tone.f0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        double t = static_cast<double>(i) / rate_;
        double f = tone.f0 * std::pow(ratio, t / tone.length);
        if (tone.vibrato_depth > 0.0) {
            f *= 1.0 + tone.vibrato_depth * std::sin(2.0 * kPi * tone.vibrato_hz * t);
        }
        double level = tone.amp * Envelope(t, tone.length, tone.attack, tone.decay);
        if (tone.tremolo_depth > 0.0) {
            level *= 1.0 - tone.tremolo_depth * 0.5 * (1.0 - std::cos(2.0 * kPi * tone.tremolo_hz * t));
        }
        samples_[first + i] +=
            static_cast<float>(level * Oscillator(tone.wave, phase, tone.duty, std::min(0.5, f / rate_)));
        phase += f / rate_;
    }
}

void Synth::Add(const Noise& noise) {
    auto first = static_cast<std::size_t>(noise.start * rate_);
    auto count = static_cast<std::size_t>(noise.length * rate_);
    double low = 0.0, high_in = 0.0, high_out = 0.0;
    double hp = noise.highpass > 0.0 ? std::exp(-2.0 * kPi * noise.highpass / rate_) : 0.0;
    double ratio = noise.lowpass1 / noise.lowpass0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        double t = static_cast<double>(i) / rate_;
        double white = static_cast<double>(NextRandom()) / 2147483648.0 - 1.0;
        double cutoff = noise.lowpass0 * std::pow(ratio, t / noise.length);
        low += OnePoleCoefficient(cutoff, rate_) * (white - low);
        double out = low;
        if (noise.highpass > 0.0) {
            high_out = hp * (high_out + low - high_in);
            high_in = low;
            out = high_out;
        }
        double level = noise.amp * Envelope(t, noise.length, noise.attack, noise.decay);
        if (noise.tremolo_depth > 0.0) {
            level *= 1.0 - noise.tremolo_depth * 0.5 * (1.0 - std::cos(2.0 * kPi * noise.tremolo_hz * t));
        }
        samples_[first + i] += static_cast<float>(level * out);
    }
}

void Synth::Normalize(double peak, double rms) {
    float top = 0.0f;
    double sum = 0.0;
    for (float s : samples_) {
        top = std::max(top, std::fabs(s));
        sum += static_cast<double>(s) * s;
    }
    if (top <= 0.0f) {
        return;
    }
    double level = std::sqrt(sum / static_cast<double>(samples_.size()));
    auto scale = static_cast<float>(std::min(peak / top, rms / level));
    for (float& s : samples_) {
        s *= scale;
    }
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double v = std::clamp(static_cast<double>(samples[i]), -1.0, 1.0);
        pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
    return pcm;
}

}  // namespace datagen
