#pragma once
// The music's instruments, synthesised: every one is tuned so that note C-4 plays its base pitch.
#include <vector>

#include "audio_xm.h"

namespace datagen {

// XM instrument numbers (from 1).
enum Instrument : std::uint8_t {
    kLead = 1,
    kSoftLead = 2,
    kBass = 3,
    kPad = 4,
    kPluck = 5,
    kKick = 6,
    kSnare = 7,
    kHat = 8,
    kCrash = 9,
};

std::vector<XmInstrument> MakeInstruments();

}  // namespace datagen
