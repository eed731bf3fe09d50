#include "platform/window/renderer_threads.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace window {

int ProcessorsAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 0;
    }
    return CPU_COUNT(&set);
}

int SoftwareRendererThreads(int processors) {
    // Three quarters of the processors draw; the rest stay for the game's thread, the one that shows the
    // frames and the display server. On 15 processors all 15 threads cost 3-12% more CPU a frame than 11
    // and showed the frames no sooner, and 8 showed the turning camera's later; on 8 processors, 6 threads
    // did as well as 8 and 4 showed frames later. Four or fewer processors were not measured, so there the
    // driver keeps its own count; nor were more than 16 threads, the most chosen here.
    if (processors <= 4) {
        return 0;
    }
    return std::min((3 * processors + 2) / 4, 16);
}

void ChooseSoftwareRendererThreads() {
    const int threads = SoftwareRendererThreads(ProcessorsAvailable());
    if (threads > 0) {
        setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);  // a count the user set stays
    }
}

}  // namespace window
