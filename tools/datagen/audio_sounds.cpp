// The forty sounds, numbered as the game plays them, each synthesised to sound like what makes it.
#include <cmath>
#include <string>

#include "audio_files.h"
#include "audio_synth.h"
#include "output.h"
#include "platform/audio/wave_file.h"

namespace datagen {
namespace {

constexpr int kRate = 44100;
constexpr double kLoudest = 0.2;  // RMS, about -14 dBFS: no sound stands out far above the others

// Equal-tempered pitch, `semitones` from A4.
double Note(int semitones) {
    return 440.0 * std::pow(2.0, semitones / 12.0);
}

// Semitones from A4 of some notes the jingles use.
constexpr int C5 = 3, E5 = 7, G5 = 10, A5 = 12, B5 = 14, C6 = 15, D6 = 17, E6 = 19, G6 = 22, C7 = 27;

Tone Blip(double start, double length, double freq, Wave wave, double amp, double decay) {
    Tone t;
    t.start = start;
    t.length = length;
    t.f0 = t.f1 = freq;
    t.wave = wave;
    t.amp = amp;
    t.decay = decay;
    return t;
}

Tone Sweep(double start, double length, double f0, double f1, Wave wave, double amp, double decay) {
    Tone t = Blip(start, length, f0, wave, amp, decay);
    t.f1 = f1;
    return t;
}

Noise Hiss(double start, double length, double amp, double decay, double lp0, double lp1, double hp) {
    Noise n;
    n.start = start;
    n.length = length;
    n.amp = amp;
    n.decay = decay;
    n.lowpass0 = lp0;
    n.lowpass1 = lp1;
    n.highpass = hp;
    return n;
}

// A run of notes, each `step` apart and `hold` long.
void Arpeggio(Synth& s, double start, double step, double hold, std::initializer_list<int> notes, Wave wave,
              double amp, double decay) {
    double t = start;
    for (int n : notes) {
        Tone tone = Blip(t, hold, Note(n), wave, amp, decay);
        tone.duty = 0.25;
        s.Add(tone);
        s.Add(Blip(t, hold, Note(n) * 2.0, Wave::Sine, amp * 0.25, decay));
        t += step;
    }
}

struct SoundRecipe {
    const char* file;
    double seconds;
    double peak;
    void (*make)(Synth&);
};

// 0: an opaque block breaks (also a lost ball, a killed mixer): a noise burst falling in pitch.
void BlockBreak(Synth& s) {
    s.Add(Hiss(0.0, 0.38, 1.0, 0.09, 9000, 500, 80));
    s.Add(Sweep(0.0, 0.25, 420, 70, Wave::Triangle, 0.7, 0.07));
    s.Add(Hiss(0.0, 0.03, 0.6, 0.01, 12000, 12000, 2000));
}
// 1: a ball bounces off the machine: a round metallic tonk.
void MachineBounce(Synth& s) {
    s.Add(Blip(0.0, 0.16, 523, Wave::Sine, 1.0, 0.05));
    s.Add(Blip(0.0, 0.10, 1310, Wave::Sine, 0.35, 0.025));
    s.Add(Hiss(0.0, 0.012, 0.3, 0.004, 6000, 6000, 500));
}
// 2: a wall bounce: a dry high tick.
void WallTick(Synth& s) {
    s.Add(Blip(0.0, 0.06, 1568, Wave::Sine, 1.0, 0.014));
    s.Add(Hiss(0.0, 0.01, 0.5, 0.003, 10000, 10000, 3000));
}
// 3: a ball hits a block: a wooden clack.
void BlockHit(Synth& s) {
    s.Add(Sweep(0.0, 0.09, 900, 650, Wave::Triangle, 1.0, 0.025));
    s.Add(Hiss(0.0, 0.02, 0.6, 0.006, 5000, 2000, 400));
}
// 4: the machine grows: a rising stretch.
void Wider(Synth& s) {
    Tone t = Sweep(0.0, 0.42, 260, 880, Wave::Square, 0.6, 0.0);
    t.vibrato_hz = 18;
    t.vibrato_depth = 0.03;
    t.duty = 0.3;
    s.Add(t);
    s.Add(Sweep(0.0, 0.42, 520, 1760, Wave::Sine, 0.3, 0.0));
}
// 5: the machine shrinks: the same stretch falling.
void Narrower(Synth& s) {
    Tone t = Sweep(0.0, 0.42, 880, 260, Wave::Square, 0.6, 0.0);
    t.vibrato_hz = 18;
    t.vibrato_depth = 0.03;
    t.duty = 0.3;
    s.Add(t);
}
// 6: speed up: a quick rising run.
void SpeedUp(Synth& s) {
    Arpeggio(s, 0.0, 0.05, 0.07, {C5, E5, G5, C6, E6}, Wave::Square, 0.5, 0.05);
}
// 7: speed down: a slow falling run.
void SpeedDown(Synth& s) {
    Arpeggio(s, 0.0, 0.1, 0.14, {C6, G5, E5, C5}, Wave::Triangle, 0.8, 0.08);
}
// 8: a large ball: an inflating low whomp.
void LargeBall(Synth& s) {
    Tone t = Sweep(0.0, 0.5, 110, 260, Wave::Sine, 1.0, 0.0);
    t.tremolo_hz = 9;
    t.tremolo_depth = 0.5;
    s.Add(t);
    s.Add(Sweep(0.0, 0.5, 220, 520, Wave::Triangle, 0.3, 0.3));
}
// 9: a small or cold ball: an icy falling shimmer.
void SmallBall(Synth& s) {
    Tone t = Sweep(0.0, 0.45, 2400, 1300, Wave::Sine, 0.8, 0.2);
    t.tremolo_hz = 24;
    t.tremolo_depth = 0.7;
    s.Add(t);
    s.Add(Sweep(0.0, 0.45, 3600, 1950, Wave::Sine, 0.3, 0.15));
}
// 10: mills: a whirring rotor.
void Mills(Synth& s) {
    Tone t = Sweep(0.0, 0.65, 180, 260, Wave::Saw, 0.5, 0.0);
    t.tremolo_hz = 22;
    t.tremolo_depth = 0.9;
    s.Add(t);
    Noise n = Hiss(0.0, 0.65, 0.5, 0.0, 2500, 4000, 300);
    n.tremolo_hz = 22;
    n.tremolo_depth = 0.9;
    s.Add(n);
}
// 11: a weapon is caught: a mechanical cha-chunk.
void WeaponCaught(Synth& s) {
    s.Add(Hiss(0.0, 0.05, 1.0, 0.012, 7000, 3000, 800));
    s.Add(Hiss(0.14, 0.08, 1.0, 0.02, 4000, 1500, 200));
    s.Add(Blip(0.14, 0.2, 110, Wave::Square, 0.4, 0.05));
    s.Add(Blip(0.0, 0.05, 1800, Wave::Sine, 0.3, 0.01));
}
// 12: an extra life: a bright major run up.
void ExtraLife(Synth& s) {
    Arpeggio(s, 0.0, 0.08, 0.2, {C5, E5, G5, C6, E6, G6}, Wave::Square, 0.45, 0.12);
}
// 13: triple ball: three rising blips.
void TripleBall(Synth& s) {
    Arpeggio(s, 0.0, 0.09, 0.1, {G5, B5, D6}, Wave::Sine, 1.0, 0.05);
}
// 14: score: a two-tone coin.
void Score(Synth& s) {
    Tone a = Blip(0.0, 0.07, Note(B5), Wave::Square, 0.5, 0.0);
    a.duty = 0.25;
    s.Add(a);
    Tone b = Blip(0.07, 0.3, Note(E6), Wave::Square, 0.5, 0.1);
    b.duty = 0.25;
    s.Add(b);
}
// 15: a wave line is launched: a wide swoosh.
void WaveLine(Synth& s) {
    s.Add(Hiss(0.0, 0.7, 0.9, 0.25, 600, 6000, 200));
    Tone t = Sweep(0.0, 0.7, 300, 900, Wave::Sine, 0.4, 0.3);
    t.vibrato_hz = 7;
    t.vibrato_depth = 0.08;
    s.Add(t);
}
// 16: next level: a fanfare ending on a held chord.
void NextLevel(Synth& s) {
    Arpeggio(s, 0.0, 0.11, 0.12, {C5, E5, G5}, Wave::Square, 0.35, 0.1);
    for (int n : {C5, E5, G5, C6}) {
        Tone t = Blip(0.33, 0.9, Note(n), Wave::Square, 0.22, 0.4);
        t.duty = 0.25;
        t.vibrato_hz = 5.5;
        t.vibrato_depth = 0.006;
        s.Add(t);
    }
}
// 17: laser towers arrive: a power-up hum ending in a zap.
void LaserTowers(Synth& s) {
    Tone hum = Sweep(0.0, 0.6, 80, 320, Wave::Saw, 0.5, 0.0);
    hum.tremolo_hz = 30;
    hum.tremolo_depth = 0.4;
    s.Add(hum);
    s.Add(Sweep(0.55, 0.25, 3000, 400, Wave::Square, 0.4, 0.08));
}
// 18: a missile launches (also switch blocks turning): a rising whoosh.
void MissileLaunch(Synth& s) {
    s.Add(Hiss(0.0, 0.5, 1.0, 0.2, 800, 5000, 150));
    s.Add(Sweep(0.0, 0.45, 200, 700, Wave::Saw, 0.3, 0.2));
}
// 19: a shell is fired (also the machine crushed): a cannon boom.
void ShellBoom(Synth& s) {
    s.Add(Sweep(0.0, 0.55, 110, 38, Wave::Sine, 1.0, 0.15));
    s.Add(Hiss(0.0, 0.5, 0.8, 0.12, 3000, 300, 40));
}
// 20: a machine-gun burst: one very short crack.
void GunBurst(Synth& s) {
    s.Add(Hiss(0.0, 0.06, 1.0, 0.015, 9000, 2500, 300));
    s.Add(Sweep(0.0, 0.05, 300, 120, Wave::Square, 0.4, 0.015));
}
// 21: a shot leaves the field or a bomb explodes: a rumbling explosion.
void Explosion(Synth& s) {
    s.Add(Hiss(0.0, 0.9, 1.0, 0.25, 5000, 250, 30));
    s.Add(Sweep(0.0, 0.6, 80, 35, Wave::Sine, 0.7, 0.2));
}
// 22: a laser beam: a falling zap.
void LaserZap(Synth& s) {
    Tone t = Sweep(0.0, 0.28, 2600, 280, Wave::Square, 0.6, 0.12);
    t.duty = 0.35;
    s.Add(t);
    s.Add(Sweep(0.0, 0.28, 2610, 282, Wave::Saw, 0.3, 0.12));
}
// 23: falling blocks land: a heavy thud.
void BlocksLand(Synth& s) {
    s.Add(Sweep(0.0, 0.25, 90, 55, Wave::Sine, 1.0, 0.07));
    s.Add(Hiss(0.0, 0.12, 0.6, 0.03, 1200, 300, 40));
}
// 24: a menu element is activated: a confirming double click.
void MenuActivate(Synth& s) {
    s.Add(Blip(0.0, 0.06, 660, Wave::Triangle, 1.0, 0.03));
    s.Add(Blip(0.05, 0.09, 990, Wave::Triangle, 1.0, 0.04));
}
// 25: the menu highlight moves: a soft short tick.
void MenuMove(Synth& s) {
    s.Add(Blip(0.0, 0.045, 1200, Wave::Sine, 1.0, 0.012));
}
// 26: a ball is served: a soft pop.
void BallServed(Synth& s) {
    s.Add(Sweep(0.0, 0.16, 300, 680, Wave::Sine, 1.0, 0.05));
}
// 27: a see-through block breaks: glass shattering.
void GlassBreak(Synth& s) {
    s.Add(Hiss(0.0, 0.45, 0.8, 0.1, 12000, 9000, 3000));
    const double partials[] = {2950, 3720, 4410, 5230, 6100};
    for (int i = 0; i < 5; ++i) {
        s.Add(Blip(0.02 * i, 0.3, partials[i], Wave::Sine, 0.3, 0.06 + 0.01 * i));
    }
}
// 28: the builder airplane: a propeller drone passing by.
void BuilderPlane(Synth& s) {
    Tone t = Sweep(0.0, 1.2, 140, 100, Wave::Saw, 0.6, 0.0);
    t.attack = 0.3;
    t.tremolo_hz = 16;
    t.tremolo_depth = 0.7;
    s.Add(t);
    Noise n = Hiss(0.0, 1.2, 0.3, 0.0, 1500, 900, 100);
    n.attack = 0.3;
    s.Add(n);
}
// 29: the bomber: a deeper, heavier drone.
void Bomber(Synth& s) {
    Tone t = Sweep(0.0, 1.3, 78, 62, Wave::Saw, 0.7, 0.0);
    t.attack = 0.35;
    t.tremolo_hz = 11;
    t.tremolo_depth = 0.6;
    s.Add(t);
    Tone u = Sweep(0.0, 1.3, 117, 93, Wave::Square, 0.25, 0.0);
    u.attack = 0.35;
    s.Add(u);
}
// 30: a bomb is dropped: a falling whistle.
void BombDropped(Synth& s) {
    Tone t = Sweep(0.0, 0.7, 1900, 650, Wave::Sine, 1.0, 0.0);
    t.vibrato_hz = 6;
    t.vibrato_depth = 0.01;
    s.Add(t);
}
// 31: a fire ball: a crackling whoosh of flame.
void FireBall(Synth& s) {
    Noise n = Hiss(0.0, 0.6, 1.0, 0.25, 1500, 3500, 200);
    n.tremolo_hz = 35;
    n.tremolo_depth = 0.6;
    s.Add(n);
    s.Add(Sweep(0.0, 0.6, 150, 300, Wave::Saw, 0.2, 0.25));
}
// 32: a curve ball: a wobbling bend.
void CurveBall(Synth& s) {
    Tone t = Sweep(0.0, 0.45, 500, 700, Wave::Sine, 1.0, 0.3);
    t.vibrato_hz = 9;
    t.vibrato_depth = 0.25;
    s.Add(t);
}
// 33: the shield: a rising shimmering chord.
void Shield(Synth& s) {
    int notes[] = {C5, G5, C6, E6};
    for (int i = 0; i < 4; ++i) {
        Tone t = Blip(0.06 * i, 0.7 - 0.06 * i, Note(notes[i]), Wave::Sine, 0.5, 0.3);
        t.attack = 0.05;
        t.tremolo_hz = 12;
        t.tremolo_depth = 0.4;
        s.Add(t);
    }
}
// 34: an ion beam: a buzzing ringing zap.
void IonBeam(Synth& s) {
    Tone t = Sweep(0.0, 0.4, 1400, 900, Wave::Square, 0.5, 0.15);
    t.tremolo_hz = 70;
    t.tremolo_depth = 1.0;
    s.Add(t);
    s.Add(Sweep(0.0, 0.4, 350, 225, Wave::Saw, 0.4, 0.15));
}
// 35: the charged shot: a rising charge let go in a burst.
void ChargedShot(Synth& s) {
    s.Add(Sweep(0.0, 0.45, 100, 1500, Wave::Saw, 0.5, 0.0));
    s.Add(Hiss(0.42, 0.4, 1.0, 0.12, 8000, 600, 100));
    s.Add(Sweep(0.42, 0.35, 600, 80, Wave::Square, 0.4, 0.1));
}
// 36: a battery piece: a double bleep.
void Battery(Synth& s) {
    s.Add(Blip(0.0, 0.07, 880, Wave::Square, 0.5, 0.0));
    s.Add(Blip(0.11, 0.07, 880, Wave::Square, 0.5, 0.0));
}
// 37: the battery is full: three rising bleeps and a chord.
void BatteryFull(Synth& s) {
    Arpeggio(s, 0.0, 0.09, 0.07, {A5, C6, E6}, Wave::Square, 0.4, 0.0);
    for (int n : {A5, C6 + 1, E6}) {
        s.Add(Blip(0.27, 0.35, Note(n), Wave::Square, 0.25, 0.15));
    }
}
// 38: a zigzag ball: a pitch stepping up and down.
void ZigzagBall(Synth& s) {
    for (int i = 0; i < 8; ++i) {
        s.Add(Blip(0.05 * i, 0.05, i % 2 == 0 ? 420 + 40 * i : 820 + 40 * i, Wave::Square, 0.5, 0.0));
    }
}
// 39: double balls: two bright blips.
void DoubleBalls(Synth& s) {
    s.Add(Blip(0.0, 0.1, 700, Wave::Sine, 1.0, 0.04));
    s.Add(Blip(0.11, 0.13, 1050, Wave::Sine, 1.0, 0.05));
    s.Add(Blip(0.11, 0.13, Note(C7), Wave::Sine, 0.2, 0.03));
}

const SoundRecipe kSounds[kSoundCount] = {
    {"block_break.wav", 0.40, 0.85, BlockBreak},
    {"machine_bounce.wav", 0.17, 0.8, MachineBounce},
    {"wall_tick.wav", 0.07, 0.7, WallTick},
    {"block_hit.wav", 0.10, 0.8, BlockHit},
    {"wider.wav", 0.44, 0.7, Wider},
    {"narrower.wav", 0.44, 0.7, Narrower},
    {"speed_up.wav", 0.30, 0.7, SpeedUp},
    {"speed_down.wav", 0.46, 0.7, SpeedDown},
    {"large_ball.wav", 0.52, 0.8, LargeBall},
    {"small_ball.wav", 0.46, 0.7, SmallBall},
    {"mills.wav", 0.66, 0.7, Mills},
    {"weapon_caught.wav", 0.36, 0.8, WeaponCaught},
    {"extra_life.wav", 0.62, 0.7, ExtraLife},
    {"triple_ball.wav", 0.30, 0.75, TripleBall},
    {"score.wav", 0.38, 0.65, Score},
    {"wave_line.wav", 0.72, 0.8, WaveLine},
    {"next_level.wav", 1.25, 0.7, NextLevel},
    {"laser_towers.wav", 0.82, 0.75, LaserTowers},
    {"missile.wav", 0.52, 0.8, MissileLaunch},
    {"shell.wav", 0.56, 0.9, ShellBoom},
    {"machine_gun.wav", 0.07, 0.8, GunBurst},
    {"explosion.wav", 0.92, 0.9, Explosion},
    {"laser_beam.wav", 0.30, 0.65, LaserZap},
    {"blocks_land.wav", 0.26, 0.9, BlocksLand},
    {"menu_activate.wav", 0.15, 0.6, MenuActivate},
    {"menu_move.wav", 0.05, 0.45, MenuMove},
    {"ball_served.wav", 0.17, 0.7, BallServed},
    {"glass_break.wav", 0.46, 0.75, GlassBreak},
    {"builder_plane.wav", 1.22, 0.7, BuilderPlane},
    {"bomber.wav", 1.32, 0.75, Bomber},
    {"bomb_dropped.wav", 0.72, 0.6, BombDropped},
    {"fire_ball.wav", 0.62, 0.8, FireBall},
    {"curve_ball.wav", 0.46, 0.7, CurveBall},
    {"shield.wav", 0.72, 0.7, Shield},
    {"ion_beam.wav", 0.42, 0.7, IonBeam},
    {"charged_shot.wav", 0.80, 0.9, ChargedShot},
    {"battery.wav", 0.20, 0.6, Battery},
    {"battery_full.wav", 0.64, 0.65, BatteryFull},
    {"zigzag_ball.wav", 0.42, 0.6, ZigzagBall},
    {"double_balls.wav", 0.26, 0.75, DoubleBalls},
};

}  // namespace

const char* SoundFileName(int number) {
    return number >= 0 && number < kSoundCount ? kSounds[number].file : "";
}

void WriteSounds(const std::string& root) {
    for (int i = 0; i < kSoundCount; ++i) {
        const SoundRecipe& recipe = kSounds[i];
        Synth synth(kRate, recipe.seconds, 0x5EED0000u + static_cast<std::uint32_t>(i));
        recipe.make(synth);
        synth.Normalize(recipe.peak, kLoudest);
        WriteBytes(root, std::string(kSoundFolder) + "/" + recipe.file,
                   audio::EncodeWav(kRate, 1, ToPcm16(synth.samples())));
    }
}

}  // namespace datagen
