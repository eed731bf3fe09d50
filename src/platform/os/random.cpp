/*
 * Each draw advances one shared state; from seed 1 the first gives 2745024 >> 16 = 41.
 */
#include "platform/os/random.h"

namespace os {
namespace {
unsigned long g_next = 1;
}

void Srand(unsigned int seed) {
    g_next = seed;
}

int Rand() {
    g_next = (g_next * 214013ul + 2531011ul) & 0xFFFFFFFFul;
    return static_cast<int>((g_next >> 16) & 0x7FFF);
}

}  // namespace os
