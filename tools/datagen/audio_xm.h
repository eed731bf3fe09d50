#pragma once
// Writing an XM tracker module byte by byte: header, order list, packed patterns, instruments with
// volume envelopes and auto-vibrato, one 16-bit delta-coded sample each.
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

constexpr std::uint8_t kXmKeyOff = 97;

// Notes count from 1 (C-0); C-4 is 49.
struct XmCell {
    std::uint8_t note = 0;
    std::uint8_t instrument = 0;
    std::uint8_t volume = 0;  // volume column: 0x10 + 0..64 sets the volume
    std::uint8_t effect = 0;
    std::uint8_t param = 0;
};

struct XmPattern {
    XmPattern(int rows, int channels) : rows(rows), channels(channels), cells(rows * channels) {}
    XmCell& At(int row, int channel) { return cells[row * channels + channel]; }
    int rows;
    int channels;
    std::vector<XmCell> cells;
};

struct XmEnvelopePoint {
    std::uint16_t tick;
    std::uint16_t value;  // 0..64
};

struct XmInstrument {
    std::string name;
    std::vector<std::int16_t> sample;
    bool loop = false;
    std::uint32_t loop_start = 0;  // in samples
    std::uint32_t loop_length = 0;
    std::uint8_t volume = 64;
    std::int8_t finetune = 0;
    std::uint8_t panning = 128;
    std::int8_t relative_note = 0;
    std::vector<XmEnvelopePoint> envelope;  // empty: no volume envelope
    int sustain_point = -1;
    std::uint16_t fadeout = 0;
    std::uint8_t vibrato_sweep = 0;
    std::uint8_t vibrato_depth = 0;
    std::uint8_t vibrato_rate = 0;
};

struct XmModule {
    std::string name;
    int channels = 8;
    int speed = 6;
    int bpm = 125;
    std::vector<std::uint8_t> orders;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

std::vector<std::uint8_t> EncodeXm(const XmModule& module);

}  // namespace datagen
