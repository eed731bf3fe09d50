#include "platform/os/memory.h"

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
