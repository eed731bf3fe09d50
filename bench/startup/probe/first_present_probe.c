/* Loaded into the game by bench/startup (LD_PRELOAD): the first SDL_GL_SwapWindow, the first frame on
 * screen, writes the monotonic time to the descriptor KORVALINTH_PROBE_FD names and ends the process.
 * SDL_GL_SwapBuffers does the same for an SDL 1.2 program, so that a peer's start is measured alike. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void Report(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* fd = getenv("KORVALINTH_PROBE_FD");
    if (fd != NULL) {
        dprintf(atoi(fd), "%lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
    }
    _exit(0);
}

typedef void (*SwapWindow)(void*);

void SDL_GL_SwapWindow(void* window) {
    SwapWindow real = (SwapWindow)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (real != NULL) {
        real(window);
    }
    Report();
}

typedef void (*SwapBuffers)(void);

void SDL_GL_SwapBuffers(void) {
    SwapBuffers real = (SwapBuffers)dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
    if (real != NULL) {
        real();
    }
    Report();
}
