#pragma once
// Frames shown on the window from a thread of their own. Showing a frame waits for the renderer to finish
// it and then copies it to the window; on a software renderer that wait is most of a frame. Handed to
// this thread, the game's thread goes on to set up the next frame meanwhile, and the renderer's threads
// finish one frame while the next is being set up.
#include <SDL.h>
#include <epoxy/gl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/gfx/gl_window_blit.h"

namespace gfx {

class GlPresenter {
public:
    // A thread with a GL context of its own on `window`, sharing the objects of the current context, which
    // must be a GLX one current on that window. Null where it cannot be (an EGL context, or one the
    // thread cannot make or make current): frames are then shown on the calling thread.
    static std::unique_ptr<GlPresenter> Start(SDL_Window* window);
    // Once what is in hand is shown.
    ~GlPresenter();
    GlPresenter(const GlPresenter&) = delete;
    GlPresenter& operator=(const GlPresenter&) = delete;

    struct Frame {
        GLuint colour = 0;       // the back buffer's colour texture, of the shared objects
        GLsync drawn = nullptr;  // signalled once the renderer has finished it; the presenter deletes it
        WindowBlit blit;
        int swap_interval = 0;  // SDL's: 0 immediate, 1 with the display's refresh
    };
    // Hands a frame over, once the one before is copied out of its back buffer. Until this one is copied
    // too, its texture is read from the presenter's thread: the caller draws into another.
    void Show(const Frame& frame);
    // Waits until every frame handed over is copied out of its back buffer, which can then be drawn into.
    // Before the renderer is handed the next frame: the copy waits for all the renderer holds. Gives the
    // fence of the last copy, or null, for the caller to wait on and delete: a renderer may still be
    // reading the texture when the copy's call returns.
    GLsync WaitUntilCopied();
    // Waits until every frame handed over is on the window.
    void WaitUntilShown();

private:
    GlPresenter() = default;
    void Run();
    // On the thread: its context made current, then each frame as it comes.
    bool MakeCurrent();
    // Waits for the renderer to finish the frame, then copies it to the window's back buffer.
    void CopyToWindow(const Frame& frame);

    SDL_Window* window_ = nullptr;
    void* display_ = nullptr;  // the X display of the contexts
    SDL_GLContext context_ = nullptr;
    GLuint framebuffer_ = 0;  // of the presenter's context: the frame's texture, read for the copy
    int swap_interval_ = -2;  // as last set on the presenter's context; -2 never
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    enum class Started : uint8_t { kWaiting, kYes, kNo };
    Started started_ = Started::kWaiting;
    // A frame handed over and not taken yet; one taken and not yet copied out of its back buffer; one
    // copied and not yet on the window.
    bool waiting_ = false, copying_ = false, swapping_ = false;
    bool quit_ = false;
    Frame frame_;
    GLsync copied_ = nullptr;  // the fence of the last copy, until WaitUntilCopied gives it
};

}  // namespace gfx
