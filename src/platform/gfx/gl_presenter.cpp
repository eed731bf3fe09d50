/*
 * Copies finished frames to the window and swaps them on a separate thread, which has its own GLX
 * context sharing the caller's objects. Frames pass through a single slot guarded by one mutex and
 * one condition variable: Show fills it, Run empties it, and three flags tell whether a frame is
 * waiting, being copied or being swapped. Start returns only once the thread has reported whether
 * its context became current, and the destructor joins the thread before destroying that context.
 */
#include "platform/gfx/gl_presenter.h"

#include <epoxy/egl.h>
#include <epoxy/glx.h>

#include "platform/gfx/glx_context_config.h"

namespace gfx {

namespace {

// A core 3.3 context of the current GLX context's configuration, sharing its objects; null where the
// current context is not a GLX one.
GLXContext SharingContext() {
    if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT)
        return nullptr;
    Display* display = glXGetCurrentDisplay();
    GLXContext shared = glXGetCurrentContext();
    if (display == nullptr || shared == nullptr ||
        !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_ARB_create_context_profile"))
        return nullptr;
    GLXFBConfig config = ContextConfig(display, shared);
    if (config == nullptr)
        return nullptr;
    const int attributes[] = {
        GLX_CONTEXT_MAJOR_VERSION_ARB,    3,   GLX_CONTEXT_MINOR_VERSION_ARB, 3, GLX_CONTEXT_PROFILE_MASK_ARB,
        GLX_CONTEXT_CORE_PROFILE_BIT_ARB, None};
    return glXCreateContextAttribsARB(display, config, shared, True, attributes);
}

}  // namespace

std::unique_ptr<GlPresenter> GlPresenter::Start(SDL_Window* window) {
    GLXContext context = SharingContext();
    if (context == nullptr)
        return nullptr;
    std::unique_ptr<GlPresenter> presenter(new GlPresenter);
    presenter->window_ = window;
    presenter->display_ = glXGetCurrentDisplay();
    presenter->context_ = context;
    // The thread reads the window, display and context without the lock, so they are set before it
    // starts.
    presenter->thread_ = std::thread([p = presenter.get()] { p->Run(); });
    std::unique_lock<std::mutex> lock(presenter->mutex_);
    presenter->changed_.wait(lock, [&] { return presenter->started_ != Started::kWaiting; });
    if (presenter->started_ == Started::kYes)
        return presenter;
    lock.unlock();
    // The thread has ended; its context was never current.
    presenter->thread_.join();
    // With the thread already joined, the destructor finds nothing joinable and returns early, so
    // the context is destroyed only once.
    glXDestroyContext(static_cast<Display*>(presenter->display_), context);
    presenter->context_ = nullptr;
    return nullptr;
}

GlPresenter::~GlPresenter() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
    // This runs on the destroying thread, which needs a context of the share group current to
    // delete the fence.
    if (copied_ != nullptr)
        glDeleteSync(copied_);
    glXDestroyContext(static_cast<Display*>(display_), static_cast<GLXContext>(context_));
}

void GlPresenter::Show(const Frame& frame) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Swapping is left out of the condition, so the next frame can sit in the slot while the last
    // one is still being swapped.
    changed_.wait(lock, [&] { return !waiting_ && !copying_; });
    frame_ = frame;
    waiting_ = true;
    changed_.notify_all();
}

GLsync GlPresenter::WaitUntilCopied() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return !waiting_ && !copying_; });
    GLsync copied = copied_;
    copied_ = nullptr;
    return copied;
}

void GlPresenter::WaitUntilShown() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return !waiting_ && !copying_ && !swapping_; });
}

bool GlPresenter::MakeCurrent() {
    const bool current = SDL_GL_MakeCurrent(window_, context_) == 0;
    if (current)
        glGenFramebuffers(1, &framebuffer_);
    std::lock_guard<std::mutex> lock(mutex_);
    started_ = current ? Started::kYes : Started::kNo;
    changed_.notify_all();
    return current;
}

void GlPresenter::Run() {
    if (!MakeCurrent())
        return;
    for (;;) {
        Frame frame;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return waiting_ || quit_; });
            // A waiting frame goes before quitting, so one handed over just before destruction is
            // still shown.
            if (!waiting_)
                break;
            frame = frame_;
            // Both flags change under one lock, so a waiter can't find the frame neither waiting
            // nor copying.
            waiting_ = false;
            copying_ = true;
        }
        CopyToWindow(frame);
        GLsync copied = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // Without the flush the fence could stay queued in this context while another context
        // waits on it.
        glFlush();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The previous fence was not taken; the new one comes later in the same context and so
            // covers that copy too.
            if (copied_ != nullptr)
                glDeleteSync(copied_);
            copied_ = copied;
            copying_ = false;
            swapping_ = true;
        }
        changed_.notify_all();
        // The swap can block until the display's refresh, so it runs without the lock and Show can
        // go on meanwhile.
        SDL_GL_SwapWindow(window_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            swapping_ = false;
        }
        changed_.notify_all();
    }
    glDeleteFramebuffers(1, &framebuffer_);
    SDL_GL_MakeCurrent(window_, nullptr);
}

void GlPresenter::CopyToWindow(const Frame& frame) {
    // The game's context flushed its work before handing the frame over; this waits for the renderer.
    if (frame.drawn != nullptr) {
        glClientWaitSync(frame.drawn, 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(frame.drawn);
    }
    // The initial -2 makes a first frame with interval 1 set it; a second frame with 1 skips the
    // call.
    if (frame.swap_interval != swap_interval_) {
        swap_interval_ = frame.swap_interval;
        SDL_GL_SetSwapInterval(swap_interval_);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame.colour, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    BlitToWindow(frame.blit);
    // Let go of the texture, so that the game's context deleting it frees it.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

}  // namespace gfx
