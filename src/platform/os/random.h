#pragma once
// The classic 15-bit linear congruential generator of the C run-time (srand/rand, 0..32767).

namespace os {

constexpr int kRandMax = 32767;

void Srand(unsigned int seed);
int Rand();

}  // namespace os
