#include "audio_instruments.h"

#include <cmath>

#include "audio_synth.h"

namespace datagen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Samples play at this rate for C-4: 8363 Hz two octaves up (relative note +24). A cycle of 128 samples
// is then 261.3 Hz, two cents under C-4.
constexpr int kSampleRate = 33452;
constexpr int kCycle = 128;
constexpr std::int8_t kRelativeNote = 24;

struct Partial {
    int harmonic;
    double amp;
};

// A seamless loop of `length` samples: each voice holds `cycles` whole cycles of the partials, so that
// voices a cycle apart beat gently against each other.
std::vector<std::int16_t> LoopWave(int length, const std::vector<int>& voices,
                                   const std::vector<Partial>& partials, double peak) {
    std::vector<float> wave(length, 0.0f);
    for (std::size_t v = 0; v < voices.size(); ++v) {
        for (const Partial& p : partials) {
            double phase = 0.37 * static_cast<double>(p.harmonic + 3 * v);  // spread phases: a smoother peak
            for (int i = 0; i < length; ++i) {
                wave[i] += static_cast<float>(
                    p.amp * std::sin(2.0 * kPi * p.harmonic * voices[v] * i / length + phase));
            }
        }
    }
    float top = 0.0f;
    for (float s : wave) {
        top = std::max(top, std::fabs(s));
    }
    for (float& s : wave) {
        s = static_cast<float>(s / top * peak);
    }
    return ToPcm16(wave);
}

std::vector<Partial> Saw(int count, double odd_boost) {
    std::vector<Partial> p;
    for (int h = 1; h <= count; ++h) {
        p.push_back({h, (h % 2 == 1 ? 1.0 + odd_boost : 1.0) / h});
    }
    return p;
}

XmInstrument Looped(const char* name, std::vector<std::int16_t> sample) {
    XmInstrument in;
    in.name = name;
    in.loop = true;
    in.loop_start = 0;
    in.loop_length = static_cast<std::uint32_t>(sample.size());
    in.sample = std::move(sample);
    in.relative_note = kRelativeNote;
    return in;
}

XmInstrument OneShot(const char* name, Synth& synth, double peak) {
    synth.Normalize(peak);
    XmInstrument in;
    in.name = name;
    in.sample = ToPcm16(synth.samples());
    in.relative_note = kRelativeNote;
    return in;
}

}  // namespace

