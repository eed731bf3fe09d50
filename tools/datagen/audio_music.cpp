// The game's music: one XM module in two parts that the game switches between from level to level.
// Orders 0-19 are a driving A minor tune at 128 BPM, orders 20-39 a darker D minor one at 104 BPM in
// half time; each part ends with a jump back to its own start.
//
// Channels: 0 lead, 1 harmony, 2 bass, 3 and 4 pad, 5 arpeggio, 6 kick and snare, 7 hats and crash.
// A pattern is four bars of sixteen rows (sixteenth notes at speed 6).
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>

#include "audio_files.h"
#include "audio_instruments.h"
#include "audio_xm.h"
#include "output.h"

namespace datagen {
namespace {

// Four bars of kBarRows. The writers count bars from 0 to 3 and the melody has 32 eighths of two
// rows each, so changing this alone leaves those loops out of step.
constexpr int kRows = 64;
constexpr int kBarRows = 16;
constexpr int kChannels = 8;
enum Channel { kLeadCh, kHarmonyCh, kBassCh, kPadCh1, kPadCh2, kArpCh, kDrumCh, kHatCh };

constexpr std::uint8_t kEffectPanning = 0x08;
constexpr std::uint8_t kEffectJump = 0x0B;
// One effect number does two jobs in XM: a parameter below 0x20 sets the ticks per row, and one
// from 0x20 up sets the tempo in BPM.
constexpr std::uint8_t kEffectSpeed = 0x0F;
// The same numbering as ParseNote and At: 4 * 12 + 0 + 1 = 49. Drum hits use it to play their
// samples at base pitch.
constexpr std::uint8_t kC4 = 49;

// Encodes a "set volume" command for the XM volume column, where 0x10 to 0x50 stand for 0 to 64.
// The value must stay in 0..64, since anything higher runs into the codes of other volume
// commands.
std::uint8_t Volume(int v) {
    return static_cast<std::uint8_t>(0x10 + v);
}

// Counts semitones up from C, so A gives 9 and C gives 0. Only capital letters A to G pass;
// anything else throws, which stops generation on a mistyped note or chord.
int PitchClass(char letter) {
    static const int kClasses[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (letter < 'A' || letter > 'G') {
        throw std::runtime_error(std::string("bad note letter ") + letter);
    }
    return kClasses[letter - 'A'];
}

// "A4", "G#5", "Bb3" -> XM note number.
std::uint8_t ParseNote(const std::string& token) {
    // XM numbers notes from 1 at C-0, hence the final + 1. "A4" gives 4 * 12 + 9 + 1 = 58, "G#5"
    // gives 5 * 12 + 8 + 1 = 69 and "Bb3" gives 3 * 12 + 10 + 1 = 47. The octave must be a single
    // digit right after the optional accidental; that is not checked.
    int pc = PitchClass(token[0]);
    std::size_t i = 1;
    if (token[i] == '#') {
        ++pc;
        ++i;
    } else if (token[i] == 'b') {
        --pc;
        ++i;
    }
    int octave = token[i] - '0';
    return static_cast<std::uint8_t>(octave * 12 + pc + 1);
}

// A chord by name: "Am", "F", "Bb", "E", "Gm": its pitch classes, root first.
struct Chord {
    int root;
    int third;
    int fifth;
};

// Only a flat and a following "m" are recognised; anything else after the letter is ignored and
// the chord counts as major. "Bb" gives root (11 + 11) % 12 = 10, third 2 and fifth 5, while "Am"
// gives 9, 0 and 4. The third and fifth wrap at 12, so they can be numerically smaller than the
// root.
Chord ParseChord(const std::string& name) {
    int root = PitchClass(name[0]);
    std::size_t i = 1;
    if (i < name.size() && name[i] == 'b') {
        root = (root + 11) % 12;
        ++i;
    }
    bool minor = i < name.size() && name[i] == 'm';
    return {root, (root + (minor ? 3 : 4)) % 12, (root + 7) % 12};
}

bool InChord(const Chord& c, int note) {
    // Note numbers start at 1, so the 1 comes off before the octave is dropped: A4 is 58, and 57 %
    // 12 = 9.
    int pc = (note - 1) % 12;
    return pc == c.root || pc == c.third || pc == c.fifth;
}

// The note of pitch class `pc` in `octave` (C-based octaves as in "C4").
std::uint8_t At(int pc, int octave) {
    return static_cast<std::uint8_t>(octave * 12 + pc + 1);
}

enum class Groove { Driving, HalfTime };

// One four-bar pattern described as data. The name serves error messages only; it plays no part in
// deciding whether two sections can share a pattern.
struct Section {
    const char* name;
    const char* chords;  // four chord names, one a bar
    const char* melody;  // 32 eighths: a note, "-" to hold, "." to rest; null for none
    bool harmony;
    // When false, WriteDrums is not called at all, so the crash and the drum fill are dropped too.
    // The bass still plays its own fill if `fill` is set.
    bool drums;
    bool arp;
    bool fill;   // a drum fill in the last bar
    bool crash;  // a crash on the first beat
};

struct Part {
    Groove groove;
    // Written as a one-byte effect parameter, so it must lie in 32..255; a smaller value would be
    // taken as a speed.
    int bpm;
    std::uint8_t jump_to;  // the order the part's last pattern jumps back to
};

// Splits on runs of whitespace, so the double spaces between bars in the melody strings are only
// there for the reader.
std::vector<std::string> Split(const char* text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string t;
    while (in >> t) {
        out.push_back(t);
    }
    return out;
}

void WriteMelody(XmPattern& p, const Section& s, const std::vector<Chord>& chords) {
    if (s.melody == nullptr) {
        // A note keeps sounding across a pattern change until something ends it, so a section
        // without melody releases both voices on its first row.
        p.At(0, kLeadCh).note = kXmKeyOff;
        p.At(0, kHarmonyCh).note = kXmKeyOff;
        return;
    }
    std::vector<std::string> tokens = Split(s.melody);
    if (tokens.size() != 32) {
        throw std::runtime_error(std::string("melody of ") + s.name + " is not 32 eighths");
    }
    for (int i = 0; i < 32; ++i) {
        int row = i * 2;
        const std::string& t = tokens[i];
        if (t == "-") {
            // The cell stays empty, which lets the previous note ring on.
            continue;
        }
        XmCell& lead = p.At(row, kLeadCh);
        XmCell& harmony = p.At(row, kHarmonyCh);
        if (t == ".") {
            lead.note = kXmKeyOff;
            if (s.harmony) {
                harmony.note = kXmKeyOff;
            }
            continue;
        }
        std::uint8_t note = ParseNote(t);
        // Four rows make a beat, so every eighth row is the first or third beat of a bar; those
        // notes are accented.
        bool strong = row % 8 == 0;
        lead = {note, kLead, Volume(strong ? 58 : 50), 0, 0};
        if (s.harmony) {
            // The nearest tone of the bar's chord at least a minor third below: always consonant.
            const Chord& chord = chords[row / kBarRows];
            // Steps down until a chord tone is met. A4 (58) over Am starts at 55, passes 55 and
            // 54, and stops at 53, which is E4. Neighbouring chord tones are at most five
            // semitones apart, so the harmony ends up three to seven semitones below the lead. The
            // h > 1 test keeps the result a valid note number.
            int h = note - 3;
            while (h > 1 && !InChord(chord, h)) {
                --h;
            }
            harmony = {static_cast<std::uint8_t>(h), kSoftLead, Volume(strong ? 44 : 38), 0, 0};
        }
    }
    if (!s.harmony) {
        // Without this, a harmony note held at the end of the previous pattern would sound on
        // under this one.
        p.At(0, kHarmonyCh).note = kXmKeyOff;
    }
}

void WriteBass(XmPattern& p, const Part& part, const Section& s, const std::vector<Chord>& chords) {
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        int base = bar * kBarRows;
        // Fills belong to the fourth bar only, where they lead into the next pattern; WriteDrums
        // applies the same test, so bass and drums fill together.
        bool last = bar == 3 && s.fill;
        if (part.groove == Groove::Driving) {
            // Pumping eighths between the root and its octave; a fill climbs through the fifth.
            for (int e = 0; e < 8; ++e) {
                std::uint8_t note = e % 2 == 0 ? At(c.root, 2) : At(c.root, 3);
                if (last && e >= 6) {
                    // Replaces the last two eighths with the fifth, low and then an octave up.
                    // Over G the bar alternates 32 and 44 and then ends on 27 and 39.
                    note = At(c.fifth, 2) + (e == 7 ? 12 : 0);
                }
                p.At(base + e * 2, kBassCh) = {note, kBass, Volume(e % 2 == 0 ? 60 : 46), 0, 0};
            }
        } else {
            // A dotted figure: root, root, fifth, octave.
            const int rows[] = {0, 6, 8, 12};
            // The fifth is reached as root + 7 rather than through At(c.fifth, 2), which could
            // land below the root: for Bb the root is 35 and the sum 42, while At(5, 2) is 30.
            const std::uint8_t notes[] = {At(c.root, 2), At(c.root, 2),
                                          static_cast<std::uint8_t>(At(c.root, 2) + 7), At(c.root, 3)};
            for (int k = 0; k < 4; ++k) {
                p.At(base + rows[k], kBassCh) = {notes[k], kBass, Volume(k == 0 ? 62 : 48), 0, 0};
            }
            if (last) {
                p.At(base + 14, kBassCh) = {At(c.fifth, 2), kBass, Volume(50), 0, 0};
            }
        }
    }
}

// The chord's third and fifth held for the bar, kept between G3 and F#4 so that the pad moves little.
void WritePad(XmPattern& p, const std::vector<Chord>& chords) {
    std::uint8_t previous[2] = {0, 0};
    for (int bar = 0; bar < 4; ++bar) {
        int tones[2] = {chords[bar].third, chords[bar].fifth};
        for (int k = 0; k < 2; ++k) {
            int note = At(tones[k], 4);
            // F#4 is 55, so tones from C to F# stay in octave 4 (49 to 55) and G to B drop to
            // octave 3 (44 to 48).
            if (note > ParseNote("F#4")) {
                note -= 12;
            }
            // Every pattern strikes its pads on its first row, so that a jump into it sounds at once.
            if (bar > 0 && note == previous[k]) {
                continue;
            }
            previous[k] = static_cast<std::uint8_t>(note);
            int channel = k == 0 ? kPadCh1 : kPadCh2;
            // The two voices sit 0x28 either side of the centre, 0x80: the third to the left and
            // the fifth to the right.
            p.At(bar * kBarRows, channel) = {static_cast<std::uint8_t>(note), kPad, Volume(44),
                                             kEffectPanning, static_cast<std::uint8_t>(k == 0 ? 0x58 : 0xA8)};
        }
    }
}

void WriteArpeggio(XmPattern& p, const std::vector<Chord>& chords) {
    // Indexes into `tones` below: 0 root, 1 third, 2 fifth, 3 the root an octave up. One entry per
    // row of the bar.
    static const int kSteps[kBarRows] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        std::uint8_t root = At(c.root, 5);
        // The + 12 keeps the difference from going negative when the third has wrapped past C. For
        // Am, (0 - 9 + 12) % 12 = 3, so the tones are 70, 73, 77 and 82.
        std::uint8_t tones[4] = {root, static_cast<std::uint8_t>(root + (c.third - c.root + 12) % 12),
                                 static_cast<std::uint8_t>(root + 7), static_cast<std::uint8_t>(root + 12)};
        for (int r = 0; r < kBarRows; ++r) {
            p.At(bar * kBarRows + r, kArpCh) = {tones[kSteps[r]], kPluck, Volume(r % 4 == 0 ? 34 : 24), 0, 0};
        }
    }
}

void WriteDrums(XmPattern& p, const Part& part, const Section& s) {
    // Replaces the whole cell, so a later hit on the same row and channel wins. Kick and snare
    // share a channel and can never sound on the same row.
    auto hit = [&](int row, int channel, std::uint8_t instrument, int volume) {
        p.At(row, channel) = {kC4, instrument, Volume(volume), 0, 0};
    };
    for (int bar = 0; bar < 4; ++bar) {
        int base = bar * kBarRows;
        bool fill = bar == 3 && s.fill;
        if (part.groove == Groove::Driving) {
            hit(base, kDrumCh, kKick, 64);
            hit(base + 8, kDrumCh, kKick, 64);
            // The second and fourth bars get an extra, softer kick just after the third beat,
            // which makes the groove a two-bar figure.
            if (bar % 2 == 1) {
                hit(base + 10, kDrumCh, kKick, 52);
            }
            hit(base + 4, kDrumCh, kSnare, 60);
            if (fill) {
                for (int r = 12; r < 16; ++r) {
                    // A roll that grows louder over the last beat: 40, 47, 54, 61.
                    hit(base + r, kDrumCh, kSnare, 40 + (r - 12) * 7);
                }
            } else {
                hit(base + 12, kDrumCh, kSnare, 60);
            }
            for (int r = 0; r < kBarRows; r += 2) {
                // The off-beat eighths are louder than those on the beat.
                hit(base + r, kHatCh, kHat, r % 4 == 2 ? 56 : 40);
            }
        } else {
            hit(base, kDrumCh, kKick, 64);
            hit(base + 10, kDrumCh, kKick, 56);
            hit(base + 8, kDrumCh, kSnare, 62);
            if (fill) {
                hit(base + 11, kDrumCh, kSnare, 36);
                hit(base + 13, kDrumCh, kSnare, 44);
                hit(base + 14, kDrumCh, kSnare, 52);
                hit(base + 15, kDrumCh, kSnare, 60);
            } else {
                hit(base + 14, kDrumCh, kSnare, 30);  // a ghost note
            }
            for (int r = 0; r < kBarRows; ++r) {
                // Three levels by position: the beat loudest, the eighth between beats softer, and
                // the remaining sixteenths softest.
                hit(base + r, kHatCh, kHat, r % 4 == 0 ? 46 : (r % 2 == 0 ? 34 : 22));
            }
        }
    }
    if (s.crash) {
        // Must come after the hats, because it takes the place of the hat already written on row
        // 0.
        hit(0, kHatCh, kCrash, 54);
    }
}

// Each writer fills its own channels, so their order here does not matter. Effects that belong to
// the part as a whole are added afterwards by AddPart; written earlier, they would be wiped by the
// writers, which assign whole cells.
XmPattern MakePattern(const Part& part, const Section& s) {
    XmPattern p(kRows, kChannels);
    std::vector<Chord> chords;
    for (const std::string& name : Split(s.chords)) {
        chords.push_back(ParseChord(name));
    }
    // The writers index the chords by bar without checking, so a wrong count has to stop here.
    if (chords.size() != 4) {
        throw std::runtime_error(std::string("section ") + s.name + " needs four chords");
    }
    WriteMelody(p, s, chords);
    WriteBass(p, part, s, chords);
    WritePad(p, chords);
    if (s.arp) {
        WriteArpeggio(p, chords);
    } else {
        // Ends an arpeggio note left over from the previous pattern.
        p.At(0, kArpCh).note = kXmKeyOff;
    }
    if (s.drums) {
        WriteDrums(p, part, s);
    }
    return p;
}

// Part one, A minor.
const Section kIntroA1 = {"intro a1", "Am F C G", nullptr, false, true, false, false, true};
const Section kIntroA2 = {"intro a2", "Am F C G", nullptr, false, true, true, true, false};
// Melodies are named constants because SameSection compares them by address; repeating the text
// inline in two table rows could keep those rows from sharing a pattern.
const char* const kVerseA1 =
    "A4 - C5 - E5 - D5 E5  F5 - E5 - C5 - A4 -  G4 - C5 - E5 - G5 -  F5 - E5 - D5 - B4 -";
const char* const kVerseA2 =
    "A4 - C5 - E5 - D5 E5  F5 - E5 - C5 - A5 -  G5 - F5 - E5 - D5 -  B4 - G#4 - B4 - E5 -";
const char* const kVerseA3 =
    "C5 - B4 - A4 - E5 -  A5 - G5 - F5 - E5 -  D5 - E5 - F5 - D5 -  E5 - - - - - . .";
const char* const kChorusA1 = "C6 - - - A5 - C6 -  D6 - - - B5 - G5 -  E6 - - - D6 - B5 -  C6 - - - A5 - - -";
const char* const kChorusA2 =
    "A5 - C6 - F6 - E6 -  D6 - B5 - G5 - D6 -  E6 - D6 - B5 - G#5 -  A5 - - - - - . .";
const char* const kChorusA3 =
    "C6 - - - A5 - C6 -  D6 - - - B5 - G5 -  G#5 - B5 - E6 - D6 -  B5 - - - G#5 - - -";
const char* const kBridgeA1 = "D5 - - - F5 - - -  E5 - - - C5 - - -  D5 - F5 - A5 - F5 -  E5 - - - - - - -";
const char* const kBridgeA2 =
    "F5 - E5 - D5 - A4 -  C5 - B4 - A4 - E4 -  F4 - A4 - C5 - F5 -  E5 - G#5 - B5 - E6 -";
const char* const kTurnA = "D5 - F5 - A5 - - -  G#5 - - - B5 - - -  A5 - - - E5 - C5 -  B4 - - - G#4 - . .";

// The row index is the order number, and the row count must match the one passed in WriteMusic.
// The two plain "verse a1" rows differ in their crash and so get separate patterns, while the
// second run of four choruses reuses the first. Twenty orders thus need sixteen patterns.
const Section kPartA[] = {
    kIntroA1,
    kIntroA2,
    {"verse a1", "Am F C G", kVerseA1, false, true, false, false, true},
    {"verse a2", "Am F G E", kVerseA2, false, true, false, true, false},
    {"verse a1", "Am F C G", kVerseA1, false, true, false, false, false},
    {"verse a3", "Am F G E", kVerseA3, false, true, true, true, false},
    {"chorus a1", "F G Em Am", kChorusA1, true, true, true, false, true},
    {"chorus a2", "F G E Am", kChorusA2, true, true, true, true, false},
    {"chorus a1", "F G Em Am", kChorusA1, true, true, true, false, false},
    {"chorus a3", "F G E E", kChorusA3, true, true, true, true, false},
    {"bridge a1", "Dm Am Dm E", kBridgeA1, false, false, true, false, false},
    {"bridge a2", "Dm Am F E", kBridgeA2, true, true, true, true, false},
    {"verse a1h", "Am F C G", kVerseA1, true, true, false, false, true},
    {"verse a2h", "Am F G E", kVerseA2, true, true, true, true, false},
    {"chorus a1", "F G Em Am", kChorusA1, true, true, true, false, true},
    {"chorus a2", "F G E Am", kChorusA2, true, true, true, true, false},
    {"chorus a1", "F G Em Am", kChorusA1, true, true, true, false, false},
    {"chorus a3", "F G E E", kChorusA3, true, true, true, true, false},
    {"outro a1", "Am F C G", nullptr, false, true, true, false, true},
    {"turn a", "Dm E Am E", kTurnA, true, true, true, true, false},
};

// Part two, D minor.
const char* const kVerseB1 =
    "D5 - - - A4 - D5 E5  F5 - - - D5 - Bb4 -  C5 - - - F5 - A5 -  G5 - - - E5 - C5 -";
const char* const kVerseB2 =
    "D5 - - - A4 - D5 E5  F5 - - - G5 - F5 -  D5 - - - Bb4 - G4 -  A4 - C#5 - E5 - G5 -";
const char* const kChorusB1 =
    "D6 - - - C6 Bb5 - -  C6 - - - G5 - E5 -  A5 - - - C6 - E6 -  D6 - - - - - A5 -";
const char* const kChorusB2 =
    "F5 - Bb5 - D6 - F6 -  E6 - - - C6 - G5 -  C#6 - E6 - A5 - C#6 -  D6 - - - - - . .";
const char* const kBridgeB1 =
    "Bb4 - - - D5 - - -  A4 - - - F4 - - -  G4 - Bb4 - D5 - G5 -  E5 - - - C#5 - - -";
const char* const kBridgeB2 =
    "G5 - F5 - D5 - Bb4 -  A4 - F4 - D4 - F4 -  Bb4 - D5 - F5 - Bb5 -  A5 - C#6 - E6 - . .";
const char* const kTurnB = "G5 - - - Bb5 - - -  A5 - - - C#6 - - -  D6 - - - A5 - F5 -  E5 - - - C#5 - . .";

// Row i is order 20 + i, since these follow the twenty orders of part one. Repeated choruses and
// the second "verse b2" are shared, which leaves fourteen patterns.
const Section kPartB[] = {
    {"intro b1", "Dm Bb F C", nullptr, false, false, true, false, false},
    {"intro b2", "Dm Bb F C", nullptr, false, true, true, true, true},
    {"verse b1", "Dm Bb F C", kVerseB1, false, true, false, false, true},
    {"verse b2", "Dm Bb Gm A", kVerseB2, false, true, false, true, false},
    {"verse b1h", "Dm Bb F C", kVerseB1, true, true, true, false, false},
    {"verse b2h", "Dm Bb Gm A", kVerseB2, true, true, true, true, false},
    {"chorus b1", "Bb C Am Dm", kChorusB1, true, true, true, false, true},
    {"chorus b2", "Bb C A Dm", kChorusB2, true, true, true, true, false},
    {"chorus b1", "Bb C Am Dm", kChorusB1, true, true, true, false, false},
    {"chorus b2", "Bb C A Dm", kChorusB2, true, true, true, true, false},
    {"bridge b1", "Gm Dm Gm A", kBridgeB1, false, false, true, false, false},
    {"bridge b2", "Gm Dm Bb A", kBridgeB2, true, true, true, true, false},
    {"verse b1h", "Dm Bb F C", kVerseB1, true, true, true, false, true},
    {"verse b2", "Dm Bb Gm A", kVerseB2, false, true, false, true, false},
    {"chorus b1", "Bb C Am Dm", kChorusB1, true, true, true, false, true},
    {"chorus b2", "Bb C A Dm", kChorusB2, true, true, true, true, false},
    {"chorus b1", "Bb C Am Dm", kChorusB1, true, true, true, false, false},
    {"chorus b2", "Bb C A Dm", kChorusB2, true, true, true, true, false},
    {"outro b1", "Dm Bb F C", nullptr, false, true, true, false, true},
    {"turn b", "Gm A Dm A", kTurnB, true, true, true, true, false},
};

// Compares everything that shapes a pattern except the groove, which is constant within one
// AddPart call. Chords are compared as text and melodies by pointer; equal melodies at different
// addresses would only cost an extra pattern, not a wrong one.
bool SameSection(const Section& a, const Section& b) {
    return std::strcmp(a.chords, b.chords) == 0 && a.melody == b.melody && a.harmony == b.harmony &&
           a.drums == b.drums && a.arp == b.arp && a.fill == b.fill && a.crash == b.crash;
}

// Appends the part's orders, sharing a pattern between orders whose sections are the same. The first
// pattern sets the tempo and the last jumps back, so neither is shared.
void AddPart(XmModule& m, const Part& part, const Section* sections, int count) {
    // Sections already turned into patterns, with their index in m.patterns. The list is local to
    // the call, so parts with different grooves never share. It points into `sections`, which must
    // stay in place during the call.
    std::vector<std::pair<const Section*, std::uint8_t>> made;
    for (int i = 0; i < count; ++i) {
        const Section& s = sections[i];
        bool first = i == 0;
        bool last = i == count - 1;
        int found = -1;
        // The first and last sections neither look for a match nor enter `made`, because their
        // patterns carry effects that would change the tempo or jump away if played elsewhere.
        if (!first && !last) {
            for (const auto& [section, index] : made) {
                if (SameSection(*section, s)) {
                    found = index;
                }
            }
        }
        if (found < 0) {
            XmPattern p = MakePattern(part, s);
            if (first) {
                // The part's tempo, so that a jump to its start sets it.
                p.At(0, kLeadCh).effect = kEffectSpeed;
                p.At(0, kLeadCh).param = 6;
                p.At(0, kHarmonyCh).effect = kEffectSpeed;
                // A cell holds a single effect, so speed and tempo need two channels. Lead and
                // harmony cells are written with no effect of their own, so nothing is lost, and
                // their notes stay untouched.
                p.At(0, kHarmonyCh).param = static_cast<std::uint8_t>(part.bpm);
            }
            if (last) {
                // Sits on the last row so that the pattern plays out before the jump. Only the
                // effect fields are set, which keeps the arpeggio note of that row.
                p.At(kRows - 1, kArpCh).effect = kEffectJump;
                p.At(kRows - 1, kArpCh).param = part.jump_to;
            }
            // The index is taken before the push and counts the patterns of earlier parts too.
            // Orders store it in one byte, which limits the module to 256 patterns.
            found = static_cast<int>(m.patterns.size());
            m.patterns.push_back(std::move(p));
            if (!first && !last) {
                made.emplace_back(&s, static_cast<std::uint8_t>(found));
            }
        }
        m.orders.push_back(static_cast<std::uint8_t>(found));
    }
}

// The volume column replaces a sample's own volume, so the accents written above are scaled here by each
// instrument's level in the mix (its sample volume).
void ApplyMixLevels(XmModule& m) {
    for (XmPattern& p : m.patterns) {
        for (XmCell& c : p.cells) {
            // Cells without an instrument are skipped, and so are volume column values outside the
            // "set volume" range.
            if (c.instrument != 0 && c.volume >= 0x10 && c.volume <= 0x50) {
                int level = m.instruments[c.instrument - 1].volume;
                // An accent of 58 with an instrument level of 32 becomes 58 * 32 / 64 = 29. Levels
                // up to 64 keep the result within range.
                c.volume = Volume((c.volume - 0x10) * level / 64);
            }
        }
    }
}

}  // namespace

void WriteMusic(const std::string& root) {
    XmModule m;
    m.name = "Korvalinth 2";
    m.channels = kChannels;
    m.speed = 6;
    m.bpm = 128;
    // Has to be filled before ApplyMixLevels, which looks up each cell's instrument in it.
    m.instruments = MakeInstruments();
    AddPart(m, {Groove::Driving, 128, 0}, kPartA, 20);
    // The jump target 20 holds only because part one, added first, has exactly twenty orders.
    // Changing the length of part one means changing this number as well.
    AddPart(m, {Groove::HalfTime, 104, 20}, kPartB, 20);
    ApplyMixLevels(m);
    WriteBytes(root, std::string(kMusicFolder) + "/" + kMusicFile, EncodeXm(m));
}

}  // namespace datagen
