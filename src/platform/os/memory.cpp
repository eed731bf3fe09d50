#include "platform/os/memory.h"

// Any C library header defines __GLIBC__ on glibc; without one the test below is never true.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace os {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace os