// Sample volumes are the instruments' levels in the mix; together they leave the music a few dB under the
// sounds at the game's amplification, so that what happens in play is heard over it.
std::vector<XmInstrument> MakeInstruments() {
    std::vector<XmInstrument> list;

    // Lead: a bright saw with a second voice a cycle apart in 128 (a slow chorus), vibrato after the attack.
    XmInstrument lead = Looped("lead", LoopWave(kCycle * 128, {128, 129}, Saw(14, 0.2), 0.9));
    lead.volume = 40;
    lead.envelope = {{0, 0}, {2, 64}, {14, 44}, {30, 0}};
    lead.sustain_point = 2;
    lead.fadeout = 0x200;
    lead.vibrato_sweep = 40;
    lead.vibrato_depth = 3;
    lead.vibrato_rate = 22;
    list.push_back(std::move(lead));

    // Soft lead for the harmony: a flute-like tone.
    XmInstrument soft = Looped(
        "soft lead", LoopWave(kCycle * 128, {128, 129}, {{1, 1.0}, {2, 0.3}, {3, 0.15}, {4, 0.05}}, 0.9));
    soft.volume = 32;
    soft.panning = 96;
    soft.envelope = {{0, 0}, {6, 56}, {18, 48}, {40, 0}};
    soft.sustain_point = 2;
    soft.fadeout = 0x200;
    soft.vibrato_sweep = 60;
    soft.vibrato_depth = 2;
    soft.vibrato_rate = 18;
    list.push_back(std::move(soft));

    // Bass: a square-leaning saw, plucked.
    XmInstrument bass = Looped("bass", LoopWave(kCycle, {1}, Saw(10, 0.6), 0.95));
    bass.volume = 50;
    bass.envelope = {{0, 0}, {1, 64}, {14, 40}, {20, 0}};
    bass.sustain_point = 2;
    bass.fadeout = 0x400;
    list.push_back(std::move(bass));

    // Pad: three soft voices a cycle apart, slow to swell and to fade.
    std::vector<Partial> pad_partials;
    for (int h = 1; h <= 8; ++h) {
        pad_partials.push_back({h, 1.0 / std::pow(h, 1.6)});
    }
    XmInstrument pad = Looped("pad", LoopWave(kCycle * 128, {127, 128, 129}, pad_partials, 0.9));
    pad.volume = 30;
    pad.envelope = {{0, 0}, {24, 48}, {60, 0}};
    pad.sustain_point = 1;
    pad.fadeout = 0x100;
    list.push_back(std::move(pad));

    // Pluck: a bell-like electric piano for the arpeggios.
    {
        Synth s(kSampleRate, 0.9, 11);
        const Partial partials[] = {{1, 1.0}, {2, 0.5}, {3, 0.22}, {4, 0.12}, {6, 0.05}};
        for (const Partial& p : partials) {
            Tone t;
            t.length = 0.9;
            t.f0 = t.f1 = static_cast<double>(kSampleRate) / kCycle * p.harmonic;
            t.amp = p.amp;
            t.attack = 0.001;
            t.decay = 0.35 / p.harmonic;
            s.Add(t);
        }
        XmInstrument pluck = OneShot("pluck", s, 0.9);
        pluck.volume = 30;
        pluck.panning = 176;
        list.push_back(std::move(pluck));
    }

    // Drums play at the rate they were made at (note C-4).
    {
        Synth s(kSampleRate, 0.4, 21);
        Tone body;
        body.length = 0.4;
        body.f0 = 150;
        body.f1 = 42;
        body.decay = 0.14;
        s.Add(body);
        Noise click;
        click.length = 0.01;
        click.amp = 0.5;
        click.decay = 0.003;
        click.lowpass0 = click.lowpass1 = 6000;
        s.Add(click);
        XmInstrument kick = OneShot("kick", s, 0.95);
        kick.volume = 60;
        list.push_back(std::move(kick));
    }
    {
        Synth s(kSampleRate, 0.3, 31);
        Noise n;
        n.length = 0.3;
        n.decay = 0.08;
        n.lowpass0 = 9000;
        n.lowpass1 = 5000;
        n.highpass = 400;
        s.Add(n);
        Tone t;
        t.length = 0.12;
        t.f0 = 200;
        t.f1 = 170;
        t.amp = 0.7;
        t.decay = 0.04;
        t.wave = Wave::Triangle;
        s.Add(t);
        XmInstrument snare = OneShot("snare", s, 0.9);
        snare.volume = 44;
        list.push_back(std::move(snare));
    }
    {
        Synth s(kSampleRate, 0.08, 41);
        Noise n;
        n.length = 0.08;
        n.decay = 0.022;
        n.lowpass0 = n.lowpass1 = 14000;
        n.highpass = 7000;
        s.Add(n);
        XmInstrument hat = OneShot("hat", s, 0.8);
        hat.volume = 26;
        hat.panning = 150;
        list.push_back(std::move(hat));
    }
    {
        Synth s(kSampleRate, 1.4, 51);
        Noise n;
        n.length = 1.4;
        n.decay = 0.45;
        n.lowpass0 = 14000;
        n.lowpass1 = 7000;
        n.highpass = 4000;
        s.Add(n);
        XmInstrument crash = OneShot("crash", s, 0.8);
        crash.volume = 30;
        crash.panning = 110;
        list.push_back(std::move(crash));
    }
    return list;
}

}  // namespace datagen
