// A message box that cannot be shown: the message is logged all the same, with a line saying why no box
// came.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/os/message_box.h"
#include "platform/window/window.h"

namespace os {
namespace {

class Variable {
public:
    Variable(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        old_ = had_ ? old : "";
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Variable() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// With the X11 driver asked for and no display to open, SDL has nowhere to show the box.
TEST(MessageBox, ABoxThatCannotShowIsLoggedWithTheReason) {
    window::ShutdownVideo();  // an earlier test's offscreen driver would count as headless
    const Variable driver("SDL_VIDEODRIVER", "x11");
    const Variable display("DISPLAY", nullptr);
    const Variable wayland("WAYLAND_DISPLAY", nullptr);
    SetMessageBoxesVisible(true);
    ::testing::internal::CaptureStderr();
    ShowMessageBox("Can't initialize musics. (3)", "Korvalinth 2");
    const std::string log = ::testing::internal::GetCapturedStderr();
    const std::string logged = "[Korvalinth 2] Can't initialize musics. (3)\n";
    const std::string failed = "[Korvalinth 2] the message box could not be shown: ";
    ASSERT_EQ(log.rfind(logged, 0), 0u) << log;
    EXPECT_EQ(log.compare(logged.size(), failed.size(), failed), 0) << log;
    EXPECT_GT(log.size(), logged.size() + failed.size() + 1) << "the reason is missing: " << log;
    EXPECT_EQ(LastMessageBoxText(), std::string("Can't initialize musics. (3)"));

    // Turned off, a box is only logged.
    SetMessageBoxesVisible(false);
    ::testing::internal::CaptureStderr();
    ShowMessageBox("Can't initialize musics. (3)", "Korvalinth 2");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), logged);
}

}  // namespace
}  // namespace os
