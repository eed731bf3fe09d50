#include "audio_xm.h"

#include <stdexcept>

namespace datagen {
namespace {

constexpr std::uint32_t kInstrumentHeaderSize = 263;
constexpr std::uint32_t kSampleHeaderSize = 40;

class Writer {
public:
    void U8(std::uint32_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void U16(std::uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v);
        U16(v >> 16);
    }
    // A text in a fixed field, padded with zeros (or spaces, as some fields are).
    void Text(const std::string& s, std::size_t size, char pad = '\0') {
        for (std::size_t i = 0; i < size; ++i) {
            U8(static_cast<unsigned char>(i < s.size() ? s[i] : pad));
        }
    }
    void Zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
    std::vector<std::uint8_t> bytes;
};

void WritePattern(Writer& w, const XmPattern& p) {
    Writer data;
    for (const XmCell& c : p.cells) {
        std::uint8_t mask = (c.note != 0 ? 1 : 0) | (c.instrument != 0 ? 2 : 0) | (c.volume != 0 ? 4 : 0) |
                            (c.effect != 0 ? 8 : 0) | (c.param != 0 ? 16 : 0);
        data.U8(0x80 | mask);
        if (c.note != 0)
            data.U8(c.note);
        if (c.instrument != 0)
            data.U8(c.instrument);
        if (c.volume != 0)
            data.U8(c.volume);
        if (c.effect != 0)
            data.U8(c.effect);
        if (c.param != 0)
            data.U8(c.param);
    }
    w.U32(9);  // pattern header length
    w.U8(0);   // packing type
    w.U16(static_cast<std::uint32_t>(p.rows));
    w.U16(static_cast<std::uint32_t>(data.bytes.size()));
    w.bytes.insert(w.bytes.end(), data.bytes.begin(), data.bytes.end());
}

void WriteInstrument(Writer& w, const XmInstrument& in) {
    std::size_t start = w.bytes.size();
    w.U32(kInstrumentHeaderSize);
    w.Text(in.name, 22);
    w.U8(0);
    w.U16(1);  // one sample
    w.U32(kSampleHeaderSize);
    w.Zeros(96);  // every note plays sample 0
    for (int i = 0; i < 12; ++i) {
        XmEnvelopePoint p = i < static_cast<int>(in.envelope.size()) ? in.envelope[i] : XmEnvelopePoint{0, 0};
        w.U16(p.tick);
        w.U16(p.value);
    }
    w.Zeros(48);  // panning envelope
    w.U8(static_cast<std::uint32_t>(in.envelope.size()));
    w.U8(0);
    w.U8(in.sustain_point >= 0 ? static_cast<std::uint32_t>(in.sustain_point) : 0);
    w.U8(0);  // volume loop start and end
    w.U8(0);
    w.U8(0);  // panning sustain, loop start and end
    w.U8(0);
    w.U8(0);
    std::uint8_t volume_type = in.envelope.empty() ? 0 : (1 | (in.sustain_point >= 0 ? 2 : 0));
    w.U8(volume_type);
    w.U8(0);
    w.U8(0);  // sine vibrato
    w.U8(in.vibrato_sweep);
    w.U8(in.vibrato_depth);
    w.U8(in.vibrato_rate);
    w.U16(in.fadeout);
    w.Zeros(start + kInstrumentHeaderSize - w.bytes.size());

    w.U32(static_cast<std::uint32_t>(in.sample.size() * 2));
    w.U32(in.loop ? in.loop_start * 2 : 0);
    w.U32(in.loop ? in.loop_length * 2 : 0);
    w.U8(in.volume);
    w.U8(static_cast<std::uint8_t>(in.finetune));
    w.U8((in.loop ? 1 : 0) | 0x10);  // forward loop, 16-bit
    w.U8(in.panning);
    w.U8(static_cast<std::uint8_t>(in.relative_note));
    w.U8(0);
    w.Text(in.name, 22);
    std::int16_t previous = 0;
    for (std::int16_t s : in.sample) {
        w.U16(static_cast<std::uint16_t>(s - previous));
        previous = s;
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeXm(const XmModule& m) {
    if (m.orders.empty() || m.orders.size() > 256 || m.patterns.size() > 256 || m.instruments.size() > 128) {
        throw std::runtime_error("module too large for XM");
    }
    Writer w;
    w.Text("Extended Module: ", 17);
    w.Text(m.name, 20);
    w.U8(0x1A);
    w.Text("korvalinth-datagen", 20, ' ');
    w.U16(0x0104);
    w.U32(276);  // header size from here: 20 bytes of fields and the 256-entry order table
    w.U16(static_cast<std::uint32_t>(m.orders.size()));
    w.U16(0);  // restart position
    w.U16(static_cast<std::uint32_t>(m.channels));
    w.U16(static_cast<std::uint32_t>(m.patterns.size()));
    w.U16(static_cast<std::uint32_t>(m.instruments.size()));
    w.U16(1);  // linear frequency table
    w.U16(static_cast<std::uint32_t>(m.speed));
    w.U16(static_cast<std::uint32_t>(m.bpm));
    for (std::size_t i = 0; i < 256; ++i) {
        w.U8(i < m.orders.size() ? m.orders[i] : 0);
    }
    for (const XmPattern& p : m.patterns) {
        WritePattern(w, p);
    }
    for (const XmInstrument& in : m.instruments) {
        WriteInstrument(w, in);
    }
    return w.bytes;
}

}  // namespace datagen
