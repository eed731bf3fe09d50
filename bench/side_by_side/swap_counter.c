/* Counts a program's buffer swaps: preloaded (LD_PRELOAD) into an SDL 1.2 or SDL 2 program, it wraps the
 * swap call and keeps the count, as decimal text, at the start of the file SWAP_COUNT_FILE. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static unsigned long swaps;
static int out = -1;

static void Count(void) {
    if (out < 0) {
        const char* path = getenv("SWAP_COUNT_FILE");
        out = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -2;
    }
    ++swaps;
    if (out >= 0) {
        char text[24];
        int n = snprintf(text, sizeof text, "%20lu\n", swaps);
        if (pwrite(out, text, (size_t)n, 0) != n)
            out = -2;
    }
}

void SDL_GL_SwapBuffers(void) {
    static void (*next)(void);
    if (!next)
        next = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
    Count();
    next();
}

void SDL_GL_SwapWindow(void* window) {
    static void (*next)(void*);
    if (!next)
        next = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    Count();
    next(window);
}
